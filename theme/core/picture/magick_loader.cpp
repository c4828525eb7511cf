/*
 * Hands pictures to the GraphicsMagick module through a single function pointer resolved at run
 * time. The free functions at the end each pack their arguments into a request for one shared
 * TMagickModule. Its constructor records a failed load instead of throwing, and Read turns that
 * failure, or the module's own reason, into TPictureDamage.
 */
#include "theme/core/picture/magick_loader.h"

#include <QCoreApplication>
#include <QDir>

#include "theme/core/picture/picture_readers.h"

namespace theme::picture {

TMagickModule::TMagickModule(const QString& folder) {
  if (folder.isEmpty()) {
    failure_ = TFailure::NoFolder;
    return;
  }
  library_.setFileName(QDir(folder).filePath(QString::fromLatin1(kMagickModuleName)));
  // GraphicsMagick keeps global state and exit handlers: never unload it.
  library_.setLoadHints(QLibrary::PreventUnloadHint);
  if (!library_.load()) {
    failure_ = TFailure::NotLoaded;
    loaderReason_ = library_.errorString();
    return;
  }
  // The cast is unchecked: the signature in TMagickEntry has to match the function exported under
  // this name.
  entry_ = reinterpret_cast<TMagickEntry>(library_.resolve(kMagickEntryName));
  if (!entry_) {
    failure_ = TFailure::OtherVersion;
    loaderReason_ = library_.errorString();
  }
}

QString TMagickModule::Problem() const {
  switch (failure_) {
    case TFailure::None:
      break;
    case TFailure::NoFolder:
      return QCoreApplication::translate("theme::PictureReaders",
                                         "the GraphicsMagick reader module cannot be found: the "
                                         "program's folder is not known");
    case TFailure::NotLoaded:
      return QCoreApplication::translate("theme::PictureReaders",
                                         "the GraphicsMagick reader module could not be loaded: %1")
          .arg(loaderReason_);
    case TFailure::OtherVersion:
      // The two-argument arg() fills both places in one pass, so a "%2" within the file name stays
      // as it is.
      return QCoreApplication::translate(
                 "theme::PictureReaders",
                 "the GraphicsMagick reader module \"%1\" is of another version: %2")
          .arg(library_.fileName(), loaderReason_);
  }
  return {};
}

QImage TMagickModule::Read(const TMagickRequest& request) const {
  if (!entry_) throw TPictureDamage{Problem()};
  QImage image;
  QString reason;
  // The module reports failure by returning false, so image counts only after true.
  if (!entry_(&request, &image, &reason)) throw TPictureDamage{reason};
  return image;
}

const TMagickModule& ProgramMagickModule() {
  // Without an application object its folder is unknown; that answer is not
  // kept, so a later call with one still finds the module.
  if (!QCoreApplication::instance()) {
    // The empty folder leads the constructor to NoFolder, without a load attempt.
    static const TMagickModule unknown{QString()};
    return unknown;
  }
  static const TMagickModule module(QCoreApplication::applicationDirPath());
  return module;
}

QImage ReadWithMagick(const QByteArray& data, const char* format) {
  // The request only points at the caller's data, which is enough because Read finishes before
  // this returns.
  return ProgramMagickModule().Read({TMagickRead::Format, &data, format, nullptr});
}

QImage ReadPhotoCd(const QByteArray& data) {
  return ProgramMagickModule().Read({TMagickRead::PhotoCd, &data, nullptr, nullptr});
}

QImage ReadMetafile(const QByteArray& data) {
  return ProgramMagickModule().Read({TMagickRead::Metafile, &data, nullptr, nullptr});
}

// An empty fileName means no palette is looked for.
QImage ReadHaloCut(const QByteArray& data, const QString& fileName) {
  return ProgramMagickModule().Read({TMagickRead::HaloCut, &data, nullptr, &fileName});
}

}  // namespace theme::picture
