/*
 * Implements the editor's small custom controls and what screen readers are told about them.
 * TImage keeps the picture as given and derives from it the versions it paints, so a change of
 * picture, key, mask or phone colours goes through Rebuild() and then a repaint; painting and hit
 * testing share Zoom() and Origin() and so agree on where each pixel lies. The accessible classes
 * wrap the controls and read their state on each request. Qt creates them through a factory, which
 * InstallAccessibleControls() has to register first.
 */
#include "theme/app/widgets.h"

#include "theme/core/phone_colors.h"
#include "theme/core/theme_file.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <functional>

namespace theme {

// Override cursors form a stack, so these objects may be nested. The destructor takes its own
// cursor off also when an exception leaves the scope.
TWaitCursor::TWaitCursor() {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}
TWaitCursor::~TWaitCursor() {
  QGuiApplication::restoreOverrideCursor();
}

TImage::TImage(QWidget* parent) : QWidget(parent) {
  // Focus by Tab and by click: the arrow keys move the pixel cursor and Space or Enter presses it.
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);  // the pixel under the pointer is shown as it moves
}

// Keeps cursor_ on a pixel of the picture, going back to 0, 0 when the new picture does not reach
// it; the accessible value reads the pixel there unchecked. The transparency settings stay as they
// were until SetTransparency changes them.
void TImage::SetPicture(const QImage& picture) {
  const QSize before = picture_.size();
  picture_ = picture;
  if (!picture_.valid(cursor_)) cursor_ = QPoint();
  if (picture_.size() != before) updateGeometry();
  Rebuild();
}

void TImage::SetTransparency(bool on, const QString& key, const QByteArray& mask) {
  // The mask is compared by shared buffer, not byte by byte. An equal mask in a buffer of its own
  // only costs another Rebuild().
  if (on == transparent_ && key == key_ && mask.isSharedWith(mask_)) return;
  transparent_ = on;
  key_ = key;
  mask_ = mask;
  Rebuild();
}

void TImage::SetFit(bool fit) { SetZoom(fit ? 0 : 1); }

void TImage::SetZoom(int zoom) {
  if (zoom == zoom_) return;
  // 0 stands for fitting. The least size depends on the zoom, so the layout is told as well.
  zoom_ = std::max(zoom, 0);
  updateGeometry();
  update();
}

int TImage::Zoom() const {
  if (picture_.isNull()) return 1;
  if (zoom_ > 0) return zoom_;
  // Fitting 64 x 64 into 300 x 200 gives min(4, 3) = 3. A picture larger than the widget gives 0,
  // raised to 1, so callers can divide by the result.
  return std::max(1, std::min(width() / picture_.width(), height() / picture_.height()));
}

QPoint TImage::Origin() const {
  const int zoom = Zoom();
  // In the example above the picture takes 192 x 192 and starts at (300 - 192) / 2 = 54 and (200 -
  // 192) / 2 = 4. A picture too large for the widget starts at 0 and is cut off at the right and
  // bottom.
  return {std::max(0, (width() - picture_.width() * zoom) / 2),
          std::max(0, (height() - picture_.height() * zoom) / 2)};
}

// The result may lie outside the picture, with negative numbers too; callers check it. At zoom 3
// an offset of -1 gives -((1 + 2) / 3) = -1, where plain division would give 0, a pixel inside.
QPoint TImage::PixelAt(QPoint at) const {
  const int zoom = Zoom();
  const QPoint in = at - Origin();
  // Rounded down, so a point left of or above the picture is outside it too.
  const auto down = [zoom](int v) { return v >= 0 ? v / zoom : -((-v + zoom - 1) / zoom); };
  return {down(in.x()), down(in.y())};
}

void TImage::SetGrid(bool on) {
  if (on == grid_) return;
  grid_ = on;
  update();
}

void TImage::SetPhoneColors(bool on) {
  if (on == phoneColors_) return;
  phoneColors_ = on;
  Rebuild();
}

void TImage::SetLeastSize(QSize least) {
  least_ = least;
  updateGeometry();
}

// At a chosen zoom the whole picture needs its room; fitting takes what
// there is.
QSize TImage::minimumSizeHint() const {
  return zoom_ > 0 && !picture_.isNull() ? least_.expandedTo(picture_.size() * zoom_) : least_;
}

bool TImage::ShowsTransparent(int x, int y) const {
  // shown_ exists only when Rebuild() cleared at least one pixel, so without it the answer is
  // false.
  return !shown_.isNull() && shown_.valid(x, y) && qAlpha(shown_.pixel(x, y)) == 0;
}

