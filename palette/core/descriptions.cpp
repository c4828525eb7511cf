#include "palette/core/descriptions.h"

#include <QDir>
#include <QFileInfo>
#include <QStringView>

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

QString DecodeFile(const QByteArray& bytes) {
  static const QByteArray kUtf8Bom("\xEF\xBB\xBF");
  if (bytes.startsWith(kUtf8Bom)) return QString::fromUtf8(bytes.mid(kUtf8Bom.size()));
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

}  // namespace

QString LookupDescription(const QByteArray& fileBytes, const QString& key) {
  const QStringView wanted = TrimBlanks(key);
  if (wanted.isEmpty()) return {};
  const QString text = DecodeFile(fileBytes);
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
    if (TrimBlanks(line.left(equals)).compare(wanted, Qt::CaseInsensitive) != 0) continue;
    QStringView value = TrimBlanks(line.mid(equals + 1));
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"')) {
      value = value.mid(1, value.size() - 2);
    }
    return CutDescription(value);
  }
  return {};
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

QStringList MissingDescriptionMessages(const QString& programFolder) {
  struct TCheck {
    TSchemeType Type;
    const char16_t* Lead;
  };
  static constexpr TCheck kChecks[] = {
      {TSchemeType::Black,
       u"Внимание! Файл описания черного типа цветов не найден!\r\nСкопируйте его в папку: "},
      {TSchemeType::White,
       u"Внимание! Файл описания белого типа цветов не найден!\r\nСкопируйте его в папку: "},
  };
  QString shown = QDir::toNativeSeparators(programFolder);
  if (!shown.endsWith(QDir::separator())) shown += QDir::separator();
  QStringList messages;
  for (const TCheck& check : kChecks) {
    if (QFileInfo(DescriptionFilePath(programFolder, check.Type)).isFile()) continue;
    messages << QString::fromUtf16(check.Lead) + shown + kFolderName + QDir::separator() +
                    QStringLiteral(" с именем: `") + FileName(check.Type) + u'`';
  }
  return messages;
}

}  // namespace palette
