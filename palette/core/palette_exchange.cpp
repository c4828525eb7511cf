/*
 * Turns palette text of four formats into colour entries sorted by ID, and a colour table back
 * into such text. On the way in, ReadPaletteFile reads the bytes, DetectPaletteFormat picks the
 * format and ReadPalette calls its reader, which passes each colour through a TCollector that
 * checks the IDs. PlanImport then makes 16-bit codes of the entries and measures how far that
 * shifts them, and ApplyImport stores the codes. WritePalette goes the other way, widening codes
 * with the same ExchangeColor that PlanImport measures against. Bad input ends in an
 * EPaletteError, naming the line where one is to blame.
 */
#include "palette/core/palette_exchange.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>
#include <algorithm>
#include <cstdlib>

#include "palette/core/color_code.h"
#include "palette/core/palette_error.h"
#include "platform/csv.h"
#include "platform/file_io.h"

namespace palette {
namespace {

// The line number is put in first, so a "%1" quoted from the file inside what is not taken for a
// placeholder.
[[noreturn]] void Fail(int line, const QString& what) {
  throw EPaletteError(QStringLiteral("line %1: %2").arg(line).arg(what));
}

// The text without a byte-order mark; bytes that are not UTF-8 are refused.
QString DecodeText(QByteArrayView bytes) {
  // Stateless makes a sequence cut off at the end of the bytes an error too, instead of a state
  // kept for a next call.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = decoder(bytes);
  if (decoder.hasError()) throw EPaletteError(QStringLiteral("the text is not UTF-8"));
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  return text;
}

QStringList Lines(const QString& text) {
  // Empty lines are kept, so index + 1 is the line number an error names. A text ending in a line
  // feed gives one empty line more, which the readers skip.
  QStringList lines = text.split(u'\n');
  for (QString& line : lines)
    if (line.endsWith(u'\r')) line.chop(1);
  return lines;
}

// A whole number from 0 to top written in decimal digits only; -1 otherwise.
int Number(QStringView text, int top) {
  // Six digits at most keep value far from overflowing an int; a longer text is refused even if it
  // is only leading zeros, as "0000007" is.
  if (text.isEmpty() || text.size() > 6) return -1;
  int value = 0;
  for (const QChar ch : text) {
    if (ch < u'0' || ch > u'9') return -1;
    value = value * 10 + (ch.unicode() - u'0');
  }
  return value <= top ? value : -1;
}

int Component(QStringView text, int line) {
  const int value = Number(text.trimmed(), 255);
  if (value < 0)
    Fail(line, QStringLiteral("'%1' is not a colour component from 0 to 255").arg(text));
  return value;
}

// Holds one palette's entries with their IDs in range and unique, so there are at most
// kColorIdCount of them. Formats that write no IDs pass Count() as the ID: the first colour gets
// 0, the next 1.
class TCollector {
 public:
  void Add(int line, int id, int red, int green, int blue) {
    if (id < 0 || id >= kColorIdCount) {
      // With every ID taken, a bad ID means too many colours: in a list numbered by position, the
      // 321st colour arrives as ID 320. With fewer entries the ID itself is wrong, as in a CSV row
      // with ID 400.
      if (entries_.size() >= kColorIdCount)
        Fail(line,
             QStringLiteral("more than %1 colours; a colour table has %1 IDs").arg(kColorIdCount));
      Fail(line, QStringLiteral("the ID must be from 0 to %1").arg(kColorIdCount - 1));
    }
    for (const TPaletteEntry& entry : entries_)
      if (entry.Id == id) Fail(line, QStringLiteral("ID %1 is given twice").arg(id));
    entries_.append({id, red, green, blue});
  }
  qsizetype Count() const { return entries_.size(); }
  // Moves the list out, so it ends the collector's use. Sorting matters for CSV, whose rows may
  // come in any order; the other formats number their colours in order already.
  QList<TPaletteEntry> Take() {
    if (entries_.isEmpty()) throw EPaletteError(QStringLiteral("the palette holds no colours"));
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const TPaletteEntry& a, const TPaletteEntry& b) { return a.Id < b.Id; });
    return std::move(entries_);
  }

