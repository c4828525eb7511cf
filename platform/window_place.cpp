/*
 * Works out window geometry on plain rectangles and ties it to a widget and the program's
 * settings. RestorePlace gathers the stored rectangle and the screens' free areas, FitRemembered
 * picks one area, and PlaceWindow clamps the frame to it. RememberPlace writes the two keys that
 * RestorePlace reads.
 */
#include "platform/window_place.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "platform/program_settings.h"

namespace platform {
namespace {

const QString GeometryKey = QStringLiteral("Window/Geometry");
const QString MaximizedKey = QStringLiteral("Window/Maximized");

qint64 Area(const QRect& rect) {
  return rect.isEmpty() ? 0 : qint64(rect.width()) * rect.height();
}

}  // namespace

QRect PlaceWindow(const QSize& wanted, const QSize& minimum, const QPoint& preferred,
                  const QRect& available, const QMargins& frame) {
  const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
  // The minimum comes last and wins over the screen: wanted 1200 wide, 800 free, 5 of frame on
  // each side and a minimum of 1000 give 790, then 1000, and the window overhangs on the right.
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

QRect FitRemembered(const QRect& remembered, const QSize& minimum, const QList<QRect>& available,
                    const QMargins& frame) {
  if (available.isEmpty()) return remembered;
  const QRect outer = remembered.marginsAdded(frame);
  QRect screen = available.first();
  qint64 most = 0;
  for (const QRect& area : available) {
    const qint64 shared = Area(area.intersected(outer));
    // Strictly greater: a tie goes to the earlier area, and without any overlap the first one
    // stays.
    if (shared > most) {
      most = shared;
      screen = area;
    }
  }
  return PlaceWindow(remembered.size(), minimum, outer.topLeft(), screen, frame)
      .marginsRemoved(frame);
}

void RememberPlace(const QWidget& window, const QString& program) {
  const auto settings = OpenProgramSettings(program);
  settings->setValue(GeometryKey, window.normalGeometry());
  settings->setValue(MaximizedKey, window.isMaximized());
}

bool RestorePlace(QWidget& window, const QString& program) {
  const auto settings = OpenProgramSettings(program);
  const QRect remembered = settings->value(GeometryKey).toRect();
  // A missing key reads as a null rectangle, which is not valid.
  if (!remembered.isValid()) return false;
  QList<QRect> available;
  // The window's own screen goes first because FitRemembered falls back on the first area.
  const QScreen* opensOn = window.screen();
  if (opensOn) available << opensOn->availableGeometry();
  for (const QScreen* screen : QGuiApplication::screens())
    if (screen != opensOn) available << screen->availableGeometry();
  // Without a native window there is no handle to ask, and the frame counts as zero.
  const QMargins frame = window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
  window.setGeometry(FitRemembered(
      remembered, window.minimumSizeHint().expandedTo(window.minimumSize()), available, frame));
  if (settings->value(MaximizedKey).toBool())
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
  return true;
}

}  // namespace platform
