#include "platform/group_frame_style.h"

#include <QPainter>
#include <QStyleOption>
#include <algorithm>

namespace platform {

void TGroupFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                     QPainter* painter, const QWidget* widget) const {
  if (element != PE_FrameGroupBox) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  // Below the title, as the platform style places the frame.
  const int top = std::max(pixelMetric(PM_ExclusiveIndicatorHeight, option, widget),
                           option->fontMetrics.height()) /
                  2;
  const QRect frame = option->rect.adjusted(0, top, -1, -1);
  painter->save();
  painter->setPen(option->palette.color(QPalette::Light));
  painter->drawRect(frame.translated(1, 1));
  painter->setPen(option->palette.color(QPalette::Mid));
  painter->drawRect(frame);
  painter->restore();
}

}  // namespace platform
