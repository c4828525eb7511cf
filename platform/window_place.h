#pragma once
// Where a window opens: at the size it asks for and the place it prefers, or
// where it was when the program last ended, shrunk and moved only as far as
// needed to lie within the screen's free area, and never below its minimum
// size.

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

namespace platform {

// wanted and minimum are the window's own size, without frame; preferred is
// where its frame's top left corner would go. Returns the frame's geometry.
QRect PlaceWindow(const QSize& wanted, const QSize& minimum, const QPoint& preferred,
                  const QRect& available, const QMargins& frame);

// A remembered geometry of the window's own (without frame) placed on the
// free area of the screen that holds most of it, or of the first of
// available (the screen the window opens on) when it lies on none of them,
// as on a smaller screen or a larger scale than when it was remembered.
// Returns the window's own geometry.
QRect FitRemembered(const QRect& remembered, const QSize& minimum, const QList<QRect>& available,
                    const QMargins& frame);

// The window's geometry (as it is when not maximised) and whether it is
// maximised, kept in the program's settings when the program ends...
void RememberPlace(const QWidget& window, const QString& program);
// ...and given back to the shown window at the next start through
// FitRemembered. False when nothing was remembered: the window stays where
// it opened.
bool RestorePlace(QWidget& window, const QString& program);

}  // namespace platform
