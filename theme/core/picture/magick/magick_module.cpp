// GraphicsMagick reads the older formats that no Qt plugin knows. It is
// always told the format: left to guess, it takes some of them for others.
// Built as a module that the picture loader opens on first use.
#include <Magick++.h>
#include <tiffio.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <string>

#include "theme/core/picture/magick_module.h"
#include "theme/core/picture/picture_readers.h"

namespace theme::picture {
namespace {

// GraphicsMagick holds 8 to 10 bytes a pixel while it reads (16 bits a
// channel, and an index for palette pictures), so its pictures stop at 16
// million pixels, a layout's largest frame (4096 x 4096): 160 MiB at most. A
// metafile can ask for far more canvas than its few bytes suggest.
constexpr qint64 kMaxMagickPixels = qint64{4096} * 4096;

void InitialiseMagick() {
  static std::once_flag once;
  std::call_once(once, [] {
    Magick::InitializeMagick(nullptr);
    MagickLib::SetMagickResourceLimit(MagickLib::WidthResource, kMaxPictureSide);
    MagickLib::SetMagickResourceLimit(MagickLib::HeightResource, kMaxPictureSide);
    MagickLib::SetMagickResourceLimit(MagickLib::PixelsResource, kMaxMagickPixels);
    // Pictures are small; worker threads only cost (they spin while waiting).
    MagickLib::SetMagickResourceLimit(MagickLib::ThreadsResource, 1);
  });
}

QImage ToQImage(Magick::Image& image) {
  const qint64 width = image.columns();
  const qint64 height = image.rows();
  CheckPictureSize(width, height);
  // Without matte some readers leave the opacity channel unset: ask for it
  // only when the picture has one.
  const bool alpha = image.matte();
  QImage result(static_cast<int>(width), static_cast<int>(height),
                alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
  if (result.isNull())
    throw TPictureDamage{
        QCoreApplication::translate("theme::PictureReaders", "no memory for %1 x %2 pixels")
            .arg(width)
            .arg(height)};
  // Rows are read one by one: RGB888 rows may carry padding.
  for (int y = 0; y < result.height(); ++y)
    image.write(0, y, static_cast<unsigned>(width), 1, alpha ? "RGBA" : "RGB", Magick::CharPixel,
                result.scanLine(y));
  return result;
}

// Runs a read and turns GraphicsMagick's exceptions, warnings included (a
// truncated file often gives only a warning), into the loader's.
template <typename TRead>
QImage ReadGuarded(TRead read) {
  InitialiseMagick();
  try {
    Magick::Image image;
    read(image);
    return ToQImage(image);
  } catch (const Magick::Exception& error) {
    QString reason = QString::fromLocal8Bit(error.what());
    // "Magick: reason (file) reported by coders/x.c:123 (Function)": keep
    // the reason.
    if (reason.startsWith(QLatin1String("Magick: "))) reason.remove(0, 8);
    const qsizetype origin = reason.indexOf(QLatin1String(" reported by "));
    if (origin >= 0) reason.truncate(origin);
    // What follows the reason in brackets is the (temporary) file name.
    const qsizetype bracket = reason.lastIndexOf(QLatin1String(" ("));
    if (bracket > 0 && reason.endsWith(QLatin1Char(')'))) reason.truncate(bracket);
    throw TPictureDamage{reason};
  }
}

// The palette beside a CUT: same name, extension .pal in any case.
QString FindPalette(const QString& fileName) {
  if (fileName.isEmpty()) return {};
  const QFileInfo source(fileName);
  const QString wanted = source.completeBaseName() + QStringLiteral(".pal");
  const QDir folder = source.dir();
  if (folder.exists(wanted)) return folder.filePath(wanted);
  const QStringList names = folder.entryList(QDir::Files);
  for (const QString& name : names)
    if (name.compare(wanted, Qt::CaseInsensitive) == 0) return folder.filePath(name);
  return {};
}

Magick::Blob ToBlob(const QByteArray& data) {
  return Magick::Blob(data.constData(), data.size());
}

QImage ReadWithMagick(const QByteArray& data, const char* format) {
  return ReadGuarded([&](Magick::Image& image) {
    image.magick(format);
    image.read(ToBlob(data));
  });
}

QImage ReadPhotoCd(const QByteArray& data) {
  // Asked without a size it returns the 192x128 thumbnail, and Magick++'s
  // read() forces the first sub-image, so this one goes through the C API.
  InitialiseMagick();
  std::unique_ptr<MagickLib::ImageInfo, void (*)(MagickLib::ImageInfo*)> info(
      MagickLib::CloneImageInfo(nullptr), MagickLib::DestroyImageInfo);
  MagickLib::CloneString(&info->size, "768x512");
  std::snprintf(info->filename, sizeof info->filename, "PCD:");
  MagickLib::ExceptionInfo exception;
  MagickLib::GetExceptionInfo(&exception);
  MagickLib::Image* raw =
      MagickLib::BlobToImage(info.get(), data.constData(), data.size(), &exception);
  Magick::Image image = raw ? Magick::Image(raw) : Magick::Image();
  const bool failed = exception.severity != MagickLib::UndefinedException || !raw;
  const QString reason = exception.reason
                             ? QString::fromLocal8Bit(exception.reason)
                             : QCoreApplication::translate("theme::PictureReaders", "no picture");
  MagickLib::DestroyExceptionInfo(&exception);
  if (failed) throw TPictureDamage{reason};
  return ToQImage(image);
}

QImage ReadMetafile(const QByteArray& data) {
  // At GraphicsMagick's default of 72 the picture comes out the wrong size.
  return ReadGuarded([&](Magick::Image& image) {
    image.density(Magick::Geometry(96, 96));
    image.magick("WMF");
    image.read(ToBlob(data));
  });
}

QImage ReadHaloCut(const QByteArray& data, const QString& fileName) {
  // The CUT reader finds its palette by the file's name, so both go into a
  // fresh folder under plain names that GraphicsMagick cannot misparse.
  QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/picture-XXXXXX"));
  if (!folder.isValid())
    throw TPictureDamage{
        QCoreApplication::translate("theme::PictureReaders", "no temporary folder: %1")
            .arg(folder.errorString())};
  const QString cutName = folder.filePath(QStringLiteral("picture.cut"));
  QFile cut(cutName);
  if (!cut.open(QIODevice::WriteOnly) || cut.write(data) != data.size() || !cut.flush())
    throw TPictureDamage{
        QCoreApplication::translate("theme::PictureReaders", "cannot copy to a temporary file: %1")
            .arg(cut.errorString())};
  cut.close();
  const QString palette = FindPalette(fileName);
  // A pipe or device of that name is never read: it could block or not end.
  constexpr qint64 kPaletteMaxSize = 1 << 20;
  if (!palette.isEmpty() &&
      (!QFileInfo(palette).isFile() || QFileInfo(palette).size() > kPaletteMaxSize ||
       !QFile::copy(palette, folder.filePath(QStringLiteral("picture.pal")))))
    throw TPictureDamage{
        QCoreApplication::translate("theme::PictureReaders", "cannot read the palette file \"%1\"")
            .arg(palette)};
  const std::string imageSpec = "CUT:" + QFile::encodeName(cutName).toStdString();
  return ReadGuarded([&](Magick::Image& image) { image.read(imageSpec); });
}

// libtiff keeps its error and warning handlers for the whole process.
// GraphicsMagick sets its own whenever it reads a TIFF, which it does even
// when told another format if the file carries a TIFF signature (BigTIFF's is
// none of the loader's), and leaves them behind pointing at its finished read:
// the next complaint of Qt's TIFF reader then aborts the program inside
// GraphicsMagick. Every read puts back the handlers it found.
class TTiffHandlersKept {
 public:
  TTiffHandlersKept()
      : error_(TIFFSetErrorHandler(nullptr)), warning_(TIFFSetWarningHandler(nullptr)) {
    Restore();
  }
  ~TTiffHandlersKept() { Restore(); }
  TTiffHandlersKept(const TTiffHandlersKept&) = delete;
  TTiffHandlersKept& operator=(const TTiffHandlersKept&) = delete;

 private:
  void Restore() const {
    TIFFSetErrorHandler(error_);
    TIFFSetWarningHandler(warning_);
  }
  TIFFErrorHandler error_;
  TIFFErrorHandler warning_;
};

QImage Read(const TMagickRequest& request) {
  const TTiffHandlersKept tiffHandlers;
  const QByteArray& data = *request.Data;
  switch (request.Kind) {
    case TMagickRead::Format:
      return ReadWithMagick(data, request.Format);
    case TMagickRead::PhotoCd:
      return ReadPhotoCd(data);
    case TMagickRead::Metafile:
      return ReadMetafile(data);
    case TMagickRead::HaloCut:
      return ReadHaloCut(data, request.FileName ? *request.FileName : QString());
  }
  throw TPictureDamage{
      QCoreApplication::translate("theme::PictureReaders", "unknown kind of read")};
}

// Looking the translation up takes memory too: without any, the text as written.
QString NoMemoryText() noexcept {
  try {
    return QCoreApplication::translate("theme::PictureReaders", "not enough memory");
  } catch (...) {
    return QStringLiteral("not enough memory");
  }
}

}  // namespace
}  // namespace theme::picture

extern "C" Q_DECL_EXPORT bool ThemePictureMagickRead_1(
    const theme::picture::TMagickRequest* request, QImage* image, QString* reason) {
  using theme::picture::TPictureDamage;
  try {
    if (!request || !request->Data || !image || !reason ||
        (request->Kind == theme::picture::TMagickRead::Format && !request->Format))
      throw TPictureDamage{
          QCoreApplication::translate("theme::PictureReaders", "incomplete request")};
    *image = theme::picture::Read(*request);
    return true;
  } catch (const TPictureDamage& damage) {
    if (reason) *reason = damage.Reason;
  } catch (const std::bad_alloc&) {
    if (reason) *reason = theme::picture::NoMemoryText();
  } catch (const std::exception& error) {
    if (reason) *reason = QString::fromLocal8Bit(error.what());
  } catch (...) {
    if (reason)
      *reason = QCoreApplication::translate("theme::PictureReaders", "unexpected failure");
  }
  return false;
}
