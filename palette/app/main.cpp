// Huebook_Editor: the colour table editor. `Huebook_Editor [TABLE.tab]`
// opens the table at start; --help and --version answer without a window.
#include <QApplication>
#include <QStringList>

#include "palette/app/application.h"
#include "palette/app/main_form.h"
#include "platform/qt_dialogs.h"
#include "platform/window_command_line.h"
#include "platform/window_place.h"

namespace {

const platform::TConsoleTool kCommandLine{
    QStringLiteral("Huebook_Editor"),
    QStringLiteral("usage: Huebook_Editor [QT-OPTION]... [--] [TABLE.tab]\n"
                   "       Huebook_Editor --help | --version\n"),
    QStringLiteral("Opens the colour table editor, and TABLE.tab in it once the window shows.\n"
                   "  --  ends the options: a table named \"-x\" opens as Huebook_Editor -- -x\n"
                   "Qt's standard options (-style NAME, -platform NAME, ...) are taken too.\n"
                   "Exit status: 0 closed, 2 wrong command line.\n")};

}  // namespace

int main(int argc, char** argv) {
  // Answered before QApplication exists, so these options need no display.
  if (const auto answered = platform::AnswerBeforeWindow(kCommandLine, argc, argv))
    return *answered;
  QApplication app(argc, argv);
  // Read after QApplication is made, because it takes Qt's own options out of the arguments.
  const auto startFile = platform::WindowStartFile(kCommandLine, QCoreApplication::arguments());
  if (!startFile) return platform::kExitUsage;
  palette::PrepareApplication(app);
  // Declared before the form, which keeps a reference to it, and so destroyed after it.
  platform::TQtDialogs dialogs;
  palette::TMainForm form(dialogs, QCoreApplication::applicationDirPath());
  form.show();
  // Must follow show(): the form's first showEvent calls FitOnScreen, which would otherwise
  // overwrite the restored place.
  platform::RestorePlace(form, palette::TMainForm::ProgramId);
  form.OfferRecovery();
  if (!startFile->isEmpty()) form.OpenStartFile(*startFile);
  const int status = QApplication::exec();
  // The form still exists here, though its window has been closed, so its place can be read.
  platform::RememberPlace(form, palette::TMainForm::ProgramId);
  return status;
}
