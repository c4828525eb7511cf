#pragma once
// A number's digit mask: its text ("xxx-xx-xx") and the 16-bit word of the
// rule file, one nibble per digit group.

#include <QString>
#include <QStringView>

namespace callerid {

// "xxx-xx-xx" -> 0x0223. Capital X counts as x; characters other than x and
// '-' are ignored; groups past the fourth are shifted out.
quint16 EncodeMask(QStringView text);
// 0x0223 -> "xxx-xx-xx". Zero nibbles below the first non-zero one vanish,
// so some words do not encode back to themselves (0x0020 reads as "xx").
QString DecodeMask(quint16 word);
// Like DecodeMask but keeps the empty low groups (0x0020 -> "-xx"), so that
// EncodeMask(ExactMaskText(w)) == w for every word.
QString ExactMaskText(quint16 word);

}  // namespace callerid
