// A program that starts as Tintwell does (or, built with BARE_WINDOW, shows a
// bare QMainWindow instead) and ends as soon as its window is on screen, so
// the benchmark can time whole program starts.
#include <QApplication>
#include <QMainWindow>
#include <QWindow>
#include <memory>

#ifndef BARE_WINDOW
#include "platform/scripted_dialogs.h"
#include "theme/app/app_style.h"
#include "theme/app/main_form.h"
#endif

int main(int argc, char** argv) {
  QApplication app(argc, argv);
#ifdef BARE_WINDOW
  auto window = std::make_unique<QMainWindow>();
  window->resize(894, 530);
#else
  if (argc < 2) return 2;
  theme::PrepareApplication(app);  // as Tintwell's main does
  platform::TScriptedDialogs dialogs;
  const QString layout = QString::fromLocal8Bit(argv[1]);
  if (!theme::TMainForm::CheckLayoutFile(dialogs, layout)) return 2;
  auto window = std::make_unique<theme::TMainForm>(dialogs, layout);
  if (!dialogs.Messages.empty()) return 3;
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
