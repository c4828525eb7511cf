#pragma once
// Small file and rule helpers for the configurator's tests.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <ostream>

#include <gtest/gtest.h>

#include "callerid/core/rule.h"
#include "callerid/core/rule_record.h"
#include "callerid/core/rule_text.h"

// Failures show texts as text.
inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

namespace callerid {

// Failures show a rule as its line of text.
inline void PrintTo(const TRule& rule, std::ostream* os) {
  *os << '"' << FormatRule(rule).toStdString() << '"';
}

namespace test_support {

// Writes bytes to path and returns the path.
inline QString WriteTestFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(bytes);
  return file.fileName();
}

// The file's bytes, or "<missing>" so a missing file never equals an empty one.
inline QByteArray ReadTestFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The rule file of rules given as lines of text ("2|8495|xxx-xx-xx|office").
inline QByteArray RuleFile(const QStringList& lines) {
  return EncodeRules(ParseRuleText(lines.join(u'\n').toUtf8()));
}

// Rules as their lines of text, for comparing with a list of lines.
inline QStringList RuleLines(const QList<TRule>& rules) {
  QStringList lines;
  for (const TRule& rule : rules) lines << FormatRule(rule);
  return lines;
}

}  // namespace test_support
}  // namespace callerid
