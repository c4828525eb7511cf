// huebook-cli: colour tables for scripts.
//   huebook-cli dump TABLE.tab              one line per ID: ID N CODE R G B
//   huebook-cli set TABLE.tab ID [#]RRGGBB OUT.tab
//   huebook-cli export TABLE.tab FORMAT OUT  a palette for GIMP, image editors, spreadsheets
//   huebook-cli import TABLE.tab IN OUT.tab  a palette's colours in place of the table's
//   huebook-cli diff A.tab B.tab             the IDs that differ; status as diff's
//   huebook-cli check [--json] TABLE.tab     every problem with its offset
// Errors are one line on stderr and exit status 1 (2 for diff and check);
// nothing is written then.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include "palette/core/color_code.h"
#include "palette/core/color_table.h"
#include "palette/core/descriptions.h"
#include "palette/core/palette_error.h"
#include "palette/core/palette_exchange.h"
#include "palette/core/table_check.h"
#include "platform/console_tool.h"
#include "platform/file_io.h"
#include "platform/findings.h"

namespace {

// The commands and their arguments are matched by hand in main, so a command added or changed
// there needs its usage line and help text changed here too.
const platform::TConsoleTool kTool{
    QStringLiteral("huebook-cli"),
    QStringLiteral("usage: huebook-cli dump TABLE.tab\n"
                   "       huebook-cli set TABLE.tab ID [#]RRGGBB OUT.tab\n"
                   "       huebook-cli export TABLE.tab gpl|pal|hex|csv OUT\n"
                   "       huebook-cli import TABLE.tab IN OUT.tab\n"
                   "       huebook-cli diff A.tab B.tab\n"
                   "       huebook-cli check [--json] TABLE.tab\n"
                   "       huebook-cli --help | --version\n"),
    QStringLiteral(
        "dump prints one line per colour ID: ID N CODE R G B;\n"
        "set writes a copy of the table with colour ID N set to RRGGBB or #RRGGBB;\n"
        "export writes the table as a GIMP palette (gpl), a JASC palette (pal), a list of\n"
        "#RRGGBB lines (hex) or CSV (ID,code,R,G,B,description), in UTF-8;\n"
        "import reads such a palette (its kind found by content) and writes TABLE with\n"
        "the palette's colours in place of its own, in ID order (CSV: by its ID column),\n"
        "and says how far rounding to the phone's codes moved them;\n"
        "diff lists the IDs whose codes differ, with both codes and colours;\n"
        "check lists every problem of a table with its byte offset (--json: as JSON).\n"
        "Exit status: 0 done, 1 failed (one line on stderr), 2 wrong command line;\n"
        "diff: 0 same, 1 different, 2 trouble; check: 0 clean, 1 problems, 2 trouble.\n")};

// The code followed by its colour as the phone shows it: F800 gives "F800 248 0 0". Dump and Diff
// share this form, so a change here alters the output of both.
QString ColorLine(std::uint16_t code) {
  const QColor color = palette::CodeToColor(code);
  return QStringLiteral("%1 %2 %3 %4")
      .arg(palette::CodeText(code))
      .arg(color.red())
      .arg(color.green())
      .arg(color.blue());
}

int Dump(const QString& path) {
  const palette::TColorTable table = palette::TColorTable::Load(path);
  QByteArray out;
  // Stops at the first ID the table does not hold completely: a file of 5 bytes gives lines for ID
  // 0 and ID 1, and its odd last byte is not printed.
  for (int id = 0; id < palette::kColorIdCount && table.HoldsEntry(id); ++id)
    out += (QStringLiteral("ID %1 ").arg(id) + ColorLine(table.ReadEntry(id)) + u'\n').toUtf8();
  platform::PrintOut(out);
  return 0;
}

int Set(const QString& path, const QString& idText, const QString& colorText,
        const QString& outPath) {
  static const QRegularExpression kId(QStringLiteral("^[0-9]{1,3}$"));
  // The leading # is what colour pickers copy.
  static const QRegularExpression kColor(QStringLiteral("^#?([0-9A-Fa-f]{6})$"));
  // At most three digits pass, so a sign or a longer number becomes -1 and gets the same message
  // as 320. Leading zeros are accepted: 007 is ID 7.
  const int id = kId.match(idText).hasMatch() ? idText.toInt() : -1;
  if (id < 0 || id >= palette::kColorIdCount) {
    throw palette::EPaletteError(QStringLiteral("'%1' is not a colour ID from 0 to %2")
                                     .arg(idText)
                                     .arg(palette::kColorIdCount - 1));
  }
  // Both texts are checked before the table is loaded, so a mistyped argument is reported without
  // touching a file. HexToNumber could not report it, as it gives 0 for bad digits.
  const QRegularExpressionMatch color = kColor.match(colorText);
  if (!color.hasMatch()) {
    throw palette::EPaletteError(
        QStringLiteral("'%1' is not a colour of six hexadecimal digits RRGGBB or #RRGGBB")
            .arg(colorText));
  }
  palette::TColorTable table = palette::TColorTable::Load(path);
  const std::uint32_t rgb = palette::HexToNumber(color.captured(1));
  // For FF8000 the components are 255, 128 and 0, which scale to 31, 32 and 0 and are stored as
  // code FC00. An ID beyond the end of a short table makes the table grow.
  table.WriteCode(
      id, palette::ColorToCode(static_cast<int>((rgb >> 16) & 0xFF),
                               static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb & 0xFF)));
  table.Save(outPath);
  return 0;
}

