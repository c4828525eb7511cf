#include "callerid/core/mask_codec.h"

namespace callerid {

quint16 EncodeMask(QStringView text) {
  quint16 word = 0;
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

}  // namespace callerid
