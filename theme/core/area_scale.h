#pragma once
// Scaling that keeps every source pixel: each pixel of the result is the
// average of the part of the picture it covers, weighted by how much of each
// source pixel falls into it. Thin lines thus stay continuous when a picture
// shrinks, which repeating or dropping pixels (or a filter that samples only
// a few of them) breaks up. Alpha-weighted: a transparent pixel adds to the
// coverage but not to the colour, so edges next to transparency keep their
// colour instead of darkening.

#include <QImage>
#include <QSize>

namespace theme {

// picture (any format) scaled to size, ARGB32 (not premultiplied). Works for
// any ratio on either axis; an axis that grows takes each source pixel's
// share of the target pixel, so it mixes only where two source pixels meet.
// A null picture or an empty size gives a null picture.
QImage AreaScaled(const QImage& picture, QSize size);

}  // namespace theme
