#pragma once
// Where a window opens: at the size it asks for and the place it prefers,
// shrunk and moved only as far as needed to lie within the screen's free
// area, and never below its minimum size.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace palette {

// wanted and minimum are the window's own size, without frame; preferred is
// where its frame's top left corner would go. Returns the frame's geometry.
QRect PlaceWindow(const QSize& wanted, const QSize& minimum, const QPoint& preferred,
                  const QRect& available, const QMargins& frame);

}  // namespace palette
