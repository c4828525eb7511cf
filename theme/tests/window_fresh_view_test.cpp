// What the window shows after the theme under it changed as a whole (a new
// theme, a load, an undo, another node): the panels and the status line show
// the document as it is now, never what they read before. And the first look
// at a theme opened at start or dropped: its first icon, its frame and the
// phone screen.
#include <QAction>
#include <QDockWidget>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QUrl>

#include "theme/app/color_panel.h"
#include "theme/app/icon_panel.h"
#include "theme/app/info_panel.h"
#include "theme/app/phone_screen_view.h"
#include "theme/app/widgets.h"
#include "window_test_fixture.h"

namespace theme::testing {
namespace {

class FreshViewTest : public LoadedThemeTest {
 protected:
  TColorPanel& Colors() const { return *form_->ColorPage().Colors; }

  // Moves the pointer over pixel x, y of the frame preview.
  void Hover(int x, int y) {
    TImage* image = form_->ColorPage().Icons->Image2;
    const int zoom = image->Zoom();
    const QPointF at(image->Origin() + QPoint(x * zoom + zoom / 2, y * zoom + zoom / 2));
    QMouseEvent move(QEvent::MouseMove, at, image->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(image, &move);
  }

  // The colour page shows components c with their number, text and swatch.
  void ExpectColorShown(int index, QColor c, const QString& descr) const {
    EXPECT_EQ(Colors().sColor->value(), index);
    EXPECT_EQ(Colors().SpinEdit1->value(), c.red());
    EXPECT_EQ(Colors().SpinEdit2->value(), c.green());
    EXPECT_EQ(Colors().SpinEdit3->value(), c.blue());
    EXPECT_EQ(Colors().HexValue->text(), c.name().mid(1).toUpper());
    EXPECT_EQ(Colors().PaintColor->Color(), c);
    EXPECT_EQ(Colors().ColorDescr->text(), descr);
  }
};

// The loaded theme's colour 5 is 4 * 6 + 3, 4 * 57 + 3, 0x83; the new
// theme's colours are all black.
TEST_F(FreshViewTest, ANewThemeLeavesNothingOfTheOldOneOnThePageOrTheStatusLine) {
  Select("Text");
  ExpectColorShown(5, QColor(27, 231, 0x83), "Menu text");
  Select("Battery");
  Hover(2, 3);
  EXPECT_EQ(form_->StatusPixel->text(), "2, 3: 070707");

  form_->bNew->trigger();
  ASSERT_TRUE(dialogs_.Messages.empty()) << Shown(0);
  ExpectColorShown(0, QColor(Qt::black), "");
  EXPECT_FALSE(Colors().isEnabled());  // the root is selected
  EXPECT_EQ(form_->StatusPixel->text(), "");
  EXPECT_EQ(form_->StatusFile->text(), "New theme");

  // A colour of the new theme is shown whole, although every field of it
  // already stood at 0.
  Select("Background");
  ExpectColorShown(2, QColor(Qt::black), "Background");
  EXPECT_TRUE(Colors().isEnabled());
}

TEST_F(FreshViewTest, ALoadShowsTheLoadedColoursAndAnotherNodeDropsThePixelRead) {
  Select("Battery");
  Hover(1, 1);
  ASSERT_FALSE(form_->StatusPixel->text().isEmpty());
  Select("Signal");
  EXPECT_EQ(form_->StatusPixel->text(), "");

  // Colour 0 stored white, then another theme loaded without saving: the
  // page shows colour 0 as the file just loaded has it.
  Select("Colors");
  Colors().sColor->setValue(0);
  Colors().HexValue->setText("FFFFFF");
  Click(Colors().ChangeSave);
  ExpectColorShown(0, QColor(Qt::white), "");
  dialogs_.AnswerMessage(platform::No);
  dialogs_.AnswerFile(MakeTheme("other.ssf", "Other", "Me"));
  form_->bOpen->trigger();
  ASSERT_EQ(dialogs_.Messages.size(), 1u);
  EXPECT_TRUE(IsSaveQuestion(dialogs_.Messages[0]));
  ExpectColorShown(0, QColor(7, 251, 0x83), "");
}

TEST_F(FreshViewTest, AnUndoShowsTheColourAndThePictureAsTheyAreAgain) {
  Select("Text");
  Colors().HexValue->setText("FF0000");
  Click(Colors().ChangeSave);
  ASSERT_EQ(form_->Model().ThemeColors[5].Red, 255);
  Select("Battery");
  Hover(1, 1);
  ASSERT_FALSE(form_->StatusPixel->text().isEmpty());

  form_->bUndo->trigger();
  ExpectColorShown(5, QColor(27, 231, 0x83), "Menu text");
  EXPECT_EQ(form_->StatusPixel->text(), "");
  form_->bRedo->trigger();
  ExpectColorShown(5, QColor(255, 0, 0), "Menu text");
}

// Every field of a fresh page stands at 0: a black colour changes none of
// them, and is still shown whole.
using NewWindowTest = WindowTest;
TEST_F(NewWindowTest, ABlackColourShowsItsTextAndSwatch) {
  Select("Background");
  const TColorPanel& colors = *form_->ColorPage().Colors;
  EXPECT_EQ(colors.HexValue->text(), "000000");
  EXPECT_EQ(colors.PaintColor->Color(), QColor(Qt::black));
  EXPECT_EQ(colors.ColorDescr->text(), "Background");
}

TEST_F(FreshViewTest, ATitleNamesTheThemeOrCallsItUntitled) {
  EXPECT_EQ(form_->windowTitle(), "theme.ssf[*] - Tintwell - version 1.0 RC1");
  form_->bNew->trigger();
  EXPECT_EQ(form_->windowTitle(), "Untitled[*] - Tintwell - version 1.0 RC1");
  form_->ColorPage().Info->lThemeName->setText("Mine");
  EXPECT_TRUE(form_->isWindowModified());
}

class FirstLookTest : public WindowTest {
 protected:
  // Drops the file on the window's tree.
  void Drop(const QString& path) {
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    const QPointF at = form_->MenuTree->mapTo(form_.get(), form_->MenuTree->rect().center());
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form_.get(), &enter);
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form_.get(), &drop);
    QCoreApplication::processEvents();
  }

