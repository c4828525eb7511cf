#pragma once
// What Huebook_Editor's main does to the application before its window:
// the application's name, the platform's style with the menu bar's
// extension icon read only when drawn (see TDeferredIconStyle), and Qt's own
// Russian texts for the standard dialogs and buttons (kept English when the
// translation is missing).

class QApplication;
class QTranslator;

namespace palette {

// Returns Qt's installed Russian translation (owned by app), or null.
QTranslator* PrepareApplication(QApplication& app);

}  // namespace palette
