// The colour page: the chains between number fields, track bars and the
// hexadecimal text, and "Save changes" as the one writer of ThemeColors.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

#include "theme/app/color_panel.h"
#include "theme/app/widgets.h"
#include "window_test_fixture.h"

namespace theme::testing {
namespace {

// Components run 0 to 255 and stand in the order red, green, blue. It stays a plain aggregate so
// that tests can write {10, 20, 30} in place.
struct TShown {
  int Red, Green, Blue;
};

class ColorPageTest : public WindowTest {
 protected:
  // Writes entries 2 and 5 straight into the model before a node is selected, so the page has
  // nothing unsaved. The size assertion returns early rather than letting colors[5] index past the
  // end.
  void SetUp() override {
    WindowTest::SetUp();
    auto& colors = form_->Model().ThemeColors;
    ASSERT_EQ(colors.size(), 8u);
    colors[2].Red = 10;
    colors[2].Green = 20;
    colors[2].Blue = 30;
    colors[5].Red = 255;
    colors[5].Green = 0;
    colors[5].Blue = 128;
  }

  // Every view of the colour agrees with the expected components.
  void ExpectShown(TShown c) const {
    EXPECT_EQ(form_->ColorPage().Colors->SpinEdit1->value(), c.Red);
    EXPECT_EQ(form_->ColorPage().Colors->SpinEdit2->value(), c.Green);
    EXPECT_EQ(form_->ColorPage().Colors->SpinEdit3->value(), c.Blue);
    EXPECT_EQ(form_->ColorPage().Colors->TrackBar1->value(), c.Red);
    EXPECT_EQ(form_->ColorPage().Colors->TrackBar2->value(), c.Green);
    EXPECT_EQ(form_->ColorPage().Colors->TrackBar3->value(), c.Blue);
    EXPECT_EQ(form_->ColorPage().Colors->PaintColor->Color(), QColor(c.Red, c.Green, c.Blue));
  }

  // Clears first because typing would otherwise add to the six characters already there. The text
  // then passes through lengths 0 to 5, which must change nothing, before the sixth character
  // takes effect.
  void TypeHex(const QString& text) {
    form_->ColorPage().Colors->HexValue->clear();
    Type(form_->ColorPage().Colors->HexValue, text);
  }

