// tintwell-cli: a theme's summary, its export to PNG files and theme.json,
// and the build of a theme from such a folder.
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>
#include <cstdio>
#include <exception>

#include "theme/cli/theme_tools.h"
#include "theme/core/theme_error.h"
#include "theme/core/theme_file.h"

namespace {

const char kUsage[] =
    "usage: tintwell-cli [--layout FILE] info THEME | export THEME DIR | build DIR THEME";

int Fail(const QString& message) {
  QTextStream err(stderr);
  err << "tintwell-cli: " << message << '\n';
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QString layoutPath = QDir(QCoreApplication::applicationDirPath()).filePath("Tintwell.xml");
  QStringList args;
  const QStringList all = QCoreApplication::arguments().mid(1);
  for (qsizetype i = 0; i < all.size(); ++i) {
    if (all[i] == u"--layout") {
      if (i + 1 >= all.size()) return Fail(QString::fromLatin1(kUsage));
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
  if (wanted < 0 || args.size() != wanted) return Fail(QString::fromLatin1(kUsage));

  try {
    theme::TThemeModel model;
    try {
      model.ReadLayoutFile(layoutPath);
    } catch (const theme::EThemeError& e) {
      return Fail(layoutPath + QStringLiteral(": ") + e.Message());
    }
    if (command == u"info") {
      QTextStream out(stdout);
      theme::InfoCommand(model, args[1], out);
    } else if (command == u"export") {
      theme::ExportCommand(model, args[1], args[2]);
    } else {
      theme::BuildCommand(model, args[1], args[2]);
    }
  } catch (const theme::EThemeError& e) {
    return Fail(e.Message());
  } catch (const std::exception& e) {
    return Fail(QString::fromLocal8Bit(e.what()));
  }
  return 0;
}
