// Tintwell, the theme editor: answers --help and --version without a window,
// checks for its layout file, then runs the window where it was last; a theme
// file named on the command line is opened once it shows.
#include <QApplication>

#include "platform/qt_dialogs.h"
#include "platform/window_command_line.h"
#include "platform/window_place.h"
#include "theme/app/app_style.h"
#include "theme/app/main_form.h"

namespace {

const platform::TConsoleTool kCommandLine{
    QStringLiteral("Tintwell"),
    QStringLiteral("usage: Tintwell [QT-OPTION]... [--] [THEME.ssf]\n"
                   "       Tintwell --help | --version\n"),
    QStringLiteral("Opens the theme editor, and THEME.ssf in it once the window shows.\n"
                   "  --  ends the options: a theme named \"-x\" opens as Tintwell -- -x\n"
                   "Qt's standard options (-style NAME, -platform NAME, ...) are taken too.\n"
                   "Exit status: 0 closed, 1 the layout Tintwell.xml is missing,\n"
                   "2 wrong command line.\n")};

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = platform::AnswerBeforeWindow(kCommandLine, argc, argv))
    return *answered;
  QApplication app(argc, argv);
  const auto startFile = platform::WindowStartFile(kCommandLine, QCoreApplication::arguments());
  if (!startFile) return platform::kExitUsage;
  theme::PrepareApplication(app);
  platform::TQtDialogs dialogs;
  const QString layoutPath = theme::TMainForm::DefaultLayoutPath();
  if (!theme::TMainForm::CheckLayoutFile(dialogs, layoutPath)) return 1;
  theme::TMainForm window(dialogs, layoutPath);
  window.show();
  platform::RestorePlace(window, theme::TMainForm::AppTitle);
  window.OfferRecovery();
  if (!startFile->isEmpty()) window.OpenAtStart(*startFile);
  const int status = QApplication::exec();
  platform::RememberPlace(window, theme::TMainForm::AppTitle);
  return status;
}
