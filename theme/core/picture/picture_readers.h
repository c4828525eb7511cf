#pragma once
// The readers behind ReadPicture and the list that orders them. Internal to
// the picture loader.

#include <QByteArray>
#include <QCoreApplication>
#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

namespace theme::picture {

// A reader's reason for refusing a damaged file; ReadPicture names the file.
struct TPictureDamage {
  QString Reason;
};

// Sizes beyond these are taken for damage, checked before any allocation.
inline constexpr int kMaxPictureSide = 16384;
inline constexpr qint64 kMaxPicturePixels = 64LL * 1024 * 1024;

// Throws TPictureDamage unless width x height is a sensible picture size.
// Inline: the GraphicsMagick module checks with it too.
inline void CheckPictureSize(qint64 width, qint64 height) {
  if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide ||
      width * height > kMaxPicturePixels)
    throw TPictureDamage{
        QCoreApplication::translate("theme::PictureReaders", "implausible picture size %1 x %2")
            .arg(width)
            .arg(height)};
}

struct TPictureFormat {
  const char* Name;        // as the open dialog shows it, through its translation
  QStringList Extensions;  // lower case, without the dot
  // The file's content carries this format's signature; null for formats
  // that have none and are found by extension only.
  bool (*Recognise)(const QByteArray& data);
  // Also taken by extension when no signature matched, so that a damaged file
  // gets its format's own complaint.
  bool ByExtension;
  // Reads the picture; fileName locates side files (a CUT's palette).
  QImage (*Read)(const QByteArray& data, const QString& fileName);
};

// Formats with a signature first, in the order they are tried, then the
// formats found by extension only.
const std::vector<TPictureFormat>& PictureFormats();

// Qt's reader for one named format, never guessing another from the content.
QImage ReadWithQt(const QByteArray& data, const char* format);
// stb_image: Targa and Photoshop only.
QImage ReadWithStb(const QByteArray& data);
// These four go through the GraphicsMagick module, loaded on first use from
// the running program's folder; without it they throw TPictureDamage saying
// why it could not be loaded.
// GraphicsMagick told the format ("PCX", "SGI", "RLA", "PAM"...).
QImage ReadWithMagick(const QByteArray& data, const char* format);
// Photo-CD at its full 768x512 base size.
QImage ReadPhotoCd(const QByteArray& data);
// Placeable Windows metafiles, rendered at 96 dots per inch.
QImage ReadMetafile(const QByteArray& data);
// Dr. Halo CUT, with the palette file that lies beside fileName when there is one.
QImage ReadHaloCut(const QByteArray& data, const QString& fileName);

// DOS-binary EPS that declares a TIFF preview (or whose header is cut short,
// which its reader then reports). One without a preview is not a picture.
bool IsEpsWithPreview(const QByteArray& data);
// The picture of its TIFF preview.
QImage ReadEpsPreview(const QByteArray& data);

// Libraries that fill a cut-short picture with black or grey instead of
// refusing it: these walk the file's structure first and throw
// TPictureDamage when its data ends early.
void CheckTargaComplete(const QByteArray& data);
void CheckPsdComplete(const QByteArray& data);
void CheckBmpComplete(const QByteArray& data);
void CheckJpegComplete(const QByteArray& data);
void CheckGifComplete(const QByteArray& data);
void CheckTiffComplete(const QByteArray& data);
void CheckRlaComplete(const QByteArray& data);
void CheckXbmComplete(const QByteArray& data);

bool IsAutodeskCel(const QByteArray& data);
// Autodesk Animator CEL/PIC: 8-bit, uncompressed, with a 6-bit palette.
QImage ReadAutodeskCel(const QByteArray& data);

}  // namespace theme::picture
