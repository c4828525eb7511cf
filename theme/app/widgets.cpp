#include "theme/app/widgets.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstring>

namespace theme {

TWaitCursor::TWaitCursor() {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}
TWaitCursor::~TWaitCursor() {
  QGuiApplication::restoreOverrideCursor();
}

TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::SetPicture(const QImage& picture) {
  picture_ = picture;
  update();
}

void TImage::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  painter.drawImage(0, 0, picture_);
}

void TImage::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  const QPoint at = event->position().toPoint();
  emit MouseDown(event->button(), event->modifiers(), at.x(), at.y());
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
  const bool click =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (click) emit Clicked();
}

TLinkLabel::TLinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void TLinkLabel::enterEvent(QEnterEvent* event) {
  QLabel::enterEvent(event);
  emit MouseEnter();
}

void TLinkLabel::leaveEvent(QEvent* event) {
  QLabel::leaveEvent(event);
  emit MouseLeave();
}

void TLinkLabel::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  const bool click =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (click) emit Clicked();
}

TSwatch::TSwatch(QWidget* parent) : QWidget(parent) {}

void TSwatch::SetColor(const QColor& color) {
  color_ = color;
  update();
}

void TSwatch::paintEvent(QPaintEvent*) {
  if (!color_.isValid()) return;
  QPainter painter(this);
  painter.fillRect(rect(), color_);
}

QImage FitPicture(const QImage& picture, int width, int height) {
  if (width <= 0 || height <= 0) return {};
  QImage fitted(width, height, QImage::Format_RGB888);
  fitted.fill(Qt::black);
  if (picture.isNull()) return fitted;
  const QImage source = picture.format() == QImage::Format_RGB888
                            ? picture
                            : picture.convertToFormat(QImage::Format_RGB888);
  const int rows = std::min(height, source.height());
  const int bytes = std::min(width, source.width()) * 3;
  for (int y = 0; y < rows; ++y) std::memcpy(fitted.scanLine(y), source.constScanLine(y), bytes);
  return fitted;
}

}  // namespace theme
