/*
 * Names the modes, and sorts and searches rule lists without changing them. SortOrder returns
 * indexes, leaving the caller to rearrange the rules, and CountMatches and FindRule both rest on
 * RuleMatches, so a count and a search agree on what matches.
 */
#include "callerid/core/rule_list.h"

#include <QCoreApplication>
#include <algorithm>
#include <iterator>
#include <numeric>

namespace callerid {
namespace {

constexpr const char* kModeNames[] = {QT_TRANSLATE_NOOP("callerid::Modes", "Неизвестные"),
                                      QT_TRANSLATE_NOOP("callerid::Modes", "Выключено"),
                                      QT_TRANSLATE_NOOP("callerid::Modes", "Включено")};

}  // namespace

const QStringList ModeNames = {QString::fromUtf8(kModeNames[0]), QString::fromUtf8(kModeNames[1]),
                               QString::fromUtf8(kModeNames[2])};

QString ModeName(quint8 mode) {
  return mode < std::size(kModeNames)
             ? QCoreApplication::translate("callerid::Modes", kModeNames[mode])
             : QString::number(mode);
}

QStringList ShownModeNames() {
  QStringList names;
  for (const char* name : kModeNames) names << QCoreApplication::translate("callerid::Modes", name);
  return names;
}

// Sorts indexes, not rules: prefixes "b", "A", "a" give 1, 2, 0, the two equal ones keeping their
// order.
QList<qsizetype> SortOrder(const QList<TRule>& rules, TRuleKey key) {
  const auto field = [key](const TRule& rule) -> const QString& {
    return key == TRuleKey::Prefix ? rule.Prefix : rule.Sound;
  };
  QList<qsizetype> order(rules.size());
  std::iota(order.begin(), order.end(), qsizetype{0});
  std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
    return field(rules[a]).compare(field(rules[b]), Qt::CaseInsensitive) < 0;
  });
  return order;
}

// An empty text is contained in any string, so it matches every rule.
bool RuleMatches(const TRule& rule, const QString& text) {
  return rule.Prefix.contains(text, Qt::CaseInsensitive) ||
         rule.Sound.contains(text, Qt::CaseInsensitive);
}

qsizetype CountMatches(const QList<TRule>& rules, const QString& text) {
  return std::count_if(rules.begin(), rules.end(),
                       [&text](const TRule& rule) { return RuleMatches(rule, text); });
}

qsizetype FindRule(const QList<TRule>& rules, const QString& text, qsizetype from, int step) {
  const qsizetype count = rules.size();
  qsizetype row = from;
  for (qsizetype tried = 0; tried < count; ++tried, row += step) {
    // The remainder of a negative number is negative in C++, hence the added count: with 5 rules,
    // row -1 becomes 4 and row 5 becomes 0. With no rules the loop never runs, so nothing is
    // divided by zero.
    row = (row % count + count) % count;
    if (RuleMatches(rules[row], text)) return row;
  }
  return -1;
}

}  // namespace callerid
