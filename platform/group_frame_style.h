#pragma once
// The platform's style, except that group boxes' frames are drawn as an
// etched rectangle in the palette's colours. The platform style draws them
// from a picture, and reading that one picture loads every picture-format
// plugin with its libraries, which costs a small window more at start than
// all of its controls.

#include <QProxyStyle>

namespace platform {

class TGroupFrameStyle : public QProxyStyle {
 public:
  TGroupFrameStyle() = default;

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  // A titled group box's frame stops short of its title instead of running
  // through it.
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget = nullptr) const override;
};

}  // namespace platform
