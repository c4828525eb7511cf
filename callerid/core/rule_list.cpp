#include "callerid/core/rule_list.h"

namespace callerid {

QString ModeName(quint8 mode) {
  return mode < ModeNames.size() ? ModeNames[mode] : QString::number(mode);
}

void TRuleList::SetField(qsizetype index, TRuleField field, const QString& value) {
  TRuleFields fields = Fields(index);
  switch (field) {
    case TRuleField::Mode:
      fields.Mode = value;
      break;
    case TRuleField::Prefix:
      fields.Prefix = value;
      break;
    case TRuleField::Mask:
      fields.Mask = value;
      break;
    case TRuleField::Sound:
      fields.Sound = value;
      break;
  }
  fields.Mode = QString::number(ModeValue(fields.Mode));
  rules_[index] = JoinRule(fields);
}

}  // namespace callerid
