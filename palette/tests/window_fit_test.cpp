// The window checks the editors' window tests rely on: each must name the
// faulty control and leave the sound ones alone.
#include "platform/testing/window_fit.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QTest>

namespace palette {
namespace {

using platform::testing::ClippedTexts;
using platform::testing::ContrastRatio;
using platform::testing::CutOffControls;
using platform::testing::FaintTexts;
using platform::testing::OverlappingControls;

// The control names the faults start with ("name: ...").
QSet<QString> Named(const QStringList& faults) {
  // A set drops order and repeats, so a test states which controls are at fault and not how often
  // or in what order.
  QSet<QString> names;
  for (const QString& fault : faults) names << fault.section(u':', 0, 0);
  return names;
}

// Gives the widget a parent, which then owns and deletes it, so tests can pass a plain new and
// keep the typed pointer for further setup. An empty rectangle means the caller sizes the widget
// afterwards. Call it before the window is shown: a child added to a visible window stays hidden
// until shown itself.
template <class TWidget>
TWidget* Place(QWidget* parent, const char* name, const QRect& place, TWidget* widget) {
  // The parent comes first, because setParent moves a widget to (0, 0) and would undo a position
  // set earlier.
  widget->setParent(parent);
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(place);
  return widget;
}

// Changes a copy of the palette and sets it back. Without a colour group, setColor covers the
// active, inactive and disabled states alike.
void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(role, colour);
  widget->setPalette(palette);
}

TEST(WindowFit, ContrastRatioAsWcagGivesIt) {
  // The ratio is (lighter + 0.05) / (darker + 0.05) in relative luminance, so swapping the colours
  // must not change it. Red has luminance 0.2126: 1.05 / 0.2626 is 4.0.
  const struct {
    QColor A, B;
    double Ratio;
  } cases[] = {
      {Qt::black, Qt::white, 21.0}, {Qt::white, Qt::black, 21.0},
      {Qt::white, Qt::white, 1.0},  {QColor(0x77, 0x77, 0x77), Qt::white, 4.48},
      {Qt::red, Qt::white, 4.0},    {Qt::white, QColor(0x35, 0x35, 0x35), 12.27},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.A.name().toStdString() + " on " + c.B.name().toStdString());
    EXPECT_NEAR(ContrastRatio(c.A, c.B), c.Ratio, 0.01);
  }
}

