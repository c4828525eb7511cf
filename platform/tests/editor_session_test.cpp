#include "platform/editor_session.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMimeData>
#include <QTest>
#include <QUndoStack>
#include <QUrl>
#include <memory>

#include "platform/error.h"
#include "platform/guard.h"
#include "platform/scripted_dialogs.h"

namespace platform {
namespace {

const TMessage kQuestion{"Editor", "Save changes?", TIcon::Question, Yes | No | Cancel};

// A window whose session saves by calling save_, with an edit field and
// undo and redo actions.
class TWindow : public QMainWindow {
 public:
  explicit TWindow(TDialogs& dialogs) : guard_(dialogs, "Editor", this) {
    Field = new QLineEdit(this);
    setCentralWidget(Field);
    History = new QUndoStack(this);
    Undo = new QAction("Undo", this);
    Redo = new QAction("Redo", this);
    addAction(Undo);
    addAction(Redo);
    TEditorSession::THooks hooks;
    hooks.Save = [this] { return Save(); };
    hooks.ExtraModified = [this] { return Extra; };
    hooks.BeforeQuestion = [this] { return GoOn; };
    hooks.DroppedFile = [](const QMimeData* mime) {
      const QList<QUrl> urls = mime->urls();
      return urls.isEmpty() || !urls[0].toLocalFile().endsWith(".doc") ? QString()
                                                                       : urls[0].toLocalFile();
    };
    Session = new TEditorSession(*this, guard_, *History, kQuestion, "Editor", hooks);
    Session->BindUndoKeys(Undo, Redo);
  }

  ~TWindow() override { Session->Stop(); }

  void Change() { History->push(new QUndoCommand("change")); }

  QLineEdit* Field;
  QUndoStack* History;
  QAction* Undo;
  QAction* Redo;
  TEditorSession* Session;
  std::function<bool()> Save = [] { return true; };
  bool Extra = false;
  bool GoOn = true;

 protected:
  void closeEvent(QCloseEvent* event) override { Session->HandleClose(event); }

 private:
  TGuard guard_;
};

class EditorSessionTest : public ::testing::Test {
 protected:
  TScriptedDialogs dialogs_;
  std::unique_ptr<TWindow> window_ = std::make_unique<TWindow>(dialogs_);
};

TEST_F(EditorSessionTest, AsksOnlyWhenSomethingWouldBeLostAndGoesOnAsAnswered) {
  EXPECT_TRUE(window_->Session->MayDiscard());  // nothing changed: no question
  EXPECT_TRUE(dialogs_.Messages.empty());

  int saves = 0;
  window_->Save = [&] { return ++saves > 0; };
  window_->Change();
  struct Case {
    TButton answer;
    bool goOn;
    int saves;
  };
  for (const Case& c : {Case{Cancel, false, 0}, Case{No, true, 0}, Case{Yes, true, 1}}) {
    dialogs_.AnswerMessage(c.answer);
    EXPECT_EQ(window_->Session->MayDiscard(), c.goOn) << c.answer;
    EXPECT_EQ(saves, c.saves) << c.answer;
  }
  ASSERT_EQ(dialogs_.Messages.size(), 3u);
  EXPECT_EQ(dialogs_.Messages[0].Text, kQuestion.Text);
  EXPECT_EQ(dialogs_.Messages[0].Buttons, kQuestion.Buttons);

  // A cancelled save dialog stops; so does the window's own first question.
  window_->Save = [] { return false; };
  dialogs_.AnswerMessage(Yes);
  EXPECT_FALSE(window_->Session->MayDiscard());
  window_->GoOn = false;
  EXPECT_FALSE(window_->Session->MayDiscard());
  EXPECT_EQ(dialogs_.Messages.size(), 4u);

  // A change outside the history counts too.
  window_->GoOn = true;
  window_->History->setClean();
  window_->Extra = true;
  EXPECT_TRUE(window_->Session->IsModified());
}

TEST_F(EditorSessionTest, CloseAsksAndAFailedSaveKeepsTheWindow) {
  window_->show();
  window_->Change();
  window_->Save = []() -> bool { throw TError("Disk full"); };
  dialogs_.AnswerMessage(Yes);
  EXPECT_FALSE(window_->close());
  EXPECT_TRUE(window_->isVisible());
  ASSERT_EQ(dialogs_.Messages.size(), 2u);
  EXPECT_EQ(dialogs_.Messages[1].Text, "Disk full.");
  EXPECT_EQ(dialogs_.Messages[1].Icon, TIcon::Error);

  dialogs_.AnswerMessage(No);
  EXPECT_TRUE(window_->close());
}

TEST_F(EditorSessionTest, StartFileAndDropsRunOnceTheEventLoopTurns) {
  QStringList opened;
  bool failed = false;
  window_->Session->OpenAtStart(
      "/a.doc", [&](const QString& path) { opened << path; }, [&] { failed = true; });
  window_->Session->OpenAtStart(
      "/bad.doc", [](const QString&) { throw TError("File not found"); }, [&] { failed = true; });

  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile("/b.doc")});
  QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  window_->Session->HandleDrop(&drop, [&](const QString& path) { opened << path; });
  EXPECT_TRUE(drop.isAccepted());
  QMimeData other;
  other.setUrls({QUrl::fromLocalFile("/c.png")});
  QDropEvent refused(QPointF(1, 1), Qt::CopyAction, &other, Qt::LeftButton, Qt::NoModifier);
  refused.setAccepted(false);
  window_->Session->HandleDrop(&refused, [&](const QString& path) { opened << path; });
  EXPECT_FALSE(refused.isAccepted());

  EXPECT_TRUE(opened.isEmpty());  // nothing before the event loop runs
  QCoreApplication::processEvents();
  EXPECT_EQ(opened, QStringList({"/a.doc", "/b.doc"}));
  EXPECT_TRUE(failed);
  ASSERT_EQ(dialogs_.Messages.size(), 1u);
  EXPECT_EQ(dialogs_.Messages[0].Text, "File not found.");
}

TEST_F(EditorSessionTest, UndoKeysInAnEditFieldReachTheWindow) {
  int undos = 0;
  int redos = 0;
  QObject::connect(window_->Undo, &QAction::triggered, [&] { ++undos; });
  QObject::connect(window_->Redo, &QAction::triggered, [&] { ++redos; });
  window_->show();
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  window_->Field->setFocus();
  QTest::keyClicks(window_->Field, "abc");
  QTest::keyClick(window_->Field, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(window_->Field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(window_->Field, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(undos, 1);
  EXPECT_EQ(redos, 2);
  EXPECT_EQ(window_->Field->text(), "abc");  // the field's own undo did not run
}

TEST_F(EditorSessionTest, TitleNamesTheFileAndMarksChanges) {
  EXPECT_EQ(window_->windowTitle(), "Editor[*]");
  window_->Session->SetFileName("/some/where/rules.cfg");
  EXPECT_EQ(window_->windowTitle(), "rules.cfg[*] - Editor");
  EXPECT_FALSE(window_->isWindowModified());
  window_->Change();
  EXPECT_TRUE(window_->isWindowModified());
  window_->History->undo();
  EXPECT_FALSE(window_->isWindowModified());
}

}  // namespace
}  // namespace platform
