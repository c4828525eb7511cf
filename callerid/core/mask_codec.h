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

// What keeps a mask text from being stored as written. EncodeMask would
// drop the character, shift the group out, or carry the 16th digit into the
// next group.
enum class TMaskProblem {
  None,
  Character,      // a character other than x, X and '-'
  TooManyGroups,  // a fifth group
  GroupTooLong,   // a group of more than 15 digits
};

struct TMaskCheck {
  TMaskProblem Problem = TMaskProblem::None;
  // The first character at fault: the stray character, the '-' that opens
  // the fifth group, the 16th digit of a group; -1 for none.
  qsizetype At = -1;
  bool operator==(const TMaskCheck&) const = default;
};

// The one rule for every mask a user gives (typed into the window, a line of
// rule text, a CSV field): only x, X and '-', at most four groups of at most
// 15 digits. Such a mask is stored as written (capitals as small letters);
// empty groups are kept ("-xx" is the word 0x0020).
TMaskCheck CheckMask(QStringView text);
// The console tools' words for a mask that CheckMask refuses.
QString MaskRefusal(QStringView text);

}  // namespace callerid
