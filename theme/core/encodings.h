#pragma once
// The phone's colour and pixel encodings and the theme editor's small text
// routines. Pure functions.

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace theme {

using TBytes3 = std::array<std::uint8_t, 3>;

struct TUnpackedPixel {
  std::uint8_t Red = 0;
  std::uint8_t Green = 0;
  std::uint8_t Blue = 0;
  std::uint8_t Transparent = 0;  // 1 on output; any non-zero value means transparent on input
  friend bool operator==(const TUnpackedPixel&, const TUnpackedPixel&) = default;
};

struct TRgb {
  std::uint8_t Red = 0;
  std::uint8_t Green = 0;
  std::uint8_t Blue = 0;
  friend bool operator==(const TRgb&, const TRgb&) = default;
};

// Hexadecimal text to a number: upper-cased, one trailing H dropped, any
// non-digit gives 0.
std::uint64_t ParseHex(const QString& text);

TUnpackedPixel UnpackPixel(const TBytes3& packed);
TBytes3 PackPixel(const TUnpackedPixel& pixel);

TRgb UnpackColor(const TBytes3& entry);
TBytes3 PackColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

// Six upper-case hexadecimal digits RRGGBB.
QString ColorKeyText(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

// Exactly n bytes (1..255): the text's UTF-8 cut at n bytes, NUL-padded, the
// last byte always NUL.
QByteArray ToUtf8Field(const QString& text, int n);

}  // namespace theme