 private:
  QList<TPaletteEntry> entries_;
};

QStringList Words(QStringView line) {
  static const QRegularExpression kBlanks(QStringLiteral("\\s+"));
  return line.trimmed().toString().split(kBlanks, Qt::SkipEmptyParts);
}

QList<TPaletteEntry> ReadGimp(const QString& text) {
  const QStringList lines = Lines(text);
  TCollector colors;
  bool signature = false;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const int line = static_cast<int>(i + 1);
    const QString trimmed = lines[i].trimmed();
    if (!signature) {
      if (trimmed.isEmpty()) continue;
      if (trimmed != u"GIMP Palette") Fail(line, QStringLiteral("'GIMP Palette' must come first"));
      signature = true;
      continue;
    }
    // Skipped anywhere below the signature, so a comment between two colours is not read as a
    // colour and takes no ID.
    if (trimmed.isEmpty() || trimmed.startsWith(u'#') || trimmed.startsWith(u"Name:") ||
        trimmed.startsWith(u"Columns:"))
      continue;
    const QStringList words = Words(trimmed);
    // Tests only the shape of the line, hence the wide limit: "300 0 0 red" passes here and
    // Component then reports the 300, while "red 0 0" fails here. Words after the third are the
    // colour's name and are dropped.
    if (words.size() < 3 || Number(words[0], 999999) < 0 || Number(words[1], 999999) < 0 ||
        Number(words[2], 999999) < 0)
      Fail(line, QStringLiteral("'%1' is not a colour 'R G B name'").arg(trimmed));
    colors.Add(line, static_cast<int>(colors.Count()), Component(words[0], line),
               Component(words[1], line), Component(words[2], line));
  }
  return colors.Take();
}

QList<TPaletteEntry> ReadJasc(const QString& text) {
  const QStringList lines = Lines(text);
  TCollector colors;
  // Counts the header lines read so far: 0 expects the signature, 1 the version, 2 the number of
  // colours, and from 3 on each line is a colour.
  int header = 0;
  int announced = 0;
  int last = 0;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const int line = static_cast<int>(i + 1);
    const QString trimmed = lines[i].trimmed();
    if (trimmed.isEmpty()) continue;
    if (header == 0) {
      if (trimmed != u"JASC-PAL") Fail(line, QStringLiteral("'JASC-PAL' must come first"));
    } else if (header == 1) {
      if (trimmed != u"0100") Fail(line, QStringLiteral("the version must be 0100"));
    } else if (header == 2) {
      announced = Number(trimmed, 999999);
      if (announced < 0) Fail(line, QStringLiteral("'%1' is not a number of colours").arg(trimmed));
    }
    if (header < 3) {
      ++header;
      last = line;
      continue;
    }
    // Tested before the line is parsed, so a surplus line is reported as surplus even when it is
    // no valid colour. After the loop only a shortage is left to check.
    if (colors.Count() >= announced)
      Fail(line,
           QStringLiteral("the palette announces %1 colours, but more follow").arg(announced));
    const QStringList words = Words(trimmed);
    if (words.size() != 3) Fail(line, QStringLiteral("'%1' is not a colour 'R G B'").arg(trimmed));
    colors.Add(line, static_cast<int>(colors.Count()), Component(words[0], line),
               Component(words[1], line), Component(words[2], line));
    last = line;
  }
  if (header < 3) Fail(last + 1, QStringLiteral("the palette ends inside its header"));
  if (colors.Count() < announced)
    Fail(last + 1, QStringLiteral("the palette announces %1 colours, but holds %2")
                       .arg(announced)
                       .arg(colors.Count()));
  return colors.Take();
}

// Serves both DetectPaletteFormat and ReadHex, so a first line that marks a file as a hex list is
// also one the reader accepts.
bool IsHexColor(QStringView text) {
  static const QRegularExpression kHex(QStringLiteral("^#?[0-9A-Fa-f]{6}$"));
  return kHex.match(text.toString()).hasMatch();
}

