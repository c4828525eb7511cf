#pragma once
// One caller-ID rule as the configurator holds it: the four fields of its
// record, so that a rule read from a file is written back as it was.

#include <QString>

namespace callerid {

struct TRule {
  quint8 Mode = 0;  // 0, 1 and 2 are the modes the window offers; others are kept
  QString Prefix;
  quint16 Mask = 0;  // the mask word; nibble 0 is the first digit group
  QString Sound;
  bool operator==(const TRule&) const = default;
};

}  // namespace callerid
