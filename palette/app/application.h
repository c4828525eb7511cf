#pragma once
// What Huebook_Editor's main does to the application before its window:
// the application's name, the platform's style with the menu bar's
// extension icon read only when drawn (see TDeferredIconStyle), and the
// window's language with Qt's own texts for the standard dialogs and buttons
// (Russian as written unless the desktop or the user's choice says English;
// a missing translation leaves the texts as written).

#include "platform/translations.h"

class QApplication;

namespace palette {

// Returns the installed translations (owned by app).
platform::TTranslation PrepareApplication(QApplication& app);

}  // namespace palette
