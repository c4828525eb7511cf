#pragma once
// What Dial_Vox's main does to the application before its window: the
// toolkit's application style (see TDeferredIconStyle) and the translations
// of the language chosen (Правила > Язык) or the desktop's; the window is
// written in Russian, and Qt's own dialogs and buttons follow it.

#include "platform/translations.h"

class QApplication;

namespace callerid {

platform::TTranslation PrepareApplication(QApplication& app);

}  // namespace callerid
