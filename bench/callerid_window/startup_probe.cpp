// A program that starts as Dial_Vox does (or, built with BARE_WINDOW, shows a
// bare QWidget of the same size instead) and ends as soon as its window is on
// screen, so the benchmark can time whole program starts.
#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <memory>

#ifndef BARE_WINDOW
#include "callerid/app/application.h"
#include "callerid/app/configurator_window.h"
#include "platform/qt_dialogs.h"
#endif

int main(int argc, char** argv) {
  QApplication app(argc, argv);
#ifdef BARE_WINDOW
  auto window = std::make_unique<QWidget>();
  window->resize(601, 281);
#else
  callerid::PrepareApplication(app);  // as Dial_Vox's main does
  platform::TQtDialogs dialogs;
  auto window = std::make_unique<callerid::ConfiguratorWindow>(dialogs);
#endif
  window->show();
#ifndef BARE_WINDOW
  // As the program does: look for recovery copies (there are none here).
  window->OfferRecovery();
#endif
  while (!window->windowHandle() || !window->windowHandle()->isExposed())
    QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  return 0;
}
