// Seeing the pixels: the whole zoom that fits and "Actual size", the
// checkerboard where the phone draws transparent, the "Colour table" panel,
// and the window as a screen reader walks it.
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QWheelEvent>
#include <functional>
#include <map>

#include "theme/app/color_panel.h"
#include "theme/app/icon_panel.h"
#include "theme/app/info_panel.h"
#include "theme/app/phone_screen_view.h"
#include "theme/app/widgets.h"
#include "window_test_fixture.h"

namespace theme::testing {
namespace {

class ViewTest : public WindowTest {
 protected:
  // A loaded theme; battery frame 1 is grey 7 with one pixel 16, 32, 48 at 3, 4.
  void SetUp() override {
    WindowTest::SetUp();
    dialogs_.AnswerFile(MakeTheme("theme.ssf", "View", "Test"));
    form_->bOpen->trigger();
    ASSERT_TRUE(dialogs_.Messages.empty()) << Shown(0);
    QImage picture = Filled(24, 24, QColor(7, 7, 7));
    picture.setPixelColor(3, 4, QColor(16, 32, 48));
    Record("Battery").Image->Picture = picture;
    Select("Battery");
  }

  static QImage Grab(QWidget* widget) { return widget->grab().toImage(); }
};

TEST_F(ViewTest, TheFramePreviewFitsTheLargestWholeZoomWithCrispPixels) {
  // The preview is as large as the window makes it; 24 x 24 gets the
  // largest whole zoom that fits both ways, centred.
  TImage* image = form_->ColorPage().Icons->Image2;
  const QSize room = image->size();
  const QImage shown = Grab(image);
  const int zoom = std::min(room.width() / 24, room.height() / 24);
  ASSERT_GE(zoom, 2);
  EXPECT_EQ(image->Zoom(), zoom);
  const QPoint o = image->Origin();
  EXPECT_EQ(o, QPoint((room.width() - 24 * zoom) / 2, (room.height() - 24 * zoom) / 2));
  const auto at = [&](int x, int y) { return shown.pixelColor(o.x() + x, o.y() + y); };
  // Every screen pixel of picture pixel 3, 4 has its colour, the neighbours theirs.
  for (int dy = 0; dy < zoom; ++dy)
    for (int dx = 0; dx < zoom; ++dx)
      EXPECT_EQ(at(3 * zoom + dx, 4 * zoom + dy), QColor(16, 32, 48));
  EXPECT_EQ(at(3 * zoom - 1, 4 * zoom), QColor(7, 7, 7));
  EXPECT_EQ(at(4 * zoom, 4 * zoom), QColor(7, 7, 7));
  EXPECT_EQ(at(23 * zoom + zoom - 1, 23 * zoom + zoom - 1), QColor(7, 7, 7));
  if (o.x() + 24 * zoom < room.width()) {
    EXPECT_NE(at(24 * zoom, 10), QColor(7, 7, 7));  // the frame ends there
  }
  EXPECT_EQ(image->PixelAt(o + QPoint(3 * zoom, 4 * zoom + zoom - 1)), QPoint(3, 4));
  EXPECT_EQ(image->PixelAt(o - QPoint(1, 1)), QPoint(-1, -1));  // left of and above it

  Select("Signal");  // 5 x 4
  EXPECT_EQ(image->Zoom(), std::min(room.width() / 5, room.height() / 4));
}

// Zoom steps from the menu, the keys and Ctrl with the wheel; the grid and
// the phone's colours; all remembered.
TEST_F(ViewTest, ZoomStepsGridAndPhoneColoursAreRemembered) {
  TImage* image = form_->ColorPage().Icons->Image2;
  const int fit = image->Zoom();
  EXPECT_TRUE(form_->bZoomFit->isChecked());
  EXPECT_EQ(form_->bZoomIn->shortcuts().value(0), QKeySequence("Ctrl+="));
  EXPECT_EQ(form_->bZoomOut->shortcut(), QKeySequence("Ctrl+-"));
  EXPECT_EQ(form_->bZoomFit->shortcut(), QKeySequence("Ctrl+0"));
  EXPECT_EQ(form_->bActualSize->shortcut(), QKeySequence("Ctrl+1"));
  form_->bZoomIn->trigger();
  EXPECT_GT(image->Zoom(), fit);  // the next step above the fitting zoom
  EXPECT_FALSE(form_->bZoomFit->isChecked());
  // Larger than the room: the picture asks for its whole size, and scrolls.
  for (int i = 0; i < 12; ++i) form_->bZoomIn->trigger();
  EXPECT_EQ(image->Zoom(), 32);
  EXPECT_FALSE(form_->bZoomIn->isEnabled());
  EXPECT_EQ(image->minimumSizeHint(), QSize(24 * 32, 24 * 32));
  QWheelEvent wheel(QPointF(5, 5), image->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -240),
                    Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(image, &wheel);
  EXPECT_EQ(image->Zoom(), 16);  // two notches down: 24, then 16
  form_->bActualSize->trigger();
  EXPECT_EQ(image->Zoom(), 1);
  form_->bZoomOut->trigger();
  EXPECT_EQ(image->Zoom(), 1);
  EXPECT_FALSE(form_->bZoomOut->isEnabled());
  for (int i = 0; i < 3; ++i) form_->bZoomIn->trigger();  // 2, 3, 4

  // The grid from 4x on: a line between pixels 0 and 1, none inside them.
  form_->bPixelGrid->trigger();
  QImage shown = Grab(image);
  const QPoint o = image->Origin();
  EXPECT_NE(shown.pixelColor(o + QPoint(4, 1)), QColor(7, 7, 7));
  EXPECT_EQ(shown.pixelColor(o + QPoint(2, 1)), QColor(7, 7, 7));

  // The phone keeps 6 bits: 16, 32, 48 shows as 15, 31, 47.
  form_->bPhoneColors->trigger();
  shown = Grab(image);
  EXPECT_EQ(shown.pixelColor(o + QPoint(3 * 4 + 2, 4 * 4 + 2)), QColor(15, 31, 47));
  EXPECT_EQ(Record("Battery").Image->Picture.pixelColor(3, 4), QColor(16, 32, 48));  // unchanged

  auto next = MakeForm(kWindowLayout);
  EXPECT_TRUE(next->bPixelGrid->isChecked());
  EXPECT_TRUE(next->bPhoneColors->isChecked());
  next->ColorPage().Icons->Image2->SetPicture(Filled(2, 2, QColor(1, 2, 3)));
  EXPECT_EQ(next->ColorPage().Icons->Image2->Zoom(), 4);
  next->bZoomFit->trigger();
  EXPECT_TRUE(MakeForm(kWindowLayout)->bZoomFit->isChecked());
}

// A layout that places things on a screen gets a "Phone screen" panel that
// follows every edit and selects what is clicked; one that does not, none.
TEST_F(ViewTest, ThePhoneScreenFollowsEditsAndSelectsWhatIsClicked) {
  EXPECT_FALSE(form_->bPhoneScreen->isEnabled());  // the test layout places nothing

  QByteArray placed = kWindowLayout;
  placed.replace(R"(<section name="Icons" type="group">)",
                 R"(<section name="Icons" type="group" screen="30x30" fill="2">)");
  placed.replace(R"(descr="Battery level")", R"(descr="Battery level" at="0,0" show="1")");
  placed.replace(R"(descr="Menu text")", R"(descr="Menu text" screen="Icons" fill="0,26,30,4")");
  form_ = MakeForm(placed);
  ASSERT_TRUE(form_->bPhoneScreen->isEnabled());
  EXPECT_EQ(form_->PhoneScreenDock, nullptr);  // built on first use
  FillPictures();                              // battery frame 1: grey 40
  form_->bPhoneScreen->trigger();
  ASSERT_NE(form_->PhoneScreen, nullptr);
  EXPECT_TRUE(form_->PhoneScreenDock->isVisible());
  TPhoneScreenView* view = form_->PhoneScreen->View;
  EXPECT_EQ(form_->PhoneScreen->ScreenChoice->currentText(), "Icons");
  EXPECT_EQ(view->accessibleName(), "Phone screen");
  const auto at = [&](int x, int y) {  // the middle of screen pixel x, y
    const int zoom = view->Zoom();
    return Grab(view).pixelColor(view->Origin() + QPoint(x * zoom + zoom / 2, y * zoom + zoom / 2));
  };
  EXPECT_EQ(at(5, 5), QColor(40, 40, 40));  // the battery's first frame
  EXPECT_EQ(at(27, 27), QColor(0, 0, 0));   // the text colour's bar, black so far

  // A colour stored from the colour panel shows at once.
  Select("Text");
  form_->ColorPage().Colors->HexValue->setText("0B83FF");
  Click(form_->ColorPage().Colors->ChangeSave);
  EXPECT_EQ(at(27, 27), QColor(0x0B, 0x83, 0xFF));
  form_->bUndo->trigger();
  EXPECT_EQ(at(27, 27), QColor(0, 0, 0));

  // A click selects the element's entry.
  const int zoom = view->Zoom();
  Click(view, Qt::LeftButton, view->Origin() + QPoint(3 * zoom, 3 * zoom));
  EXPECT_EQ(form_->MenuTree->currentItem()->text(0), "Battery");
  Click(view, Qt::LeftButton, view->Origin() + QPoint(28 * zoom, 28 * zoom));
  EXPECT_EQ(form_->MenuTree->currentItem()->text(0), "Text");

  form_->PhoneScreenDock->close();
  EXPECT_FALSE(form_->bPhoneScreen->isChecked());
  EXPECT_FALSE(form_->PhoneScreen->Player->isActive());  // no playing while hidden
}

TEST_F(ViewTest, ActualSizeShowsOneToOneAndIsRemembered) {
  EXPECT_FALSE(form_->bActualSize->isChecked());
  form_->bActualSize->trigger();
  EXPECT_EQ(form_->ColorPage().Icons->Image2->Zoom(), 1);
  EXPECT_EQ(form_->ColorPage().Info->ThemeIcon->Zoom(), 1);
  const QImage shown = Grab(form_->ColorPage().Icons->Image2);
  const QPoint o = form_->ColorPage().Icons->Image2->Origin();
  EXPECT_EQ(shown.pixelColor(o + QPoint(3, 4)), QColor(16, 32, 48));
  EXPECT_EQ(shown.pixelColor(o + QPoint(4, 4)), QColor(7, 7, 7));

  auto next = MakeForm(kWindowLayout);  // the next start
  EXPECT_TRUE(next->bActualSize->isChecked());
  EXPECT_EQ(next->ColorPage().Icons->Image2->Zoom(), 1);
  next->bActualSize->trigger();
  EXPECT_FALSE(MakeForm(kWindowLayout)->bActualSize->isChecked());
}

TEST_F(ViewTest, TransparentPixelsShowACheckerboardThatFollowsTheFlagAndKey) {
  const int zoom = form_->ColorPage().Icons->Image2->Zoom();
  const QPoint o = form_->ColorPage().Icons->Image2->Origin();
  const auto at = [&](int x, int y) {  // the screen colour in the middle of picture pixel x, y
    return Grab(form_->ColorPage().Icons->Image2)
        .pixelColor(o.x() + x * zoom + zoom / 2, o.y() + y * zoom + zoom / 2);
  };
  const auto checker = [&](int x, int y) {
    return TImage::CheckerColor(x * zoom + zoom / 2, y * zoom + zoom / 2);
  };
  form_->ColorPage().Icons->Transp->setText("101010");  // no pixel has it
  EXPECT_EQ(at(3, 4), QColor(16, 32, 48));

  form_->ColorPage().Icons->Transp->setText("102030");  // the key alone marks nothing
  EXPECT_EQ(at(3, 4), QColor(16, 32, 48));
  form_->ColorPage().Icons->TranspCheck->setChecked(true);
  EXPECT_EQ(at(3, 4), checker(3, 4));
  EXPECT_EQ(at(0, 0), QColor(7, 7, 7));
  EXPECT_NE(checker(3, 4), QColor(16, 32, 48));

  form_->ColorPage().Icons->Transp->setText("070707");  // every other pixel now
  EXPECT_EQ(at(3, 4), QColor(16, 32, 48));
  EXPECT_EQ(at(0, 0), checker(0, 0));
  form_->ColorPage().Icons->Transp->setText("0707070");  // seven characters: no pixel's text
  EXPECT_EQ(at(0, 0), QColor(7, 7, 7));
  form_->ColorPage().Icons->TranspCheck->setChecked(false);
  form_->ColorPage().Icons->Transp->setText("070707");
  EXPECT_EQ(at(0, 0), QColor(7, 7, 7));

  // Frame 2 shows its own settings, off: frame 1's key does not reach it.
  form_->ColorPage().Icons->TranspCheck->setChecked(true);
  Click(form_->ColorPage().Icons->Next);
  EXPECT_EQ(at(0, 0), QColor(11, 11, 11));
}

TEST_F(ViewTest, ThePreviewIconShowsTheCheckerboardWhereItsLoadedKeyMarksPixels) {
  TThemeModel model;
  model.ReadLayout(kWindowLayout);
  model.NewTheme();
  model.Preview.Image->Picture = Filled(42, 42, QColor(251, 0, 0));
  model.Preview.Image->Picture.setPixelColor(0, 0, QColor(7, 7, 7));
  model.Preview.Transparent = true;
  model.Preview.TranspKey = "FB0000";
  model.SaveTheme(Path("clear.ssf"));
  dialogs_.AnswerFile(Path("clear.ssf"));
  form_->bOpen->trigger();

  const QImage shown = Grab(form_->ColorPage().Info->ThemeIcon);
  EXPECT_EQ(shown.pixelColor(0, 0), QColor(7, 7, 7));
  EXPECT_EQ(shown.pixelColor(20, 21), TImage::CheckerColor(20, 21));
  EXPECT_EQ(shown.pixelColor(21, 21), TImage::CheckerColor(21, 21));
}

TEST_F(ViewTest, TheColourTablePanelShowsEveryColourAndPicksOne) {
  EXPECT_EQ(form_->ColorTableDock, nullptr);  // built on first use
  form_->bColorTable->trigger();
  ASSERT_NE(form_->ColorGrid, nullptr);
  EXPECT_TRUE(form_->ColorTableDock->isVisible());
  QTableWidget* grid = form_->ColorGrid;
  const auto cell = [grid](int i) {
    return grid->item(i / grid->columnCount(), i % grid->columnCount());
  };
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    const TColorEntry& entry = form_->Model().ThemeColors[static_cast<std::size_t>(i)];
    ASSERT_NE(cell(i), nullptr);
    EXPECT_EQ(cell(i)->background().color(), QColor(entry.Red, entry.Green, entry.Blue));
  }
  EXPECT_EQ(cell(5)->toolTip(), "5: Menu text");
  EXPECT_EQ(cell(8), nullptr);

