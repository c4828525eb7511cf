// Files the way people open them: the file named at start, drops, recent
// themes, Save without a dialog, the status line, and a new theme.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>

#include "theme/app/icon_panel.h"
#include "theme/app/info_panel.h"
#include "theme/app/widgets.h"
#include "theme/core/theme_sheet.h"
#include "window_test_fixture.h"

namespace theme::testing {
namespace {

// Drives the window through the events and signals Qt itself would send, so the tests cover the
// routing of a drop and the filling of the menu as well as the loading.
class FilesTest : public WindowTest {
 protected:
  // Drops the file on the window at the middle of target.
  void Drop(QWidget* target, const QString& path) {
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    // Both events go to the window in its own coordinates, so the window must work out from the
    // position which widget was meant.
    const QPointF at = target->mapTo(form_.get(), target->rect().center());
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form_.get(), &enter);
    // Qt offers a drop only where the drag was accepted, so a refusal here would mean that a real
    // drop never arrives.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form_.get(), &drop);
    // The drop is handled once its event has returned.
    QCoreApplication::processEvents();
  }

  QStringList RecentMenu() {
    // Stands in for opening the menu, so that whatever the window does just before showing it has
    // run. Tests that trigger an entry by index rely on a preceding call of this.
    emit form_->mRecent->aboutToShow();
    QStringList texts;
    for (QAction* action : form_->mRecent->actions()) texts << action->text();
    return texts;
  }
};

TEST_F(FilesTest, TheFileNamedAtStartOpensAndABadOneLeavesAnEmptyEditor) {
  form_->OpenAtStart(MakeTheme("start.ssf", "Started", "Me"));
  EXPECT_EQ(form_->FileName(), "");  // once the event loop runs
  // OpenAtStart only schedules the load, so the name is still empty above and the theme appears
  // after this call.
  QCoreApplication::processEvents();
  EXPECT_TRUE(dialogs_.Messages.empty()) << Shown(0);
  EXPECT_EQ(form_->ColorPage().Info->lThemeName->text(), "Started");
  EXPECT_EQ(form_->FileName(), QFileInfo(Path("start.ssf")).absoluteFilePath());
  EXPECT_EQ(form_->StatusFile->text(), "start.ssf");
  EXPECT_FALSE(form_->IsModified());

  // Each message names the file, whatever kept it from opening.
  const QByteArray whole = ReadFile(Path("start.ssf"));
  ASSERT_TRUE(QDir().mkpath(Path("folder.ssf")));
  // An empty Reason means that only the start of the message, with the file's name, is compared.
  const struct {
    QString File;
    QString Reason;
  } bads[] = {
      {Path("missing.ssf"), "File not found."},
      {Path("folder.ssf"), "File access denied."},
      {WriteFile("cut.ssf", whole.left(5360)), ""},
  };
  for (const auto& bad : bads) {
    SCOPED_TRACE(bad.File.toStdString());
    // Each case gets a fresh window, so nothing of the previous theme can pass for the result. The
    // recorded messages belong to the fixture and outlive the window, hence the clear below.
    form_ = MakeForm(kWindowLayout);
    dialogs_.Messages.clear();
    form_->OpenAtStart(bad.File);
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogs_.Messages.size(), 1u);
    EXPECT_EQ(dialogs_.Messages[0].Icon, platform::TIcon::Error);
    const QString named = "Cannot open file \"" + QDir::toNativeSeparators(bad.File) + "\". ";
    if (bad.Reason.isEmpty())
      EXPECT_TRUE(dialogs_.Messages[0].Text.startsWith(named)) << Shown(0);
    else
      EXPECT_EQ(dialogs_.Messages[0].Text, named + bad.Reason);
    EXPECT_EQ(form_->ColorPage().Info->lThemeName->text(), "");
    EXPECT_EQ(form_->StatusFile->text(), "New theme");
    EXPECT_FALSE(form_->IsModified());
    // Black shows that nothing from the cut theme was left in the model after the failed load.
    EXPECT_EQ(form_->Model().ThemeColors[5].Red, 0);
  }
}

