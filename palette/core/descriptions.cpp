#include "palette/core/descriptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringView>
#include <algorithm>
#include <iterator>

#include "palette/core/color_table.h"
#include "platform/ansi_codec.h"
#include "platform/file_io.h"

namespace palette {
namespace {

const QString kSection = QStringLiteral("ColorDescription");
const QString kFolderName = QStringLiteral("ColorDescriptions");

bool IsBlank(QChar ch) {
  return ch == u' ' || ch == u'\t';
}

QStringView TrimBlanks(QStringView text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.mid(begin, end - begin);
}

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

// UTF-8 with every byte order mark kept as a character: the file's own mark
// is taken off before, and one further on starts no section or key, alike
// for the reader and the writer, which decodes line by line.
QString FromUtf8(QByteArrayView bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8,
                         QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  return decoder(bytes);
}

QString DecodeFile(const QByteArray& bytes) {
  if (bytes.startsWith(kUtf8Bom)) return FromUtf8(QByteArrayView(bytes).sliced(kUtf8Bom.size()));
  return platform::FromAnsi(bytes);
}

QString CutDescription(QStringView value) {
  if (value.size() <= kMaxDescriptionLength) return value.toString();
  qsizetype length = kMaxDescriptionLength;
  // Never leave half of a surrogate pair behind.
  if (value[length - 1].isHighSurrogate()) --length;
  return value.left(length).toString();
}

QString FileName(TSchemeType type) {
  return type == TSchemeType::Black ? QStringLiteral("Black.desc") : QStringLiteral("White.desc");
}

// Calls found(key, value) for each key line of the section "ColorDescription",
// in file order, until it returns false; key and value with blanks trimmed
// and the value's enclosing quotation marks removed.
template <typename TFound>
void WalkDescriptions(const QString& text, TFound found) {
  bool inSection = false;
  for (QStringView line : QStringView(text).split(u'\n')) {
    if (line.endsWith(u'\r')) line.chop(1);
    line = TrimBlanks(line);
    if (line.isEmpty() || line.startsWith(u';')) continue;
    if (line.startsWith(u'[')) {
      const qsizetype close = line.indexOf(u']');
      const QStringView name = TrimBlanks(line.mid(1, close < 0 ? -1 : close - 1));
      inSection = name.compare(kSection, Qt::CaseInsensitive) == 0;
      continue;
    }
    if (!inSection) continue;
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0) continue;
    QStringView value = TrimBlanks(line.mid(equals + 1));
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"')) {
      value = value.mid(1, value.size() - 2);
    }
    if (!found(TrimBlanks(line.left(equals)), value)) return;
  }
}

// The ID of a key as the ID box writes it ("ID 7", any letter case), or -1.
int KeyId(QStringView key) {
  if (key.size() < 4 || key.left(3).compare(u"ID ", Qt::CaseInsensitive) != 0) return -1;
  const QStringView number = key.mid(3);
  // Digits only: a number parser would also take a trailing '\r' or other
  // white space, which the lookup of "ID 7" does not.
  if (number.size() > 3 || (number.size() > 1 && number.startsWith(u'0'))) return -1;
  int id = 0;
  for (const QChar ch : number) {
    if (ch < u'0' || ch > u'9') return -1;
    id = id * 10 + (ch.unicode() - u'0');
  }
  return id < kColorIdCount ? id : -1;
}

// A value read back exactly: quoted when blanks at its ends would be trimmed
// or a pair of quotation marks around it removed.
QString StoredValue(const QString& text) {
  if (text.isEmpty()) return text;
  const bool quoted = text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"');
  if (quoted || IsBlank(text.front()) || IsBlank(text.back())) return u'"' + text + u'"';
  return text;
}

}  // namespace

QString LookupDescription(const QByteArray& fileBytes, const QString& key) {
  const QStringView wanted = TrimBlanks(key);
  if (wanted.isEmpty()) return {};
  QString description;
  WalkDescriptions(DecodeFile(fileBytes), [&](QStringView lineKey, QStringView value) {
    if (lineKey.compare(wanted, Qt::CaseInsensitive) != 0) return true;
    description = CutDescription(value);
    return false;
  });
  return description;
}

