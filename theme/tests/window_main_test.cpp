// The main window: start-up, node selection, the File menu, the preview icon
// and the "About" page.
#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QUrlQuery>

#include "platform/testing/window_fit.h"
#include "theme/app/about_page.h"
#include "theme/app/color_panel.h"
#include "theme/app/fit_dialog.h"
#include "theme/app/icon_panel.h"
#include "theme/app/info_panel.h"
#include "theme/app/widgets.h"
#include "theme/core/picture/picture_loader.h"
#include "window_test_fixture.h"

namespace theme::testing {
namespace {

// The tree as "caption(child,child)" text.
QString TreeText(const QTreeWidgetItem* item) {
  // A leaf returns its bare caption before any brackets are added, and a parent wraps its
  // children's results, joined by commas. "Colors" with the leaves "Background" and "Text" gives
  // "Colors(Background,Text)", while "Plain" stays "Plain", so one string comparison checks order
  // and nesting together.
  QString text = item->text(0);
  if (item->childCount() == 0) return text;
  QStringList children;
  for (int i = 0; i < item->childCount(); ++i) children << TreeText(item->child(i));
  return text + u'(' + children.join(u',') + u')';
}

TEST_F(WindowTest, StartsOnTheAboutPageWithTheLayoutsTreeAndBothPanelsDisabled) {
  EXPECT_EQ(form_->windowTitle(), "Untitled[*] - Tintwell - version 1.0 RC1");
  EXPECT_EQ(form_->About->Version->text(), "version 1.0 RC1");
  EXPECT_EQ(form_->PageTab->currentWidget(), form_->InfoTab);
  EXPECT_EQ(form_->PageTab->tabText(0), "Color Theme");
  EXPECT_EQ(form_->PageTab->tabText(1), "About");

  // This has to be an ASSERT: the root item is used right below, and with no items topLevelItem(0)
  // would be null.
  ASSERT_EQ(form_->MenuTree->topLevelItemCount(), 1);
  QTreeWidgetItem* root = form_->MenuTree->topLevelItem(0);
  EXPECT_EQ(TreeText(root), "QOR Theme(Colors(Background,Text),Icons(Battery,Signal),Plain)");
  // The tree item must lead back to the model's own root node, since the window works from the
  // selected item to the node behind it.
  EXPECT_EQ(TMainForm::NodeOf(root), form_->Model().RootNode());
  EXPECT_EQ(form_->MenuTree->currentItem(), root);
  EXPECT_EQ(Record("Battery").Kind, "icon");
  EXPECT_EQ(Record("Text").Count, 5);

  // ColorPage() is used here with "About" still in front, so its panels can be reached without the
  // tab being shown first.
  EXPECT_FALSE(form_->ColorPage().Colors->isEnabled());
  EXPECT_FALSE(form_->ColorPage().Icons->isEnabled());
  EXPECT_TRUE(form_->ColorPage().Icons->Image2->Picture().isNull());
  EXPECT_TRUE(form_->ColorPage().Info->ThemeIcon->Picture().isNull());
  // Colour numbers count from 0, so eight colours end at 7.
  EXPECT_EQ(form_->ColorPage().Colors->sColor->maximum(), 7);  // the layout's 8 colours
  EXPECT_EQ(form_->ColorPage().Colors->sColor->value(), 0);
  EXPECT_EQ(form_->ColorPage().Colors->HexValue->text(), "");
  EXPECT_EQ(form_->ColorPage().Info->lPhoneModel->currentText(), "QOR-D500");
  // The save test below finds the name at byte 24 and the author at byte 40. That leaves 16 bytes,
  // room for 15 one-byte characters and a closing zero.
  EXPECT_EQ(form_->ColorPage().Info->lThemeName->maxLength(), 15);

  EXPECT_TRUE(dialogs_.Messages.empty());
}

// The window opens at its designed size where the screen has room, can be
// resized and maximised, and fits a 1600 x 1000 screen at twice the scale;
// the frame preview takes the room it gains.
TEST_F(WindowTest, TheWindowGrowsAndTheFramePreviewTakesTheRoom) {
  // The expected width depends on the screen the test runs on: 894 where it fits, but 800 on a
  // screen with 800 available.
  const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
  EXPECT_EQ(form_->centralWidget()->width(), std::min(894, screen.width()));
  // Without CustomizeWindowHint Qt gives a window its usual buttons, so the maximise hint has to
  // be present just where the flags were customised.
  EXPECT_TRUE(form_->windowFlags().testFlag(Qt::WindowMaximizeButtonHint) ||
              !form_->windowFlags().testFlag(Qt::CustomizeWindowHint));
  // A window of fixed size has equal minimum and maximum sizes.
  EXPECT_NE(form_->minimumSize(), form_->maximumSize());
  const QSize least = form_->minimumSizeHint();
  EXPECT_LE(least.width(), 800);
  EXPECT_LE(least.height(), 500);

  form_->PageTab->setCurrentWidget(form_->ColorTab);
  // Growth is measured from the least size. From at most 800 x 500 to 1400 x 900 the window gains
  // at least 600 x 400, and the preview must take more than 400 x 300 of that.
  form_->resize(least);
  // The layouts place their controls while events are handled, so sizes read before this call
  // could still be the old ones.
  QCoreApplication::processEvents();
  const QSize small = form_->ColorPage().Icons->Image2->size();
  form_->resize(1400, 900);
  QCoreApplication::processEvents();
  EXPECT_GT(form_->ColorPage().Icons->Image2->width(), small.width() + 400);
  EXPECT_GT(form_->ColorPage().Icons->Image2->height(), small.height() + 300);
}

// The window opens on "About"; the "Color Theme" page is built when it is
// first shown, and then shows its panels as if it had always been there.
TEST_F(WindowTest, TheColorThemePageIsBuiltWhenFirstShown) {
  // This check has to come before the tab is shown and before any call of ColorPage(), as either
  // one needs the page's controls to exist.
  EXPECT_TRUE(form_->ColorTab->findChildren<QWidget*>().isEmpty());
  // The phone model is already set while its combo box does not exist yet, so the default belongs
  // to the model and the control takes it over later.
  EXPECT_EQ(form_->Model().PhoneModel, "QOR-D500");

  form_->PageTab->setCurrentWidget(form_->ColorTab);
  // isVisible() is true only when every ancestor is visible too, so this proves more than that the
  // controls were created. The list's type is spelled out because the pointers have different
  // classes and none could be deduced.
  for (QWidget* control : std::initializer_list<QWidget*>{
           form_->ColorPage().Info, form_->ColorPage().Colors, form_->ColorPage().Icons,
           form_->ColorPage().Info->lThemeName, form_->ColorPage().Colors->sColor,
           form_->ColorPage().Icons->Image2, form_->ColorPage().Icons->TranspCheck})
    EXPECT_TRUE(control->isVisible()) << control->objectName().toStdString();
  EXPECT_EQ(form_->ColorPage().Info->lPhoneModel->currentText(), "QOR-D500");
  EXPECT_EQ(form_->ColorPage().Colors->sColor->maximum(), 7);
  // Filling the new controls with the model's values must not count as an edit, or merely looking
  // at the page would lead to a save question.
  EXPECT_FALSE(form_->IsModified());
  EXPECT_TRUE(dialogs_.Messages.empty());

  // Typing into the page's fields is recorded as on a page built at start.
  form_->ColorPage().Info->lThemeName->setText("Night");
  // QLineEdit emits textChanged but not textEdited for setText, so recording that relied on
  // textEdited alone would miss this change.
  EXPECT_EQ(form_->Model().ThemeName, "Night");
  EXPECT_TRUE(form_->IsModified());
  // Undoing the one edit returns to the starting state, which must also clear the modified mark.
  form_->bUndo->trigger();
  EXPECT_EQ(form_->ColorPage().Info->lThemeName->text(), "");
  EXPECT_FALSE(form_->IsModified());
}

// Controls are looked up by object name, so renaming one in the window means changing this list as
// well. The page is shown first because its controls do not exist at start and findChild would
// return null for them.
TEST_F(WindowTest, EveryControlAUserReadsOrEditsHasItsNameAndAnAccessibleName) {
  form_->PageTab->setCurrentWidget(form_->ColorTab);
  for (const char* name :
       {"MenuTree",  "lPhoneModel", "lThemeName", "lAuthor",    "ThemeIcon", "sColor",
        "HexValue",  "ChangeSave",  "ColorDescr", "PaintColor", "TrackBar1", "TrackBar2",
        "TrackBar3", "SpinEdit1",   "SpinEdit2",  "SpinEdit3",  "Image2",    "LabeledEdit1",
        "NumIcons",  "Pred",        "Next",       "Button1",    "Button2",   "lWidth",
        "lHeight",   "TranspCheck", "Transp",     "Label3",     "Label5",    "Memo1",
        "Memo2"}) {
    SCOPED_TRACE(name);
    auto* control = form_->findChild<QWidget*>(QLatin1String(name));
    ASSERT_NE(control, nullptr);
    EXPECT_FALSE(control->accessibleName().isEmpty());
  }
}

TEST_F(WindowTest, NoCaptionIsCutByItsControl) {
  form_->PageTab->setCurrentWidget(form_->ColorTab);
  for (auto* button : form_->findChildren<QAbstractButton*>()) {
    // isHidden() is true just for widgets hidden themselves, not for those on a page behind the
    // current one. Buttons on "About" are therefore measured too, though isVisible() would be
    // false for them.
    if (button->isHidden() || button->text().isEmpty()) continue;
    SCOPED_TRACE(button->objectName().toStdString());
    int needed = button->fontMetrics().horizontalAdvance(button->text());
    // A check box needs room for its box and the gap beside the caption, both taken from the style
    // in use. A plain button with a caption 80 pixels wide needs 88.
    if (qobject_cast<QCheckBox*>(button))
      needed += button->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button) +
                button->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button);
    else
      needed += 8;  // the button's bevel and margins
    EXPECT_GE(button->width(), needed);
  }
  // The list is kept because it is walked twice: once for each label and again inside for its
  // neighbours.
  const auto labels = form_->findChildren<QLabel*>();
  for (auto* label : labels) {
    if (label->text().isEmpty()) continue;
    SCOPED_TRACE(label->objectName().toStdString());
    // A wrapped label may be narrower than its text, so its height is compared with what the text
    // needs at the present width. A label on one line is judged by width instead.
    if (label->wordWrap())  // wrapped: all its lines in its height
      EXPECT_GE(label->height(), label->heightForWidth(label->width()));
    else
      EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
    // Inside its parent, so no panel edge cuts it, and clear of its neighbours.
    EXPECT_TRUE(label->parentWidget()->rect().contains(label->geometry()));
    // Geometry is given in the parent's coordinates, so only labels with the same parent can be
    // compared. Labels that merely touch, such as one ending at x 49 and the next starting at x
    // 50, do not intersect.
    for (auto* other : labels) {
      if (other != label && other->parentWidget() == label->parentWidget()) {
        EXPECT_FALSE(label->geometry().intersects(other->geometry()))
            << "overlaps " << other->objectName().toStdString();
      }
    }
  }
}

