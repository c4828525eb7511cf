/*
 * Converts between 8-bit colour components and packed 6-bit forms, and handles small text fields.
 * Pixels and colour table entries both take three bytes but lay out their bits differently, so
 * each unpacker reads only what its own packer writes. Both unpackers widen through the shared
 * pixel tables; narrowing uses a table for pixels but a plain division by 4 for colours.
 */
#include "theme/core/encodings.h"

#include "theme/core/pixel_tables.h"

namespace theme {

// An empty text gives 0 too, so a result of 0 does not tell bad input from a real zero. "1Fh"
// becomes "1F", then 1 * 16 + 15 = 31.
std::uint64_t ParseHex(const QString& text) {
  QString upper = text;
  for (QChar& c : upper)
    if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - (u'a' - u'A'));
  if (upper.endsWith(u'H')) upper.chop(1);

  std::uint64_t value = 0;
  for (const QChar c : upper) {
    int digit;
    if (c >= u'0' && c <= u'9')
      digit = c.unicode() - u'0';
    else if (c >= u'A' && c <= u'F')
      digit = c.unicode() - u'A' + 10;
    else
      return 0;
    value = value * 16 + static_cast<std::uint64_t>(digit);  // wraps: the low 64 bits stay
  }
  return value;
}

TUnpackedPixel UnpackPixel(const TBytes3& packed) {
  // Red, green and blue take 6 bits each from the top; bits 2 to 5 are ignored, and either of the
  // lowest two marks the pixel transparent.
  const std::uint32_t p =
      (std::uint32_t{packed[0]} << 16) | (std::uint32_t{packed[1]} << 8) | std::uint32_t{packed[2]};
  const auto& t = PixelTables();
  return {t.Widen[(p >> 18) & 63], t.Widen[(p >> 12) & 63], t.Widen[(p >> 6) & 63],
          static_cast<std::uint8_t>((p & 3) != 0 ? 1 : 0)};
}

TBytes3 PackPixel(const TUnpackedPixel& pixel) {
  const auto& t = PixelTables();
  const std::uint32_t r = t.NarrowPixel[pixel.Red];
  const std::uint32_t g = t.NarrowPixel[pixel.Green];
  const std::uint32_t b = t.NarrowPixel[pixel.Blue];
  return {static_cast<std::uint8_t>(r * 4 + g / 16),
          static_cast<std::uint8_t>((g % 16) * 16 + b / 4),
          static_cast<std::uint8_t>((b % 4) * 64 + (pixel.Transparent != 0 ? 3 : 0))};
}

TRgb UnpackColor(const TBytes3& entry) {
  // Byte 1 is the high half here. Blue is split: its upper 4 bits end this word and its lower 2
  // sit in byte 2. PackColor turns (255, 128, 4) into the bytes 0, 254, 1.
  const std::uint32_t q = (std::uint32_t{entry[1]} << 8) | std::uint32_t{entry[0]};
  const auto& t = PixelTables();
  return {t.Widen[(q >> 10) & 63], t.Widen[(q >> 4) & 63],
          t.Widen[((q & 15) << 2) | (entry[2] & 3u)]};
}

TBytes3 PackColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  const std::uint32_t r = red / 4u;
  const std::uint32_t g = green / 4u;
  const std::uint32_t b = blue / 4u;
  return {static_cast<std::uint8_t>((g % 16) * 16 + b / 4),
          static_cast<std::uint8_t>(r * 4 + g / 16), static_cast<std::uint8_t>(b % 4)};
}

QString ColorKeyText(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const std::uint8_t parts[3] = {red, green, blue};
  QString text(6, Qt::Uninitialized);
  for (int i = 0; i < 3; ++i) {
    text[2 * i] = QLatin1Char(kDigits[parts[i] >> 4]);
    text[2 * i + 1] = QLatin1Char(kDigits[parts[i] & 15]);
  }
  return text;
}

QByteArray ToUtf8Field(const QString& text, int n) {
  if (n < 1) n = 1;
  if (n > 255) n = 255;
  QByteArray field = text.toUtf8().left(n);
  field.append(n - field.size(), '\0');
  // Overwrites the last text byte when the text fills the field: "abcd" with n = 4 keeps "abc" and
  // a NUL.
  field[n - 1] = '\0';
  return field;
}

}  // namespace theme