TEST_F(FilesTest, DropsLoadAThemeOrAPictureWhereTheyLand) {
  const QString theme = MakeTheme("dropped.ssf", "Dropped", "Me");
  ASSERT_TRUE(Filled(30, 20, QColor(0, 0, 255)).save(Path("blue.png")));

  // An unsaved edit is what makes the window ask before a dropped theme replaces the current one.
  form_->ColorPage().Info->lAuthor->setText("Unsaved");
  dialogs_.AnswerMessage(platform::Cancel);
  Drop(form_->MenuTree, theme);  // asks first; Cancel keeps the theme
  EXPECT_EQ(form_->ColorPage().Info->lAuthor->text(), "Unsaved");
  // No goes on without saving, so this second drop loads the theme and the unsaved author is lost.
  dialogs_.AnswerMessage(platform::No);
  Drop(form_->MenuTree, theme);
  ASSERT_EQ(dialogs_.Messages.size(), 2u);
  EXPECT_TRUE(IsSaveQuestion(dialogs_.Messages[1]));
  EXPECT_EQ(form_->ColorPage().Info->lThemeName->text(), "Dropped");

  Select("Battery");
  // Moves on from the first frame, so the picture dropped next must land in NextFrame while the
  // first frame keeps its 7, 7, 7.
  Click(form_->ColorPage().Icons->Next);
  Drop(form_->ColorPage().Icons->Image2, Path("blue.png"));
  // Wider than the frame: scaled to fit at first, 24 x 16 between
  // transparent bands.
  EXPECT_EQ(Record("Battery").NextFrame->Image->Picture.pixelColor(0, 10), QColor(0, 0, 255));
  // 30 x 20 scaled by 0.8 is 24 x 16, so row 10 lies in the picture and row 23 in the band below
  // it. Transparent parts are held as 255, 0, 255.
  EXPECT_EQ(Record("Battery").NextFrame->Image->Picture.pixelColor(0, 23), QColor(255, 0, 255));
  EXPECT_EQ(Record("Battery").Image->Picture.pixelColor(0, 0), QColor(7, 7, 7));
  EXPECT_EQ(form_->ColorPage().Icons->Image2->Picture().pixelColor(0, 10), QColor(0, 0, 255));

  Drop(form_->ColorPage().Info->ThemeIcon, Path("blue.png"));
  // The choice accepted above is remembered: scaled to fit here too (42 x 28).
  EXPECT_EQ(form_->ColorPage().Info->ThemeIcon->Picture().pixelColor(0, 20), QColor(0, 0, 255));
  // Here the factor is 1.4, giving 42 x 28: row 20 is picture and row 41, the last, is band.
  EXPECT_EQ(form_->Model().Preview.Image->Picture.pixelColor(0, 41), QColor(255, 0, 255));
  EXPECT_EQ(form_->bUndo->text(), "&Undo Load preview icon");
  // Still the two questions from the theme drops: a picture replaces one image, not the theme, so
  // it does not ask about unsaved changes.
  EXPECT_EQ(dialogs_.Messages.size(), 2u);
}

TEST_F(FilesTest, RecentThemesListTheLastEightAndDropAMissingOneWithANotice) {
  // An empty list still shows one entry, so its text must not be mistaken for a theme when entries
  // are counted.
  EXPECT_EQ(RecentMenu(), QStringList{"No recent themes"});
  // Opens t0 to t8, one more than the list holds. With the newest first, t0 falls off the end and
  // entry i is t(8 - i), so index 3 below is t5.
  for (int i = 0; i < 9; ++i) {
    dialogs_.AnswerFile(MakeTheme(QStringLiteral("t%1.ssf").arg(i), QString::number(i), "R"));
    form_->bOpen->trigger();
  }
  QStringList menu = RecentMenu();
  ASSERT_EQ(menu.size(), 8);
  EXPECT_TRUE(menu.first().endsWith("t8.ssf"));
  EXPECT_TRUE(menu.last().endsWith("t1.ssf"));

  form_->mRecent->actions().at(3)->trigger();  // t5
  EXPECT_EQ(form_->ColorPage().Info->lThemeName->text(), "5");
  // Opening a listed theme moves it to the front instead of adding it twice.
  EXPECT_TRUE(RecentMenu().first().endsWith("t5.ssf"));

  // Deleting the file does not change the menu. The entry goes only when it is chosen and the file
  // is not found, and the open theme stays.
  ASSERT_TRUE(QFile::remove(Path("t7.ssf")));
  ASSERT_TRUE(RecentMenu().at(2).endsWith("t7.ssf"));  // t5, t8, t7, ...
  form_->mRecent->actions().at(2)->trigger();
  ASSERT_EQ(dialogs_.Messages.size(), 1u);
  EXPECT_EQ(dialogs_.Messages[0].Icon, platform::TIcon::Information);
  EXPECT_TRUE(dialogs_.Messages[0].Text.contains("t7.ssf")) << Shown(0);
  EXPECT_EQ(form_->ColorPage().Info->lThemeName->text(), "5");
  menu = RecentMenu();
  EXPECT_EQ(menu.size(), 7);
  EXPECT_FALSE(menu.join('|').contains("t7.ssf"));

  // The list outlives the window.
  form_ = MakeForm(kWindowLayout);
  // Seven again: the list is kept outside the window, and the removal of t7 was kept with it.
  EXPECT_EQ(RecentMenu().size(), 7);
}

