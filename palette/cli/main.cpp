// huebook-cli: colour tables for scripts.
//   huebook-cli dump TABLE.tab              one line per ID: ID N CODE R G B
//   huebook-cli set TABLE.tab ID [#]RRGGBB OUT.tab
// Errors are one line on stderr and exit status 1; nothing is written then.
#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include "palette/core/color_code.h"
#include "palette/core/color_table.h"
#include "palette/core/palette_error.h"
#include "platform/console_tool.h"

namespace {

const platform::TConsoleTool kTool{
    QStringLiteral("huebook-cli"),
    QStringLiteral("usage: huebook-cli dump TABLE.tab\n"
                   "       huebook-cli set TABLE.tab ID [#]RRGGBB OUT.tab\n"
                   "       huebook-cli --help | --version\n"),
    QStringLiteral("dump prints one line per colour ID: ID N CODE R G B;\n"
                   "set writes a copy of the table with colour ID N set to RRGGBB or #RRGGBB.\n"
                   "Exit status: 0 done, 1 failed (one line on stderr), 2 wrong command line.\n")};

int Dump(const QString& path) {
  const palette::TColorTable table = palette::TColorTable::Load(path);
  QByteArray out;
  for (int id = 0; id < palette::kColorIdCount && table.HoldsEntry(id); ++id) {
    const std::uint16_t code = table.ReadEntry(id);
    const QColor color = palette::CodeToColor(code);
    out += QStringLiteral("ID %1 %2 %3 %4 %5\n")
               .arg(id)
               .arg(palette::CodeText(code))
               .arg(color.red())
               .arg(color.green())
               .arg(color.blue())
               .toUtf8();
  }
  platform::PrintOut(out);
  return 0;
}

int Set(const QString& path, const QString& idText, const QString& colorText,
        const QString& outPath) {
  static const QRegularExpression kId(QStringLiteral("^[0-9]{1,3}$"));
  // The leading # is what colour pickers copy.
  static const QRegularExpression kColor(QStringLiteral("^#?([0-9A-Fa-f]{6})$"));
  const int id = kId.match(idText).hasMatch() ? idText.toInt() : -1;
  if (id < 0 || id >= palette::kColorIdCount) {
    throw palette::EPaletteError(QStringLiteral("'%1' is not a colour ID from 0 to %2")
                                     .arg(idText)
                                     .arg(palette::kColorIdCount - 1));
  }
  const QRegularExpressionMatch color = kColor.match(colorText);
  if (!color.hasMatch()) {
    throw palette::EPaletteError(
        QStringLiteral("'%1' is not a colour of six hexadecimal digits RRGGBB or #RRGGBB")
            .arg(colorText));
  }
  palette::TColorTable table = palette::TColorTable::Load(path);
  const std::uint32_t rgb = palette::HexToNumber(color.captured(1));
  table.WriteCode(
      id, palette::ColorToCode(static_cast<int>((rgb >> 16) & 0xFF),
                               static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb & 0xFF)));
  table.Save(outPath);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  return platform::RunConsoleTool(kTool, QCoreApplication::arguments().mid(1),
                                  [](const QStringList& args) {
                                    if (args.size() == 2 && args[0] == QStringLiteral("dump"))
                                      return Dump(args[1]);
                                    if (args.size() == 5 && args[0] == QStringLiteral("set"))
                                      return Set(args[1], args[2], args[3], args[4]);
                                    throw platform::EUsageError();
                                  });
}