QStringList LookupDescriptions(const QByteArray& fileBytes) {
  QStringList descriptions(kColorIdCount);
  QList<bool> found(kColorIdCount, false);
  WalkDescriptions(DecodeFile(fileBytes), [&](QStringView lineKey, QStringView value) {
    // The first line of an ID wins, as for LookupDescription.
    const int id = KeyId(lineKey);
    if (id < 0 || found[id]) return true;
    found[id] = true;
    descriptions[id] = CutDescription(value);
    return true;
  });
  return descriptions;
}

bool IsUtf8DescriptionFile(const QByteArray& fileBytes) {
  return fileBytes.startsWith(kUtf8Bom);
}

QList<int> MatchingIds(const QStringList& descriptions, const QString& text) {
  const QString wanted = text.trimmed();
  QList<int> ids;
  if (wanted.isEmpty()) return ids;
  for (int id = 0; id < descriptions.size(); ++id) {
    if (descriptions[id].contains(wanted, Qt::CaseInsensitive)) ids << id;
  }
  return ids;
}

int FoundIdStep(const QList<int>& found, int chosen, int step) {
  if (found.isEmpty()) return -1;
  if (chosen < 0) return step < 0 ? found.back() : found.front();
  if (step < 0) {
    const auto before = std::lower_bound(found.cbegin(), found.cend(), chosen);
    return before == found.cbegin() ? found.back() : *std::prev(before);  // round the start
  }
  const auto from = step == 0 ? std::lower_bound(found.cbegin(), found.cend(), chosen)
                              : std::upper_bound(found.cbegin(), found.cend(), chosen);
  return from == found.cend() ? found.front() : *from;  // round the end
}

QString UnwritableCharacters(const QString& text, bool utf8File) {
  QStringList seen;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // A character outside the first plane is one character of two halves.
    const qsizetype length =
        text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
    const QString character = text.mid(i, length);
    i += length - 1;
    const bool lineBreak = character == u"\n" || character == u"\r";
    if (!lineBreak && (utf8File || platform::IsAnsiEncodable(character))) continue;
    if (!seen.contains(character)) seen << character;
  }
  return seen.join(QString());
}

QByteArray WriteDescriptions(const QByteArray& fileBytes, const QMap<int, QString>& texts) {
  const bool utf8 = IsUtf8DescriptionFile(fileBytes);
  const auto decode = [utf8](QByteArrayView bytes) {
    return utf8 ? FromUtf8(bytes) : platform::FromAnsi(bytes);
  };
  const auto encode = [utf8](const QString& text) {
    return utf8 ? text.toUtf8() : platform::ToAnsi(text);
  };
  const QByteArray eol = fileBytes.contains("\r\n") || !fileBytes.contains('\n')
                             ? QByteArrayLiteral("\r\n")
                             : QByteArrayLiteral("\n");
  QMap<int, QString> left = texts;
  QByteArray out;
  out.reserve(fileBytes.size() + 64 * texts.size());
  const qsizetype start = utf8 ? kUtf8Bom.size() : 0;
  out += fileBytes.left(start);
  qsizetype insertAt = -1;  // behind the last line of the first section
  int sectionsSeen = 0;
  bool inSection = false;
  for (qsizetype pos = start; pos < fileBytes.size();) {
    const qsizetype newline = fileBytes.indexOf('\n', pos);
    const qsizetype end = newline < 0 ? fileBytes.size() : newline;
    QByteArrayView line(fileBytes.constData() + pos, end - pos);
    const bool cr = line.endsWith('\r');
    if (cr) line.chop(1);
    pos = newline < 0 ? fileBytes.size() : newline + 1;
    const QString text = decode(line);
    const QStringView trimmed = TrimBlanks(text);
    bool replaced = false;
    bool sectionLine = false;
    if (trimmed.startsWith(u'[')) {
      const qsizetype close = trimmed.indexOf(u']');
      inSection = TrimBlanks(trimmed.mid(1, close < 0 ? -1 : close - 1))
                      .compare(kSection, Qt::CaseInsensitive) == 0;
      if (inSection) ++sectionsSeen;
      sectionLine = inSection;
    } else if (inSection && !trimmed.isEmpty() && !trimmed.startsWith(u';')) {
      const qsizetype equals = trimmed.indexOf(u'=');
      if (equals >= 0) {
        sectionLine = true;
        const int id = KeyId(TrimBlanks(trimmed.left(equals)));
        if (id >= 0 && left.contains(id)) {
          // '=' is one byte in both encodings and never part of another character.
          out += line.first(line.indexOf('=') + 1);
          out += encode(StoredValue(left.take(id)));
          replaced = true;
        }
      }
    }
    if (!replaced) out += line;
    if (cr) out += '\r';
    if (newline >= 0) out += '\n';
    if (sectionLine && sectionsSeen == 1) insertAt = out.size();
  }
  QByteArray added;
  for (auto it = left.cbegin(); it != left.cend(); ++it) {
    if (it.value().isEmpty()) continue;
    added += "ID " + QByteArray::number(it.key()) + '=' + encode(StoredValue(it.value())) + eol;
  }
  if (added.isEmpty()) return out;
  // Ends the last line before new ones; a last line that ends in a bare '\r'
  // gets only the '\n', or the reader would take that '\r' as part of it.
  const auto lineEnd = [&eol](QByteArrayView before) {
    return before.endsWith('\r') ? QByteArrayLiteral("\n") : eol;
  };
  if (insertAt < 0) {
    if (out.size() > start && !out.endsWith('\n')) out += lineEnd(out);
    out += "[ColorDescription]" + eol + added;
    return out;
  }
  if (!out.left(insertAt).endsWith('\n')) {
    const QByteArray end = lineEnd(QByteArrayView(out).first(insertAt));
    out.insert(insertAt, end);
    insertAt += end.size();
  }
  out.insert(insertAt, added);
  return out;
}

