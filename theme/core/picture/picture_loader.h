#pragma once
// Reads picture files for the preview icon and the icon frames, and for
// tintwell-cli build. Formats with a signature are recognised by content
// first; the rest by the file's extension.

#include <QImage>
#include <QString>

namespace theme {

// The picture as stored, with its alpha channel when it has one
// (QImage::Format_ARGB32; opaque where the file has no alpha), rows top to
// bottom. Throws EThemeError: "Cannot open file "%s". %s" when the file cannot
// be opened, "Unknown picture file extension (.%s)" when no reader takes it,
// or "Cannot read picture file "%s" (format): reason" for a damaged file.
QImage ReadPicture(const QString& fileName);

// The same for a file already in memory: fileName gives the extension for the
// formats found by extension, and the folder where a CUT's palette lies.
QImage ReadPictureData(const QByteArray& data, const QString& fileName);

// ReadPicture flattened onto black, as a 24-bit picture (QImage::Format_RGB888).
QImage LoadPicture(const QString& fileName);

// A pixel (not premultiplied) composed over an opaque background colour.
inline QRgb OverColor(QRgb pixel, QRgb background) {
  const int alpha = qAlpha(pixel);
  const auto mix = [&](int front, int back) { return (front * alpha + back * (255 - alpha) + 127) / 255; };
  return qRgb(mix(qRed(pixel), qRed(background)), mix(qGreen(pixel), qGreen(background)),
              mix(qBlue(pixel), qBlue(background)));
}

// The same over black: each component simply scaled by the pixel's alpha.
inline QRgb OverBlack(QRgb pixel) { return OverColor(pixel, qRgb(0, 0, 0)); }

// The picture open dialog's filter in the "Name|patterns|Name|patterns" form,
// "All pictures" first.
QString PictureFileFilter();

}  // namespace theme
