// Dial_Vox: one window; a rule file named on the command line opens at start;
// --help and --version answer without a window.

#include <QApplication>
#include <QStringList>

#include "callerid/app/application.h"
#include "callerid/app/configurator_window.h"
#include "platform/qt_dialogs.h"
#include "platform/window_command_line.h"
#include "platform/window_place.h"

namespace {

// Both command line checks in main read this one description, the first before QApplication exists
// and the second after it.
const platform::TConsoleTool kCommandLine{
    QStringLiteral("Dial_Vox"),
    QStringLiteral("usage: Dial_Vox [QT-OPTION]... [--] [RULES.cfg]\n"
                   "       Dial_Vox --help | --version\n"),
    QStringLiteral("Opens the caller-ID rule configurator, and RULES.cfg in it once the window\n"
                   "shows.\n"
                   "  --  ends the options: a rule file named \"-x\" opens as Dial_Vox -- -x\n"
                   "Qt's standard options (-style NAME, -platform NAME, ...) are taken too.\n"
                   "Exit status: 0 closed, 2 wrong command line.\n")};

}  // namespace

int main(int argc, char** argv) {
  // An answer here is the exit status, and returning it now means that neither QApplication nor a
  // window is created.
  if (const auto answered = platform::AnswerBeforeWindow(kCommandLine, argc, argv))
    return *answered;
  QApplication app(argc, argv);
  // QApplication has by now taken its own options out of the arguments, so the NAME in "-style
  // NAME" is not mistaken for a rule file.
  const auto startFile = platform::WindowStartFile(kCommandLine, QCoreApplication::arguments());
  // No value means a wrong command line; an empty string means that no file was named, and the
  // window opens without one.
  if (!startFile) return platform::kExitUsage;
  callerid::PrepareApplication(app);
  // Declared before the window, which keeps a reference to it, and so destroyed after it.
  platform::TQtDialogs dialogs;
  callerid::ConfiguratorWindow window(dialogs);
  window.show();
  platform::RestorePlace(window, callerid::ConfiguratorWindow::ProgramId);
  window.OfferRecovery();
  if (!startFile->isEmpty()) window.OpenStartFile(*startFile);
  const int status = QApplication::exec();
  // The window is a local of main, so it outlives the event loop and its place can still be read.
  platform::RememberPlace(window, callerid::ConfiguratorWindow::ProgramId);
  return status;
}