// Every menu and item can be reached with Alt and a letter, no letter twice
// in one menu; Ctrl+Q quits.
TEST_F(WindowTest, MenusHaveMnemonicsAndQuitHasCtrlQ) {
  EXPECT_EQ(form_->bExit->shortcut(), QKeySequence("Ctrl+Q"));
  // Returns the letter after the first "&" in lower case, so "&File" gives "f" and would clash
  // with another "&f". A text with no "&", or with it as the last character, gives a null QChar,
  // which the checks below reject.
  const auto mnemonic = [](const QString& text) {
    const qsizetype at = text.indexOf(u'&');
    return at >= 0 && at + 1 < text.size() ? text.at(at + 1).toLower() : QChar();
  };
  // Titles share one list across the menus, while each menu starts its own list of items: a letter
  // may occur again in a different menu.
  QList<QChar> titles;
  for (QMenu* menu : {form_->mFile, form_->mEdit, form_->mView}) {
    SCOPED_TRACE(menu->title().toStdString());
    const QChar letter = mnemonic(menu->title());
    EXPECT_FALSE(letter.isNull());
    EXPECT_FALSE(titles.contains(letter));
    titles << letter;
    QList<QChar> items;
    for (QAction* action : menu->actions()) {
      if (action->isSeparator()) continue;
      SCOPED_TRACE(action->text().toStdString());
      const QChar item = mnemonic(action->text());
      EXPECT_FALSE(item.isNull());
      EXPECT_FALSE(items.contains(item));
      items << item;
    }
  }
}

