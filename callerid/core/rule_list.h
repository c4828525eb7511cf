#pragma once
// RuleList: the configurator's ordered rules, one rule text per entry, in the
// order of the file and of the window's table.

#include <QString>
#include <QStringList>

#include "callerid/core/rule_file.h"

namespace callerid {

enum class TRuleField { Mode, Prefix, Mask, Sound };

// The modes the configurator offers; a mode's value is its index here.
inline const QStringList ModeNames = {QStringLiteral("Неизвестные"), QStringLiteral("Выключено"),
                                      QStringLiteral("Включено")};

// The name of a mode, or its number for a mode the configurator does not offer.
QString ModeName(quint8 mode);

class TRuleList {
 public:
  qsizetype Count() const { return rules_.size(); }
  const QString& Get(qsizetype index) const { return rules_.at(index); }
  const QStringList& Texts() const { return rules_; }

  void Set(qsizetype index, QString rule) { rules_[index] = std::move(rule); }
  void Add(QString rule) { rules_.append(std::move(rule)); }
  void Insert(qsizetype index, QString rule) { rules_.insert(index, std::move(rule)); }
  void Delete(qsizetype index) { rules_.removeAt(index); }
  void Clear() { rules_.clear(); }
  void Assign(QStringList rules) { rules_ = std::move(rules); }

  TRuleFields Fields(qsizetype index) const { return SplitRule(rules_.at(index)); }
  // Replaces one field of a rule and keeps the other three; the mode field
  // comes out as a plain decimal number.
  void SetField(qsizetype index, TRuleField field, const QString& value);

 private:
  QStringList rules_;
};

}  // namespace callerid