QColor TImage::CheckerColor(int screenX, int screenY) {
  // Squares whose column and row add up to an even number are light, so the one at 0, 0 is light.
  const bool light = ((screenX / kCheckerCell) + (screenY / kCheckerCell)) % 2 == 0;
  // Two middle greys: a white outline and a black one both stand out on
  // either square.
  return light ? QColor(153, 153, 153) : QColor(102, 102, 102);
}

void TImage::PaintChecker(QPainter& painter, const QRect& target) {
  // The pattern starts at the target's own corner. Cutting each square to the target keeps the
  // last column and row from running over its edge.
  for (int y = 0; y < target.height(); y += kCheckerCell)
    for (int x = 0; x < target.width(); x += kCheckerCell)
      painter.fillRect(QRect(target.x() + x, target.y() + y, kCheckerCell, kCheckerCell) & target,
                       CheckerColor(x, y));
}

// Only a key that ColorKeyText can give marks pixels: six upper-case digits.
void TImage::Rebuild() {
  // Starts from nothing, so a result of earlier settings cannot linger. Afterwards shown_ is set
  // only if some pixel is transparent, and phone_ only while phone colours are on.
  shown_ = QImage();
  phone_ = phoneColors_ && !picture_.isNull() ? PhoneColors(picture_) : QImage();
  // Pixels a save makes transparent: the mask's when one is given, else the
  // key colour's while the flag is on.
  const bool masked =
      !mask_.isEmpty() && mask_.size() == qsizetype{picture_.width()} * picture_.height();
  // A mask with exactly one byte per pixel wins over the key. One of another length, such as the
  // mask of a picture just replaced, is ignored and the key decides.
  bool keyed = !masked && transparent_ && key_.size() == 6;
  QRgb key = 0;
  // Reads the key as one hexadecimal number: "0A10FF" becomes 0x0A10FF, the layout QRgb uses for
  // red, green and blue. Any other character, lower-case letters included, switches keying off.
  for (const QChar c : key_) {
    if (!keyed) break;
    const int digit = c >= u'0' && c <= u'9'   ? c.unicode() - u'0'
                      : c >= u'A' && c <= u'F' ? c.unicode() - u'A' + 10
                                               : -1;
    if (digit < 0) keyed = false;
    key = key * 16 + static_cast<QRgb>(digit);
  }
  if ((masked || keyed) && !picture_.isNull()) {
    // The key is the stored colour's: it is tested on the picture itself,
    // whatever colours are shown.
    const QImage original = picture_.convertToFormat(QImage::Format_ARGB32);
    // The same coordinates index both images, so the phone colours must have the picture's size.
    QImage shown = (phone_.isNull() ? picture_ : phone_).convertToFormat(QImage::Format_ARGB32);
    const char* transparent = mask_.constData();
    bool any = false;
    for (int y = 0; y < shown.height(); ++y) {
      const auto* in = reinterpret_cast<const QRgb*>(original.constScanLine(y));
      auto* row = reinterpret_cast<QRgb*>(shown.scanLine(y));
      for (int x = 0; x < shown.width(); ++x) {
        // The mask holds its bytes row by row, so the pointer has to move on for every pixel,
        // cleared or not. The key test drops the alpha byte, since the key has none.
        const bool clear = masked ? *transparent++ != 0 : (in[x] & 0xFFFFFF) == key;
        if (clear) {
          row[x] = 0;
          any = true;
        }
      }
    }
    // With nothing cleared shown_ stays null, and painting uses the plain picture without a
    // checkerboard.
    if (any) shown_ = std::move(shown);
  }
  update();
}

