#pragma once
// Comma-separated values as spreadsheet programs write and read them: fields
// quoted with '"' where they hold the separator, a quote or a line break (a
// quote doubled inside), records ending in "\r\n" or "\n". Exchange files are
// UTF-8; a byte-order mark in front is skipped on reading and written by
// FormatCsv, so that spreadsheet programs take the file as UTF-8.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/error.h"

namespace platform {

struct TCsvRecord {
  int Line = 0;  // where the record starts, from 1
  QStringList Fields;
};

// A text that is not CSV: a quote left open, text behind a closing quote,
// bytes that are not UTF-8.
class ECsvError : public TError {
 public:
  ECsvError(int line, const QString& message) : TError(message), line_(line) {}
  int Line() const { return line_; }

 private:
  int line_;
};

// The records of a CSV text. The separator is ',' unless the first line holds
// a ';' before any ',' (as spreadsheets write in locales whose decimal mark is
// a comma). Blank lines are skipped.
QList<TCsvRecord> ParseCsv(QByteArrayView utf8);

// The text of records: a byte-order mark, then each record with ',' between
// its fields and "\r\n" behind it.
QByteArray FormatCsv(const QList<QStringList>& records);

}  // namespace platform
