/*
 * Turns a list of rules into CSV text and back. Writing puts the fixed header row first and then
 * one record per rule. Reading parses the whole text, finds where each wanted column stands in the
 * header, then converts and checks the rows one by one in order. The first fault throws
 * ERulesCsvError with a line number, and since the list is returned only at the end, a caller gets
 * the complete list or none of it.
 */
#include "callerid/core/rule_exchange.h"

#include <QStringList>
#include <algorithm>

#include "callerid/core/mask_codec.h"
#include "callerid/core/rule_list.h"
#include "callerid/core/rule_record.h"
#include "callerid/core/rule_text.h"
#include "platform/csv.h"

namespace callerid {
namespace {

// The order matters: an index into this list is the field number, 0 to 3, that ParseRulesCsv asks
// for, and FormatRulesCsv writes its fields in the same order.
const QStringList kColumns = {QStringLiteral("mode"), QStringLiteral("prefix"),
                              QStringLiteral("mask"), QStringLiteral("sound")};

// A name, matched with its letter case, gives its index in ModeNames. Otherwise one to three ASCII
// digits are taken, so "007" gives 7, while "256", "+5" and an empty field give -1. The length
// limit keeps value at 999 or less, far from overflow.
int Mode(const QString& field) {
  const QString text = field.trimmed();
  const qsizetype named = ModeNames.indexOf(text);
  if (named >= 0) return static_cast<int>(named);
  if (text.isEmpty() || text.size() > 3) return -1;
  int value = 0;
  for (const QChar ch : text) {
    if (ch < u'0' || ch > u'9') return -1;
    value = value * 10 + (ch.unicode() - u'0');
  }
  return value <= 255 ? value : -1;
}

[[noreturn]] void Refuse(TRuleProblem problem, int line) {
  switch (problem) {
    case TRuleProblem::EmptyPrefix:
      throw ERulesCsvError(line, TCsvProblem::EmptyPrefix, {},
                           QStringLiteral("the prefix is empty"));
    case TRuleProblem::NotAnsi:
      throw ERulesCsvError(line, TCsvProblem::NotAnsi, {},
                           QStringLiteral("the rule holds a character that Windows-1251 cannot "
                                          "hold"));
    case TRuleProblem::PrefixTooLong:
    case TRuleProblem::None:
      break;
  }
  throw ERulesCsvError(line, TCsvProblem::PrefixTooLong, {},
                       QStringLiteral("the prefix is longer than 13 characters"));
}

}  // namespace

QByteArray FormatRulesCsv(const QList<TRule>& rules) {
  QList<QStringList> records;
  records.reserve(rules.size() + 1);
  records << kColumns;
  for (const TRule& rule : rules)
    records << QStringList{QString::number(rule.Mode), rule.Prefix, ExactMaskText(rule.Mask),
                           rule.Sound};
  return platform::FormatCsv(records);
}

QList<TRule> ParseRulesCsv(QByteArrayView utf8) {
  QList<platform::TCsvRecord> records;
  try {
    records = platform::ParseCsv(utf8);
  } catch (const platform::ECsvError& e) {
    throw ERulesCsvError(e.Line(), TCsvProblem::Syntax, {}, e.Message());
  }
  if (records.isEmpty())
    throw ERulesCsvError(1, TCsvProblem::Header, {},
                         QStringLiteral("the header row mode,prefix,mask,sound is missing"));
  // For each field of kColumns, its position in this file's rows. Columns may stand in any order,
  // unknown ones are ignored, and of two with the same name the first counts.
  int column[4] = {-1, -1, -1, -1};
  const platform::TCsvRecord& header = records.front();
  for (qsizetype f = 0; f < header.Fields.size(); ++f) {
    const qsizetype c = kColumns.indexOf(header.Fields[f].trimmed().toLower());
    if (c >= 0 && column[c] < 0) column[c] = static_cast<int>(f);
  }
  if (std::count(std::begin(column), std::end(column), -1) > 0)
    throw ERulesCsvError(header.Line, TCsvProblem::Header, {},
                         QStringLiteral("the header row must name the columns mode, prefix, mask "
                                        "and sound"));
  QList<TRule> rules;
  rules.reserve(records.size() - 1);
  for (qsizetype r = 1; r < records.size(); ++r) {
    const platform::TCsvRecord& record = records[r];
    // value() gives an empty text for a position past the end, so a row too short for its mode or
    // prefix is refused below, while a lacking sound reads as an empty one.
    const auto field = [&](int c) { return record.Fields.value(column[c]); };
    const int mode = Mode(field(0));
    if (mode < 0)
      throw ERulesCsvError(
          record.Line, TCsvProblem::Mode, field(0),
          QStringLiteral("'%1' is not a mode (0 to 255 or a mode's name)").arg(field(0)));
    const QString mask = field(2).trimmed();
    if (CheckMask(mask).Problem != TMaskProblem::None)
      throw ERulesCsvError(record.Line, TCsvProblem::Mask, mask, MaskRefusal(mask));
    // Mode and mask were trimmed, but prefix and sound go in as they stand, because spaces in them
    // are part of the rule.
    const TRule rule{static_cast<quint8>(mode), field(1), EncodeMask(mask), field(3)};
    if (rule.Prefix.contains(QChar(0)) || rule.Sound.contains(QChar(0)))
      throw ERulesCsvError(record.Line, TCsvProblem::ZeroCharacter, {},
                           QStringLiteral("a zero character cannot be stored"));
    // This has to come before the sound's length test: that test counts characters, which equal
    // bytes only once CheckRule has found the sound encodable. CheckRule itself does not look at
    // the sound's length.
    const TRuleProblem problem = CheckRule(rule);
    if (problem != TRuleProblem::None) Refuse(problem, record.Line);
    // One byte per character in Windows-1251.
    if (rule.Sound.size() > SoundFieldSize)
      throw ERulesCsvError(record.Line, TCsvProblem::SoundTooLong, {},
                           QStringLiteral("the sound name is longer than 16 characters"));
    rules.append(rule);
  }
  return rules;
}

}  // namespace callerid
