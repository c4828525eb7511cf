#include "callerid/core/rule_list.h"

namespace callerid {

QString ModeName(quint8 mode) {
  return mode < ModeNames.size() ? ModeNames[mode] : QString::number(mode);
}

}  // namespace callerid
