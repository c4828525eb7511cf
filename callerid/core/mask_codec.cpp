/*
 * Converts masks between text and word with the first group in the lowest nibble, and checks a
 * text separately. EncodeMask refuses nothing, so a text that must survive as written has to pass
 * CheckMask first.
 */
#include "callerid/core/mask_codec.h"

namespace callerid {

quint16 EncodeMask(QStringView text) {
  quint16 word = 0;
  // Read from the end, so that the first group lands lowest: "xx-x" gives 1, then 0x10 at the
  // dash, then 0x12.
  for (qsizetype i = text.size() - 1; i >= 0; --i) {
    const QChar ch = text[i];
    if (ch == u'x' || ch == u'X')
      word = static_cast<quint16>(word + 1);
    else if (ch == u'-')
      word = static_cast<quint16>(word << 4);
  }
  return word;
}

QString DecodeMask(quint16 word) {
  QString text;
  while (word != 0) {
    const int count = word & 0xF;
    word = static_cast<quint16>(word >> 4);
    // An empty group after a filled one still gets its dash: 0x0203 reads as "xxx--xx".
    if (!text.isEmpty()) text += u'-';
    text += QString(count, u'x');
  }
  return text;
}

QString ExactMaskText(quint16 word) {
  QString text;
  for (bool first = true; word != 0; first = false) {
    if (!first) text += u'-';
    text += QString(word & 0xF, u'x');
    word = static_cast<quint16>(word >> 4);
  }
  return text;
}

TMaskCheck CheckMask(QStringView text) {
  constexpr int MaxGroups = 4;
  constexpr int MaxDigits = 15;
  int groups = 1;
  int digits = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar ch = text[i];
    if (ch == u'-') {
      if (++groups > MaxGroups) return {TMaskProblem::TooManyGroups, i};
      digits = 0;
    } else if (ch == u'x' || ch == u'X') {
      if (++digits > MaxDigits) return {TMaskProblem::GroupTooLong, i};
    } else {
      return {TMaskProblem::Character, i};
    }
  }
  return {};
}

QString MaskRefusal(QStringView text) {
  return QStringLiteral("'%1' is not a mask of at most four groups of up to 15 x, joined by '-'")
      .arg(text);
}

}  // namespace callerid