  // Checks the model, not the widgets, so a test can tell a stored colour from one merely shown.
  // Descr is not compared here.
  static void ExpectEntry(const TColorEntry& entry, TShown c) {
    EXPECT_EQ(entry.Red, c.Red);
    EXPECT_EQ(entry.Green, c.Green);
    EXPECT_EQ(entry.Blue, c.Blue);
  }
};

TEST_F(ColorPageTest, SelectingAColorNodeShowsItsEntryInEveryView) {
  Select("Background");
  ExpectShown({10, 20, 30});
  Select("Text");
  EXPECT_EQ(form_->ColorPage().Colors->sColor->value(), 5);
  EXPECT_EQ(form_->ColorPage().Colors->ColorDescr->text(), "Menu text");
  // Two upper-case digits for each component: 255 is FF, 0 is 00 and 128 is 80.
  EXPECT_EQ(form_->ColorPage().Colors->HexValue->text(), "FF0080");
  ExpectShown({255, 0, 128});
  EXPECT_TRUE(dialogs_.Messages.empty());
}

TEST_F(ColorPageTest, AHexadecimalTextOfSixCharactersMovesTheFieldsAndBars) {
  struct Case {
    const char* typed;
    TShown shown;
  };
  // Either case of letter is read. A pair that is no number counts as 0 without spoiling the
  // others, so GG0080 gives 0, 0, 128. In 0a1B2c the pairs are 10, 27 and 44.
  for (const Case& c : {Case{"FF0080", {255, 0, 128}}, Case{"ff0080", {255, 0, 128}},
                        Case{"GG0080", {0, 0, 128}}, Case{"0a1B2c", {10, 27, 44}}}) {
    SCOPED_TRACE(c.typed);
    Select("Background");
    TypeHex(c.typed);
    ExpectShown(c.shown);
  }
  ExpectEntry(form_->Model().ThemeColors[2], {10, 20, 30});  // shown, not stored
}

TEST_F(ColorPageTest, AHexadecimalTextOfAnotherLengthIsLeftAsTypedAndIgnored) {
  Select("Background");
  // Set whole, as a paste does: typing seven characters passes through six.
  for (const char* typed : {"FF008", "FF00800", ""}) {
    SCOPED_TRACE(typed);
    form_->ColorPage().Colors->HexValue->setText(typed);
    EXPECT_EQ(form_->ColorPage().Colors->HexValue->text(), typed);
    ExpectShown({10, 20, 30});
  }
}

TEST_F(ColorPageTest, ATrackBarOrNumberFieldFillsTheOtherViews) {
  // Starting from black, each digit in the text can be traced to the one control that was moved.
  form_->Model().ThemeColors[2] = TColorEntry{0, 0, 0, "Background"};
  Select("Background");
  // 16 is 10 in hexadecimal, so only the middle pair changes, and the zeros are padded to two
  // digits.
  form_->ColorPage().Colors->TrackBar2->setValue(16);
  EXPECT_EQ(form_->ColorPage().Colors->SpinEdit2->value(), 16);
  EXPECT_EQ(form_->ColorPage().Colors->HexValue->text(), "001000");
  ExpectShown({0, 16, 0});

  // Selecting the old 0 makes the typed digits replace it. 200 is C8, and the green 16 set by the
  // bar must survive.
  form_->ColorPage().Colors->SpinEdit3->selectAll();
  Type(form_->ColorPage().Colors->SpinEdit3, "200");
  EXPECT_EQ(form_->ColorPage().Colors->HexValue->text(), "0010C8");
  ExpectShown({0, 16, 200});
}

TEST_F(ColorPageTest, OnlySaveChangesWritesTheColorTable) {
  Select("Background");
  form_->ColorPage().Colors->TrackBar1->setValue(99);
  // The answer is queued before the selection because the question comes up while Select is
  // leaving the changed colour.
  dialogs_.AnswerMessage(platform::No);  // asked whether to store it: no
  Select("Text");
  ASSERT_EQ(dialogs_.Messages.size(), 1u);
  EXPECT_EQ(Shown(0), "Store the changes to colour 2?");
  ExpectEntry(form_->Model().ThemeColors[2], {10, 20, 30});
  Select("Background");
  ExpectShown({10, 20, 30});  // the unsaved 99 is gone

  form_->ColorPage().Colors->TrackBar1->setValue(99);
  // Saving replaces the three components of the entry shown and nothing else: its description and
  // entry 5 stay as they were.
  Click(form_->ColorPage().Colors->ChangeSave);
  ExpectEntry(form_->Model().ThemeColors[2], {99, 20, 30});
  EXPECT_EQ(form_->Model().ThemeColors[2].Descr, "Background");
  ExpectEntry(form_->Model().ThemeColors[5], {255, 0, 128});
}

TEST_F(ColorPageTest, AnEmptyColorNumberStoresNothing) {
  Select("Background");
  form_->ColorPage().Colors->TrackBar1->setValue(77);
  form_->ColorPage().Colors->sColor->selectAll();
  Key(form_->ColorPage().Colors->sColor, Qt::Key_Backspace);
  // The text is checked because value() returns a number even when the field is empty.
  ASSERT_EQ(form_->ColorPage().Colors->sColor->cleanText(), "");
  // Calls click() directly, which moves no focus. A QSpinBox that loses focus puts its last value
  // back, and the number would no longer be empty.
  form_->ColorPage().Colors->ChangeSave->click();
  // Entry 0 is where the colour would land if an empty number were taken for zero.
  ExpectEntry(form_->Model().ThemeColors[0], {0, 0, 0});
  ExpectEntry(form_->Model().ThemeColors[2], {10, 20, 30});
  EXPECT_TRUE(dialogs_.Messages.empty());
}

TEST_F(ColorPageTest, ALoadShowsColourZeroOfTheLoadedThemeThenTheColourSelected) {
  Select("Text");
  dialogs_.AnswerFile(MakeTheme("a.ssf", "T", "A"));
  form_->bOpen->trigger();
  EXPECT_EQ(form_->ColorPage().Colors->sColor->value(), 0);
  ExpectShown({7, 251, 131});
  // A load leaves the page on colour 0, so the node has to be selected again to see entry 5.
  Select("Text");
  ExpectShown({27, 231, 131});
}

TEST_F(ColorPageTest, SavedComponentsComeBackThroughTheFilesSixBits) {
  FillPictures();
  Select("Text");
  form_->ColorPage().Colors->TrackBar1->setValue(200);
  form_->ColorPage().Colors->TrackBar2->setValue(2);
  form_->ColorPage().Colors->TrackBar3->setValue(100);
  // The bars change only the page. Without this click the file would be written from the old
  // entry.
  Click(form_->ColorPage().Colors->ChangeSave);

  const QString path = Path("six.ssf");
  dialogs_.AnswerFile(path);
  form_->bSave->trigger();
  dialogs_.AnswerFile(path);
  form_->bOpen->trigger();
  ASSERT_TRUE(dialogs_.Messages.empty()) << Shown(0);
  Select("Text");
  // Six bits drop the lowest two: 200 / 4 is 50 and comes back as 50 * 4 + 3 = 203, and 100
  // becomes 25 and then 103. 2 becomes 0, and zero comes back as plain 0.
  ExpectShown({203, 0, 103});
}

}  // namespace
}  // namespace theme::testing
