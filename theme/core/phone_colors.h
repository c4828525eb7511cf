#pragma once
// Pictures brought to the colours the phone can show: 64 levels per
// component (0, 7, 11, ..., 255), as frames are stored. Used to preview a
// frame as the phone draws it and to dither a picture as it goes in.

#include <QImage>
#include <QString>
#include <optional>

namespace theme {

enum class TDither {
  None,     // each colour rounded as the phone stores it
  Ordered,  // an 8 x 8 threshold pattern: even, repeatable texture
  Diffuse,  // error diffusion (Floyd-Steinberg): the closest average colour
};
// "none", "ordered", "diffuse"; nothing for another name.
std::optional<TDither> DitherByName(const QString& name);

// "RRGGBB" or "#RRGGBB" (hex digits of either case) as an opaque colour.
std::optional<QRgb> ColorByHex(QString text);

// picture with every component as the phone stores and draws it (the
// 6-bit rounding of a save, then read back); alpha kept. Format ARGB32 or
// RGB888 in, the same out; any other format comes back as ARGB32.
QImage PhoneColors(const QImage& picture);

// Brings picture (ARGB32) to the phone's levels in place, as dither says,
// so that saving it changes no colour. Fully transparent pixels neither
// change nor take any of the error; alpha is kept.
void DitherToPhone(QImage& picture, TDither dither);

}  // namespace theme
