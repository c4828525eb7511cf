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
#include <QStringList>
#include <vector>

namespace theme {

struct TSectionNode;

// Every frame of an animation in the file at path, as the animation shows
// it (ARGB32), or the one picture of any other picture file.
std::vector<QImage> ReadPictureFrames(const QString& path);
// The same for a file already in memory; fileName names it in messages and
// gives the extension for formats found by extension.
std::vector<QImage> ReadPictureFramesData(const QByteArray& bytes, const QString& fileName);

// The frames a user chose for an icon of count frames of frameSize. One
// file: every frame of an animation, or a strip cut into count frames (a
// picture of frameSize, or any picture when count is 1, is one frame).
// Several files: the first frame of each, in NumberedOrder.
std::vector<QImage> ReadFrameSet(const QStringList& paths, int count, QSize frameSize);

// paths in the order people number them: by file name, "walk 2.png"
// before "walk 10.png" (runs of digits by their value, letters in either
// case alike).
QStringList NumberedOrder(QStringList paths);

// A frame's picture as a save keeps it, with alpha: ARGB32, alpha 0 where
// the phone shows it transparent. Null for a frame without a picture.
QImage FrameWithAlpha(const TSectionNode& frame);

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
