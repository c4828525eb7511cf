/*
 * Measures the widgets of a shown window and reports as text what has too little room, too little
 * contrast, an overlap or a cut-off edge. The checks take their widgets from Shown, directly or
 * through VisibleControls, and compare sizes, rectangles or colours that the helpers work out from
 * the live widget, its style and its palette. The window must therefore be shown and laid out
 * before a check runs. A dark palette and an object that restores the application's font and
 * palette let a test vary the look first.
 */
#include "platform/testing/window_fit.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolButton>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace platform::testing {
namespace {

QString NameOf(const QWidget* widget) {
  return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                        : widget->objectName();
}

QString SizeText(const QSize& size) {
  return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// Gives an empty string for other kinds of widget. A button's text keeps its "&" shortcut marker,
// so that appears in the fault lines.
QString TextOf(const QWidget* widget) {
  if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  if (const auto* box = qobject_cast<const QGroupBox*>(widget)) return box->title();
  if (const auto* combo = qobject_cast<const QComboBox*>(widget)) return combo->currentText();
  return {};
}

// Shown on screen, not merely not hidden: the window and every parent up to
// it are visible too.
bool Shows(const QWidget* widget, const QWidget& window) {
  // findChildren also reaches dialogs owned by the window; they are windows of their own, so the
  // comparison leaves them out. The window passed in must itself be top-level, or nothing matches
  // and the checks find no faults.
  return widget->isVisible() && widget->window() == &window;
}

template <class TWidget>
QList<TWidget*> Shown(const QWidget& window) {
  QList<TWidget*> shown;
  for (TWidget* widget : window.findChildren<TWidget*>()) {
    if (Shows(widget, window)) shown << widget;
  }
  return shown;
}

// What a drop-down box needs to show text whole, reckoned as QComboBox
// reckons its own size hint from its items.
QSize ComboSizeFor(const QComboBox* combo, const QString& text) {
  const QFontMetrics metrics = combo->fontMetrics();
  // The height is the font's, rounded up, but at least 14, plus 2: a font height of 17.2 gives 20,
  // one of 11 gives 16.
  QSize contents(metrics.boundingRect(text).width(),
                 qMax(qCeil(QFontMetricsF(metrics).height()), 14) + 2);
  QStyleOptionComboBox option;
  option.initFrom(combo);
  option.editable = combo->isEditable();
  option.frame = combo->hasFrame();
  option.currentText = text;
  option.iconSize = combo->iconSize();
  // The style adds its own frame and arrow around the bare contents, so the result follows the
  // style in use.
  return combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, combo);
}

QSize NeededSize(const QWidget* widget) {
  if (const auto* label = qobject_cast<const QLabel*>(widget)) {
    // A width of 0 means the width is never reported as lacking: a wrapped text adapts to any
    // width and pays for it in height.
    if (label->wordWrap()) return {0, label->heightForWidth(label->width())};
    return label->sizeHint();
  }
  if (const auto* box = qobject_cast<const QGroupBox*>(widget)) {
    // The minimum hint holds the whole title; the size hint would also ask
    // for the contents' preferred size, which a layout may rightly shrink.
    return box->minimumSizeHint();
  }
  if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
    // The size hint can be narrower than the text shown now, as when an editable box holds a text
    // that is not among its items. The larger value counts in each direction: 90x24 and 120x22
    // give 120x24.
    return combo->sizeHint().expandedTo(ComboSizeFor(combo, combo->currentText()));
  }
  return widget->sizeHint();
}

QPalette::ColorGroup GroupOf(const QWidget* widget) {
  // Disabled is tested first, because a disabled widget is painted in that group even in the
  // active window.
  if (!widget->isEnabled()) return QPalette::Disabled;
  return widget->isActiveWindow() ? QPalette::Active : QPalette::Inactive;
}

// The colour behind a widget's text as it will be painted.
QColor BackgroundOf(const QWidget* widget, const QWidget& window) {
  const QPalette::ColorGroup group = GroupOf(widget);
  const auto* push = qobject_cast<const QPushButton*>(widget);
  const auto* tool = qobject_cast<const QToolButton*>(widget);
  if ((push && !push->isFlat()) || (tool && !tool->autoRaise())) {
    return widget->palette().color(group, QPalette::Button);
  }
  // Climbs to the first ancestor that paints a ground. The colour group stays that of the widget
  // that carries the text, so text and ground are compared in the same state.
  for (const QWidget* at = widget; at; at = at->parentWidget()) {
    if (at->autoFillBackground() || at == &window || at->isWindow()) {
      return at->palette().color(group, at->backgroundRole());
    }
  }
  return window.palette().color(group, QPalette::Window);
}

