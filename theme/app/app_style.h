#pragma once
// The application-wide set-up that Tintwell does before its window is built.

#include <QStringList>
#include "platform/plain_text_font.h"

#include "platform/translations.h"

class QApplication;

namespace theme {

using platform::PlainTextFont;

// The translations Tintwell loads: its window's, its libraries' messages and,
// when a language was asked for, the English of its Russian-written notes.
QStringList TranslationBases(bool languageAskedFor);

// Installs the translations of the language chosen (View > Language) or the
// desktop's, names the application, gives it platform::TDeferredIconStyle, and
// makes PlainTextFont its font, so that dialogs and the texts Qt lays out
// before a control takes the window's font share it. Call once, after the
// QApplication is made and before any window.
platform::TTranslation PrepareApplication(QApplication& app);

}  // namespace theme
