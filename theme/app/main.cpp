// Tintwell, the theme editor: checks for its layout file, then runs the
// window; a theme file named on the command line is opened once it shows.
#include <QApplication>

#include "platform/qt_dialogs.h"
#include "theme/app/app_style.h"
#include "theme/app/main_form.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  theme::PrepareApplication(app);
  platform::TQtDialogs dialogs;
  const QString layoutPath = theme::TMainForm::DefaultLayoutPath();
  if (!theme::TMainForm::CheckLayoutFile(dialogs, layoutPath)) return 1;
  theme::TMainForm window(dialogs, layoutPath);
  window.show();
  window.OfferRecovery();
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() > 1) window.OpenAtStart(arguments.at(1));
  return QApplication::exec();
}