// The pictures' values reach a screen reader through the text interface,
// which the Linux accessibility bus carries.
TEST_F(WindowTest, ThePicturesOfferTheirValueAsText) {
  // The pictures are filled before "Battery" is selected, so that both views have a picture whose
  // value can be read.
  FillPictures();
  form_->PageTab->setCurrentWidget(form_->ColorTab);
  Select("Battery");
  for (QWidget* picture : {static_cast<QWidget*>(form_->ColorPage().Icons->Image2),
                           static_cast<QWidget*>(form_->ColorPage().Info->ThemeIcon)}) {
    // Qt keeps the interface in its own cache and owns it, so it is not deleted here.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(picture);
    ASSERT_NE(accessible, nullptr);
    QAccessibleTextInterface* text = accessible->textInterface();
    ASSERT_NE(text, nullptr) << picture->objectName().toStdString();
    const QString value = accessible->text(QAccessible::Value);
    EXPECT_TRUE(value.contains(" x ")) << value.toStdString();
    // The whole range is read, from 0 to the character count, and must equal the plain value: a
    // reader using either route hears the same.
    EXPECT_EQ(text->text(0, text->characterCount()), value);
  }
}

// At a large font, on a dark palette, and at the window's smallest size as
// at 800 x 500 (a 1600 x 1000 screen at twice the scale), every text shows
// whole and readable on both pages.
TEST_F(WindowTest, TextsWholeAndReadableAtLargeFontsDarkPaletteAndSmallSizes) {
  struct TLook {
    const char* Name;
    int PointSize;  // 0: as it is
    bool Dark;
  };
  for (const TLook& look : {TLook{"12 pt", 12, false}, TLook{"dark palette", 0, true},
                            TLook{"12 pt, dark palette", 12, true}}) {
    SCOPED_TRACE(look.Name);
    // The look is applied before the window is made, so the window is built and laid out under
    // that font and palette.
    platform::testing::TAppLook restore;
    if (look.Dark)
      restore.Apply(look.PointSize, platform::testing::DarkPalette());
    else
      restore.Apply(look.PointSize);
    // The fixture's window was built under the earlier look. Its replacement starts empty, which
    // is why pictures, page and selection are set up again on each pass.
    form_ = MakeForm(kWindowLayout);
    FillPictures();
    form_->PageTab->setCurrentWidget(form_->ColorTab);
    Select("Battery");
    const QSize least = form_->minimumSizeHint();
    EXPECT_LE(least.width(), 800);
    EXPECT_LE(least.height(), 500);
    // Two sizes on two pages under three looks give twelve checks. The least size is taken after
    // the colour page is built and an icon is selected, so it accounts for their controls.
    for (const QSize& size : {least, QSize(800, 500)}) {
      form_->resize(size);
      for (QWidget* page : {form_->ColorTab, form_->InfoTab}) {
        SCOPED_TRACE(page->objectName().toStdString() + " at " + std::to_string(size.width()) +
                     " x " + std::to_string(size.height()));
        form_->PageTab->setCurrentWidget(page);
        QCoreApplication::processEvents();
        // Comparing the joined list with an empty string makes a failure print the offending texts
        // instead of just their number.
        EXPECT_EQ(platform::testing::ClippedTexts(*form_).join('\n').toStdString(), "");
        EXPECT_EQ(platform::testing::FaintTexts(*form_).join('\n').toStdString(), "");
      }
    }
  }
}