QList<TPaletteEntry> ReadHex(const QString& text) {
  const QStringList lines = Lines(text);
  TCollector colors;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const int line = static_cast<int>(i + 1);
    const QString trimmed = lines[i].trimmed();
    if (trimmed.isEmpty()) continue;
    if (!IsHexColor(trimmed))
      Fail(line, QStringLiteral("'%1' is not a colour #RRGGBB").arg(trimmed));
    // The last six characters leave out an optional '#'. Red is the highest byte: "#FF8000" gives
    // 255, 128 and 0.
    const std::uint32_t rgb = HexToNumber(trimmed.right(6));
    colors.Add(line, static_cast<int>(colors.Count()), static_cast<int>((rgb >> 16) & 0xFF),
               static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb & 0xFF));
  }
  return colors.Take();
}

// The order is shared: WritePalette fills its rows in it, and ReadCsv takes the names it looks for
// from indexes 0, 2, 3 and 4.
const QStringList kCsvHeader = {QStringLiteral("ID"), QStringLiteral("code"),
                                QStringLiteral("R"),  QStringLiteral("G"),
                                QStringLiteral("B"),  QStringLiteral("description")};

QList<TPaletteEntry> ReadCsv(QByteArrayView bytes) {
  QList<platform::TCsvRecord> records;
  try {
    records = platform::ParseCsv(bytes);
  } catch (const platform::ECsvError& e) {
    // Rethrown as an EPaletteError, the type ReadPaletteFile catches to add the file's name.
    Fail(e.Line(), e.Message());
  }
  if (records.isEmpty()) throw EPaletteError(QStringLiteral("the palette holds no colours"));
  // Columns are found by their names, so a spreadsheet may reorder them or
  // drop the code and the description.
  int column[4] = {-1, -1, -1, -1};  // ID, R, G, B
  const QString names[4] = {kCsvHeader[0], kCsvHeader[2], kCsvHeader[3], kCsvHeader[4]};
  const platform::TCsvRecord& header = records.front();
  // The header "B;ID;G;R" gives column = {1, 3, 2, 0}. When a name occurs twice, its first column
  // counts.
  for (qsizetype f = 0; f < header.Fields.size(); ++f)
    for (int c = 0; c < 4; ++c)
      if (header.Fields[f].trimmed().compare(names[c], Qt::CaseInsensitive) == 0 && column[c] < 0)
        column[c] = static_cast<int>(f);
  if (std::count(std::begin(column), std::end(column), -1) > 0)
    Fail(header.Line, QStringLiteral("the header row must name the columns ID, R, G and B (%1)")
                          .arg(kCsvHeader.join(u',')));
  TCollector colors;
  for (qsizetype r = 1; r < records.size(); ++r) {
    const platform::TCsvRecord& record = records[r];
    // value() gives an empty text for a row too short to have the column; Number refuses that, so
    // the row ends in an error instead of a read past the list.
    const auto field = [&](int c) { return record.Fields.value(column[c]).trimmed(); };
    // The limit is wider than the ID range on purpose of the message: 320 is a number and goes on
    // to Add, which names the allowed range.
    const int id = Number(field(0), 999999);
    if (id < 0) Fail(record.Line, QStringLiteral("'%1' is not a colour ID").arg(field(0)));
    colors.Add(record.Line, id, Component(field(1), record.Line), Component(field(2), record.Line),
               Component(field(3), record.Line));
  }
  return colors.Take();
}

// Gives "ID 7: Border" for ID 7 described as "Border", and "ID 7" without a description. ReadGimp
// does not read the ID back from it; there a colour's position decides.
QString GimpName(int id, const QString& description) {
  QString name = QStringLiteral("ID %1").arg(id);
  if (!description.isEmpty()) name += QStringLiteral(": ") + description;
  // A name ends at the line's end.
  name.replace(u'\r', u' ');
  name.replace(u'\n', u' ');
  return name;
}

}  // namespace

// Matches lower case only; DetectPaletteFormat lowers the extension before it asks.
std::optional<TPaletteFormat> PaletteFormatByName(const QString& name) {
  if (name == u"gpl") return TPaletteFormat::Gimp;
  if (name == u"pal") return TPaletteFormat::Jasc;
  if (name == u"hex") return TPaletteFormat::Hex;
  if (name == u"csv") return TPaletteFormat::Csv;
  return std::nullopt;
}