// The descriptions of a table named colors_black.tab or colors_white.tab, from
// ColorDescriptions beside the program, as the editor shows them; none for
// another name.
std::function<QString(int)> Descriptions(const QString& tablePath) {
  // Only the file name counts, in any letter case; the folder it lies in does not matter.
  const QString name = QFileInfo(tablePath).fileName().toLower();
  palette::TSchemeType type;
  if (name == u"colors_black.tab")
    type = palette::TSchemeType::Black;
  else if (name == u"colors_white.tab")
    type = palette::TSchemeType::White;
  else
    return {};
  QByteArray file;
  try {
    file = platform::ReadRegularFile(
        palette::DescriptionFilePath(QCoreApplication::applicationDirPath(), type),
        palette::kDescriptionFileMaxSize);
  } catch (const platform::EFileError&) {
    // A description file that cannot be read does not stop the export: the caller gets the same
    // empty function as for a table of another name.
    return {};
  }
  // The lambda holds its own copy of the bytes, because it is called after this function has
  // returned.
  return
      [file](int id) { return palette::LookupDescription(file, QStringLiteral("ID %1").arg(id)); };
}

// Turns a file error into the EPaletteError that the table's own Save throws, with the same
// wording, though the path is shown as it was given and not made absolute.
void SaveOut(const QString& path, const QByteArray& bytes) {
  try {
    platform::SaveFile(path, bytes);
  } catch (const platform::EFileError& error) {
    throw palette::EPaletteError(QStringLiteral("Cannot create file \"%1\". %2")
                                     .arg(QDir::toNativeSeparators(path), error.Message()));
  }
}

int Export(const QString& path, const QString& formatName, const QString& outPath) {
  const std::optional<palette::TPaletteFormat> format = palette::PaletteFormatByName(formatName);
  // An unknown format counts as a wrong command line, not as a failed export, and is found before
  // any file is read.
  if (!format) throw platform::EUsageError();
  const palette::TColorTable table = palette::TColorTable::Load(path);
  SaveOut(outPath, palette::WritePalette(table, *format, Descriptions(path)));
  // The bytes that make up whole IDs: clearing the lowest bit drops an odd last byte, and the cap
  // is 640. A table of 643 bytes gives 640 and a warning about 3 bytes; one of 5 bytes gives 4 and
  // a warning about 1.
  const qsizetype whole =
      std::min<qsizetype>(table.Bytes().size() & ~qsizetype{1}, 2 * palette::kColorIdCount);
  if (table.Bytes().size() > whole) {
    // Only a warning: the palette is already written by now and the status stays 0.
    platform::PrintToolError(
        kTool.Name, QStringLiteral("warning: %1 holds %2 bytes behind its last whole ID, which "
                                   "a palette cannot carry; an import into %1 keeps them")
                        .arg(path)
                        .arg(table.Bytes().size() - whole));
  }
  return 0;
}

QString IdList(const QList<int>& ids) {
  QStringList texts;
  for (const int id : ids) texts << QString::number(id);
  return texts.join(QStringLiteral(", "));
}

