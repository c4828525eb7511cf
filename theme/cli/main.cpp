// tintwell-cli: a theme's summary, its export to PNG files and theme.json,
// and the build of a theme from such a folder.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QDir>
#include <QTextStream>

#include "platform/console_tool.h"
#include "theme/cli/theme_tools.h"
#include "theme/core/theme_error.h"
#include "theme/core/theme_file.h"
#include "theme/core/theme_package.h"

namespace {

const platform::TConsoleTool kTool{
    QStringLiteral("tintwell-cli"),
    QStringLiteral("usage: tintwell-cli [--layout FILE] info THEME\n"
                   "       tintwell-cli [--layout FILE] export THEME DIR\n"
                   "       tintwell-cli [--layout FILE] build DIR THEME\n"
                   "       tintwell-cli --help | --version\n"),
    QStringLiteral(
        "info prints a theme's header and where each icon lies; export writes DIR/theme.json\n"
        "and one PNG per frame; build turns such a folder back into a theme.\n"
        "The layout defaults to Tintwell.xml beside the program.\n"
        "Exit status: 0 done, 1 failed (one line on stderr), 2 wrong command line.\n")};

int Run(const QStringList& all) {
  QString layoutPath = QDir(QCoreApplication::applicationDirPath()).filePath("Tintwell.xml");
  QStringList args;
  for (qsizetype i = 0; i < all.size(); ++i) {
    if (all[i] == u"--layout") {
      if (i + 1 >= all.size()) throw platform::EUsageError();
      layoutPath = all[++i];
    } else if (all[i].startsWith(u"--layout=")) {
      layoutPath = all[i].mid(9);
    } else {
      args << all[i];
    }
  }
  const QString command = args.value(0);
  const qsizetype wanted = command == u"info"                              ? 2
                           : (command == u"export" || command == u"build") ? 3
                                                                           : -1;
  if (wanted < 0 || args.size() != wanted) throw platform::EUsageError();

  theme::TThemeModel model;
  try {
    model.ReadLayoutFile(layoutPath);
  } catch (const theme::EThemeError& e) {
    throw theme::EThemeError(layoutPath + QStringLiteral(": ") + e.Message());
  }
  if (command == u"info") {
    QTextStream out(stdout);
    theme::InfoCommand(model, args[1], out, [](const QString& message) {
      platform::PrintToolError(kTool.Name, QStringLiteral("warning: ") + message);
    });
  } else if (command == u"export") {
    theme::ExportThemePackage(model, args[1], args[2]);
  } else {
    theme::BuildThemePackage(model, args[1], args[2]);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Pictures are read as the window reads them, and some readers need a GUI
  // application (the text of an SVG needs the font database). A console tool
  // shows nothing: the platform without a screen serves.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Whatever Qt says on its way (a session without a runtime folder, a
  // picture library's complaint) would break the one-line error a script
  // reads: only the tool speaks on stderr.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
      platform::PrintToolError(kTool.Name, text);
  });
  QGuiApplication app(argc, argv);
  return platform::RunConsoleTool(kTool, QCoreApplication::arguments().mid(1), Run);
}
