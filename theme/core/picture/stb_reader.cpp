// The one translation unit that compiles stb_image, limited to the two
// formats it reads for us.
#include <QCoreApplication>
#include <algorithm>
#include <limits>
#include <memory>

#include "theme/core/picture/picture_readers.h"

#define STBI_ONLY_TGA
#define STBI_ONLY_PSD
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
// Equal to kMaxPictureSide, so stb_image's own limit on a side agrees with CheckPictureSize.
#define STBI_MAX_DIMENSIONS 16384
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace theme::picture {

QImage ReadWithStb(const QByteArray& data) {
  const auto* bytes = reinterpret_cast<const stbi_uc*>(data.constData());
  // stb_image takes the length as an int, so a larger size must be refused before the cast below.
  if (data.size() > std::numeric_limits<int>::max())
    throw TPictureDamage{
        QCoreApplication::translate("theme::PictureReaders", "the file is too large")};
  const int length = static_cast<int>(data.size());
  int width = 0;
  int height = 0;
  int channels = 0;
  // Reads only the header, so that CheckPictureSize can refuse the size before memory for the
  // pixels is allocated.
  if (!stbi_info_from_memory(bytes, length, &width, &height, &channels))
    throw TPictureDamage{QString::fromLatin1(stbi_failure_reason())};
  CheckPictureSize(width, height);
  // STBI_rgb_alpha forces four bytes a pixel whatever channels reports, which matches
  // Format_RGBA8888 and rowBytes. The deleter frees the buffer on the throwing paths too.
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load_from_memory(bytes, length, &width, &height, &channels, STBI_rgb_alpha),
      stbi_image_free);
  if (!pixels) throw TPictureDamage{QString::fromLatin1(stbi_failure_reason())};
  QImage image(width, height, QImage::Format_RGBA8888);
  if (image.isNull())
    throw TPictureDamage{
        QCoreApplication::translate("theme::PictureReaders", "no memory for %1 x %2 pixels")
            .arg(width)
            .arg(height)};
  // stb_image's rows follow each other without gaps: at width 3, row 2 starts at byte 24.
  const qint64 rowBytes = qint64{width} * 4;
  for (int y = 0; y < height; ++y)
    std::copy_n(pixels.get() + y * rowBytes, rowBytes, image.scanLine(y));
  return image;
}

}  // namespace theme::picture
