#pragma once
// Checks for window tests: does a laid-out, shown window show every text
// whole, readable and uncovered, at whatever font, palette and size the test
// gave it? Each check returns one line per fault ("btn_open: 'Open' needs
// 120x25, has 90x25"), empty when all is well, so a test prints what is wrong:
//
//   EXPECT_EQ(platform::testing::ClippedTexts(window), QStringList());

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QStringList>

class QWidget;

namespace platform::testing {

// WCAG 2 relative luminance (0 black ... 1 white) and the contrast ratio of
// two colours (1:1 ... 21:1); alpha is ignored.
double RelativeLuminance(const QColor& color);
double ContrastRatio(const QColor& a, const QColor& b);

// Every visible QLabel, QAbstractButton, QGroupBox and QComboBox inside
// window whose text needs more room than its geometry gives, by more than
// tolerance pixels in width or height. A label or button needs its size hint
// (a word-wrapped label: its height for its width); a group box the minimum
// size hint that holds its whole title; a drop-down box its size hint (its
// widest item) and the room for the text it shows now.
QStringList ClippedTexts(const QWidget& window, int tolerance = 1);

// Every visible, enabled QLabel, QAbstractButton and QGroupBox inside window
// whose text colour and the colour it is painted on have a contrast ratio
// below minimumRatio. The text colour is the widget's foreground role; the
// background is the bevel (QPalette::Button) of a raised push or tool button,
// otherwise the background role of the nearest widget, itself or above, that
// fills its background (the window always does). Rich text carrying its own
// colours is not examined.
QStringList FaintTexts(const QWidget& window, double minimumRatio = 3.0);

// The controls of window (the kinds above, line edits, spin boxes, scroll
// areas, and every widget with an accessible name) that are visible.
QList<QWidget*> VisibleControls(const QWidget& window);

// Pairs of visible controls, neither inside the other, whose visible parts
// cover each other.
QStringList OverlappingControls(const QWidget& window);

// Visible controls that their parents or the window cut off. Controls inside
// a scroll area's viewport are left out: scrolling reaches them.
QStringList CutOffControls(const QWidget& window);

// A dark desktop palette: light text on dark grounds, dimmed text where
// disabled, the palette's own link colour.
QPalette DarkPalette();

// The application's font and palette, given back when the object goes.
// Apply sets a font size (0: as it was) and a palette for the time being.
class TAppLook {
 public:
  TAppLook();
  ~TAppLook();
  TAppLook(const TAppLook&) = delete;
  TAppLook& operator=(const TAppLook&) = delete;
  void Apply(int pointSize, const QPalette& palette);
  void Apply(int pointSize);

 private:
  QFont font_;
  QPalette palette_;
};

}  // namespace platform::testing
