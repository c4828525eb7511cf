/*
 * Drives TEditorSession through a small main window and checks what it does around a document: the
 * save question, closing, start files and drops, undo keys, the title, recovery copies and changes
 * made to the file by other programs. The window gives the session hooks, so a test steers it
 * through Save, Extra, GoOn and Content and reads the outcome from Recovered, Reloads and the
 * recorded messages. Window and session share one undo stack, whose clean state, together with
 * Extra, tells whether changes are unsaved. Answers must be queued before the question comes, and
 * deferred work needs the event loop to turn.
 */
#include "platform/editor_session.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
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
  // guard_ is initialized before this body runs, so it exists when the session is created with it.
  explicit TWindow(TDialogs& dialogs) : guard_(dialogs, "Editor", this) {
    Field = new QLineEdit(this);
    setCentralWidget(Field);
    History = new QUndoStack(this);
    Undo = new QAction("Undo", this);
    Redo = new QAction("Redo", this);
    addAction(Undo);
    addAction(Redo);
    TEditorSession::THooks hooks;
    // Calls whatever the Save member holds at that moment, so a test can replace it after
    // construction. The other hooks read their members in the same late way.
    hooks.Save = [this] { return Save(); };
    hooks.ExtraModified = [this] { return Extra; };
    hooks.BeforeQuestion = [this] { return GoOn; };
    // Takes a drop only if its first URL is a local .doc file; an empty string refuses it. The
    // list is tested for emptiness first, because urls[0] needs an element.
    hooks.DroppedFile = [](const QMimeData* mime) {
      const QList<QUrl> urls = mime->urls();
      return urls.isEmpty() || !urls[0].toLocalFile().endsWith(".doc") ? QString()
                                                                       : urls[0].toLocalFile();
    };
    hooks.Snapshot = [this] { return Content; };
    hooks.Recover = [this](const QByteArray& bytes, const QString& file) {
      Recovered.append({bytes, file});
      // The order matters: clear() leaves the stack clean, and resetClean() then takes that state
      // away. Without the second call the recovered document would pass for a saved one.
      History->clear();
      History->resetClean();
    };
    hooks.Reload = [this](const QString& file) {
      Reloads.append(file);
      // Clearing the stack makes the reloaded document count as unmodified. Track() then takes
      // note of the file as it is now, so later checks compare with this version and not the one
      // loaded before.
      History->clear();
      Session->Track(file);
    };
    Session = new TEditorSession(*this, guard_, *History, kQuestion, "Editor", hooks);
    Session->BindUndoKeys(Undo, Redo);
    Session->Protect(ProgramId(), {});
  }

  // Each test's copies apart from the others'.
  static QString ProgramId() {
    // Windows made within one test share the id, which is how a second window finds the copies
    // left by the first.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return QStringLiteral("editor-%1").arg(test ? test->name() : "none");
  }

  // This body runs before guard_, the other members and the child widgets are destroyed, so the
  // session stops while everything its hooks use still exists. A last recovery copy can therefore
  // still read Content.
  ~TWindow() override { Session->Stop(); }

  // An empty command is enough to leave the clean state, and one undo() returns to it. The stack
  // owns the command.
  void Change() { History->push(new QUndoCommand("change")); }

  QLineEdit* Field;
  QUndoStack* History;
  QAction* Undo;
  QAction* Redo;
  TEditorSession* Session;
  std::function<bool()> Save = [] { return true; };
  bool Extra = false;
  bool GoOn = true;
  QByteArray Content = "document bytes";
  QList<std::pair<QByteArray, QString>> Recovered;
  QStringList Reloads;

 protected:
  void closeEvent(QCloseEvent* event) override { Session->HandleClose(event); }

 private:
  TGuard guard_;
};

class EditorSessionTest : public ::testing::Test {
 protected:
  // Declared before window_, which is constructed from it: members are destroyed in reverse order,
  // so the dialogs outlive the window.
  TScriptedDialogs dialogs_;
  std::unique_ptr<TWindow> window_ = std::make_unique<TWindow>(dialogs_);
};

