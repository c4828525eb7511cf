/*
 * Recognises and reads uncompressed 8-bit CEL pictures into indexed images that keep the file's
 * palette order. The reader checks the header, then the size, then that all pixel bytes are
 * present, and only after that builds the palette and copies the rows. Each problem it finds is
 * thrown as a TPictureDamage with a translated text.
 */
#include <QCoreApplication>
#include <algorithm>

#include "theme/core/picture/byte_view.h"
#include "theme/core/picture/picture_readers.h"

namespace theme::picture {
namespace {

// Header (32 bytes, little-endian): magic 0x9119, width, height, x and y
// offsets, bits per pixel, compression, image size, 16 reserved bytes. Then
// 256 palette entries of three 6-bit components, then the pixels, one byte
// each, rows top to bottom.
constexpr quint16 kMagic = 0x9119;
constexpr qint64 kHeaderSize = 32;
constexpr qint64 kPaletteSize = 768;
constexpr int kMaxComponent = 63;

}  // namespace

// Looks at the first two bytes only, so a file that passes may still be refused by
// ReadAutodeskCel, which does not test the magic itself.
bool IsAutodeskCel(const QByteArray& data) {
  const TByteView bytes(data);
  return bytes.Has(0, 2) && bytes.Le16(0) == kMagic;
}

QImage ReadAutodeskCel(const QByteArray& data) {
  const TByteView bytes(data);
  if (!bytes.Has(0, kHeaderSize))
    throw TPictureDamage{
        QCoreApplication::translate("theme::PictureReaders", "the CEL header is cut short")};
  // The offsets at bytes 6 to 9 are skipped; they have no effect on the image.
  const int width = bytes.Le16(2);
  const int height = bytes.Le16(4);
  const int depth = bytes.U8(10);
  const int compression = bytes.U8(11);
  if (depth != 8)
    throw TPictureDamage{QCoreApplication::translate(
        "theme::PictureReaders", "%n bits per pixel; only 8 are read", nullptr, depth)};
  if (compression != 0)
    throw TPictureDamage{
        QCoreApplication::translate("theme::PictureReaders",
                                    "compression %1; only uncompressed files are read")
            .arg(compression)};
  CheckPictureSize(width, height);
  // Both sides are 16-bit values, so their product can reach 65535 * 65535, too much for an int.
  const qint64 pixelCount = qint64{width} * height;
  // Pixels start at byte 32 + 768 = 800, so a 100 x 50 picture needs 5800 bytes. The palette lies
  // before them, so its reads below are covered as well. Extra bytes at the end are ignored.
  if (!bytes.Has(kHeaderSize + kPaletteSize, pixelCount))
    throw TPictureDamage{QCoreApplication::translate("theme::PictureReaders",
                                                     "the file ends before its %1 x %2 pixels")
                             .arg(width)
                             .arg(height)};

  QList<QRgb> palette(256);
  for (int i = 0; i < 256; ++i) {
    // Adding half the divisor (31) rounds to the nearest value: a component of 32 gives (8160 +
    // 31) / 63 = 130, and 63 gives 255.
    int rgb[3];
    for (int c = 0; c < 3; ++c) {
      const int value = bytes.U8(kHeaderSize + i * 3 + c);
      if (value > kMaxComponent)
        throw TPictureDamage{
            QCoreApplication::translate("theme::PictureReaders",
                                        "palette entry %1 holds %2; components go up to 63")
                .arg(i)
                .arg(value)};
      // Scale 0..63 to 0..255 so that full intensity stays full.
      rgb[c] = (value * 255 + kMaxComponent / 2) / kMaxComponent;
    }
    palette[i] = qRgb(rgb[0], rgb[1], rgb[2]);
  }
  QImage image(width, height, QImage::Format_Indexed8);
  if (image.isNull())
    throw TPictureDamage{
        QCoreApplication::translate("theme::PictureReaders", "no memory for %1 x %2 pixels")
            .arg(width)
            .arg(height)};
  image.setColorTable(palette);
  // File rows follow each other without gaps, while QImage pads its scan lines to 4 bytes, so the
  // pixels are copied row by row, not in one block.
  const char* pixels = data.constData() + kHeaderSize + kPaletteSize;
  for (int y = 0; y < height; ++y)
    std::copy_n(pixels + qint64{y} * width, width, image.scanLine(y));
  return image;
}

}  // namespace theme::picture
