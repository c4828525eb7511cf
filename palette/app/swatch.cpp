#include "palette/app/swatch.h"

#include <QPainter>

namespace palette {

TSwatch::TSwatch(QWidget* parent) : QFrame(parent) {}

void TSwatch::SetColor(const QColor& color) {
  if (color_ == color) return;
  color_ = color;
  update();
}

void TSwatch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), color_);
  painter.setPen(Qt::black);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace palette
