// Dial_Vox: one window; a rule file named on the command line opens at start
// (further arguments are ignored).

#include <QApplication>
#include <QStringList>

#include "callerid/app/application.h"
#include "callerid/app/configurator_window.h"
#include "platform/qt_dialogs.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  callerid::PrepareApplication(app);
  platform::TQtDialogs dialogs;
  callerid::ConfiguratorWindow window(dialogs);
  window.show();
  const QStringList arguments = QCoreApplication::arguments();
  window.OfferRecovery();
  if (arguments.size() > 1) window.OpenStartFile(arguments.at(1));
  return QApplication::exec();
}
