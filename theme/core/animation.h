#pragma once
// The frames of an animated icon as files people already use: an animated
// GIF (or animated PNG or WebP where Qt reads them), a strip of frames side
// by side or stacked, and names for the frames' pictures that say which
// icon they belong to. Each throws EThemeError with a one-line message that
// names the file at fault.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <vector>

namespace theme {

// Every frame of an animation in the file at path, as the animation shows
// it (ARGB32), or the one picture of any other picture file.
std::vector<QImage> ReadPictureFrames(const QString& path);
// The same for a file already in memory; fileName names it in messages and
// gives the extension for formats found by extension.
std::vector<QImage> ReadPictureFramesData(const QByteArray& bytes, const QString& fileName);

// strip cut into count frames. Side by side when it is count frames of
// frameSize wide, stacked when it is count frames high; any other strip is
// cut along its longer side, which count must divide. what names the strip
// in the message.
std::vector<QImage> SplitStrip(const QImage& strip, int count, QSize frameSize,
                               const QString& what);

// frames side by side, top aligned (ARGB32; room under a lower frame is
// transparent).
QImage JoinStrip(const std::vector<QImage>& frames);

// frames as an animated GIF that loops for ever, each shown for
// delayCentiseconds. A frame with more than 255 colours is reduced to 255
// (median cut); fully transparent pixels stay transparent, others opaque.
QByteArray AnimatedGif(const std::vector<QImage>& frames, int delayCentiseconds);

// part of a path made a valid file or folder name on every common file
// system: no separators or reserved characters, no trailing dot or space,
// no device name such as CON; never empty.
QString SafeFileName(const QString& part);

}  // namespace theme