// Widens 5, 6 and 5 bits to 8 by repeating the top bits at the bottom, so both ends of the range
// are reached: red 31 becomes 248 | 7 = 255, where a plain shift would stop at 248, and red 16
// becomes 128 | 4 = 132.
QColor ExchangeColor(std::uint16_t code) {
  const int red = (code >> 11) & 31;
  const int green = (code >> 5) & 63;
  const int blue = code & 31;
  return QColor((red << 3) | (red >> 2), (green << 2) | (green >> 4), (blue << 3) | (blue >> 2));
}

QByteArray WritePalette(const TColorTable& table, TPaletteFormat format,
                        const std::function<QString(int id)>& description) {
  // Counts the entries from ID 0 up to the first one the table does not hold. Without gaps, a
  // colour's position in the formats that carry no ID is its ID.
  int held = 0;
  while (held < kColorIdCount && table.HoldsEntry(held)) ++held;
  // An empty function is allowed and gives empty descriptions; calling it directly would throw.
  const auto describe = [&](int id) { return description ? description(id) : QString(); };
  QString text;
  QList<QStringList> records;
  switch (format) {
    case TPaletteFormat::Gimp:
      text = QStringLiteral("GIMP Palette\nName: colour table\nColumns: 20\n#\n");
      break;
    case TPaletteFormat::Jasc:
      // The announced number must equal the lines the loop below writes, or ReadJasc refuses the
      // file.
      text = QStringLiteral("JASC-PAL\r\n0100\r\n%1\r\n").arg(held);
      break;
    case TPaletteFormat::Csv:
      records << kCsvHeader;
      break;
    case TPaletteFormat::Hex:
      break;
  }
  for (int id = 0; id < held; ++id) {
    const std::uint16_t code = table.ReadEntry(id);
    const QColor color = ExchangeColor(code);
    switch (format) {
      case TPaletteFormat::Gimp:
        // The name is put in last, as a description may itself contain "%1", which a later arg
        // would replace.
        text += QStringLiteral("%1 %2 %3\t%4\n")
                    .arg(color.red(), 3)
                    .arg(color.green(), 3)
                    .arg(color.blue(), 3)
                    .arg(GimpName(id, describe(id)));
        break;
      case TPaletteFormat::Jasc:
        text +=
            QStringLiteral("%1 %2 %3\r\n").arg(color.red()).arg(color.green()).arg(color.blue());
        break;
      case TPaletteFormat::Hex:
        text += u'#' + ColorText(color) + u'\n';
        break;
      case TPaletteFormat::Csv:
        records << QStringList{QString::number(id),           CodeText(code),
                               QString::number(color.red()),  QString::number(color.green()),
                               QString::number(color.blue()), describe(id)};
        break;
    }
  }
  return format == TPaletteFormat::Csv ? platform::FormatCsv(records) : text.toUtf8();
}

// The first line with content outranks the extension, so a GIMP palette named "x.pal" is read as
// GIMP. The extension decides when that line is not recognised, and the reader then reports what
// is wrong with it.
TPaletteFormat DetectPaletteFormat(QByteArrayView bytes, const QString& fileName) {
  // Tested before anything else: such files commonly end in .pal too, and the extension would send
  // them to the JASC reader.
  if (bytes.startsWith("RIFF"))
    throw EPaletteError(
        QStringLiteral("a RIFF palette is not read; save it as a JASC, GIMP, hex or CSV palette"));
  QByteArrayView first = bytes.first(std::min<qsizetype>(bytes.size(), 4096));
  if (first.startsWith("\xEF\xBB\xBF")) first = first.sliced(3);
  // The first line that holds anything.
  qsizetype start = 0;
  while (start < first.size() && QChar::isSpace(static_cast<uchar>(first[start]))) ++start;
  qsizetype end = first.indexOf('\n', start);
  if (end < 0) end = first.size();
  // Empty for a blank file, which matches no format below and is left to the extension.
  const QString line = QString::fromUtf8(first.sliced(start, end - start)).trimmed();
  if (line == u"GIMP Palette") return TPaletteFormat::Gimp;
  if (line == u"JASC-PAL") return TPaletteFormat::Jasc;
  if (IsHexColor(line)) return TPaletteFormat::Hex;
  // A CSV header names at least the ID and R columns.
  static const QRegularExpression kCsvSeparator(QStringLiteral("[,;]"));
  QStringList names = line.toLower().split(kCsvSeparator);
  for (QString& name : names) name = name.remove(u'"').trimmed();
  // A loose test, enough to choose the reader; ReadCsv itself insists on the G and B columns.
  if (names.size() >= 4 && names.contains(u"id") && names.contains(u"r"))
    return TPaletteFormat::Csv;
  const QString extension = QFileInfo(fileName).suffix().toLower();
  if (const std::optional<TPaletteFormat> format = PaletteFormatByName(extension)) return *format;
  throw EPaletteError(
      QStringLiteral("not a palette of a known kind (GIMP .gpl, JASC .pal, hex list, CSV)"));
}

