// Never losing an edit: the question before Exit, closing, loading and "New
// theme", the question before leaving a colour that was changed but not
// stored, and undo and redo of every kind of change with the clean point.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QUndoStack>
#include <functional>

#include "theme/app/color_panel.h"
#include "theme/app/icon_panel.h"
#include "theme/app/info_panel.h"
#include "theme/app/widgets.h"
#include "window_test_fixture.h"

namespace theme::testing {
namespace {

// Drives the window through its actions and fields, and checks that unsaved work goes only when an
// answer gives it up, and that undo and redo bring model and controls back together. Answers for
// message and file dialogs are queued before the action that opens them; what was asked is read
// afterwards from Messages and FileRequests. LoadAndEdit gives several tests one start: a window
// holding a.ssf with a single undoable change, and b.ssf beside it to load next. Results are read
// from the controls, the model and the bytes of the saved file.
class HistoryTest : public WindowTest {
 protected:
  // The theme "First" loaded from a.ssf, its name then edited to "Edited".
  void LoadAndEdit() {
    first_ = MakeTheme("a.ssf", "First", "A");
    second_ = MakeTheme("b.ssf", "Second", "B");
    dialogs_.AnswerFile(first_);
    form_->bOpen->trigger();
    ASSERT_TRUE(dialogs_.Messages.empty()) << Shown(0);
    ASSERT_FALSE(form_->IsModified());
    form_->ColorPage().Info->lThemeName->setText("Edited");
    ASSERT_TRUE(form_->IsModified());
  }

  // Takes six bytes at offset 24, where the theme name starts. "Edited" fills all six, while
  // "First" has five letters and a zero byte, so one read tells the two names apart.
  QByteArray NameIn(const QString& path) const { return ReadFile(path).mid(24, 6); }