  // A colour with a node selects it; one without shows through the table's node.
  Click(grid->viewport(), Qt::LeftButton, grid->visualItemRect(cell(5)).center());
  EXPECT_EQ(form_->MenuTree->currentItem(), Item("Text"));
  EXPECT_EQ(form_->ColorPage().Colors->sColor->value(), 5);
  Click(grid->viewport(), Qt::LeftButton, grid->visualItemRect(cell(6)).center());
  EXPECT_EQ(form_->MenuTree->currentItem(), Item("Colors"));
  EXPECT_EQ(form_->ColorPage().Colors->sColor->value(), 6);
  EXPECT_TRUE(form_->ColorPage().Colors->isEnabled());

  // It follows a stored colour, its undo and a new theme at once.
  form_->ColorPage().Colors->HexValue->setText("FF0080");
  Click(form_->ColorPage().Colors->ChangeSave);
  EXPECT_EQ(cell(6)->background().color(), QColor(255, 0, 128));
  form_->bUndo->trigger();
  EXPECT_EQ(cell(6)->background().color(), QColor(31, 227, 131));
  dialogs_.AnswerMessage(platform::No);
  form_->bNew->trigger();
  EXPECT_EQ(cell(6)->background().color(), QColor(Qt::black));

  form_->bColorTable->trigger();
  EXPECT_FALSE(form_->ColorTableDock->isVisible());
}

// Every control by its accessible name, as a screen reader finds it.
TEST_F(ViewTest, AScreenReaderFindsEveryControlByNameWithItsValueAndAnActionForEveryClick) {
  form_->ColorPage().Icons->Transp->setText("102030");
  std::multimap<QString, QAccessibleInterface*> found;
  std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
    if (!node) return;
    const QString name = node->text(QAccessible::Name);
    if (!name.isEmpty()) found.emplace(name, node);
    for (int i = 0; i < node->childCount(); ++i) walk(node->child(i));
  };
  walk(QAccessible::queryAccessibleInterface(form_.get()));