bool IsControl(const QWidget* widget) {
  // An accessible name is enough to make a custom widget count as a control.
  return qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget) ||
         qobject_cast<const QGroupBox*>(widget) || qobject_cast<const QComboBox*>(widget) ||
         qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
         qobject_cast<const QAbstractScrollArea*>(widget) || !widget->accessibleName().isEmpty();
}

bool InScrolledViewport(const QWidget* widget, const QWidget& window) {
  for (const QWidget* at = widget->parentWidget(); at && at != &window; at = at->parentWidget()) {
    // Only what lies below the viewport counts. Scroll bars are children of the area outside its
    // viewport, and the area itself is not inside its own, so both can still be reported as cut
    // off.
    const auto* area = qobject_cast<const QAbstractScrollArea*>(at->parentWidget());
    if (area && area->viewport() == at) return true;
  }
  return false;
}

// The widget's rectangle in window coordinates, and the part of it that its
// parents up to the window leave visible.
QRect FullRect(const QWidget* widget, const QWidget& window) {
  return QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size());
}

QRect VisibleRect(const QWidget* widget, const QWidget& window) {
  QRect visible = FullRect(widget, window);
  // Each parent can only shrink the rectangle: a 50x20 widget at x 80 in a parent 100 wide keeps
  // 20x20. The loop must stop at the window, since mapTo needs the window to be the widget itself
  // or one of its parents. Siblings lying on top are not considered here.
  for (const QWidget* at = widget->parentWidget(); at; at = at->parentWidget()) {
    visible &= FullRect(at, window);
    if (at == &window) break;
  }
  return visible;
}

}  // namespace

double RelativeLuminance(const QColor& color) {
  // Undoes the sRGB curve, because the weights below apply to linear light. A channel of 128
  // (0.502) becomes about 0.216, not a half. The weights add up to 1, so white gives 1.
  const auto linear = [](double channel) {
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
  };
  const QColor rgb = color.toRgb();
  return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = RelativeLuminance(a);
  const double lb = RelativeLuminance(b);
  // Putting the larger luminance on top makes the order of the colours irrelevant. White and black
  // give 1.05 / 0.05 = 21, equal colours 1.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QStringList ClippedTexts(const QWidget& window, int tolerance) {
  QStringList faults;
  for (QWidget* widget : Shown<QWidget>(window)) {
    if (!qobject_cast<QLabel*>(widget) && !qobject_cast<QAbstractButton*>(widget) &&
        !qobject_cast<QGroupBox*>(widget) && !qobject_cast<QComboBox*>(widget))
      continue;
    const QString text = TextOf(widget);
    // A drop-down box showing nothing is still measured, because its size hint also reflects its
    // items.
    if (text.isEmpty() && !qobject_cast<QComboBox*>(widget)) continue;
    const QSize needed = NeededSize(widget);
    const QSize has = widget->size();
    // With a tolerance of 1, a text that needs 120 passes at 119 and is reported at 118.
    if (needed.width() > has.width() + tolerance || needed.height() > has.height() + tolerance) {
      // One arg call fills all four places in a single pass, so a widget text that contains "%3"
      // is not taken for a place to fill.
      faults << QStringLiteral("%1: '%2' needs %3, has %4")
                    .arg(NameOf(widget), text, SizeText(needed), SizeText(has));
    }
  }
  return faults;
}

QStringList FaintTexts(const QWidget& window, double minimumRatio) {
  QStringList faults;
  for (QWidget* widget : Shown<QWidget>(window)) {
    if (!widget->isEnabled()) continue;  // inactive controls are exempt, as in WCAG
    if (!qobject_cast<QLabel*>(widget) && !qobject_cast<QAbstractButton*>(widget) &&
        !qobject_cast<QGroupBox*>(widget))
      continue;
    const QString text = TextOf(widget);
    if (text.isEmpty()) continue;
    const QColor ink = widget->palette().color(GroupOf(widget), widget->foregroundRole());
    const QColor paper = BackgroundOf(widget, window);
    const double ratio = ContrastRatio(ink, paper);
    if (ratio < minimumRatio) {
      faults << QStringLiteral("%1: '%2' has contrast %3:1 (%4 on %5)")
                    .arg(NameOf(widget), text, QString::number(ratio, 'f', 2),
                         ink.name(QColor::HexRgb), paper.name(QColor::HexRgb));
    }
  }
  return faults;
}