QString DescriptionFolder(const QString& programFolder) {
  return QDir(programFolder).filePath(kFolderName);
}

QString DescriptionFilePath(const QString& programFolder, TSchemeType type) {
  return QDir(DescriptionFolder(programFolder)).filePath(FileName(type));
}

QString Description(const QString& programFolder, TSchemeType type, const QString& key) {
  // A description file that cannot be read (missing, a pipe, oversized)
  // gives no description, as a missing key does.
  QByteArray bytes;
  try {
    bytes = platform::ReadRegularFile(DescriptionFilePath(programFolder, type),
                                      kDescriptionFileMaxSize);
  } catch (const platform::EFileError&) {
    return {};
  }
  return LookupDescription(bytes, key);
}

QStringList Descriptions(const QString& programFolder, TSchemeType type) {
  try {
    return LookupDescriptions(platform::ReadRegularFile(DescriptionFilePath(programFolder, type),
                                                        kDescriptionFileMaxSize));
  } catch (const platform::EFileError&) {
    return QStringList(kColorIdCount);
  }
}

QStringList MissingDescriptionMessages(const QString& programFolder) {
  // Translated when told: the window shows them in its language; the console
  // tool, which installs no translation, as written.
  struct TCheck {
    TSchemeType Type;
    const char* Warning;
  };
  static constexpr TCheck kChecks[] = {
      {TSchemeType::Black,
       QT_TRANSLATE_NOOP("palette::Descriptions",
                         "Внимание! Файл описания черного типа цветов не найден!")},
      {TSchemeType::White,
       QT_TRANSLATE_NOOP("palette::Descriptions",
                         "Внимание! Файл описания белого типа цветов не найден!")},
  };
  QString shown = QDir::toNativeSeparators(programFolder);
  if (!shown.endsWith(QDir::separator())) shown += QDir::separator();
  QStringList messages;
  for (const TCheck& check : kChecks) {
    if (QFileInfo(DescriptionFilePath(programFolder, check.Type)).isFile()) continue;
    messages << QCoreApplication::translate("palette::Descriptions", check.Warning) +
                    QStringLiteral("\r\n") +
                    QCoreApplication::translate("palette::Descriptions",
                                                "Скопируйте его в папку: %1 с именем: `%2`")
                        .arg(shown + kFolderName + QDir::separator(), FileName(check.Type));
  }
  return messages;
}

}  // namespace palette
