// Huebook_Editor: the colour table editor.
#include <QApplication>

#include "palette/app/main_form.h"
#include "platform/qt_dialogs.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Huebook Editor"));
  platform::TQtDialogs dialogs;
  palette::TMainForm form(dialogs, QCoreApplication::applicationDirPath());
  form.show();
  return QApplication::exec();
}