TEST(WindowFit, ClippedTextsNameEveryCutText) {
  QWidget window;
  window.resize(600, 400);
  const QString longText = QStringLiteral("Сохранить файл цветов под новым именем");

  auto* fits = Place(&window, "fits", {}, new QLabel(longText));
  fits->resize(fits->sizeHint());
  auto* oneShort = Place(&window, "oneShort", {}, new QLabel(longText));
  oneShort->resize(oneShort->sizeHint() - QSize(1, 0));  // within the allowance
  auto* twoShort = Place(&window, "twoShort", {}, new QLabel(longText));
  // One pixel beyond the allowance tested with oneShort, so the two labels pin the limit from both
  // sides.
  twoShort->resize(twoShort->sizeHint() - QSize(2, 0));
  auto* low = Place(&window, "low", {}, new QLabel(longText));
  // Wide enough but four pixels too low: height has to be judged as well as width.
  low->resize(low->sizeHint().width(), low->sizeHint().height() - 4);
  auto* wrapped = Place(&window, "wrapped", {0, 100, 80, 20}, new QLabel(longText));
  wrapped->setWordWrap(true);  // three lines at this width, room for one
  auto* wrappedFits = Place(&window, "wrappedFits", {0, 130, 80, 0}, new QLabel(longText));
  wrappedFits->setWordWrap(true);
  // Wrapping is switched on before the height is asked for, since the height at 80 pixels depends
  // on it.
  wrappedFits->resize(80, wrappedFits->heightForWidth(80));
  auto* hidden = Place(&window, "hidden", {0, 0, 10, 10}, new QLabel(longText));
  // Far too small for its text, but an explicit hide outlasts the window's show, so this label
  // must not be reported.
  hidden->hide();

  auto* button = Place(&window, "button", {}, new QPushButton(longText));
  button->resize(button->sizeHint());
  Place(&window, "narrowButton", {0, 200, 60, 25}, new QPushButton(longText));

  auto* box = Place(&window, "box", {}, new QGroupBox(longText));
  box->resize(box->minimumSizeHint());
  Place(&window, "narrowBox", {300, 0, 60, 60}, new QGroupBox(longText));

  // A box sized for short items that shows a long text, and one that fits.
  for (const char* name : {"comboCut", "comboFits"}) {
    auto* combo = Place(&window, name, {}, new QComboBox);
    combo->setEditable(true);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    combo->addItems({"ID 1", "ID 2"});
    // Sized while it holds only the short items. The long text must come after this, or the box
    // could be measured with it.
    combo->resize(combo->sizeHint());
    combo->setEditText(QStringLiteral("ID 2"));
  }
  // Edit text adds no item, so the items alone would make this box look wide enough; the check has
  // to look at the text shown.
  window.findChild<QComboBox*>("comboCut")->setEditText(longText);

  // Children become visible only with their window, and the checks are about what is on screen.
  window.show();
  const QStringList faults = ClippedTexts(window);
  EXPECT_EQ(Named(faults),
            (QSet<QString>{"twoShort", "low", "wrapped", "narrowButton", "narrowBox", "comboCut"}))
      << faults.join(u'\n').toStdString();
  // Each says what the text needs and what it has.
  const QString needs = QStringLiteral("narrowButton: '%1' needs %2x%3, has 60x25")
                            .arg(longText)
                            .arg(button->sizeHint().width())
                            .arg(button->sizeHint().height());
  // narrowButton has the same text as button, so button's size hint is the size it needs, against
  // the 60x25 it was placed with.
  EXPECT_TRUE(faults.contains(needs)) << needs.toStdString();
}

TEST(WindowFit, FaintTextsJudgeTheColoursAsPainted) {
  QWidget window;
  window.resize(400, 300);
  // Fixed colours keep the verdicts independent of the desktop's theme. Window and button
  // backgrounds are opposites, so judging a text against the wrong one changes the result.
  QPalette light = window.palette();
  light.setColor(QPalette::Window, Qt::white);
  light.setColor(QPalette::WindowText, Qt::black);
  light.setColor(QPalette::Button, QColor(0x20, 0x20, 0x20));
  light.setColor(QPalette::ButtonText, Qt::white);
  window.setPalette(light);

  Place(&window, "plain", {0, 0, 100, 20}, new QLabel("Текст"));
  SetColour(Place(&window, "pale", {0, 20, 100, 20}, new QLabel("Текст")), QPalette::WindowText,
            QColor(0xdd, 0xdd, 0xdd));
  auto* paleDisabled = Place(&window, "paleDisabled", {0, 40, 100, 20}, new QLabel("Текст"));
  // The pale colour applies to the disabled state too, so only the exemption keeps this label out
  // of the faults.
  SetColour(paleDisabled, QPalette::WindowText, QColor(0xdd, 0xdd, 0xdd));
  paleDisabled->setEnabled(false);  // inactive controls are exempt

  // A panel that fills its own dark background: its labels are read on it.
  auto* panel = Place(&window, "panel", {0, 60, 200, 60}, new QWidget);
  // Without this the panel would not paint its own background, and the white of the window would
  // show behind its labels.
  panel->setAutoFillBackground(true);
  SetColour(panel, QPalette::Window, QColor(0x20, 0x20, 0x20));
  // This light grey would be faint on the white window, and the black label below would be fine
  // there. Both verdicts turn round if the panel is overlooked.
  SetColour(Place(panel, "lightOnPanel", {0, 0, 100, 20}, new QLabel("Текст")),
            QPalette::WindowText, QColor(0xe0, 0xe0, 0xe0));
  SetColour(Place(panel, "blackOnPanel", {0, 20, 100, 20}, new QLabel("Текст")),
            QPalette::WindowText, Qt::black);

  // A raised button is read on its bevel, a flat one on what lies behind it.
  Place(&window, "raised", {0, 130, 100, 25}, new QPushButton("Кнопка"));
  // Has the same white text as the raised button, but with no bevel it stands on the white window
  // and is a fault.
  Place(&window, "flat", {0, 160, 100, 25}, new QPushButton("Кнопка"))->setFlat(true);
  auto* paleRaised = Place(&window, "paleRaised", {0, 190, 100, 25}, new QPushButton("Кнопка"));
  // Dark grey reads well on white but not on the dark bevel, so this catches a check that takes
  // the window as the background.
  SetColour(paleRaised, QPalette::ButtonText, QColor(0x40, 0x40, 0x40));

  auto* group = Place(&window, "paleGroup", {200, 0, 150, 80}, new QGroupBox("Группа"));
  SetColour(group, QPalette::WindowText, QColor(0xee, 0xee, 0xee));

  window.show();
  const QStringList faults = FaintTexts(window);
  EXPECT_EQ(Named(faults),
            (QSet<QString>{"pale", "blackOnPanel", "flat", "paleRaised", "paleGroup"}))
      << faults.join(u'\n').toStdString();
}

