// Dial_Vox: one window, no arguments, no file loaded at start.

#include <QApplication>

#include "callerid/app/configurator_window.h"
#include "platform/qt_dialogs.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  platform::TQtDialogs dialogs;
  callerid::ConfiguratorWindow window(dialogs);
  window.show();
  return QApplication::exec();
}