// This needs no window: CheckLayoutFile is static and works with just a path and the dialogs it
// reports to, so it can run before a window is built.
TEST(WindowLayoutCheck, AMissingLayoutIsReportedWithItsPathAndStopsTheStart) {
  QTemporaryDir dir;
  // A folder bearing a layout's name exists but is no file, so a check for mere existence would
  // wrongly accept it.
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.xml"));
  // The file is left empty and still counts as found: this check does not look at the contents,
  // which are judged when the window is built.
  QFile existing(dir.filePath("Tintwell.xml"));
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.close();

  struct Case {
    QString path;
    bool found;
  };
  for (const Case& c :
       {Case{dir.filePath("none/Tintwell.xml"), false}, Case{dir.filePath("folder.xml"), false},
        Case{dir.filePath("Tintwell.xml"), true}}) {
    SCOPED_TRACE(c.path.toStdString());
    // Fresh dialogs for each case let the message count start at zero.
    platform::TScriptedDialogs dialogs;
    EXPECT_EQ(TMainForm::CheckLayoutFile(dialogs, c.path), c.found);
    if (c.found) {
      EXPECT_TRUE(dialogs.Messages.empty());
      continue;
    }
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(dialogs.Messages[0].Text.toStdString(),
              (QDir::toNativeSeparators(c.path) + " не найден !").toStdString());
    EXPECT_EQ(dialogs.Messages[0].Title, "Tintwell");
    EXPECT_EQ(dialogs.Messages[0].Icon, platform::TIcon::Error);
    EXPECT_EQ(dialogs.Messages[0].Buttons, platform::Ok);
  }
}

TEST_F(WindowTest, AFaultyLayoutIsReportedAndTheWindowOpensWithWhatWasBuilt) {
  struct Case {
    QByteArray layout;
    QString message;  // empty: any parser message
    int topLevelItems;
    QString tree;
  };
  // In the first layout "A" is built, then the count "x" of "B" fails, so "C" is not reached. The
  // expected text stops after "A" and leaves open whether "B" itself appears. The second layout
  // breaks off inside its first entry, so the tree stays empty.
  const Case cases[] = {
      {R"(<layout><a name="A" type="group"/>)"
       R"(<b name="B" type="icon" width="2" height="2" count="x"/><c name="C"/></layout>)",
       "'x' is not a valid integer value.", 1, "QOR Theme(A"},
      {"<layout><a name=", "", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout.toStdString());
    // The dialogs outlive the window, so the messages of the case before must go before the new
    // window reports its own.
    dialogs_.Messages.clear();
    form_ = MakeForm(c.layout);
    ASSERT_EQ(dialogs_.Messages.size(), 1u);
    EXPECT_EQ(dialogs_.Messages[0].Title, "Tintwell");
    EXPECT_EQ(dialogs_.Messages[0].Icon, platform::TIcon::Error);
    if (!c.message.isEmpty()) {
      EXPECT_EQ(Shown(0), c.message.toStdString());
    }
    EXPECT_FALSE(dialogs_.Messages[0].Text.isEmpty());
    ASSERT_EQ(form_->MenuTree->topLevelItemCount(), c.topLevelItems);
    if (c.topLevelItems > 0) {
      // Read only when an item is expected, since topLevelItem(0) is null for an empty tree.
      const QString tree = TreeText(form_->MenuTree->topLevelItem(0));
      EXPECT_TRUE(tree.startsWith(c.tree)) << tree.toStdString();
      EXPECT_FALSE(tree.contains(u'C')) << "building goes on past the faulty entry";
    }
    EXPECT_EQ(form_->PageTab->currentWidget(), form_->InfoTab);
    EXPECT_FALSE(form_->ColorPage().Colors->isEnabled());
    EXPECT_FALSE(form_->ColorPage().Icons->isEnabled());
  }
}

