#pragma once
// Small controls the theme editor's window needs beyond Qt's own, and the
// rule that brings a picture to a frame's size.

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QWidget>

namespace theme {

// The hourglass cursor for as long as the object lives.
class TWaitCursor {
 public:
  TWaitCursor();
  ~TWaitCursor();
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;
};

// A picture shown at its own size from the top-left corner, neither stretched
// nor centred; whatever lies beyond the control is cut off.
class TImage : public QWidget {
  Q_OBJECT
 public:
  explicit TImage(QWidget* parent = nullptr);

  void SetPicture(const QImage& picture);
  const QImage& Picture() const { return picture_; }

 signals:
  // Any mouse button pressed, at the pixel x, y of the control.
  void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  // The left button pressed and released over the control.
  void Clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QImage picture_;
  bool pressed_ = false;
};

// A label that reports clicks and the mouse entering and leaving it.
class TLinkLabel : public QLabel {
  Q_OBJECT
 public:
  explicit TLinkLabel(const QString& text, QWidget* parent = nullptr);

 signals:
  void Clicked();
  void MouseEnter();
  void MouseLeave();

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool pressed_ = false;
};

// The colour swatch: filled with one colour; blank until a colour is given.
class TSwatch : public QWidget {
  Q_OBJECT
 public:
  explicit TSwatch(QWidget* parent = nullptr);

  void SetColor(const QColor& color);
  const QColor& Color() const { return color_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor color_;
};

// The picture as a 24-bit picture of exactly width x height: a larger one is
// cut to its top-left part, a smaller one extended with black to the right
// and below. A size of 0 gives a null picture (a frame with no pixels).
QImage FitPicture(const QImage& picture, int width, int height);

}  // namespace theme
