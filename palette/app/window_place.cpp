#include "palette/app/window_place.h"

namespace palette {

QRect PlaceWindow(const QSize& wanted, const QSize& minimum, const QPoint& preferred,
                  const QRect& available, const QMargins& frame) {
  const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
  const QSize size = wanted.boundedTo(available.size() - frameSize).expandedTo(minimum);
  QRect outer(preferred, size + frameSize);
  // Right and bottom first: a window larger than the screen keeps its title
  // bar and left edge on it.
  if (outer.right() > available.right()) outer.moveRight(available.right());
  if (outer.bottom() > available.bottom()) outer.moveBottom(available.bottom());
  if (outer.left() < available.left()) outer.moveLeft(available.left());
  if (outer.top() < available.top()) outer.moveTop(available.top());
  return outer;
}

}  // namespace palette