void TImage::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  const int zoom = Zoom();
  // From here on coordinates count from the picture's corner, so a pixel's square starts at its
  // number times the zoom.
  painter.translate(Origin());
  const QRect target(0, 0, picture_.width() * zoom, picture_.height() * zoom);
  // The checkerboard goes down first and shows through the cleared pixels.
  if (!shown_.isNull()) PaintChecker(painter, target);
  // Nearest neighbour: every picture pixel a square of zoom x zoom.
  painter.drawImage(target, !shown_.isNull() ? shown_ : !phone_.isNull() ? phone_ : picture_);
  // Below kGridFrom the lines would cover too much of each pixel.
  if (grid_ && zoom >= kGridFrom) {
    // Half-transparent text colour: seen on light and dark pixels alike.
    QColor line = palette().color(QPalette::WindowText);
    line.setAlpha(60);
    // Width 0 is a cosmetic pen: one device pixel wide whatever the scale.
    painter.setPen(QPen(line, 0));
    // Up to and including the width, so the right edge gets its closing line.
    for (int x = 0; x <= picture_.width(); ++x)
      painter.drawLine(x * zoom, 0, x * zoom, target.height());
    for (int y = 0; y <= picture_.height(); ++y)
      painter.drawLine(0, y * zoom, target.width(), y * zoom);
  }
  if (hasFocus()) {
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // An outline reaches one pixel further than the size given, so zoom - 1 keeps it within its
    // square: at zoom 8 pixel 2 spans 16 to 23.
    painter.drawRect(cursor_.x() * zoom, cursor_.y() * zoom, zoom - 1, zoom - 1);
  }
}

// The cursor moves before the signal, so a handler already finds it on the pressed pixel. The
// signal is sent for presses beside the picture too, with coordinates outside it. Pressing another
// button while the left one is held clears pressed_, and the release is then no click.
void TImage::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  const QPoint pixel = PixelAt(event->position().toPoint());
  if (picture_.valid(pixel)) cursor_ = pixel;
  emit MouseDown(event->button(), event->modifiers(), pixel.x(), pixel.y());
}

// -1, -1 tells listeners that no pixel is under the pointer; leaving the widget reports the same.
void TImage::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pixel = PixelAt(event->position().toPoint());
  if (picture_.valid(pixel))
    emit Hovered(pixel.x(), pixel.y());
  else
    emit Hovered(-1, -1);
  QWidget::mouseMoveEvent(event);
}

void TImage::leaveEvent(QEvent* event) {
  emit Hovered(-1, -1);
  QWidget::leaveEvent(event);
}

// A click needs the left button pressed and released on the widget; dragging off it before the
// release cancels.
void TImage::mouseReleaseEvent(QMouseEvent* event) {
  const bool click =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (click) emit Clicked();
}

void TImage::keyPressEvent(QKeyEvent* event) {
  QPoint step;
  switch (event->key()) {
    case Qt::Key_Left:
      step = {-1, 0};
      break;
    case Qt::Key_Right:
      step = {1, 0};
      break;
    case Qt::Key_Up:
      step = {0, -1};
      break;
    case Qt::Key_Down:
      step = {0, 1};
      break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      Activate();
      return;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  // A step off the edge is dropped, so the cursor stops there and does not wrap round. In an empty
  // picture no position is valid and it stays put.
  if (picture_.valid(cursor_ + step)) {
    cursor_ += step;
    update();
  }
}

void TImage::wheelEvent(QWheelEvent* event) {
  // Without Ctrl the base class leaves the event unaccepted, so a scrolling parent can use it.
  if (!(event->modifiers() & Qt::ControlModifier)) return QWidget::wheelEvent(event);
  // One notch is 120; touchpads send less at a time.
  wheel_ += event->angleDelta().y();
  // Three moves of 50 add up to 150: one step, with 30 kept for the next event. Division rounds
  // towards zero, so -150 likewise gives -1 and keeps -30.
  const int steps = wheel_ / 120;
  wheel_ -= steps * 120;
  if (steps != 0) emit ZoomWheel(steps);
  event->accept();
}

// The way for keys and screen readers to press the picture: the same signals in the same order as
// a mouse click, at the cursor's pixel.
void TImage::Activate() {
  emit MouseDown(Qt::LeftButton, Qt::NoModifier, cursor_.x(), cursor_.y());
  emit Clicked();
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

// The same rule as for TImage: press and release of the left button, both on the label.
void TLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  const bool click =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (click) emit Clicked();
}

namespace {

// Two digits for each part, padded with zero: 10, 0, 255 gives "0A00FF".
QString KeyText(const QColor& color) {
  return QStringLiteral("%1%2%3")
      .arg(color.red(), 2, 16, QLatin1Char('0'))
      .arg(color.green(), 2, 16, QLatin1Char('0'))
      .arg(color.blue(), 2, 16, QLatin1Char('0'))
      .toUpper();
}

// A picture for screen readers: its size and the pixel under the keyboard
// cursor as its value, and the click as its one action.
// A read-only text interface over whatever ReadOnlyText gives: the whole
// text, nothing selected, the caret at the start.
class TReadOnlyText : public QAccessibleTextInterface {
 public:
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  // end is the position after the last character, so 2 to 5 gives three characters.
  QString text(int start, int end) const override { return ReadOnlyText().mid(start, end - start); }
  int characterCount() const override { return static_cast<int>(ReadOnlyText().size()); }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* start, int* end) const override {
    *start = *end = 0;
    return {};
  }

 protected:
  // Called anew for each request, so the text follows the control without any notification.
  virtual QString ReadOnlyText() const = 0;
};

// Its value ("W x H, pixel X, Y: KEY") also as read-only text: Linux screen
// readers reach a value only through the text (or a numeric value)
// interface.
class TImageAccessible : public QAccessibleWidget, public TReadOnlyText {
 public:
  explicit TImageAccessible(TImage* image) : QAccessibleWidget(image, QAccessible::Graphic) {}

  void* interface_cast(QAccessible::InterfaceType t) override {
    // The cast matters: the text interface is a second base at another address, and a void* made
    // from plain this would point to the wrong one.
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Value) return QAccessibleWidget::text(t);
    const auto* image = static_cast<const TImage*>(widget());
    const QImage& picture = image->Picture();
    // Has to come before the pixel is read, as an empty picture has no pixel at the cursor.
    if (picture.isNull()) return TImage::tr("empty");
    const QPoint at = image->Cursor();
    return TImage::tr("%1 x %2, pixel %3, %4: %5")
        .arg(picture.width())
        .arg(picture.height())
        .arg(at.x())
        .arg(at.y())
        .arg(KeyText(picture.pixelColor(at)));
  }
  QStringList actionNames() const override {
    return widget()->isEnabled() ? QStringList{pressAction()} : QStringList{};
  }
  void doAction(const QString& name) override {
    // Checked again here because the control may have been disabled since the names were asked
    // for.
    if (name == pressAction() && widget()->isEnabled()) static_cast<TImage*>(widget())->Activate();
  }

  using TReadOnlyText::text;

 protected:
  QString ReadOnlyText() const override { return text(QAccessible::Value); }
};

