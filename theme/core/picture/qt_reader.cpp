#include <QBuffer>
#include <QImageReader>

#include "theme/core/picture/picture_readers.h"

namespace theme::picture {

QImage ReadWithQt(const QByteArray& data, const char* format) {
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format);
  // Qt's content sniffing takes some Targa files for cursors; the list above
  // has already decided the format.
  reader.setAutoDetectImageFormat(false);
  const QSize size = reader.size();
  if (size.isValid()) CheckPictureSize(size.width(), size.height());
  QImage image;
  if (!reader.read(&image)) throw TPictureDamage{reader.errorString()};
  return image;
}

}  // namespace theme::picture