int Import(const QString& path, const QString& palettePath, const QString& outPath) {
  // The changes are made in memory and saved last, so an error while reading the table or the
  // palette leaves OUT untouched, and OUT may be the same file as TABLE.
  palette::TColorTable table = palette::TColorTable::Load(path);
  const palette::TPaletteImport plan = palette::PlanImport(palette::ReadPaletteFile(palettePath));
  palette::ApplyImport(table, plan.Changes);
  table.Save(outPath);
  QString report = QStringLiteral("%1 colours imported; ").arg(plan.Changes.size());
  // The shift and the IDs listed with it come from the plan; the IDs are named only when some
  // colour really moved.
  if (plan.LargestShift == 0)
    report += QStringLiteral("every colour is exact in the phone's codes\n");
  else
    report +=
        QStringLiteral(
            "rounding to the phone's codes moved a colour component by at most "
            "%1 (%2 %3)\n")
            .arg(plan.LargestShift)
            .arg(plan.LargestShiftIds.size() == 1 ? QStringLiteral("ID") : QStringLiteral("IDs"))
            .arg(IdList(plan.LargestShiftIds));
  platform::PrintOut(report);
  return 0;
}

int Diff(const QString& pathA, const QString& pathB) {
  const palette::TColorTable a = palette::TColorTable::Load(pathA);
  const palette::TColorTable b = palette::TColorTable::Load(pathB);
  const palette::TTableComparison comparison = palette::CompareTables(a.Bytes(), b.Bytes());
  // A side without a code is a table too short for that ID, giving a line such as "ID 5: F800 248
  // 0 0 | none".
  const auto side = [](const std::optional<std::uint16_t>& code) {
    return code ? ColorLine(*code) : QStringLiteral("none");
  };
  QString out;
  for (const palette::TTableDifference& difference : comparison.Ids)
    out += QStringLiteral("ID %1: %2 | %3\n")
               .arg(difference.Id)
               .arg(side(difference.A), side(difference.B));
  if (comparison.TailDiffers) out += QStringLiteral("the bytes behind the last whole ID differ\n");
  platform::PrintOut(out);
  // Status 1 means a difference was found, not an error; errors leave by exception and take the
  // status chosen in main.
  return comparison.Same() ? 0 : 1;
}

int Check(const QString& path, bool json) {
  const palette::TColorTable table = palette::TColorTable::Load(path);
  const QList<platform::TFinding> findings = palette::CheckTable(table.Bytes());
  platform::PrintOut(json ? platform::FormatFindingsJson(path, findings)
                          : platform::FormatFindings(path, findings));
  // As with Diff, 1 is a result: the table was read and has findings. It holds for text and JSON
  // alike.
  return findings.isEmpty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // The lambda below captures this by reference and changes it before Diff or Check runs, since an
  // exception from them leaves no later chance. That works only while RunConsoleTool reads the
  // variable itself and not an earlier copy.
  int failureStatus = platform::kExitFailure;
  return platform::RunConsoleTool(
      kTool, QCoreApplication::arguments().mid(1),
      [&](QStringList args) {
        // Without arguments value(0) gives an empty string where args[0] would be out of range,
        // and control falls through to the usage error. The sizes compared below count the command
        // itself.
        const QString command = args.value(0);
        if (command == u"dump" && args.size() == 2) return Dump(args[1]);
        if (command == u"set" && args.size() == 5) return Set(args[1], args[2], args[3], args[4]);
        if (command == u"export" && args.size() == 4) return Export(args[1], args[2], args[3]);
        if (command == u"import" && args.size() == 4) return Import(args[1], args[2], args[3]);
        if (command == u"diff" && args.size() == 3) {
          failureStatus = platform::kExitTrouble;
          return Diff(args[1], args[2]);
        }
        if (command == u"check") {
          // The option is taken out wherever it stands, even if repeated, so the size left must be
          // 2: the command and the table. This is why the lambda takes its arguments by value.
          const bool json = args.removeAll(QStringLiteral("--json")) > 0;
          if (args.size() == 2) {
            failureStatus = platform::kExitTrouble;
            return Check(args[1], json);
          }
        }
        // Reached by an unknown command and by a known one with the wrong number of arguments.
        throw platform::EUsageError();
      },
      failureStatus);
}
