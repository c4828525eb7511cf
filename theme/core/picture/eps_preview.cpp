/*
 * Pulls the TIFF preview out of an EPS file with a binary header and lets Qt decode it; the
 * PostScript is not drawn. IsEpsWithPreview looks at the magic, which ReadEpsPreview does not test
 * again, so it has to be asked first.
 */
#include <QCoreApplication>

#include "platform/plural_count.h"
#include "theme/core/picture/byte_view.h"
#include "theme/core/picture/picture_readers.h"

namespace theme::picture {
namespace {

using platform::PluralCount;

// Magic C5 D0 D3 C6, then offset and length of the PostScript, the metafile
// and the TIFF parts, then a checksum: 30 bytes, little-endian.
constexpr qsizetype kHeaderSize = 30;
// The file's bytes C5 D0 D3 C6 as Le32 returns them, lowest byte first.
constexpr quint32 kMagic = 0xC6D3D0C5;

}  // namespace

bool IsEpsWithPreview(const QByteArray& data) {
  const TByteView bytes(data);
  if (!bytes.Has(0, 4) || bytes.Le32(0) != kMagic) return false;
  // A header cut short also counts, so that ReadEpsPreview gets the file and reports the damage.
  return !bytes.Has(0, kHeaderSize) || bytes.Le32(24) != 0;
}

QImage ReadEpsPreview(const QByteArray& data) {
  const TByteView bytes(data);
  if (!bytes.Has(0, kHeaderSize))
    throw TPictureDamage{
        QCoreApplication::translate("theme::PictureReaders", "the EPS header is cut short")};
  const quint32 offset = bytes.Le32(20);
  const quint32 length = bytes.Le32(24);
  if (offset < kHeaderSize || !bytes.Has(offset, length))
    throw TPictureDamage{
        QCoreApplication::translate("theme::PictureReaders",
                                    "the TIFF preview at offset %1 (%2 bytes) lies beyond the end "
                                    "of the file",
                                    nullptr, PluralCount(length))
            .arg(offset)
            .arg(length)};
  const QByteArray tiff = data.mid(offset, length);
  // Offsets inside the TIFF count from its own first byte, so the check needs the extracted part.
  CheckTiffComplete(tiff);
  return ReadWithQt(tiff, "tiff");
}

}  // namespace theme::picture
