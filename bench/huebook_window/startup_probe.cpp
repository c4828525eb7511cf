// A program that starts as Huebook_Editor does (or, built with BARE_WINDOW,
// shows a bare QMainWindow of the same size instead) and ends as soon as its
// window is on screen, so the benchmark can time whole program starts.
#include <QApplication>
#include <QMainWindow>
#include <QWindow>
#include <memory>

#ifndef BARE_WINDOW
#include "palette/app/application.h"
#include "palette/app/main_form.h"
#include "platform/scripted_dialogs.h"
#endif

int main(int argc, char** argv) {
  QApplication app(argc, argv);
#ifdef BARE_WINDOW
  auto window = std::make_unique<QMainWindow>();
  window->resize(831, 393);
#else
  if (argc < 2) return 2;
  palette::PrepareApplication(app);  // as Huebook_Editor's main does
  platform::TScriptedDialogs dialogs;
  auto window = std::make_unique<palette::TMainForm>(dialogs, QString::fromLocal8Bit(argv[1]));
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