  // The first icon selected and in view, its first frame in the preview.
  void ExpectFirstIconShown(const QString& caption) {
    const QTreeWidgetItem* current = form_->MenuTree->currentItem();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->text(0), caption);
    for (const QTreeWidgetItem* up = current->parent(); up; up = up->parent())
      EXPECT_TRUE(up->isExpanded()) << up->text(0).toStdString();
    TIconPanel* icons = form_->ColorPage().Icons;
    EXPECT_TRUE(icons->isEnabled());
    EXPECT_EQ(icons->LabeledEdit1->text(), "1");
    EXPECT_EQ(icons->Image2->Picture(), Record(caption).Image->Picture);
    EXPECT_FALSE(icons->Image2->Picture().isNull());
    EXPECT_EQ(form_->PageTab->currentWidget(), form_->ColorTab);
  }
};

TEST_F(FirstLookTest, AThemeOpenedAtStartOrDroppedShowsItsFirstIcon) {
  const QString theme = MakeTheme("start.ssf", "Started", "Me");
  const struct {
    const char* How;
    std::function<void()> Open;
    bool FirstLook;
  } cases[] = {
      {"at start",
       [&] {
         form_->OpenAtStart(theme);
         QCoreApplication::processEvents();
       },
       true},
      {"dropped", [&] { Drop(theme); }, true},
      {"Load theme...",
       [&] {
         dialogs_.AnswerFile(theme);
         form_->bOpen->trigger();
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.How);
    form_ = MakeForm(kWindowLayout);
    c.Open();
    ASSERT_TRUE(dialogs_.Messages.empty()) << Shown(0);
    ASSERT_EQ(form_->ColorPage().Info->lThemeName->text(), "Started");
    if (c.FirstLook) {
      ExpectFirstIconShown("Battery");
    } else {
      EXPECT_EQ(form_->MenuTree->currentItem(), form_->MenuTree->topLevelItem(0));
      EXPECT_TRUE(form_->ColorPage().Icons->Image2->Picture().isNull());
    }
    // This layout describes no screen: no phone screen to show.
    EXPECT_FALSE(form_->bPhoneScreen->isChecked());
    EXPECT_EQ(form_->PhoneScreenDock, nullptr);
  }
}

TEST_F(FirstLookTest, TheDemoThemeAtStartShowsItsWallpaperAndThePhoneScreen) {
  QFile layout(QStringLiteral(THEME_SOURCE_DIR "/Tintwell.xml"));
  ASSERT_TRUE(layout.open(QIODevice::ReadOnly));
  form_ = MakeForm(layout.readAll());
  form_->OpenAtStart(QStringLiteral(THEME_SOURCE_DIR "/../examples/demo.ssf"));
  QCoreApplication::processEvents();
  ASSERT_TRUE(dialogs_.Messages.empty()) << Shown(0);

  ExpectFirstIconShown("Wallpaper");
  EXPECT_EQ(form_->ColorPage().Icons->Image2->Picture().size(), QSize(128, 160));
  EXPECT_TRUE(form_->bPhoneScreen->isChecked());
  ASSERT_NE(form_->PhoneScreenDock, nullptr);
  EXPECT_TRUE(form_->PhoneScreenDock->isVisible());
  ASSERT_NE(form_->PhoneScreen->View->Screen(), nullptr);
  EXPECT_EQ(form_->PhoneScreen->View->Screen()->Name, "Idle screen");
  EXPECT_FALSE(form_->IsModified());
}

}  // namespace
}  // namespace theme::testing
