#pragma once
// Small controls the theme editor's window needs beyond Qt's own.

#include <QColor>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QTreeWidget>
#include <QWidget>
#include <map>

#include "theme/core/section_tree.h"

class QAccessibleInterface;
class QPainter;

namespace theme {

// The hourglass cursor for as long as the object lives.
class TWaitCursor {
 public:
  TWaitCursor();
  ~TWaitCursor();
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;
};

// A picture drawn from the top-left corner, neither smoothed nor centred:
// at its own size, or, while fitting, at the largest whole zoom that fits the
// control (each pixel a crisp square). Pixels a save makes transparent show
// a grey checkerboard. Mouse and
// keyboard positions are reported in the picture's pixels; a keyboard cursor
// (arrows, Space or Enter) lets the control be used without a pointer.
class TImage : public QWidget {
  Q_OBJECT
 public:
  explicit TImage(QWidget* parent = nullptr);

  void SetPicture(const QImage& picture);
  const QImage& Picture() const { return picture_; }

  // Pixels whose ColorKeyText equals key show the checkerboard while on; a
  // mask (one byte a pixel, non-zero: transparent) of the picture's size
  // decides instead when given.
  void SetTransparency(bool on, const QString& key, const QByteArray& mask = {});
  bool ShowsTransparent(int x, int y) const;

  void SetFit(bool fit);
  // Screen pixels per picture pixel; 0: the largest whole zoom that fits.
  void SetZoom(int zoom);
  // Screen pixels per picture pixel as shown.
  int Zoom() const;
  // Where the picture's top left lies: the picture is centred in the room.
  QPoint Origin() const;
  // Lines between the pixels, from a zoom of kGridFrom on.
  void SetGrid(bool on);
  static constexpr int kGridFrom = 4;
  // The colours as the phone keeps them (6 bits a component).
  void SetPhoneColors(bool on);
  // The picture pixel under a point of the control (may lie beyond it).
  QPoint PixelAt(QPoint at) const;
  // The least room the control asks for; at a chosen zoom it asks for the
  // whole picture too, so that a scroll area around it scrolls.
  void SetLeastSize(QSize least);
  QSize minimumSizeHint() const override;

  // The pixel under the keyboard cursor, and what Space, Enter and the
  // accessible action do: a press there, then a click.
  QPoint Cursor() const { return cursor_; }
  void Activate();

  // The two grey tones of the checkerboard, in squares of kCheckerCell.
  static constexpr int kCheckerCell = 4;
  static QColor CheckerColor(int screenX, int screenY);
  // Fills target with the checkerboard, its squares counted from target's
  // top left, as the preview shows transparent pixels.
  static void PaintChecker(QPainter& painter, const QRect& target);

 signals:
  // Any mouse button pressed, at the picture's pixel x, y (may lie beyond it).
  void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  // The left button pressed and released over the control.
  void Clicked();
  // The pointer moved over the picture's pixel x, y; -1, -1 when it left the
  // picture.
  void Hovered(int x, int y);
  // The wheel turned with Ctrl held: steps up (> 0) or down.
  void ZoomWheel(int steps);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void Rebuild();

  QImage picture_;
  QImage shown_;  // the picture with transparent pixels cleared; null when it has none
  bool transparent_ = false;
  QString key_;
  QByteArray mask_;
  int zoom_ = 1;  // 0: fit
  QSize least_{0, 0};
  bool grid_ = false;
  bool phoneColors_ = false;
  QImage phone_;  // picture_ in the phone's colours, while they are shown
  QPoint cursor_;
  bool pressed_ = false;
  int wheel_ = 0;  // wheel turns not yet a whole notch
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

// A combo box with an edit field whose accessible name stays its label: a
// plain editable QComboBox gives screen readers its current text as name.
class TComboBox : public QComboBox {
  Q_OBJECT
 public:
  using QComboBox::QComboBox;
};

// The section tree. For screen readers its rows are its children, top to
// bottom as shown, each with a press (select it) and, where it has children,
// "Expand" or "Collapse" (a plain tree view offers a selection toggle only).
class TTreeView : public QTreeWidget {
  Q_OBJECT
 public:
  using QTreeWidget::QTreeWidget;
  ~TTreeView() override;

  // The rows a reader can reach: every top-level row and the rows below
  // expanded ones.
  QList<QTreeWidgetItem*> VisibleRows() const;
  // The accessible row of item (null: the hidden column header that Qt's
  // own accessibility events count as row 0), made once.
  QAccessibleInterface* RowInterface(QTreeWidgetItem* item);

 private:
  std::map<QTreeWidgetItem*, unsigned> rows_;
};

// Gives TImage, TSwatch, TComboBox and TTreeView their accessible interfaces (value and actions);
// call once before such a control is made. Idempotent.
void InstallAccessibleControls();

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

// A read-only note: its text wrapped and centred in a sunken white box. What
// the About page's notes need, without an editor's document, scroll area and
// text control behind each. Screen readers read its text as its value.
class TMemo : public QFrame {
  Q_OBJECT
 public:
  explicit TMemo(const QString& text, QWidget* parent = nullptr);

  const QString& toPlainText() const { return text_; }
  // The rectangle the text takes; inside contentsRect() when it all shows.
  QRect TextRect() const;

  // Tall enough for the whole text at a width: layouts never cut it.
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect TextBox() const;  // where the text is laid out

  static constexpr int kMargin = 4;
  static constexpr int kFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
  QString text_;
};

// Shows on view the transparency that a save writes for frame (or the
// preview): the pixels read so while it is as read, else those its own flag
// and key give; none for no frame.
void ShowFrameTransparency(TImage& view, const TSectionNode* frame);

}  // namespace theme