QList<TPaletteEntry> ReadPalette(QByteArrayView bytes, TPaletteFormat format) {
  switch (format) {
    case TPaletteFormat::Gimp:
      return ReadGimp(DecodeText(bytes));
    case TPaletteFormat::Jasc:
      return ReadJasc(DecodeText(bytes));
    case TPaletteFormat::Hex:
      return ReadHex(DecodeText(bytes));
    case TPaletteFormat::Csv:
      return ReadCsv(bytes);
  }
  return {};
}

QList<TPaletteEntry> ReadPaletteFile(const QString& path) {
  const QString name = QDir::toNativeSeparators(path);
  QByteArray bytes;
  try {
    bytes = platform::ReadRegularFile(path, kPaletteFileMaxSize);
  } catch (const platform::EFileError& error) {
    // Both texts go in with one arg call, so a '%' sequence in the path is not replaced by the
    // message.
    throw EPaletteError(QStringLiteral("Cannot open file \"%1\". %2").arg(name, error.Message()));
  }
  try {
    // Detection stands inside the try as well, so its errors also get the file's name in front.
    return ReadPalette(bytes, DetectPaletteFormat(bytes, path));
  } catch (const EPaletteError& error) {
    throw EPaletteError(name + QStringLiteral(": ") + error.Message());
  }
}

// Plans a change for every entry without looking at the table, even where the code may already be
// the same. The shift of a colour is the largest difference among its three components after the
// trip through the 16-bit code.
TPaletteImport PlanImport(const QList<TPaletteEntry>& colors) {
  TPaletteImport plan;
  for (const TPaletteEntry& entry : colors) {
    const std::uint16_t code = ColorToCode(entry.Red, entry.Green, entry.Blue);
    plan.Changes.append({entry.Id, code});
    const QColor back = ExchangeColor(code);
    const int shift =
        std::max({std::abs(back.red() - entry.Red), std::abs(back.green() - entry.Green),
                  std::abs(back.blue() - entry.Blue)});
    // Colours that come back exactly are left out, or they would be listed while the largest shift
    // is still 0. Shifts of 3, 5, 2 and 5 for IDs 0 to 3 end with 5 and the IDs 1 and 3.
    if (shift == 0 || shift < plan.LargestShift) continue;
    if (shift > plan.LargestShift) plan.LargestShiftIds.clear();
    plan.LargestShift = shift;
    plan.LargestShiftIds.append(entry.Id);
  }
  return plan;
}

bool PaletteLeavesBytesOut(const TColorTable& table) {
  const qsizetype size = table.Bytes().size();
  // An entry takes two bytes, so an odd last byte belongs to none, and bytes past the 640 of 320
  // entries have no ID.
  return size % 2 != 0 || size > 2 * kColorIdCount;
}

// Does no range check of its own; PlanImport's changes carry IDs that TCollector has already
// checked when the entries come from ReadPalette.
void ApplyImport(TColorTable& table, const QList<TColorChange>& changes) {
  for (const TColorChange& change : changes) table.WriteCode(change.Id, change.Code);
}

}  // namespace palette
