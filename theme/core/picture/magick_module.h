#pragma once
// The one entry point between the picture loader and its GraphicsMagick
// readers. Those readers are built as a module of their own, loaded on first
// use, so that programs start without the many libraries GraphicsMagick pulls
// in. Nothing thrown crosses this boundary: a failure comes back as a reason.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace theme::picture {

enum class TMagickRead {
  Format,    // the format named in Format ("PCX", "SGI", "RLA", "PAM"...)
  PhotoCd,   // Photo-CD at its full 768x512 base size
  Metafile,  // a placeable Windows metafile at 96 dots per inch
  HaloCut,   // Dr. Halo CUT, with the palette file beside FileName
};

struct TMagickRequest {
  TMagickRead Kind = TMagickRead::Format;
  const QByteArray* Data = nullptr;
  const char* Format = nullptr;
  const QString* FileName = nullptr;
};

// The module's file name without prefix or suffix; QLibrary adds the
// platform's own.
inline constexpr char kMagickModuleName[] = "theme_picture_magick";
// The entry point's symbol. Its name carries the interface's version, so a
// module left over from an older build is refused instead of misread.
inline constexpr char kMagickEntryName[] = "ThemePictureMagickRead_1";

// Fills *image and returns true, or fills *reason and returns false.
using TMagickEntry = bool (*)(const TMagickRequest* request, QImage* image, QString* reason);

}  // namespace theme::picture