// Each case starts from "About", so the page can only have changed through the selection. The
// group "Colors" enables the colour panel like its children, whereas the group "Icons" enables
// neither. The root is the current item at start and therefore comes last, where selecting it is a
// real change.
TEST_F(WindowTest, SelectingANodeEnablesThePanelsOfItsKindAndShowsTheColorPage) {
  struct Case {
    const char* caption;
    bool colorPanel;
    bool iconPanel;
  };
  for (const Case& c :
       {Case{"Colors", true, false}, Case{"Battery", false, true}, Case{"Background", true, false},
        Case{"Icons", false, false}, Case{"Signal", false, true}, Case{"Plain", false, false},
        Case{"QOR Theme", false, false}}) {
    SCOPED_TRACE(c.caption);
    form_->PageTab->setCurrentWidget(form_->InfoTab);
    Select(c.caption);
    EXPECT_EQ(form_->ColorPage().Colors->isEnabled(), c.colorPanel);
    EXPECT_EQ(form_->ColorPage().Icons->isEnabled(), c.iconPanel);
    EXPECT_EQ(form_->PageTab->currentWidget(), form_->ColorTab);
    if (!c.iconPanel) {
      EXPECT_TRUE(form_->ColorPage().Icons->Image2->Picture().isNull());
    }
  }
}

// "Text" shows colour 5, "Menu text". Going on to the group "Colors" must leave both as they are
// rather than return to colour 0.
TEST_F(WindowTest, SelectingAColorsNodeKeepsTheColorNumberAndDescription) {
  Select("Text");
  Select("Colors");
  EXPECT_EQ(form_->ColorPage().Colors->sColor->value(), 5);
  EXPECT_EQ(form_->ColorPage().Colors->ColorDescr->text(), "Menu text");
}

TEST_F(WindowTest, SelectingAnIconShowsItsFramesSizeAndTransparencyWithoutTouchingOthers) {
  // This reference is read again at the end, so nothing in between may rebuild the window or its
  // records.
  TSectionNode& signal = Record("Signal");
  signal.Transparent = true;
  signal.TranspKey = "00FF00";
  Record("Signal").Image->Picture = Filled(5, 4, QColor(1, 2, 3));

  Select("Battery");
  // Moving to frame 2 first gives the "1" expected for "Signal" its meaning: the frame number
  // starts again with each icon.
  Click(form_->ColorPage().Icons->Next);
  ASSERT_EQ(form_->ColorPage().Icons->LabeledEdit1->text(), "2");

  Select("Signal");
  EXPECT_EQ(form_->ColorPage().Icons->NumIcons->text(), "/1");
  EXPECT_EQ(form_->ColorPage().Icons->LabeledEdit1->text(), "1");
  EXPECT_EQ(form_->ColorPage().Icons->lWidth->text(), "5");
  EXPECT_EQ(form_->ColorPage().Icons->lHeight->text(), "4");
  EXPECT_EQ(form_->ColorPage().Icons->Transp->text(), "00FF00");
  EXPECT_TRUE(form_->ColorPage().Icons->TranspCheck->isChecked());
  // Pixel (4, 3) is the last one of a 5 x 4 picture, so the picture arrived whole.
  EXPECT_EQ(form_->ColorPage().Icons->Image2->Picture().pixelColor(4, 3), QColor(1, 2, 3));

  // Going back replaces the check box and key with the settings of "Battery". If these
  // programmatic changes were taken for edits, one icon's settings would end up in the other's
  // record.
  Select("Battery");
  EXPECT_EQ(form_->ColorPage().Icons->NumIcons->text(), "/3");
  EXPECT_EQ(form_->ColorPage().Icons->lWidth->text(), "24");
  EXPECT_EQ(form_->ColorPage().Icons->Transp->text(), "");
  EXPECT_FALSE(form_->ColorPage().Icons->TranspCheck->isChecked());
  // Showing Battery's settings wrote nothing into Signal's record.
  EXPECT_TRUE(signal.Transparent);
  EXPECT_EQ(signal.TranspKey, "00FF00");
  EXPECT_FALSE(Record("Battery").Transparent);
}