TEST_F(EditorSessionTest, AsksOnlyWhenSomethingWouldBeLostAndGoesOnAsAnswered) {
  EXPECT_TRUE(window_->Session->MayDiscard());  // nothing changed: no question
  EXPECT_TRUE(dialogs_.Messages.empty());

  int saves = 0;
  // Counts the call and reports success, since the incremented value is above zero.
  window_->Save = [&] { return ++saves > 0; };
  window_->Change();
  struct Case {
    TButton answer;
    bool goOn;
    int saves;
  };
  // One change serves all three answers, because this Save does not mark the stack clean: the
  // document stays modified even after Yes, and the next call asks again.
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
  // Four and not five: with GoOn false the call ends before the save question is shown.
  EXPECT_EQ(dialogs_.Messages.size(), 4u);

  // A change outside the history counts too.
  window_->GoOn = true;
  // With the stack clean, only the ExtraModified hook is left to report a change.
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
  // The first message is the save question, the second the error thrown by Save, whose text gains
  // a full stop on the way.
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
  // Set by hand so that the check below shows HandleDrop() did not accept the event, whatever
  // state a new event starts in.
  refused.setAccepted(false);
  window_->Session->HandleDrop(&refused, [&](const QString& path) { opened << path; });
  EXPECT_FALSE(refused.isAccepted());

  EXPECT_TRUE(opened.isEmpty());  // nothing before the event loop runs
  QCoreApplication::processEvents();
  // The start file comes before the drop, in the order requested. The callback for "/bad.doc"
  // threw, which did not keep the later drop from running.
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
  // Focus and key handling depend on the window being active, which the window system may grant
  // only after a delay.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  window_->Field->setFocus();
  QTest::keyClicks(window_->Field, "abc");
  QTest::keyClick(window_->Field, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(window_->Field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(window_->Field, Qt::Key_Y, Qt::ControlModifier);
  // Ctrl+Z gives the one undo; Ctrl+Shift+Z and Ctrl+Y both mean redo, which makes two.
  EXPECT_EQ(undos, 1);
  EXPECT_EQ(redos, 2);
  EXPECT_EQ(window_->Field->text(), "abc");  // the field's own undo did not run
}

TEST_F(EditorSessionTest, TitleNamesTheFileAndMarksChanges) {
  // "[*]" is Qt's placeholder for the modified mark. windowTitle() returns it as it stands, so the
  // mark itself is checked through isWindowModified().
  EXPECT_EQ(window_->windowTitle(), "Editor[*]");
  window_->Session->SetFileName("/some/where/rules.cfg");
  EXPECT_EQ(window_->windowTitle(), "rules.cfg[*] - Editor");
  EXPECT_FALSE(window_->isWindowModified());
  window_->Change();
  EXPECT_TRUE(window_->isWindowModified());
  window_->History->undo();
  EXPECT_FALSE(window_->isWindowModified());
}

// The copy a window keeps of its unsaved changes, once written.
std::optional<TRecoveryCopy> CopyOf(TWindow& window) {
  // Two waits are needed: this one turns the event loop until a copy has a path, and
  // WaitForRecovery() then lets the write finish, so that no half-written file is read. After five
  // seconds without a path the result is nullopt, so callers must test it before use.
  if (!QTest::qWaitFor([&] { return !window.Session->RecoveryCopyPath().isEmpty(); }, 5000))
    return std::nullopt;
  window.Session->WaitForRecovery();
  QFile file(window.Session->RecoveryCopyPath());
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return DecodeRecoveryCopy(file.readAll());
}

TEST_F(EditorSessionTest, RecoveryCopyFollowsTheUnsavedChanges) {
  // Without a delay the copy is due as soon as the event loop turns, which keeps the test short.
  window_->Session->SetRecoveryDelay(0);
  window_->Session->SetFileName("/somewhere/letter.doc");
  window_->Change();
  std::optional<TRecoveryCopy> copy = CopyOf(*window_);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->Bytes, "document bytes");
  EXPECT_EQ(copy->FileName, "/somewhere/letter.doc");
  const QString path = window_->Session->RecoveryCopyPath();
  EXPECT_TRUE(path.startsWith(RecoveryFolder(TWindow::ProgramId()) + u'/')) << path.toStdString();
  // Masks out read and write for the file's owner and for the current user, which Qt reports as
  // separate flags. A bit that remains would be an execute permission or access for group or
  // others.
  EXPECT_EQ(QFileInfo(path).permissions() &
                ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
            QFile::Permissions());

  // Back at the clean point: nothing to keep.
  window_->History->undo();
  // The removal is waited for as well, or the check could look too early.
  window_->Session->WaitForRecovery();
  EXPECT_FALSE(QFileInfo::exists(path));

  // A later change is kept again; "No" to the question drops it.
  window_->Content = "second bytes";
  window_->Change();
  copy = CopyOf(*window_);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->Bytes, "second bytes");
  const QString second = window_->Session->RecoveryCopyPath();
  dialogs_.AnswerMessage(No);
  EXPECT_TRUE(window_->Session->MayDiscard());
  window_->Session->WaitForRecovery();
  EXPECT_FALSE(QFileInfo::exists(second));
  EXPECT_TRUE(QDir(RecoveryFolder(TWindow::ProgramId())).isEmpty());
}

