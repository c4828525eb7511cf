#include "callerid/core/rule_text.h"

#include "callerid/core/rule_file.h"

namespace callerid {
namespace {

constexpr char16_t kHex[] = u"0123456789ABCDEF";

bool IsControl(QChar ch) {
  return ch.unicode() < 0x20 || ch.unicode() == 0x7F;
}

int HexDigit(QChar ch) {
  const char16_t c = ch.unicode();
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

QString ProblemText(TRuleProblem problem) {
  switch (problem) {
    case TRuleProblem::EmptyPrefix:
      return QStringLiteral("the rule has an empty prefix");
    case TRuleProblem::NotAnsi:
      return QStringLiteral("the rule holds a character that Windows-1251 cannot hold");
    case TRuleProblem::PrefixTooLong:
      return QStringLiteral("the prefix is longer than 13 bytes");
    case TRuleProblem::None:
      break;
  }
  return {};
}

}  // namespace

QString EscapeRuleText(QStringView rule) {
  QString line;
  line.reserve(rule.size());
  for (const QChar ch : rule) {
    if (ch == u'\\')
      line += QStringLiteral("\\\\");
    else if (IsControl(ch))
      line +=
          QStringLiteral("\\x") + QChar(kHex[ch.unicode() >> 4]) + QChar(kHex[ch.unicode() & 0xF]);
    else
      line += ch;
  }
  return line;
}

std::optional<QString> UnescapeRuleText(QStringView line) {
  QString rule;
  rule.reserve(line.size());
  for (qsizetype i = 0; i < line.size(); ++i) {
    if (line[i] != u'\\') {
      rule += line[i];
      continue;
    }
    if (i + 1 < line.size() && line[i + 1] == u'\\') {
      rule += u'\\';
      ++i;
      continue;
    }
    if (i + 3 < line.size() && line[i + 1] == u'x') {
      const int high = HexDigit(line[i + 2]);
      const int low = HexDigit(line[i + 3]);
      if (high >= 0 && low >= 0 && (high | low) != 0) {
        rule += QChar(static_cast<char16_t>(high * 16 + low));
        i += 3;
        continue;
      }
    }
    return std::nullopt;
  }
  return rule;
}

QByteArray FormatRuleText(const QStringList& rules) {
  QByteArray text;
  for (const QString& rule : rules) {
    text += EscapeRuleText(rule).toUtf8();
    text += '\n';
  }
  return text;
}

QStringList ParseRuleText(QByteArrayView utf8) {
  QString text = QString::fromUtf8(utf8);
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  const QStringList lines = text.split(u'\n');
  QStringList rules;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const int lineNumber = static_cast<int>(i + 1);
    QStringView line = lines[i];
    if (line.endsWith(u'\r')) line.chop(1);
    if (line.trimmed().isEmpty()) continue;
    // The file ends a text at its first zero byte: the rest would be lost.
    if (line.contains(QChar(0)))
      throw ERuleTextError(lineNumber, QStringLiteral("the line holds a zero byte"));
    const std::optional<QString> rule = UnescapeRuleText(line);
    if (!rule) {
      throw ERuleTextError(lineNumber,
                           QStringLiteral("a backslash must start \\\\ or \\xNN (not \\x00)"));
    }
    const TRuleProblem problem = CheckRule(*rule);
    if (problem != TRuleProblem::None) throw ERuleTextError(lineNumber, ProblemText(problem));
    rules.append(*rule);
  }
  return rules;
}

}  // namespace callerid