// No file answer is queued, so both file dialogs count as cancelled. The typed name makes the
// theme modified, which brings up the save question before the open dialog, and its answer has to
// be queued beforehand.
TEST_F(WindowTest, CancelledDialogsChangeNothing) {
  form_->ColorPage().Info->lThemeName->setText("Mine");
  dialogs_.AnswerMessage(platform::No);  // not to save the name before loading
  form_->bOpen->trigger();
  form_->bSave->trigger();
  ASSERT_EQ(dialogs_.FileRequests.size(), 2u);
  EXPECT_EQ(dialogs_.FileRequests[0].Mode, platform::TFileMode::Open);
  EXPECT_EQ(dialogs_.FileRequests[0].Filter, "QOR Themes (*.ssf)|*.ssf|All files (*.*)|*.*");
  EXPECT_EQ(dialogs_.FileRequests[1].Mode, platform::TFileMode::Save);
  EXPECT_EQ(dialogs_.FileRequests[1].Filter, "QOR Theme (*.ssf)|*.ssf|All Files (*.*)|*.*");
  EXPECT_EQ(dialogs_.FileRequests[1].DefaultSuffix, "ssf");
  EXPECT_FALSE(dialogs_.FileRequests[1].ConfirmOverwrite);

  EXPECT_EQ(form_->ColorPage().Info->lThemeName->text(), "Mine");
  // A load that succeeds brings the colour page to the front; a cancelled one leaves "About"
  // there.
  EXPECT_EQ(form_->PageTab->currentWidget(), form_->InfoTab);
  // The layout is the only file in the folder, so the cancelled save wrote nothing.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"Tintwell.xml"});
  ASSERT_EQ(dialogs_.Messages.size(), 1u);
  EXPECT_TRUE(IsSaveQuestion(dialogs_.Messages[0]));
  EXPECT_TRUE(form_->IsModified());
}

TEST_F(WindowTest, LoadThemeFillsTheFieldsAndSelectsTheRoot) {
  const QString path = MakeTheme("a.ssf", "Тема", "Автор");
  // The changed model is an edit, so the save question is expected below. It also differs from the
  // default, which shows that the load left it alone. "Battery" and "About" are chosen so that the
  // moves to the root and to the colour page can be seen.
  form_->ColorPage().Info->lPhoneModel->setCurrentText("etc");
  Select("Battery");
  form_->PageTab->setCurrentWidget(form_->InfoTab);

  dialogs_.AnswerMessage(platform::No);
  dialogs_.AnswerFile(path);
  form_->bOpen->trigger();

  ASSERT_EQ(dialogs_.Messages.size(), 1u);
  EXPECT_TRUE(IsSaveQuestion(dialogs_.Messages[0]));
  EXPECT_EQ(form_->ColorPage().Info->lThemeName->text(), "Тема");
  EXPECT_EQ(form_->ColorPage().Info->lAuthor->text(), "Автор");
  EXPECT_EQ(form_->ColorPage().Info->lPhoneModel->currentText(),
            "etc");  // a load leaves the model as it was
  ASSERT_EQ(form_->ColorPage().Info->ThemeIcon->Picture().size(), QSize(42, 42));
  EXPECT_EQ(form_->ColorPage().Info->ThemeIcon->Picture().pixelColor(41, 41), QColor(251, 0, 0));
  EXPECT_EQ(form_->Model().ThemeColors[5].Red, 27);
  // Frames are chained through NextFrame, so this is the first pixel of the second frame and shows
  // that reading went on past the first.
  EXPECT_EQ(Record("Battery").NextFrame->Image->Picture.pixelColor(0, 0), QColor(11, 11, 11));

  EXPECT_EQ(form_->MenuTree->currentItem(), Item("QOR Theme"));
  EXPECT_FALSE(form_->ColorPage().Icons->isEnabled());
  EXPECT_TRUE(form_->ColorPage().Icons->Image2->Picture().isNull());
  EXPECT_EQ(form_->PageTab->currentWidget(), form_->ColorTab);
}

TEST_F(WindowTest, SaveThemeWritesWhatTheFieldsHoldAndLoadsBackTheSame) {
  dialogs_.AnswerFile(MakeTheme("a.ssf", "Old", "Someone"));
  form_->bOpen->trigger();
  // The old text is cleared first, so the field ends up holding just what is typed.
  form_->ColorPage().Info->lThemeName->clear();
  Type(form_->ColorPage().Info->lThemeName, "Renamed");
  form_->ColorPage().Info->lAuthor->clear();
  Type(form_->ColorPage().Info->lAuthor, "Я");
  form_->ColorPage().Info->lPhoneModel->setCurrentText("etc");
  Select("Signal");

  const QString saved = Path("b.ssf");
  dialogs_.AnswerFile(saved);
  form_->bSave->trigger();
  ASSERT_TRUE(dialogs_.Messages.empty()) << Shown(0);

  const QByteArray bytes = ReadFile(saved);
  // "Signal" is 5 x 4 pixels of 3 bytes, so the file ends 60 bytes after its offset.
  EXPECT_EQ(bytes.size(), kSignalOffset + 5 * 4 * 3);  // ends with the furthest section
  // The six zeros after "etc" show that a shorter model name leaves nothing of a longer one
  // behind. The lengths are given because a literal would otherwise end at its first zero.
  EXPECT_EQ(bytes.mid(14, 9), QByteArray("etc\0\0\0\0\0\0", 9));
  EXPECT_EQ(bytes.mid(24, 8), QByteArray("Renamed\0", 8));
  // "Я" takes two bytes in UTF-8, D0 AF, and a zero ends the text.
  EXPECT_EQ(bytes.mid(40, 3), QByteArray("\xD0\xAF\0", 3));
  EXPECT_EQ(form_->MenuTree->currentItem(), Item("Signal"));  // a save keeps the selection

  // A second window reads the file, so nothing compared below can come from what the first one
  // still holds. It has no edits, so no save question needs an answer.
  auto fresh = MakeForm(kWindowLayout);
  dialogs_.AnswerFile(saved);
  fresh->bOpen->trigger();
  EXPECT_EQ(fresh->ColorPage().Info->lThemeName->text(), "Renamed");
  EXPECT_EQ(fresh->ColorPage().Info->lAuthor->text(), "Я");
  const auto& loaded = fresh->Model().ThemeColors;
  const auto& kept = form_->Model().ThemeColors;
  // The sizes must agree before the loop, which uses one index for both lists.
  ASSERT_EQ(loaded.size(), kept.size());
  for (std::size_t i = 0; i < kept.size(); ++i) {
    EXPECT_EQ(loaded[i].Red, kept[i].Red);
    EXPECT_EQ(loaded[i].Green, kept[i].Green);
    EXPECT_EQ(loaded[i].Blue, kept[i].Blue);
  }
}

