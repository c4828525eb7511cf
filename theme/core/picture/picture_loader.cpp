#include "theme/core/picture/picture_loader.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include "theme/core/theme_error.h"

namespace theme {
namespace {

QImage ToArgb(QImage image) { return image.convertToFormat(QImage::Format_ARGB32); }

}  // namespace

QImage ReadPicture(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    throw EThemeError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
  const QByteArray data = file.readAll();
  file.close();

  // By content first.
  {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    QImage image;
    if (!reader.format().isEmpty() && reader.read(&image)) return ToArgb(image);
  }
  // Then by extension.
  const QString suffix = QFileInfo(fileName).suffix();
  QImageReader reader(fileName, suffix.toLatin1());
  QImage image;
  if (reader.read(&image)) return ToArgb(image);
  throw EThemeError(QStringLiteral("Unknown picture file extension (.%1)").arg(suffix));
}

QImage LoadPicture(const QString& fileName) {
  const QImage source = ReadPicture(fileName);
  QImage flat(source.size(), QImage::Format_RGB888);
  flat.fill(Qt::black);
  QPainter painter(&flat);
  painter.drawImage(0, 0, source);
  painter.end();
  return flat;
}

QString PictureFileFilter() {
  return QStringLiteral(
      "All pictures|*.bmp;*.png;*.jpg;*.jpeg;*.gif;*.ico|Windows bitmaps (*.bmp)|*.bmp|"
      "PNG (*.png)|*.png|JPEG (*.jpg;*.jpeg)|*.jpg;*.jpeg|GIF (*.gif)|*.gif|Icons (*.ico)|*.ico");
}

}  // namespace theme