// Gives the swatch's colour key as its value, empty while no valid colour is set.
class TSwatchAccessible : public QAccessibleWidget {
 public:
  explicit TSwatchAccessible(TSwatch* swatch) : QAccessibleWidget(swatch, QAccessible::Graphic) {}

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Value) return QAccessibleWidget::text(t);
    const QColor& color = static_cast<const TSwatch*>(widget())->Color();
    return color.isValid() ? KeyText(color) : QString();
  }
};

// Its label as name, its text as value; the edit field is its child.
class TComboBoxAccessible : public QAccessibleWidget {
 public:
  explicit TComboBoxAccessible(TComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return static_cast<const TComboBox*>(widget())->currentText();
    return QAccessibleWidget::text(t);
  }
  QStringList actionNames() const override {
    // Opening the list is added to the actions the base class offers; doAction() handles that one
    // and passes the others on.
    return QAccessibleWidget::actionNames() << showMenuAction();
  }
  void doAction(const QString& name) override {
    if (name == showMenuAction())
      static_cast<TComboBox*>(widget())->showPopup();
    else
      QAccessibleWidget::doAction(name);
  }
};

// One row of the tree for screen readers, or the header when the item is null. It is no QObject,
// so TTreeView keeps it registered under an id and removes it. The guarded tree pointer turns null
// when the tree goes, and the methods that use the tree test it first.
class TTreeRowAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  TTreeRowAccessible(TTreeView* tree, QTreeWidgetItem* item) : tree_(tree), item_(item) {}

  bool isValid() const override { return !tree_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return tree_ ? tree_->window()->windowHandle() : nullptr; }
  QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation) const override {
    return {};
  }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return tree_ ? QAccessible::queryAccessibleInterface(tree_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name && item_ ? item_->text(0) : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!tree_ || !item_) return {};
    // The item's rectangle is in the viewport's coordinates, while screen readers expect the
    // screen's.
    const QRect r = tree_->visualItemRect(item_);
    return QRect(tree_->viewport()->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::Role role() const override {
    return item_ ? QAccessible::TreeItem : QAccessible::ColumnHeader;
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    // The header is reported as invisible, as is a row whose tree is gone.
    if (!tree_ || !item_) {
      s.invisible = true;
      return s;
    }
    s.selectable = true;
    s.focusable = true;
    s.selected = item_->isSelected();
    // Keyboard focus belongs to the tree; the row counts as focused when it is the current one
    // there.
    s.focused = tree_->hasFocus() && tree_->currentItem() == item_;
    s.disabled = !tree_->isEnabled();
    if (item_->childCount() > 0) {
      s.expandable = true;
      s.expanded = item_->isExpanded();
      s.collapsed = !item_->isExpanded();
    }
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }

  QStringList actionNames() const override {
    if (!tree_ || !item_) return {};
    QStringList names{pressAction()};
    // A parent row offers just the one of the two that would change something; a row without
    // children offers neither.
    if (item_->childCount() > 0) names << (item_->isExpanded() ? kCollapse : kExpand);
    return names;
  }
  void doAction(const QString& name) override {
    if (!tree_ || !item_) return;
    // Pressing a row makes it current, so the tree's usual selection signals follow.
    if (name == pressAction())
      tree_->setCurrentItem(item_);
    else if (name == kExpand)
      item_->setExpanded(true);
    else if (name == kCollapse)
      item_->setExpanded(false);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }
  // The names above are the actions' keys; readers say these.
  QString localizedActionName(const QString& name) const override {
    if (name == kExpand) return TTreeView::tr("Expand");
    if (name == kCollapse) return TTreeView::tr("Collapse");
    return QAccessibleActionInterface::localizedActionName(name);
  }

  // Stays untranslated because doAction() compares names with it; the translated form comes from
  // localizedActionName().
  static inline const QString kExpand = QStringLiteral("Expand");
  static inline const QString kCollapse = QStringLiteral("Collapse");

 private:
  QPointer<TTreeView> tree_;
  QTreeWidgetItem* item_;  // the layout's tree is built once and never shrinks
};