TEST_F(WindowTest, AFailedSaveIsReportedAndWritesNothing) {
  // Right after start the pictures are empty: the save stops at the preview.
  dialogs_.AnswerFile(Path("empty.ssf"));
  form_->bSave->trigger();
  dialogs_.AnswerFile(Path("missing/folder/b.ssf"));
  // With the pictures filled, the second save gets past the preview and fails because its folder
  // does not exist. Filling them earlier would remove the first failure.
  FillPictures();
  form_->bSave->trigger();

  ASSERT_EQ(dialogs_.Messages.size(), 2u);
  EXPECT_EQ(Shown(0), "Scan line index out of range.");
  EXPECT_EQ(dialogs_.Messages[1].Icon, platform::TIcon::Error);
  EXPECT_FALSE(QFile::exists(Path("empty.ssf")));
}

TEST_F(WindowTest, AnUnreadableThemeIsReportedAndWhatWasReadStaysShown) {
  // The preview starts at byte 60 and takes 42 x 42 x 3 = 5292 bytes, so it ends at 5352. A cut at
  // 5360 keeps it whole and leaves 8 bytes after it.
  const QByteArray theme = ReadFile(MakeTheme("a.ssf", "Partial", "Reader"));
  struct Case {
    QString file;
    QString message;
    QString nameShown;
    bool previewShown;
  };
  const Case cases[] = {
      // The header and preview are read; the colour table runs past the end.
      {WriteFile("cut.ssf", theme.left(5360)), "Read beyond end of file.", "Partial", true},
      // Nothing can be read: what the user typed stays.
      {Path("no such.ssf"), "File not found.", "Typed", false},
      {dir_.path(), "", "Typed", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    // Each case gets a new window, or the name and preview read in the first case would still be
    // shown in the next.
    form_ = MakeForm(kWindowLayout);
    dialogs_.Messages.clear();
    form_->ColorPage().Info->lThemeName->setText("Typed");
    dialogs_.AnswerMessage(platform::No);
    dialogs_.AnswerFile(c.file);
    form_->bOpen->trigger();
    // The typed name causes the save question, which comes first; the load error follows as the
    // second message.
    ASSERT_EQ(dialogs_.Messages.size(), 2u);
    EXPECT_TRUE(IsSaveQuestion(dialogs_.Messages[0]));
    EXPECT_EQ(dialogs_.Messages[1].Title, "Tintwell");
    EXPECT_EQ(dialogs_.Messages[1].Icon, platform::TIcon::Error);
    if (!c.message.isEmpty()) {
      EXPECT_EQ(Shown(1), c.message.toStdString());
    }
    EXPECT_EQ(form_->ColorPage().Info->lThemeName->text(), c.nameShown);
    EXPECT_EQ(form_->ColorPage().Info->ThemeIcon->Picture().isNull(), !c.previewShown);
  }
}

TEST_F(WindowTest, ThePreviewIconTakesAPictureBroughtTo42By42) {
  // Wider than 42 but lower than 42, the picture has to be cut one way and extended the other. The
  // largest values, 49 x 5 = 245 and 29 x 8 = 232, stay within a colour's range, so each pixel
  // tells its own position.
  QImage big(50, 30, QImage::Format_RGB888);
  for (int y = 0; y < big.height(); ++y)
    for (int x = 0; x < big.width(); ++x) big.setPixelColor(x, y, QColor(x * 5, y * 8, 77));
  ASSERT_TRUE(big.save(Path("big.png")));
  const QByteArray before = "not a picture";
  WriteFile("bad.xyz", before);

  // The answers are used in order, one for each click below: a good picture, a file of unknown
  // type, and a cancelled dialog.
  dialogs_.AnswerFile(Path("big.png"));
  dialogs_.AnswerFile(Path("bad.xyz"));
  dialogs_.AnswerFile(std::nullopt);
  // This stands in for the user once the fit dialog opens. The result is made an int so that the
  // lambda returns the dialog's code and not the enum.
  FitAnswer = [](TFitDialog& dialog) {
    EXPECT_EQ(dialog.FitBox->currentText(), "Scaled to fit (aspect kept)");  // larger: at first
    dialog.FitBox->setCurrentIndex(0);                                       // top left, as it is
    return int{QDialog::Accepted};
  };
  for (int i = 0; i < 3; ++i) Click(form_->ColorPage().Info->ThemeIcon);
  // Only the good picture reaches the fit dialog; the unknown file is refused before it and the
  // cancelled request ends earlier still.
  EXPECT_EQ(FitDialogs, 1);

  const QImage shown = form_->ColorPage().Info->ThemeIcon->Picture();
  ASSERT_EQ(shown.size(), QSize(42, 42));
  EXPECT_EQ(shown.format(), QImage::Format_RGB888);
  // Placed at the top left without scaling, pixel (41, 29) keeps its source colour: 41 x 5 = 205
  // and 29 x 8 = 232. Row 30 is the first one below the picture.
  EXPECT_EQ(shown.pixelColor(41, 29), QColor(205, 232, 77));  // cut at the right
  EXPECT_EQ(shown.pixelColor(0, 30), QColor(Qt::black));      // extended below
  // The model must hold the very picture shown, as a save writes from the model. The two later
  // clicks changed neither.
  EXPECT_EQ(form_->Model().Preview.Image->Picture, shown);

  ASSERT_EQ(dialogs_.Messages.size(), 1u);
  EXPECT_EQ(Shown(0), "Unknown picture file extension (.xyz)");
  ASSERT_EQ(dialogs_.FileRequests.size(), 3u);
  EXPECT_EQ(dialogs_.FileRequests[0].Filter, PictureFileFilter());
  // One picture dialog, opening where it was last used.
  EXPECT_EQ(QDir(dialogs_.FileRequests[1].Directory), QDir(dir_.path()));
}

TEST_F(WindowTest, AboutLinksOpenTheProjectsAddressesAndUnderlineWhileHovered) {
  for (TLinkLabel* link : {form_->About->Label3, form_->About->Label5}) {
    SCOPED_TRACE(link->objectName().toStdString());
    EXPECT_TRUE(link->font().bold());
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    // The hover events are sent straight to the label, so the test does not depend on where the
    // real pointer is.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(link, &enter);
    EXPECT_TRUE(link->font().bold());
    EXPECT_TRUE(link->font().underline());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(link, &leave);
    // Leaving takes away just the underline; a font rebuilt from scratch would lose the bold as
    // well.
    EXPECT_TRUE(link->font().bold());
    EXPECT_FALSE(link->font().underline());
    Click(link);
  }
  // The addresses come in the order of the loop: the mail link of Label3 first, then the web link
  // of Label5.
  ASSERT_EQ(dialogs_.OpenedUrls.size(), 2u);
  const QUrl mail = dialogs_.OpenedUrls[0];
  EXPECT_EQ(mail.scheme(), "mailto");
  EXPECT_EQ(mail.path(), form_->About->Label3->text());
  EXPECT_EQ(QUrlQuery(mail).queryItemValue("subject"), "QOR_Tintwell");
  EXPECT_EQ(dialogs_.OpenedUrls[1], QUrl(form_->About->Label5->text()));
  EXPECT_EQ(dialogs_.OpenedUrls[1].scheme(), "https");

  EXPECT_EQ(form_->About->ProductName->text(), "QOR Tintwell");
  // The two notes show their whole text, and a screen reader reads it.
  for (TMemo* memo : {form_->About->Memo1, form_->About->Memo2}) {
    SCOPED_TRACE(memo->objectName().toStdString());
    EXPECT_FALSE(memo->toPlainText().isEmpty());
    // The text's rectangle lies within the visible area, so the whole note can be read without
    // scrolling.
    EXPECT_TRUE(memo->contentsRect().contains(memo->TextRect()));
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(memo);
    ASSERT_NE(reader, nullptr);
    EXPECT_FALSE(reader->text(QAccessible::Name).isEmpty());
    // The name is a title of its own, separate from the text, so a reader can announce which note
    // it is before reading it.
    EXPECT_NE(reader->text(QAccessible::Name), memo->toPlainText());
    ASSERT_NE(reader->textInterface(), nullptr);
    EXPECT_EQ(reader->textInterface()->text(0, reader->textInterface()->characterCount()),
              memo->toPlainText());
    EXPECT_TRUE(reader->state().readOnly);
  }
}

// An untouched window is not modified, so no answer is queued: a save question would show up as a
// message and fail the test.
TEST_F(WindowTest, ExitWithNothingToLoseClosesTheWindowWithoutAsking) {
  form_->bExit->trigger();
  EXPECT_FALSE(form_->isVisible());
  EXPECT_TRUE(dialogs_.Messages.empty());
}

}  // namespace
}  // namespace theme::testing