TEST_F(EditorSessionTest, ChangesOfAWindowThatWentAreOfferedToTheNextOne) {
  window_->Session->SetFileName("/somewhere/letter.doc");
  window_->Content = "unsaved work";
  window_->Change();
  // Gone without the question: the copy is written on the way out.
  window_.reset();
  // The returned claim is a temporary that ends with this statement, which leaves the copy free
  // for the next window to offer.
  ASSERT_EQ(ClaimLeftCopies(TWindow::ProgramId()).size(), 1u);

  // Later: it stays; Recover: the document comes back as it was.
  for (const TButton answer : {Cancel, Yes}) {
    // Cancel has to come first: it leaves the copy in place for the second pass, where Yes takes
    // it over. Each pass has its own window, so the first one's hold on the copy ends with it.
    auto next = std::make_unique<TWindow>(dialogs_);
    dialogs_.AnswerMessage(answer);
    // The question may come only when the event loop turns, hence the wait. Its answer is queued
    // beforehand, because an empty queue would cancel.
    next->Session->OfferRecovery();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs_.Messages.empty(); }, 5000));
    const TMessage asked = dialogs_.Messages.back();
    EXPECT_TRUE(asked.Text.startsWith("Recover unsaved changes to letter.doc from "))
        << asked.Text.toStdString();
    EXPECT_EQ(asked.YesText, "Recover");
    EXPECT_EQ(asked.NoText, "Discard");
    EXPECT_EQ(asked.CancelText, "Later");
    if (answer == Cancel) {
      EXPECT_TRUE(next->Recovered.isEmpty());
      // Emptied so that the wait in the next pass is not satisfied by this question.
      dialogs_.Messages.clear();
      continue;
    }
    ASSERT_EQ(next->Recovered.size(), 1);
    EXPECT_EQ(next->Recovered[0].first, "unsaved work");
    EXPECT_EQ(next->Recovered[0].second, "/somewhere/letter.doc");
    EXPECT_TRUE(next->Session->IsModified());
    // Taken over: no other editor is offered it while this one runs.
    EXPECT_TRUE(ClaimLeftCopies(TWindow::ProgramId()).empty());
    // A start file yields to the recovered document.
    bool opened = false;
    next->Session->OpenAtStart("/somewhere/other.doc", [&](const QString&) { opened = true; });
    // A start file is opened from the event loop, so the loop must turn before its absence proves
    // anything.
    QTest::qWait(20);
    EXPECT_FALSE(opened);
    // Saved: the copy goes.
    next->History->setClean();
    next->Session->Track(QString());
    next->Session->WaitForRecovery();
    next.reset();
    // With the window gone, its own claim can no longer hide a copy, so an empty list now means
    // that the copy was deleted.
    EXPECT_TRUE(ClaimLeftCopies(TWindow::ProgramId()).empty());
  }
}

TEST_F(EditorSessionTest, DiscardedCopyIsGoneForGood) {
  window_->Change();
  window_.reset();
  auto next = std::make_unique<TWindow>(dialogs_);
  dialogs_.AnswerMessage(No);
  next->Session->OfferRecovery();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs_.Messages.empty(); }, 5000));
  EXPECT_TRUE(dialogs_.Messages[0].Text.startsWith("Recover unsaved changes to a new document"));
  EXPECT_TRUE(next->Recovered.isEmpty());
  EXPECT_TRUE(ClaimLeftCopies(TWindow::ProgramId()).empty());
  // While next is alive, an empty claim list could also mean that it holds the copy itself. The
  // empty folder rules that out.
  EXPECT_TRUE(QDir(RecoveryFolder(TWindow::ProgramId())).isEmpty());
}

// Another program writes the file the window has open.
void RewriteByAnotherProgram(const QString& path, const QByteArray& bytes) {
  QProcess writer;
  // Content and path are passed as $1 and $2 and not pasted into the script, so spaces or quotes
  // in them need no escaping. The second "sh" only fills $0, and printf '%s' adds no newline.
  writer.start("sh", {"-c", "printf '%s' \"$1\" > \"$2\"", "sh", QString::fromUtf8(bytes), path});
  ASSERT_TRUE(writer.waitForFinished(10000));
  ASSERT_EQ(writer.exitCode(), 0);
}