  const auto value = [](QAccessibleInterface* node) -> QString {
    if (auto* text = node->textInterface()) return text->text(0, text->characterCount());
    if (auto* number = node->valueInterface()) return number->currentValue().toString();
    return node->text(QAccessible::Value);
  };
  // The control of that name (a label may share it) that shows the value.
  const auto valuesOf = [&](const QString& name) {
    QStringList values;
    for (auto [it, end] = found.equal_range(name); it != end; ++it) values << value(it->second);
    return values;
  };
  const std::pair<const char*, QString> expected[] = {
      {"Theme Name", "View"},
      {"Author", "Test"},
      {"Phone Model", "QOR-D500"},
      {"Icon:", "1"},
      {"Frame count", "/3"},
      {"Width:", "24"},
      {"Height:", "24"},
      {"Transparency key", "102030"},
      {"Color Number:", "0"},
      {"R", "7"},  // colour 0 of the theme loaded
      {"Colour swatch", "07FB83"},
      {"Preview icon", "42 x 42, pixel 0, 0: FB0000"},
      {"Frame preview", "24 x 24, pixel 0, 0: 070707"},
      {"Theme file", "theme.ssf"},
  };
  for (const auto& [name, shown] : expected) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(valuesOf(name).contains(shown))
        << shown.toStdString() << " among " << valuesOf(name).join('|').toStdString();
  }
  ASSERT_EQ(found.count("Transp:"), 1u);
  EXPECT_FALSE(found.find("Transp:")->second->state().checked);

  // Click-only controls offer an action; the frame preview's picks the key.
  const auto pressable = [&](const QString& name) -> QAccessibleInterface* {
    for (auto [it, end] = found.equal_range(name); it != end; ++it)
      if (auto* actions = it->second->actionInterface();
          actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction()))
        return it->second;
    return nullptr;
  };
  for (const char* name : {"Frame preview", "Preview icon", "Load Icon", "Next frame"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(pressable(name), nullptr);
  }
  ASSERT_NE(pressable("Frame preview"), nullptr);
  pressable("Frame preview")
      ->actionInterface()
      ->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(Record("Battery").TranspKey, "070707");
  // Tree rows: a press selects one, and a row with children expands and collapses.
  ASSERT_EQ(found.count("Sections"), 1u);
  QAccessibleInterface* tree = found.find("Sections")->second;
  EXPECT_EQ(tree->text(QAccessible::Value), "Battery");
  const auto row = [tree](const QString& caption) -> QAccessibleInterface* {
    for (int i = 0; i < tree->childCount(); ++i)
      if (tree->child(i)->text(QAccessible::Name) == caption) return tree->child(i);
    return nullptr;
  };
  ASSERT_NE(row("Colors"), nullptr);
  EXPECT_EQ(row("Background"), nullptr);  // below a collapsed row
  EXPECT_TRUE(row("Colors")->state().collapsed);
  EXPECT_EQ(row("Colors")->actionInterface()->actionNames(),
            (QStringList{QAccessibleActionInterface::pressAction(), "Expand"}));
  row("Colors")->actionInterface()->doAction("Expand");
  EXPECT_TRUE(Item("Colors")->isExpanded());
  ASSERT_NE(row("Text"), nullptr);
  EXPECT_EQ(tree->indexOfChild(row("Text")), tree->indexOfChild(row("Colors")) + 2);
  row("Text")->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(form_->MenuTree->currentItem(), Item("Text"));
  EXPECT_EQ(form_->ColorPage().Colors->sColor->value(), 5);
  EXPECT_TRUE(row("Text")->state().selected);
  row("Colors")->actionInterface()->doAction("Collapse");
  EXPECT_EQ(row("Text"), nullptr);
  Select("Battery");

  // The keyboard cursor moves with the arrows and picks with Space.
  form_->ColorPage().Icons->Image2->setFocus();
  Key(form_->ColorPage().Icons->Image2, Qt::Key_Right);
  for (int i = 0; i < 4; ++i) Key(form_->ColorPage().Icons->Image2, Qt::Key_Down);
  Key(form_->ColorPage().Icons->Image2, Qt::Key_Right);
  Key(form_->ColorPage().Icons->Image2, Qt::Key_Right);
  Key(form_->ColorPage().Icons->Image2, Qt::Key_Space, " ");
  EXPECT_EQ(Record("Battery").TranspKey, "102030");
}

// Transparent pixels show a checkerboard on which white and black outlines
// both stay visible.
TEST(CheckerboardTest, BothTonesStandApartFromWhiteAndBlack) {
  const QColor tones[] = {TImage::CheckerColor(0, 0),
                          TImage::CheckerColor(TImage::kCheckerCell, 0)};
  EXPECT_NE(tones[0], tones[1]);
  for (const QColor& tone : tones) {
    EXPECT_GE(255 - tone.lightness(), 96) << tone.name().toStdString();
    EXPECT_GE(tone.lightness(), 96) << tone.name().toStdString();
  }
}

}  // namespace
}  // namespace theme::testing