TEST_F(FilesTest, SaveWritesBackWithoutADialogAndTheStatusLineFollows) {
  // windowTitle() returns the [*] mark as it was set. Qt draws it as an asterisk only while the
  // window is marked modified, which is tested separately through isWindowModified().
  EXPECT_EQ(form_->windowTitle(), "Untitled[*] - Tintwell - version 1.0 RC1");
  EXPECT_EQ(form_->StatusFile->text(), "New theme");
  EXPECT_EQ(form_->StatusModified->text(), "");
  EXPECT_EQ(form_->bSaveFile->shortcut(), QKeySequence("Ctrl+S"));
  EXPECT_EQ(form_->bSave->shortcut(), QKeySequence("Ctrl+Shift+S"));
  EXPECT_EQ(form_->bOpen->shortcut(), QKeySequence("Ctrl+O"));
  EXPECT_EQ(form_->bUndo->shortcut(), QKeySequence("Ctrl+Z"));
  EXPECT_EQ(form_->bRedo->shortcuts(),
            (QList<QKeySequence>{QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")}));

  // No file yet: Save asks as "Save theme..." does.
  FillPictures();
  form_->ColorPage().Info->lThemeName->setText("Mine");
  EXPECT_EQ(form_->StatusModified->text(), "Modified");
  EXPECT_TRUE(form_->isWindowModified());
  dialogs_.AnswerFile(Path("mine.ssf"));
  // With no file yet, this asks for a name. From then on the window knows the file, and the status
  // line shows it as unmodified.
  form_->bSaveFile->trigger();
  ASSERT_EQ(dialogs_.FileRequests.size(), 1u);
  EXPECT_EQ(dialogs_.FileRequests[0].Filter, "QOR Theme (*.ssf)|*.ssf|All Files (*.*)|*.*");
  EXPECT_EQ(form_->StatusFile->text(), "mine.ssf");
  EXPECT_EQ(form_->StatusModified->text(), "");

  form_->ColorPage().Info->lThemeName->setText("Again");
  // No answer is queued, and the count of requests stays at one: the second save goes straight to
  // mine.ssf.
  form_->bSaveFile->trigger();
  EXPECT_EQ(dialogs_.FileRequests.size(), 1u);
  // "Save theme..." starts where the theme is, under its name.
  dialogs_.AnswerFile(std::nullopt);
  // The dialog is cancelled, yet its request is recorded, which lets the suggested folder and name
  // be checked. Title, file and unmodified state must come through the cancel unchanged.
  form_->bSave->trigger();
  ASSERT_EQ(dialogs_.FileRequests.size(), 2u);
  EXPECT_EQ(dialogs_.FileRequests[1].Directory, QFileInfo(Path("mine.ssf")).absolutePath());
  EXPECT_EQ(dialogs_.FileRequests[1].FileName, "mine.ssf");
  // The theme name starts at byte 24. Reading the closing zero as well shows that nothing follows
  // "Again", and the explicit length 6 keeps that zero in the expected bytes.
  EXPECT_EQ(ReadFile(Path("mine.ssf")).mid(24, 6), QByteArray("Again\0", 6));
  EXPECT_EQ(form_->windowTitle(), "mine.ssf[*] - Tintwell - version 1.0 RC1");
  EXPECT_FALSE(form_->isWindowModified());
  EXPECT_TRUE(dialogs_.Messages.empty()) << Shown(0);
}

// A damaged theme opens as far as it reads, and the status line counts what a
// check of the file finds, listing each problem with its offset.
TEST_F(FilesTest, TheStatusLineCountsTheProblemsOfTheFileOpened) {
  const QString sound = MakeTheme("sound.ssf", "Sound", "Me");
  dialogs_.AnswerFile(sound);
  form_->bOpen->trigger();
  EXPECT_EQ(form_->StatusProblems->text(), "");
  EXPECT_EQ(form_->StatusProblems->accessibleName(), "Problems in the file");

  const QByteArray whole = ReadFile(sound);
  // Only the tail is missing, so the load still succeeds and the fault shows up as a count rather
  // than as an error message.
  WriteFile("short.ssf", whole.left(whole.size() - 100));  // the battery's last frame cut
  dialogs_.AnswerFile(Path("short.ssf"));
  form_->bOpen->trigger();
  EXPECT_FALSE(form_->StatusProblems->text().isEmpty());
  EXPECT_TRUE(form_->StatusProblems->text().endsWith("in the file"))
      << qPrintable(form_->StatusProblems->text());
  EXPECT_TRUE(form_->StatusProblems->toolTip().startsWith("short.ssf: offset "))
      << qPrintable(form_->StatusProblems->toolTip());
  // The same list is given to screen readers, which may not reach a tool tip.
  EXPECT_EQ(form_->StatusProblems->accessibleDescription(), form_->StatusProblems->toolTip());

  // Saved by the editor, the file is whole again.
  dialogs_.AnswerFile(Path("mended.ssf"));
  form_->bSave->trigger();
  // The count belongs to the file the window now stands for, so it clears once the theme has been
  // written out whole.
  EXPECT_EQ(form_->StatusProblems->text(), "");
}

// The overview picture shows the theme as edited, saved or not, and is
// offered beside the theme under its name.
TEST_F(FilesTest, OverviewPictureShowsTheThemeAsEdited) {
  FillPictures();
  dialogs_.AnswerFile(Path("mine.ssf"));
  form_->bSaveFile->trigger();
  // Edited after the save, so the model and mine.ssf now differ and the picture shows which of
  // them was drawn.
  form_->ColorPage().Info->lThemeName->setText("Edited");

  dialogs_.AnswerFile(Path("sheet.png"));
  form_->bExportSheet->trigger();
  // The first request came from the save, the second from the export. The suggested name is the
  // theme's own with its ending changed, mine.ssf to mine.png.
  ASSERT_EQ(dialogs_.FileRequests.size(), 2u);
  EXPECT_EQ(dialogs_.FileRequests[1].FileName, "mine.png");
  EXPECT_EQ(dialogs_.FileRequests[1].Directory, QFileInfo(Path("mine.ssf")).absolutePath());
  EXPECT_TRUE(dialogs_.FileRequests[1].ConfirmOverwrite);
  const QImage sheet(Path("sheet.png"));
  ASSERT_FALSE(sheet.isNull());
  // PNG loses no pixels, so the picture read back can be compared exactly with one drawn afresh
  // from the model.
  EXPECT_EQ(sheet, ThemeSheet(form_->Document().Model()));
  EXPECT_TRUE(form_->isWindowModified());  // an export is no save

  // A place that cannot be written: the usual error, nothing else changes.
  dialogs_.AnswerFile(Path("missing/folder/sheet.png"));
  form_->bExportSheet->trigger();
  ASSERT_EQ(dialogs_.Messages.size(), 1u);
  EXPECT_NE(Shown(0).find("sheet.png"), std::string::npos) << Shown(0);
}

TEST_F(FilesTest, NewThemeSavesAtOnceWithTheBytesTheLayoutImplies) {
  dialogs_.AnswerFile(MakeTheme("old.ssf", "Old", "Someone"));
  form_->bOpen->trigger();
  Select("Battery");
  // Leaves settings on a picture record and in the info fields, so that anything New fails to
  // reset will show.
  form_->ColorPage().Icons->TranspCheck->setChecked(true);
  form_->ColorPage().Icons->Transp->setText("0B0B0B");
  form_->ColorPage().Info->lPhoneModel->setCurrentText("etc");

  // Loading and editing left the theme modified, so New asks first, and No discards the changes.
  dialogs_.AnswerMessage(platform::No);
  form_->bNew->trigger();
  EXPECT_EQ(form_->ColorPage().Info->lThemeName->text(), "");
  EXPECT_EQ(form_->ColorPage().Info->lAuthor->text(), "");
  // The phone model is carried over to the new theme, while name and author are emptied. It
  // appears again as "etc" in the saved header.
  EXPECT_EQ(form_->ColorPage().Info->lPhoneModel->currentText(), "etc");
  EXPECT_EQ(form_->StatusFile->text(), "New theme");
  EXPECT_FALSE(form_->IsModified());
  EXPECT_EQ(form_->MenuTree->currentItem(), Item("QOR Theme"));
  EXPECT_FALSE(Record("Battery").Transparent);
  EXPECT_EQ(Record("Battery").TranspKey, "");
  // Descriptions come from the layout rather than the theme, so they must survive the reset.
  EXPECT_EQ(Record("Text").Descr, "Menu text");

  dialogs_.AnswerFile(Path("new.ssf"));
  form_->bSaveFile->trigger();
  // The one message is the question asked by New. Saving an untouched new theme adds none.
  ASSERT_EQ(dialogs_.Messages.size(), 1u) << Shown(1);

  // The header, then black everywhere: preview, 8 colours, 3 + 1 frames.
  QByteArray expected("SAMSUNG THEME\0etc\0\0\0\0\0\0\x01", 24);
  // Brings the header from 24 to 60 bytes. Name and author are empty, so this part is all zeros.
  expected.append(36, '\0');
  // The size is still 60 when the argument is worked out, and 5 * 4 * 3 is 60 too, so this adds
  // kSignalOffset zeros and the total is kSignalOffset + 60 bytes.
  expected.append(kSignalOffset + 5 * 4 * 3 - expected.size(), '\0');
  EXPECT_EQ(ReadFile(Path("new.ssf")), expected);
}

}  // namespace
}  // namespace theme::testing