// Presents the tree as a flat list: child 0 is the header and the visible rows follow. Indexes
// count what is visible now, so expanding or collapsing a row shifts those after it.
class TTreeAccessible : public QAccessibleWidget {
 public:
  explicit TTreeAccessible(TTreeView* tree) : QAccessibleWidget(tree, QAccessible::Tree) {}

  int childCount() const override { return 1 + static_cast<int>(Tree()->VisibleRows().size()); }
  QAccessibleInterface* child(int index) const override {
    if (index == 0) return Tree()->RowInterface(nullptr);
    const QList<QTreeWidgetItem*> rows = Tree()->VisibleRows();
    // With five visible rows childCount() is 6, and index 5 is rows[4].
    return index > 0 && index <= rows.size() ? Tree()->RowInterface(rows[index - 1]) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == Tree()->RowInterface(nullptr)) return 0;
    const QList<QTreeWidgetItem*> rows = Tree()->VisibleRows();
    for (int i = 0; i < rows.size(); ++i)
      if (Tree()->RowInterface(rows[i]) == child) return i + 1;
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    // The point comes in screen coordinates, and itemAt() wants the viewport's.
    QTreeWidgetItem* item = Tree()->itemAt(Tree()->viewport()->mapFromGlobal(QPoint(x, y)));
    return item ? Tree()->RowInterface(item) : nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    QTreeWidgetItem* item = Tree()->currentItem();
    return item ? Tree()->RowInterface(item) : nullptr;
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value)
      return Tree()->currentItem() ? Tree()->currentItem()->text(0) : QString();
    return QAccessibleWidget::text(t);
  }

 private:
  TTreeView* Tree() const { return static_cast<TTreeView*>(widget()); }
};

// A note: static text named by its label, its text as value and as text.
class TMemoAccessible : public QAccessibleWidget, public TReadOnlyText {
 public:
  explicit TMemoAccessible(TMemo* memo) : QAccessibleWidget(memo, QAccessible::StaticText) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Text();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    // Tells readers to expect several lines that cannot be edited.
    s.readOnly = true;
    s.multiLine = true;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  using TReadOnlyText::text;

 protected:
  QString ReadOnlyText() const override { return Text(); }

 private:
  QString Text() const { return static_cast<const TMemo*>(widget())->toPlainText(); }
};

// Qt calls this with a class name, going up through the base classes while the answer is null. The
// names include the namespace and must match the classes exactly; each cast relies on that match.
// Null leaves the object to other factories.
QAccessibleInterface* AccessibleControl(const QString& key, QObject* object) {
  if (key == QLatin1String("theme::TMemo")) return new TMemoAccessible(static_cast<TMemo*>(object));
  if (key == QLatin1String("theme::TTreeView"))
    return new TTreeAccessible(static_cast<TTreeView*>(object));
  if (key == QLatin1String("theme::TComboBox"))
    return new TComboBoxAccessible(static_cast<TComboBox*>(object));
  if (key == QLatin1String("theme::TImage"))
    return new TImageAccessible(static_cast<TImage*>(object));
  if (key == QLatin1String("theme::TSwatch"))
    return new TSwatchAccessible(static_cast<TSwatch*>(object));
  return nullptr;
}

}  // namespace

