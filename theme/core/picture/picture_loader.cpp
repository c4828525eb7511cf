/*
 * Turns a picture file into a QImage, either in 32 bits with alpha or flattened onto black in 24
 * bits. The file is read whole under a size limit, a row of the format table is chosen, and that
 * row's reader decodes the bytes. File errors and the readers' damage reports are both rethrown as
 * EThemeError with the file's name. The open dialog's filter comes from the same table, so a
 * format added there shows up in the dialog too.
 */
#include "theme/core/picture/picture_loader.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "platform/file_io.h"
#include "theme/core/picture/picture_readers.h"
#include "theme/core/theme_error.h"

namespace theme {
namespace {

using picture::TPictureDamage;
using picture::TPictureFormat;

QString FormatName(const TPictureFormat& format) {
  return QCoreApplication::translate("theme::PictureFormats", format.Name);
}

const TPictureFormat* FindFormat(const QByteArray& data, const QString& suffix) {
  const auto& formats = picture::PictureFormats();
  // Content outranks the name: a PNG saved as photo.jpg is found here as PNG. Rows with a null
  // Recognise are passed over until the second loop.
  for (const TPictureFormat& format : formats)
    if (format.Recognise && format.Recognise(data)) return &format;
  // The table's extensions are lower case, so "TGA" has to become "tga" to match.
  const QString extension = suffix.toLower();
  for (const TPictureFormat& format : formats)
    if (format.ByExtension && format.Extensions.contains(extension)) return &format;
  return nullptr;
}

// The picture in whatever QImage format its reader produced.
QImage ReadAsStored(const QByteArray& data, const QString& fileName) {
  const QString suffix = QFileInfo(fileName).suffix();
  const TPictureFormat* format = FindFormat(data, suffix);
  if (!format)
    throw EThemeError(
        QCoreApplication::translate("theme::Pictures", "Unknown picture file extension (.%1)")
            .arg(suffix));
  QImage image;
  try {
    image = format->Read(data, fileName);
  } catch (const TPictureDamage& damage) {
    // One arg call fills all three places in a single pass, so a "%1" inside the file name is not
    // replaced again.
    throw EThemeError(
        QCoreApplication::translate("theme::Pictures", "Cannot read picture file \"%1\" (%2): %3")
            .arg(fileName, FormatName(*format), damage.Reason));
  }
  // A null image returned without an exception counts as a failure too.
  if (image.isNull())
    throw EThemeError(QCoreApplication::translate("theme::Pictures",
                                                  "Cannot read picture file \"%1\" (%2): no "
                                                  "picture in it")
                          .arg(fileName, FormatName(*format)));
  return image;
}

// Far above any picture that fits a phone's screen; a larger file is refused
// before it is read.
constexpr std::int64_t kPictureFileMaxSize = 256 << 20;

QByteArray ReadFileBytes(const QString& fileName) {
  try {
    return platform::ReadRegularFile(fileName, kPictureFileMaxSize);
  } catch (const platform::EFileError& error) {
    throw EThemeError(QCoreApplication::translate("theme::Pictures", "Cannot open file \"%1\". %2")
                          .arg(fileName, error.Message()));
  }
}

}  // namespace

QImage ReadPictureData(const QByteArray& data, const QString& fileName) {
  return ReadAsStored(data, fileName).convertToFormat(QImage::Format_ARGB32);
}

QImage ReadPicture(const QString& fileName) {
  return ReadPictureData(ReadFileBytes(fileName), fileName);
}

QImage LoadPicture(const QString& fileName) {
  const QImage stored = ReadAsStored(ReadFileBytes(fileName), fileName);
  // Opaque pictures convert straight to 24 bits.
  if (!stored.hasAlphaChannel()) return stored.convertToFormat(QImage::Format_RGB888);
  // OverBlack multiplies by alpha itself, so the pixels must not be premultiplied, or they would
  // be darkened twice.
  const QImage source = stored.convertToFormat(QImage::Format_ARGB32);
  QImage flat(source.size(), QImage::Format_RGB888);
  // This also catches a failed conversion above: a null source has size 0 x 0, which makes flat
  // null as well.
  if (flat.isNull())
    throw EThemeError(
        QCoreApplication::translate("theme::Pictures", "Not enough memory for the picture \"%1\"")
            .arg(fileName));
  for (int y = 0; y < source.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    // Fetched anew for each row because QImage pads rows to 4 bytes: 5 pixels take 15 bytes of a
    // 16-byte row.
    uchar* out = flat.scanLine(y);
    for (int x = 0; x < source.width(); ++x, out += 3) {
      // A component of 200 at alpha 128 gives (200 * 128 + 127) / 255 = 100; at alpha 0 the pixel
      // turns black.
      const QRgb pixel = OverBlack(in[x]);
      out[0] = static_cast<uchar>(qRed(pixel));
      out[1] = static_cast<uchar>(qGreen(pixel));
      out[2] = static_cast<uchar>(qBlue(pixel));
    }
  }
  return flat;
}

QString PictureFileFilter() {
  QStringList all;
  QStringList entries;
  for (const picture::TPictureFormat& format : picture::PictureFormats()) {
    QStringList patterns;
    for (const QString& extension : format.Extensions) patterns << QStringLiteral("*.") + extension;
    const QString joined = patterns.join(QLatin1Char(';'));
    all << patterns;
    // The patterns appear twice, once to be read and once to be matched: "TIFF
    // (*.tif;*.tiff)|*.tif;*.tiff".
    entries << QStringLiteral("%1 (%2)|%2").arg(FormatName(format), joined);
  }
  return QCoreApplication::translate("theme::Pictures", "All pictures") + QLatin1Char('|') +
         all.join(QLatin1Char(';')) + QLatin1Char('|') + entries.join(QLatin1Char('|'));
}

}  // namespace theme