// Starts each test with an unmodified document whose file exists on disk and is tracked by the
// session.
class OutsideChangeTest : public EditorSessionTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    QFile file(Path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("as loaded");
    // Closing flushes the bytes before Track() notes the state of the file. Otherwise the late
    // write would look like a change by another program.
    file.close();
    window_->Session->SetFileName(Path());
    window_->Session->Track(Path());
  }
  QString Path() const { return dir_.filePath("letter.doc"); }
  QTemporaryDir dir_;
};

TEST_F(OutsideChangeTest, UnchangedDocumentIsReloadedWithANotice) {
  RewriteByAnotherProgram(Path(), "new content");
  // Seen by the watcher, not only when asked.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window_->Reloads.isEmpty(); }, 5000));
  EXPECT_EQ(window_->Reloads, QStringList{Path()});
  ASSERT_EQ(dialogs_.Messages.size(), 1u);
  EXPECT_EQ(dialogs_.Messages[0].Text,
            "letter.doc was changed by another program and has been reloaded.");
  EXPECT_EQ(dialogs_.Messages[0].Icon, TIcon::Information);
  // The reloaded file is the one known now: a save asks nothing.
  EXPECT_TRUE(window_->Session->MayOverwrite(Path()));
  EXPECT_EQ(dialogs_.Messages.size(), 1u);
}

TEST_F(OutsideChangeTest, UnsavedChangesAreKeptOrDroppedAsTheUserSays) {
  window_->Change();
  RewriteByAnotherProgram(Path(), "theirs");
  dialogs_.AnswerMessage(No);  // keep editing
  // Looks at the file at once, so the test does not depend on when the watcher reports.
  window_->Session->CheckFile();
  ASSERT_EQ(dialogs_.Messages.size(), 1u);
  EXPECT_EQ(dialogs_.Messages[0].Text,
            "letter.doc was changed by another program. Reload it and lose your changes?");
  EXPECT_TRUE(window_->Reloads.isEmpty());
  EXPECT_TRUE(window_->Session->IsModified());
  EXPECT_TRUE(window_->History->canUndo());
  window_->Session->CheckFile();  // the same change is not asked about twice
  EXPECT_EQ(dialogs_.Messages.size(), 1u);

  // The save asks before writing over their version.
  dialogs_.AnswerMessage(No);
  EXPECT_FALSE(window_->Session->MayOverwrite(Path()));
  dialogs_.AnswerMessage(Yes);
  EXPECT_TRUE(window_->Session->MayOverwrite(Path()));
  ASSERT_EQ(dialogs_.Messages.size(), 3u);
  EXPECT_EQ(dialogs_.Messages[1].Text, "The file was changed by another program. Overwrite it?");
  // Another file, or one saved under a new name, is not asked about.
  EXPECT_TRUE(window_->Session->MayOverwrite(dir_.filePath("other.doc")));

  // A further change: this time reload.
  RewriteByAnotherProgram(Path(), "theirs again");
  // These bytes differ from the version already asked about, so the question is due again.
  dialogs_.AnswerMessage(Yes);
  window_->Session->CheckFile();
  EXPECT_EQ(window_->Reloads, QStringList{Path()});
  EXPECT_TRUE(dialogs_.AllAnswersUsed());
}

TEST_F(OutsideChangeTest, TouchedOrVanishedFile) {
  // The same bytes written again (a sync tool): nothing to say.
  QTest::qWait(20);
  // The pause above gives the rewrite a later modification time, so the silence checked below has
  // to come from the content being equal.
  RewriteByAnotherProgram(Path(), "as loaded");
  window_->Session->CheckFile();
  EXPECT_TRUE(dialogs_.Messages.empty());
  EXPECT_TRUE(window_->Reloads.isEmpty());

  ASSERT_TRUE(QFile::remove(Path()));
  window_->Session->CheckFile();
  window_->Session->CheckFile();
  ASSERT_EQ(dialogs_.Messages.size(), 1u);  // said once
  EXPECT_EQ(dialogs_.Messages[0].Text,
            "letter.doc was deleted or moved by another program. Saving writes it again.");
  EXPECT_TRUE(window_->Session->MayOverwrite(Path()));  // written again without a question
}

}  // namespace
}  // namespace platform