TTreeView::~TTreeView() {
  // The rows are registered with Qt by id and do not go with the tree on their own.
  for (const auto& [item, id] : rows_) QAccessible::deleteAccessibleInterface(id);
}

// Lists the rows top to bottom as displayed, each parent before its children. A hidden item takes
// its whole branch out; a collapsed one is listed without its children.
QList<QTreeWidgetItem*> TTreeView::VisibleRows() const {
  QList<QTreeWidgetItem*> rows;
  // A std::function, because the lambda has to call itself by name.
  std::function<void(QTreeWidgetItem*)> add = [&](QTreeWidgetItem* item) {
    if (item->isHidden()) return;
    rows << item;
    if (item->isExpanded())
      for (int i = 0; i < item->childCount(); ++i) add(item->child(i));
  };
  for (int i = 0; i < topLevelItemCount(); ++i) add(topLevelItem(i));
  return rows;
}

QAccessibleInterface* TTreeView::RowInterface(QTreeWidgetItem* item) {
  // The interface is made at the first request and then reused, so a row keeps its identity for
  // screen readers. The null item is a valid key: the header. Qt owns the interface once
  // registered, so only the id is kept.
  auto found = rows_.find(item);
  if (found == rows_.end())
    found =
        rows_
            .emplace(item,
                     QAccessible::registerAccessibleInterface(new TTreeRowAccessible(this, item)))
            .first;
  return QAccessible::accessibleInterface(found->second);
}

void InstallAccessibleControls() {
  // A static local is initialized once, so further calls do not install the factory again.
  static const bool installed = [] {
    QAccessible::installFactory(AccessibleControl);
    return true;
  }();
  (void)installed;
}

TMemo::TMemo(const QString& text, QWidget* parent) : QFrame(parent), text_(text) {
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
}

QRect TMemo::TextBox() const {
  return contentsRect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
}

QRect TMemo::TextRect() const {
  return fontMetrics().boundingRect(TextBox(), kFlags, text_);
}

// Measures the wrapped text in the width left inside frame and margins, then adds them back.
// TextBox() takes off the same amounts and painting uses the same flags, so the lines break as
// measured. The box is 1 << 20 high so that its height sets no limit, and a width below the chrome
// counts as 1.
int TMemo::heightForWidth(int width) const {
  const int chrome = 2 * frameWidth() + 2 * kMargin;
  const QRect text =
      fontMetrics().boundingRect(QRect(0, 0, std::max(1, width - chrome), 1 << 20), kFlags, text_);
  return text.height() + chrome;
}

QSize TMemo::sizeHint() const {
  // The width follows the font, 44 average characters, and the height follows from how the text
  // wraps at that width.
  const int width = fontMetrics().averageCharWidth() * 44;
  return {width, heightForWidth(width)};
}

QSize TMemo::minimumSizeHint() const {
  // Narrower than the hint, so the text may wrap into more lines; the height is worked out for
  // this width.
  const int width = fontMetrics().averageCharWidth() * 36;
  return {width, heightForWidth(width)};
}

void TMemo::paintEvent(QPaintEvent* event) {
  // The base class draws the frame first, and the text goes inside it.
  QFrame::paintEvent(event);
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::Text));  // on the Base it fills with
  painter.drawText(TextBox(), kFlags, text_);
}

TSwatch::TSwatch(QWidget* parent) : QWidget(parent) {}

void TSwatch::SetColor(const QColor& color) {
  color_ = color;
  update();
}

void TSwatch::paintEvent(QPaintEvent*) {
  // With no valid colour nothing is painted and the background shows.
  if (!color_.isValid()) return;
  QPainter painter(this);
  painter.fillRect(rect(), color_);
}

// Hands a frame's transparency to the picture that shows it. No frame switches it off and clears
// the key, so those of the frame shown before do not linger.
void ShowFrameTransparency(TImage& view, const TSectionNode* frame) {
  if (!frame) {
    view.SetTransparency(false, QString());
    return;
  }
  // Flag, key and mask go in together, so the view rebuilds once; there a mask that fits the
  // picture decides, otherwise the flag and key.
  view.SetTransparency(frame->Transparent, frame->TranspKey, ReadTransparencyMask(*frame));
}

}  // namespace theme
