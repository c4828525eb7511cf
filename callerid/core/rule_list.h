#pragma once
// RuleList: the configurator's ordered rules, each held as its four fields,
// in the order of the file and of the window's table.

#include <QList>
#include <QString>
#include <QStringList>

#include "callerid/core/rule.h"

namespace callerid {

// The modes the configurator offers, as written; a mode's value is its index
// here. A CSV may name a mode so, whatever language the window speaks.
extern const QStringList ModeNames;

// The name of a mode in the language of the translation installed (as
// written without one), or its number for a mode the configurator does not
// offer.
QString ModeName(quint8 mode);
// Every offered mode's name so, in the order of ModeNames.
QStringList ShownModeNames();

// The text fields rules are sorted by and found in.
enum class TRuleKey { Prefix, Sound };
// The order that sorts rules by one text field, stably and ignoring letter
// case: for each place, the index of the rule that goes there.
QList<qsizetype> SortOrder(const QList<TRule>& rules, TRuleKey key);
// Whether a rule's prefix or sound holds text, ignoring letter case.
bool RuleMatches(const TRule& rule, const QString& text);
qsizetype CountMatches(const QList<TRule>& rules, const QString& text);
// The first rule that matches, looking from `from` in steps of `step` (1 or
// -1) round the end, `from` itself first; -1 when none does.
qsizetype FindRule(const QList<TRule>& rules, const QString& text, qsizetype from, int step);

class TRuleList {
 public:
  qsizetype Count() const { return rules_.size(); }
  const TRule& Get(qsizetype index) const { return rules_.at(index); }
  const QList<TRule>& Rules() const { return rules_; }

  void Set(qsizetype index, TRule rule) { rules_[index] = std::move(rule); }
  void Add(TRule rule) { rules_.append(std::move(rule)); }
  void Insert(qsizetype index, TRule rule) { rules_.insert(index, std::move(rule)); }
  void Delete(qsizetype index) { rules_.removeAt(index); }
  // Takes the rule at `from` out and puts it back so that it ends at `to`.
  void Move(qsizetype from, qsizetype to) { rules_.move(from, to); }
  void Clear() { rules_.clear(); }
  void Assign(QList<TRule> rules) { rules_ = std::move(rules); }

 private:
  QList<TRule> rules_;
};

}  // namespace callerid