  // Path of the theme the window holds after LoadAndEdit; second_ is the one a test loads over it.
  QString first_;
  QString second_;
};

// Runs four ways out against four outcomes, sixteen rounds, each with its own window and its own
// pair of theme files.
TEST_F(HistoryTest, EveryWayOutAsksAboutUnsavedChangesAndHonoursEachAnswer) {
  struct Way {
    const char* name;
    std::function<void()> leave;  // scripts what the way itself asks after the question
    // True once the way out has really been taken: the window is gone, or another theme stands in
    // it.
    std::function<bool()> left;
  };
  // The lambdas capture this, not the window, so they act on whichever form_ the current round has
  // just made.
  const Way ways[] = {
      {"Exit", [this] { form_->bExit->trigger(); }, [this] { return !form_->isVisible(); }},
      {"close", [this] { form_->close(); }, [this] { return !form_->isVisible(); }},
      {"Load",
       [this] {
         // Queued for the file dialog that follows the save question. When the round stops at the
         // question this answer stays unused.
         dialogs_.AnswerFile(second_);
         form_->bOpen->trigger();
       },
       [this] { return form_->ColorPage().Info->lThemeName->text() == "Second"; }},
      {"New", [this] { form_->bNew->trigger(); }, [this] { return form_->FileName().isEmpty(); }},
  };
  enum Answer { kYes, kNo, kCancel, kYesButSaveFails };
  for (const Way& way : ways) {
    for (const Answer answer : {kYes, kNo, kCancel, kYesButSaveFails}) {
      SCOPED_TRACE(std::string(way.name) + " answer " + std::to_string(answer));
      form_ = MakeForm(kWindowLayout);
      // Drops the messages of the last round and any answer left over, such as the file answer of
      // a cancelled Load, which would otherwise serve the wrong dialog here.
      dialogs_ = platform::TScriptedDialogs();
      LoadAndEdit();
      if (answer == kYesButSaveFails) {
        // The file has to go first, since mkdir fails on a name that is taken. The window still
        // has this path as its file name.
        ASSERT_TRUE(QFile::remove(first_));
        ASSERT_TRUE(QDir().mkdir(first_));  // a folder where the file was: the save fails
      }
      // kYesButSaveFails also answers Yes; it differs from kYes just in the folder that blocks the
      // save.
      dialogs_.AnswerMessage(answer == kNo       ? platform::No
                             : answer == kCancel ? platform::Cancel
                                                 : platform::Yes);
      way.leave();

      // At least one, because a failed save adds an error message after the question.
      ASSERT_GE(dialogs_.Messages.size(), 1u);
      EXPECT_TRUE(IsSaveQuestion(dialogs_.Messages[0]));
      const bool goesOn = answer == kYes || answer == kNo;
      EXPECT_EQ(way.left(), goesOn);
      if (answer == kYes) {
        EXPECT_EQ(NameIn(first_), QByteArray("Edited"));
      }
      if (answer == kNo) {
        // The length is given because a plain string literal would end at the zero byte and
        // compare five bytes with six. After No the file still has its old name.
        EXPECT_EQ(NameIn(first_), QByteArray("First\0", 6));
      }
      // Cancel and a failed save must come to the same result: window open, edit kept, still
      // modified, same file name.
      if (!goesOn) {
        EXPECT_TRUE(form_->isVisible());
        EXPECT_EQ(form_->ColorPage().Info->lThemeName->text(), "Edited");
        EXPECT_TRUE(form_->IsModified());
        EXPECT_EQ(form_->FileName(), QFileInfo(first_).absoluteFilePath());
      }
      if (answer == kYesButSaveFails) {
        ASSERT_EQ(dialogs_.Messages.size(), 2u);
        EXPECT_EQ(dialogs_.Messages[1].Icon, platform::TIcon::Error);
      } else {
        EXPECT_EQ(dialogs_.Messages.size(), 1u);
      }
      if (goesOn) {
        // Checked only when the way was taken: a Load stopped at the question never reaches its
        // file answer.
        EXPECT_TRUE(dialogs_.AllAnswersUsed());
      }
      // Clears the folder that blocked the save, so that the next way can write a.ssf again under
      // the same path. On a plain file this does nothing.
      QDir(first_).removeRecursively();
    }
  }
}

// Two tries to leave on one window. The first ends in a cancelled file dialog, so the change is
// still unsaved and the second try asks the same question again.
TEST_F(HistoryTest, YesOnAThemeWithoutAFileAsksWhereAndACancelledDialogKeepsTheWindow) {
  form_->ColorPage().Info->lAuthor->setText("Me");
  dialogs_.AnswerMessage(platform::Yes);
  dialogs_.AnswerFile(std::nullopt);
  form_->bExit->trigger();
  EXPECT_TRUE(form_->isVisible());
  // Yes had no file to save to, so one file dialog was opened, and in Save mode.
  ASSERT_EQ(dialogs_.FileRequests.size(), 1u);
  EXPECT_EQ(dialogs_.FileRequests[0].Mode, platform::TFileMode::Save);

  FillPictures();
  dialogs_.AnswerMessage(platform::Yes);
  dialogs_.AnswerFile(Path("new.ssf"));
  form_->bExit->trigger();
  EXPECT_FALSE(form_->isVisible());
  // The author starts at offset 40; "Me" and the zero byte after it make the three bytes compared.
  EXPECT_EQ(ReadFile(Path("new.ssf")).mid(40, 3), QByteArray("Me\0", 3));
}

TEST_F(HistoryTest, NothingChangedOrEverythingSavedLeavesWithoutAQuestion) {
  LoadAndEdit();
  form_->bSaveFile->trigger();  // Ctrl+S: back to the file it came from, no dialog
  // The one request is the load made by LoadAndEdit, so the save itself opened no dialog.
  EXPECT_EQ(dialogs_.FileRequests.size(), 1u);
  EXPECT_EQ(NameIn(first_), QByteArray("Edited"));
  EXPECT_FALSE(form_->IsModified());
  dialogs_.AnswerFile(second_);
  form_->bOpen->trigger();
  form_->bExit->trigger();
  EXPECT_FALSE(form_->isVisible());
  EXPECT_TRUE(dialogs_.Messages.empty()) << Shown(0);
}

// Moves the red slider of colour 5 without storing it, then selects another node. Each answer
// decides both whether the model takes the value and whether the selection may move.
TEST_F(HistoryTest, LeavingAColourChangedButNotStoredAsksToStoreIt) {
  struct Case {
    platform::TButton answer;
    bool stored;
    bool left;
  };
  for (const Case& c : {Case{platform::Yes, true, true}, Case{platform::No, false, true},
                        Case{platform::Cancel, false, false}}) {
    SCOPED_TRACE(c.answer);
    form_ = MakeForm(kWindowLayout);
    dialogs_ = platform::TScriptedDialogs();
    Select("Text");  // colour 5
    form_->ColorPage().Colors->TrackBar1->setValue(200);
    EXPECT_TRUE(form_->IsModified());  // not stored yet, but already a change
    dialogs_.AnswerMessage(c.answer);
    Select("Battery");

    ASSERT_EQ(dialogs_.Messages.size(), 1u);
    EXPECT_EQ(Shown(0), "Store the changes to colour 5?");
    EXPECT_EQ(dialogs_.Messages[0].Icon, platform::TIcon::Question);
    EXPECT_EQ(dialogs_.Messages[0].Buttons, platform::Yes | platform::No | platform::Cancel);
    // A new window starts with red at 0, so 0 here means that the slider's 200 never reached the
    // model.
    EXPECT_EQ(form_->Model().ThemeColors[5].Red, c.stored ? 200 : 0);
    // After Cancel the selection is back on the colour node, and the icon controls stay disabled
    // with it.
    EXPECT_EQ(form_->MenuTree->currentItem(), Item(c.left ? "Battery" : "Text"));
    EXPECT_EQ(form_->ColorPage().Icons->isEnabled(), c.left);
    if (!c.left) {
      EXPECT_EQ(form_->ColorPage().Colors->SpinEdit1->value(), 200);  // still there to store
    }
    // Storing leaves a changed theme and Cancel leaves the pending value, so both count as
    // modified. No drops the one change there was, and the theme is unmodified again.
    EXPECT_EQ(form_->IsModified(), c.stored || !c.left);
  }
}

// The colour question has to come before the save question, as its answer decides what there is to
// save. The queued answers follow that order.
TEST_F(HistoryTest, ExitWithAnUnstoredColourAsksToStoreItAndThenToSave) {
  Select("Text");
  form_->ColorPage().Colors->HexValue->setText("FF0080");
  dialogs_.AnswerMessage(platform::Yes);  // store colour 5
  dialogs_.AnswerMessage(platform::No);   // do not save the theme
  form_->bExit->trigger();
  ASSERT_EQ(dialogs_.Messages.size(), 2u);
  EXPECT_EQ(Shown(0), "Store the changes to colour 5?");
  EXPECT_TRUE(IsSaveQuestion(dialogs_.Messages[1]));
  // Red is FF, 255: the colour was stored in the model although the theme was then not saved.
  EXPECT_EQ(form_->Model().ThemeColors[5].Red, 255);
  EXPECT_FALSE(form_->isVisible());
}

// One kind of change each: made, undone, redone, with the controls checked.
TEST_F(HistoryTest, UndoAndRedoRestoreEachKindOfChangeAndTheControlsThatShowIt) {
  LoadAndEdit();
  // Empties the stack so that the first typed letter has no earlier rename to merge with. The
  // count then goes from 0 to 1, and undo leads back to "Edited", not to "First".
  form_->UndoStack->clear();
  QImage picture = Filled(30, 30, QColor(0, 255, 0));
  ASSERT_TRUE(picture.save(Path("green.png")));

  bool stepped = false;  // undone or redone: the change's node is selected again
  // Reads stepped at the time of the call. Right after a change the selection has been moved to
  // "Plain" on purpose, so there is nothing to compare yet.
  const auto expectSelected = [&](const char* caption) {
    if (stepped) {
      EXPECT_EQ(form_->MenuTree->currentItem(), Item(caption));
    }
  };
  // The change must add exactly one undo step and queue its own dialog answers. The check runs
  // three times: after the change, after undo and after redo.
  struct Kind {
    const char* undoText;
    std::function<void()> change;
    std::function<void(bool undone)> check;
  };
  // The kinds share one window and each ends redone, so a later one starts on top of the earlier
  // ones: the key of Signal is set while its transparency is already on.
  const Kind kinds[] = {
      {"&Undo Edit theme name", [&] { Type(form_->ColorPage().Info->lThemeName, "XY"); },
       [&](bool undone) {
         EXPECT_EQ(form_->ColorPage().Info->lThemeName->text(), undone ? "Edited" : "EditedXY");
         EXPECT_EQ(form_->Model().ThemeName, undone ? "Edited" : "EditedXY");
       }},
      {"&Undo Edit phone model",
       [&] { form_->ColorPage().Info->lPhoneModel->setCurrentText("etc"); },
       [&](bool undone) {
         EXPECT_EQ(form_->ColorPage().Info->lPhoneModel->currentText(),
                   undone ? "QOR-D500" : "etc");
       }},
      {"&Undo Load preview icon",
       [&] {
         dialogs_.AnswerFile(Path("green.png"));
         Click(form_->ColorPage().Info->ThemeIcon);
       },
       [&](bool undone) {
         const QColor expected = undone ? QColor(251, 0, 0) : QColor(0, 255, 0);
         EXPECT_EQ(form_->ColorPage().Info->ThemeIcon->Picture().pixelColor(0, 0), expected);
         EXPECT_EQ(form_->Model().Preview.Image->Picture.pixelColor(0, 0), expected);
       }},
      {"&Undo Store colour 5",
       [&] {
         Select("Text");
         form_->ColorPage().Colors->HexValue->setText("FF0080");
         Click(form_->ColorPage().Colors->ChangeSave);
         // Selecting another node first means that undo has to bring "Text" back by itself. Colour
         // 5 was stored just before, so leaving it asks nothing.
         Select("Plain");
       },
       [&](bool undone) {
         expectSelected("Text");
         EXPECT_EQ(form_->Model().ThemeColors[5].Red, undone ? 27 : 255);
         if (stepped) {
           EXPECT_EQ(form_->ColorPage().Colors->SpinEdit1->value(), undone ? 27 : 255);
           // The loaded colour is 27, 231, 131, in hex 1B, E7, 83.
           EXPECT_EQ(form_->ColorPage().Colors->HexValue->text(), undone ? "1BE783" : "FF0080");
         }
       }},
      {"&Undo Load frame 2 of Battery",
       [&] {
         Select("Battery");
         Click(form_->ColorPage().Icons->Next);
         dialogs_.AnswerFile(Path("green.png"));
         Click(form_->ColorPage().Icons->Button1);
         Select("Plain");
       },
       [&](bool undone) {
         // Frame 2 of the loaded theme is grey 11, which is 4 * 2 + 3.
         const QColor expected = undone ? QColor(11, 11, 11) : QColor(0, 255, 0);
         if (stepped) {
           expectSelected("Battery");
           // Undo must return to the frame as well as to the node; frame 1 would show "1" here.
           EXPECT_EQ(form_->ColorPage().Icons->LabeledEdit1->text(), "2");
           EXPECT_EQ(form_->ColorPage().Icons->Image2->Picture().pixelColor(0, 0), expected);
         }
         EXPECT_EQ(Record("Battery").NextFrame->Image->Picture.pixelColor(0, 0), expected);
       }},
      {"&Undo Transparency on for Signal",
       [&] {
         Select("Signal");
         Click(form_->ColorPage().Icons->TranspCheck);
         Select("Plain");
       },
       [&](bool undone) {
         expectSelected("Signal");
         if (stepped) {
           EXPECT_EQ(form_->ColorPage().Icons->TranspCheck->isChecked(), !undone);
         }
         EXPECT_EQ(Record("Signal").Transparent, !undone);
       }},
      {"&Undo Set transparency key of Signal",
       [&] {
         Select("Signal");
         Type(form_->ColorPage().Icons->Transp, "0F0F0F");
         Select("Plain");
       },
       [&](bool undone) {
         expectSelected("Signal");
         if (stepped) {
           EXPECT_EQ(form_->ColorPage().Icons->Transp->text(), undone ? "" : "0F0F0F");
         }
         EXPECT_EQ(Record("Signal").TranspKey, undone ? "" : "0F0F0F");
       }},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.undoText);
    // Shared by all the checks, so it has to be reset before the next change is made.
    stepped = false;
    const int before = form_->UndoStack->count();
    kind.change();
    EXPECT_EQ(form_->UndoStack->count(), before + 1);  // typing is one step
    EXPECT_EQ(form_->bUndo->text(), kind.undoText);
    kind.check(false);
    stepped = true;
    form_->bUndo->trigger();
    kind.check(true);
    // The redo text differs from the undo text in the first word alone.
    EXPECT_EQ(form_->bRedo->text(), QString(kind.undoText).replace("&Undo", "&Redo"));
    form_->bRedo->trigger();
    kind.check(false);
  }
  EXPECT_TRUE(dialogs_.Messages.empty()) << Shown(0);
}

TEST_F(HistoryTest, ASaveIsTheCleanPointAndALoadOrNewThemeStartsAFreshHistory) {
  LoadAndEdit();
  form_->bSaveFile->trigger();
  EXPECT_FALSE(form_->IsModified());
  EXPECT_TRUE(form_->StatusModified->text().isEmpty());
  form_->ColorPage().Info->lAuthor->setText("Later");
  EXPECT_EQ(form_->StatusModified->text(), "Modified");

  form_->bUndo->trigger();  // back to what the file holds
  EXPECT_FALSE(form_->IsModified());
  EXPECT_TRUE(form_->StatusModified->text().isEmpty());
  // The second undo goes back past the save. The file holds "Edited" by now, so the old name
  // "First" counts as a modification.
  form_->bUndo->trigger();  // before the save: differs from the file again
  EXPECT_EQ(form_->ColorPage().Info->lThemeName->text(), "First");
  EXPECT_TRUE(form_->IsModified());
  form_->bRedo->trigger();
  EXPECT_FALSE(form_->IsModified());

  form_->bNew->trigger();  // nothing to lose: no question
  EXPECT_TRUE(dialogs_.Messages.empty()) << Shown(0);
  EXPECT_FALSE(form_->bUndo->isEnabled());
  // With an empty stack the action names no change, just the bare word.
  EXPECT_EQ(form_->bUndo->text(), "&Undo");
  EXPECT_FALSE(form_->IsModified());
  dialogs_.AnswerFile(second_);
  form_->bOpen->trigger();
  EXPECT_EQ(form_->UndoStack->count(), 0);
  EXPECT_EQ(form_->StatusFile->text(), "b.ssf");
}

// Ctrl+Z in "Theme Name" undoes the theme's last change through the window,
// as in every other field, not the field's own typing.
TEST_F(HistoryTest, UndoKeysInTheThemeNameFieldActOnTheTheme) {
  // Leaves two changes, the name first and the author after it, so the first Ctrl+Z must take back
  // the author although the cursor is in the name field.
  LoadAndEdit();
  form_->ColorPage().Info->lAuthor->setText("Author edited");
  form_->activateWindow();
  // A field gets the keyboard focus only in an active window, so the keys have to wait for it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  form_->ColorPage().Info->lThemeName->setFocus();
  QTest::keyClick(form_->ColorPage().Info->lThemeName, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(form_->ColorPage().Info->lAuthor->text(), "A");
  EXPECT_EQ(form_->ColorPage().Info->lThemeName->text(), "Edited");
  QTest::keyClick(form_->ColorPage().Info->lThemeName, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(form_->ColorPage().Info->lThemeName->text(), "First");
  EXPECT_FALSE(form_->IsModified());
  // One redo brings back the older of the two changes, the name, and leaves the author undone.
  QTest::keyClick(form_->ColorPage().Info->lThemeName, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(form_->ColorPage().Info->lThemeName->text(), "Edited");
}

}  // namespace
}  // namespace theme::testing
