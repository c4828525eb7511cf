#pragma once
// What is wrong with a rule file, before the phone finds out: damage (a rule
// cut short, a damaged or missing end mark, bytes the phone never reads),
// characters the phone cannot show, and rules that are surely mistakes. For
// dialvox-cli check, and for the window's warnings.

#include <QByteArrayView>
#include <QList>
#include <QString>

#include "callerid/core/rule.h"
#include "platform/findings.h"

namespace callerid {

enum class TMistakeField { Prefix, Mask, Sound };

struct TRuleMistake {
  qsizetype Index = 0;  // the rule, from 0
  TMistakeField Field = TMistakeField::Prefix;
  QString Text;            // names the rule from 1, as the window's table does
  qsizetype Earlier = -1;  // a repeated mode and prefix: the first rule with them
  bool operator==(const TRuleMistake&) const = default;
};

// Rules the file can hold that are surely mistakes: a mode and prefix that an
// earlier rule has already, a mask without digits, an empty sound name.
QList<TRuleMistake> FindRuleMistakes(const QList<TRule>& rules);

// Every finding for a rule file's bytes, in the order of the file: problems,
// and the mistakes above as warnings at the field they concern.
QList<platform::TFinding> CheckRuleFile(QByteArrayView bytes);

}  // namespace callerid
