// Dial_Vox: one window; a rule file named on the command line opens at start
// (further arguments are ignored).

#include <QApplication>
#include <QStringList>

#include "callerid/app/configurator_window.h"
#include "platform/deferred_icon_style.h"
#include "platform/qt_dialogs.h"
#include "platform/translations.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The toolkit's application style, as in its other programs.
  QApplication::setStyle(new platform::TDeferredIconStyle);
  // The window speaks Russian unless the desktop or the user's choice says
  // English; Qt's own dialogs and buttons follow.
  platform::InstallTranslations(
      app, {QStringLiteral("dial_vox")},
      platform::ChosenLanguage(QStringLiteral("Dial_Vox"), QStringLiteral("ru")));
  platform::TQtDialogs dialogs;
  callerid::ConfiguratorWindow window(dialogs);
  window.show();
  const QStringList arguments = QCoreApplication::arguments();
  window.OfferRecovery();
  if (arguments.size() > 1) window.OpenStartFile(arguments.at(1));
  return QApplication::exec();
}
