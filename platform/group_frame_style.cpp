/*
 * Draws the group box frame itself and leaves all other elements to the base style. A titled box
 * is drawn in two passes, the frame with the title's area cut out, then the remaining parts.
 */
#include "platform/group_frame_style.h"

#include <QPainter>
#include <QRegion>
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
  // With an indicator 13 high and a font height of 16, top is 8, so the upper edge runs at half
  // the title's height. The outline drawRect makes reaches one pixel past the width and height,
  // hence the -1s.
  const QRect frame = option->rect.adjusted(0, top, -1, -1);
  painter->save();
  painter->setPen(option->palette.color(QPalette::Light));
  painter->drawRect(frame.translated(1, 1));
  painter->setPen(option->palette.color(QPalette::Mid));
  // Drawn second, so the darker line stays on top where the two rectangles cross.
  painter->drawRect(frame);
  painter->restore();
}

void TGroupFrameStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                          QPainter* painter, const QWidget* widget) const {
  const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
  if (control != CC_GroupBox || box == nullptr || box->text.isEmpty() ||
      !(box->subControls & SC_GroupBoxFrame)) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  QRect title = subControlRect(CC_GroupBox, box, SC_GroupBoxLabel, widget);
  if (box->subControls & SC_GroupBoxCheckBox)
    title |= subControlRect(CC_GroupBox, box, SC_GroupBoxCheckBox, widget);
  QStyleOptionGroupBox frame(*box);
  frame.subControls = SC_GroupBoxFrame;
  painter->save();
  // The title's area, with its check box if there is one, is widened by 2 pixels on each side to
  // leave a gap before the line.
  painter->setClipRegion(QRegion(box->rect).subtracted(QRegion(title.adjusted(-2, 0, 2, 0))));
  QProxyStyle::drawComplexControl(control, &frame, painter, widget);
  painter->restore();
  // Runs after restore() has lifted the clip, which would otherwise hide the title.
  QStyleOptionGroupBox rest(*box);
  rest.subControls &= ~SC_GroupBoxFrame;
  QProxyStyle::drawComplexControl(control, &rest, painter, widget);
}

}  // namespace platform