TEST(WindowFit, OverlapsAndCutsAreFoundOutsideScrolledViews) {
  QWidget window;
  window.resize(300, 200);
  Place(&window, "left", {0, 0, 50, 20}, new QLabel("Левая"));
  // left covers x 0 to 50 and right starts at 40, which leaves a strip 10 wide and 20 high; apart
  // starts at 100, clear of both.
  Place(&window, "right", {40, 0, 50, 20}, new QLabel("Правая"));
  Place(&window, "apart", {100, 0, 50, 20}, new QLabel("Отдельно"));

  auto* panel = Place(&window, "panel", {0, 50, 100, 30}, new QWidget);
  // Starts at 80 in a panel 100 wide, so 20 of its 50 pixels show. It is the parent that cuts it,
  // not the window.
  Place(panel, "sticksOut", {80, 0, 50, 20}, new QPushButton("Кнопка"));
  Place(&window, "pastTheWindow", {280, 100, 50, 20}, new QPushButton("Кнопка"));

  auto* group = Place(&window, "group", {150, 40, 140, 50}, new QGroupBox("Группа"));
  // Lies over its own group box, which is nesting and must not count as an overlap.
  Place(group, "inGroup", {10, 20, 100, 20}, new QLabel("Внутри"));

  // Larger than its view, reached by scrolling: neither cut nor over the rest.
  auto* area = Place(&window, "area", {0, 120, 100, 60}, new QScrollArea);
  auto* big = new QLabel("Большая");
  big->setObjectName("big");
  // The minimum size keeps the label larger than the 100x60 view around it.
  big->setMinimumSize(400, 300);
  // setWidget gives the label its parent and owner, which is why it does not go through Place.
  area->setWidget(big);

  window.show();
  const QStringList overlaps = OverlappingControls(window);
  ASSERT_EQ(overlaps.size(), 1) << overlaps.join(u'\n').toStdString();
  EXPECT_EQ(overlaps[0], "left and right overlap in 10x20 at (40, 0)");
  const QStringList cuts = CutOffControls(window);
  // big is named too, so if the scrolled label were wrongly reported, this set would show it.
  EXPECT_EQ(Named(cuts), (QSet<QString>{"sticksOut", "pastTheWindow"}))
      << cuts.join(u'\n').toStdString();
  EXPECT_TRUE(cuts.contains("sticksOut: shows 20x20 of 50x20")) << cuts.join(u'\n').toStdString();
}

}  // namespace
}  // namespace palette
