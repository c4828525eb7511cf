// Huebook_Editor: the colour table editor. `Huebook_Editor [TABLE.tab]`
// opens the table at start.
#include <QApplication>
#include <QStringList>

#include "palette/app/application.h"
#include "palette/app/main_form.h"
#include "platform/qt_dialogs.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  palette::PrepareApplication(app);
  platform::TQtDialogs dialogs;
  palette::TMainForm form(dialogs, QCoreApplication::applicationDirPath());
  form.show();
  const QStringList arguments = QCoreApplication::arguments();
  form.OfferRecovery();
  if (arguments.size() > 1) form.OpenStartFile(arguments.at(1));
  return QApplication::exec();
}