QList<QWidget*> VisibleControls(const QWidget& window) {
  QList<QWidget*> controls;
  for (QWidget* widget : Shown<QWidget>(window)) {
    // A control wholly clipped by its parents, such as one scrolled out of view, has an empty
    // rectangle and is left out.
    if (IsControl(widget) && !VisibleRect(widget, window).isEmpty()) controls << widget;
  }
  return controls;
}

QStringList OverlappingControls(const QWidget& window) {
  const QList<QWidget*> controls = VisibleControls(window);
  QList<QRect> rects;
  for (const QWidget* control : controls) rects << VisibleRect(control, window);
  QStringList faults;
  for (qsizetype i = 0; i < controls.size(); ++i) {
    for (qsizetype j = i + 1; j < controls.size(); ++j) {
      // A control inside another, such as a button in a group box, covers it by design.
      if (controls[i]->isAncestorOf(controls[j]) || controls[j]->isAncestorOf(controls[i]))
        continue;
      // Edges that merely touch share nothing: of two buttons 50 wide at x 0 and x 50, the first
      // ends at pixel 49.
      const QRect shared = rects[i] & rects[j];
      if (!shared.isEmpty()) {
        faults << QStringLiteral("%1 and %2 overlap in %3 at (%4, %5)")
                      .arg(NameOf(controls[i]), NameOf(controls[j]), SizeText(shared.size()))
                      .arg(shared.x())
                      .arg(shared.y());
      }
    }
  }
  return faults;
}

QStringList CutOffControls(const QWidget& window) {
  QStringList faults;
  // Starts from Shown, not VisibleControls, which would drop a control that is cut off entirely.
  // Here it is reported as showing 0x0.
  for (QWidget* control : Shown<QWidget>(window)) {
    if (!IsControl(control) || InScrolledViewport(control, window)) continue;
    const QRect visible = VisibleRect(control, window);
    if (visible != FullRect(control, window)) {
      faults << QStringLiteral("%1: shows %2 of %3")
                    .arg(NameOf(control), SizeText(visible.size()), SizeText(control->size()));
    }
  }
  return faults;
}

QPalette DarkPalette() {
  QPalette dark;
  const std::pair<QPalette::ColorRole, QRgb> roles[] = {
      {QPalette::Window, 0x2d2d2d},
      {QPalette::WindowText, 0xe8e8e8},
      {QPalette::Base, 0x1f1f1f},
      {QPalette::AlternateBase, 0x333333},
      {QPalette::Text, 0xe8e8e8},
      {QPalette::Button, 0x3b3b3b},
      {QPalette::ButtonText, 0xe8e8e8},
      {QPalette::BrightText, 0xff6060},
      {QPalette::Light, 0x5a5a5a},
      {QPalette::Midlight, 0x484848},
      {QPalette::Mid, 0x262626},
      {QPalette::Dark, 0x1a1a1a},
      {QPalette::Shadow, 0x000000},
      {QPalette::Highlight, 0x2f65ca},
      {QPalette::HighlightedText, 0xffffff},
      {QPalette::PlaceholderText, 0x9a9a9a},
      {QPalette::ToolTipBase, 0x3b3b3b},
      {QPalette::ToolTipText, 0xe8e8e8},
      {QPalette::Link, 0x6fa8ff},
  };
  for (const auto& [role, rgb] : roles) dark.setColor(role, QColor(rgb));
  // Must follow the loop above: setColor without a group sets the role for all groups and would
  // overwrite these disabled greys.
  for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    dark.setColor(QPalette::Disabled, role, QColor(0x808080));
  return dark;
}

// Remembers the look at construction, so the object must be made after the QApplication and before
// the test changes anything.
TAppLook::TAppLook() : font_(QApplication::font()), palette_(QApplication::palette()) {}

TAppLook::~TAppLook() {
  QApplication::setPalette(palette_);
  QApplication::setFont(font_);
}

void TAppLook::Apply(int pointSize) {
  // Starts from the remembered font, not the current one, so Apply(20) followed by Apply(0) is
  // back at the first size. The palette stays as the last call left it.
  QFont font = font_;
  if (pointSize > 0) font.setPointSize(pointSize);
  QApplication::setFont(font);
}

void TAppLook::Apply(int pointSize, const QPalette& palette) {
  Apply(pointSize);
  QApplication::setPalette(palette);
}

}  // namespace platform::testing
