/*
 * Converts between 16-bit codes, 8-bit components and hexadecimal text. The two colour directions
 * are not exact inverses: FFFF becomes 248, 252, 248, which ColorToCode turns into F7DE, because
 * it scales over the full range up to 255.
 */
#include "palette/core/color_code.h"

#include <algorithm>
#include <cmath>

namespace palette {

std::uint32_t HexToNumber(const QString& text) {
  std::uint32_t value = 0;
  for (const QChar ch : text) {
    const char16_t c = ch.unicode();
    std::uint32_t digit = 0;
    if (c >= u'0' && c <= u'9') {
      digit = c - u'0';
    } else if (c >= u'A' && c <= u'F') {
      digit = c - u'A' + 10;
    } else if (c >= u'a' && c <= u'f') {
      digit = c - u'a' + 10;
    } else {
      return 0;
    }
    value = value * 16 + digit;
  }
  return value;
}

QColor CodeToColor(std::uint16_t code) {
  return QColor(((code >> 11) & 31) * 8, ((code >> 5) & 63) * 4, (code & 31) * 8);
}

QColor CodeToColor(const QString& codeText) {
  return CodeToColor(static_cast<std::uint16_t>(HexToNumber(codeText)));
}

std::uint16_t ColorToCode(int red, int green, int blue) {
  const auto scale = [](int component, int top) {
    // Clamping keeps each result within its bits, so no component spills into its neighbour. With
    // top 31, a component of 128 gives 15.56 and rounds to 16.
    component = std::clamp(component, 0, 255);
    return static_cast<unsigned>(std::lround(component * static_cast<double>(top) / 255.0));
  };
  return static_cast<std::uint16_t>(scale(red, 31) * 2048 + scale(green, 63) * 32 +
                                    scale(blue, 31));
}

QString CodeText(std::uint16_t code) {
  return QStringLiteral("%1").arg(code, 4, 16, QChar(u'0')).toUpper();
}

QString FileOrderText(std::uint16_t code) {
  // The cast drops what the left shift pushes above 16 bits, leaving the two bytes swapped.
  return CodeText(static_cast<std::uint16_t>((code >> 8) | (code << 8)));
}

QString ColorText(const QColor& color) {
  return QStringLiteral("%1%2%3")
      .arg(color.red(), 2, 16, QChar(u'0'))
      .arg(color.green(), 2, 16, QChar(u'0'))
      .arg(color.blue(), 2, 16, QChar(u'0'))
      .toUpper();
}

}  // namespace palette
