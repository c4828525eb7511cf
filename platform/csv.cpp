/*
 * Reads CSV in one pass over the decoded text and writes records back with quoting where needed.
 * ParseCsv carries the current field and record as state: a separator closes a field, a line break
 * outside quotes closes a record, and the end of the text closes the last one. Malformed input
 * throws ECsvError with a line number, so no partial list is returned.
 */
#include "platform/csv.h"

#include <QStringDecoder>

namespace platform {
namespace {

QString Field(const QString& field) {
  if (!field.contains(u',') && !field.contains(u';') && !field.contains(u'"') &&
      !field.contains(u'\n') && !field.contains(u'\r'))
    return field;
  QString quoted = field;
  quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
  return u'"' + quoted + u'"';
}

QChar Separator(QStringView text) {
  for (const QChar ch : text) {
    if (ch == u'\n' || ch == u',') break;
    if (ch == u';') return u';';
  }
  return u',';
}

}  // namespace

QList<TCsvRecord> ParseCsv(QByteArrayView utf8) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = decoder(utf8);
  // Stateless makes a sequence cut off at the end an error too. The check has to follow the
  // decoding, which happens on the assignment to text.
  if (decoder.hasError()) throw ECsvError(1, QStringLiteral("the text is not UTF-8"));
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  const QChar separator = Separator(text);

  QList<TCsvRecord> records;
  TCsvRecord record;
  QString field;
  int line = 1;
  record.Line = 1;
  bool inQuotes = false;
  bool quoted = false;  // the field was quoted and its quote closed
  bool any = false;     // the record has a character
  const auto endField = [&] {
    record.Fields << field;
    field.clear();
    quoted = false;
  };
  const auto endRecord = [&] {
    endField();
    // A line of nothing but whitespace, or the empty rest after a final line break, leaves any
    // false and is dropped; a line holding just "" or a separator is kept.
    if (any) records << record;
    record = {};
    any = false;
    record.Line = line;
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar ch = text[i];
    if (inQuotes) {
      if (ch == u'"') {
        if (i + 1 < text.size() && text[i + 1] == u'"') {
          field += u'"';
          ++i;
        } else {
          inQuotes = false;
          quoted = true;
        }
      } else {
        if (ch == u'\n') ++line;
        field += ch;
      }
      continue;
    }
    if (ch == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
    if (ch == u'\n') {
      // Counted before endRecord, which stamps the next record with this line.
      ++line;
      endRecord();
      continue;
    }
    if (ch == separator) {
      any = true;
      endField();
      continue;
    }
    if (quoted) throw ECsvError(line, QStringLiteral("text follows a closing quote"));
    // A quote opens quoting only at the start of a field; later it is plain text, so a"b stays
    // a"b.
    if (ch == u'"' && field.isEmpty()) {
      inQuotes = true;
      any = true;
      continue;
    }
    field += ch;
    if (!ch.isSpace()) any = true;
  }
  if (inQuotes) throw ECsvError(record.Line, QStringLiteral("a quoted field is never closed"));
  endRecord();
  return records;
}

QByteArray FormatCsv(const QList<QStringList>& records) {
  QString text(QChar(0xFEFF));
  for (const QStringList& record : records) {
    for (qsizetype i = 0; i < record.size(); ++i) {
      if (i > 0) text += u',';
      text += Field(record[i]);
    }
    text += QStringLiteral("\r\n");
  }
  return text.toUtf8();
}

}  // namespace platform
