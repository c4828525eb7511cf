#include "platform/editor_session.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTextEdit>
#include <QTimer>
#include <QUndoStack>

#include "platform/guard.h"

namespace platform {
namespace {

bool IsUndoKey(const QKeyEvent* key) {
  return key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
         key->keyCombination() == QKeyCombination(Qt::CTRL | Qt::Key_Y) ||
         key->keyCombination() == QKeyCombination(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
}

// Widgets with an undo of their own, which would take the keys first.
bool IsEditField(const QObject* object) {
  return qobject_cast<const QLineEdit*>(object) || qobject_cast<const QAbstractSpinBox*>(object) ||
         qobject_cast<const QComboBox*>(object) || qobject_cast<const QPlainTextEdit*>(object) ||
         qobject_cast<const QTextEdit*>(object);
}

}  // namespace

TEditorSession::TEditorSession(QMainWindow& window, TGuard& guard, QUndoStack& history,
                               TMessage question, QString programTitle, THooks hooks)
    : QObject(&window),
      window_(window),
      guard_(guard),
      history_(history),
      question_(std::move(question)),
      programTitle_(std::move(programTitle)),
      hooks_(std::move(hooks)) {
  const auto changed = [this] {
    UpdateTitle();
    DocumentChanged();
  };
  connect(&history_, &QUndoStack::cleanChanged, this, changed);
  connect(&history_, &QUndoStack::indexChanged, this, changed);
  UpdateTitle();
}

TEditorSession::~TEditorSession() {
  if (undo_ != nullptr) qApp->removeEventFilter(this);
}

void TEditorSession::Stop() {
  history_.disconnect(this);
  if (writer_) {
    // A window that goes without the question being answered No keeps its
    // unsaved changes in the copy, up to the last one.
    if (discarded_ || !IsModified())
      writer_->Remove();
    else if (recoveryTimer_->isActive())
      WriteRecovery();
    recoveryTimer_->stop();
    writer_.reset();  // waits for the disk
  }
  if (watcher_) watcher_->disconnect(this);
  if (checkTimer_) checkTimer_->stop();
  hooks_ = {};
  if (undo_ != nullptr) qApp->removeEventFilter(this);
  undo_ = redo_ = nullptr;
}

bool TEditorSession::IsModified() const {
  return !history_.isClean() || (hooks_.ExtraModified && hooks_.ExtraModified());
}

bool TEditorSession::MayDiscard() {
  if (hooks_.BeforeQuestion && !hooks_.BeforeQuestion()) return false;
  if (!IsModified()) return true;
  switch (guard_.Dialogs().ShowMessage(&window_, question_)) {
    case Yes:
      return hooks_.Save && hooks_.Save();
    case No:
      discarded_ = true;
      DropRecovery();
      return true;
    default:
      return false;
  }
}

void TEditorSession::HandleClose(QCloseEvent* event) {
  // Qt calls closeEvent from close(), not from a guarded handler: a failure
  // is shown here and the window stays.
  bool leave = false;
  try {
    leave = MayDiscard();
  } catch (...) {
    guard_.ShowError(ExceptionText(std::current_exception()));
  }
  if (leave)
    event->accept();
  else
    event->ignore();
}

void TEditorSession::OpenAtStart(const QString& path, std::function<void(const QString&)> open,
                                 std::function<void()> onFailure) {
  QTimer::singleShot(0, &window_,
                     [this, path, open = std::move(open), onFailure = std::move(onFailure)] {
                       if (recovered_) return;  // the recovered document is kept
                       guard_.Run([&] {
                         try {
                           open(path);
                         } catch (...) {
                           if (onFailure) onFailure();
                           throw;
                         }
                       });
                     });
}

void TEditorSession::AcceptDrag(QDragEnterEvent* event) const {
  if (hooks_.DroppedFile && !hooks_.DroppedFile(event->mimeData()).isEmpty())
    event->acceptProposedAction();
}

void TEditorSession::HandleDrop(QDropEvent* event, std::function<void(const QString&)> handle) {
  const QString path = hooks_.DroppedFile ? hooks_.DroppedFile(event->mimeData()) : QString();
  if (path.isEmpty()) return;
  event->acceptProposedAction();
  QTimer::singleShot(
      0, &window_, [this, path, handle = std::move(handle)] { guard_.Run([&] { handle(path); }); });
}

void TEditorSession::BindUndoKeys(QAction* undo, QAction* redo) {
  if (undo_ == nullptr) qApp->installEventFilter(this);
  undo_ = undo;
  redo_ = redo;
  undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  redo->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
}

bool TEditorSession::eventFilter(QObject* watched, QEvent* event) {
  // A field that accepts the override would run its own undo: left
  // unaccepted, the keys reach the window's actions.
  if (event->type() == QEvent::ShortcutOverride && IsEditField(watched)) {
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() == &window_ && IsUndoKey(static_cast<QKeyEvent*>(event))) {
      event->ignore();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

void TEditorSession::SetFileName(const QString& path) {
  fileName_ = path;
  UpdateTitle();
}

void TEditorSession::SetUntitledName(const QString& name) {
  untitledName_ = name;
  UpdateTitle();
}

void TEditorSession::UpdateTitle() {
  // "[*]" is where Qt shows the modified mark, right after the document's name.
  const QString name = fileName_.isEmpty() ? untitledName_ : QFileInfo(fileName_).fileName();
  window_.setWindowTitle(name.isEmpty() ? programTitle_ + QStringLiteral("[*]")
                                        : name + QStringLiteral("[*] - ") + programTitle_);
  window_.setWindowModified(IsModified());
}

void TEditorSession::Protect(const QString& programId, TTexts texts) {
  texts_ = std::move(texts);
  programId_ = programId;
  if (hooks_.Snapshot && hooks_.Recover) {
    writer_ = std::make_unique<TRecoveryWriter>(programId);
    recoveryTimer_ = new QTimer(this);
    recoveryTimer_->setSingleShot(true);
    connect(recoveryTimer_, &QTimer::timeout, this, [this] { WriteRecovery(); });
  }
  if (hooks_.Reload) {
    watcher_ = new QFileSystemWatcher(this);
    // Changes come in bursts (a program writing in pieces, a replace by
    // rename): one look once they settle.
    checkTimer_ = new QTimer(this);
    checkTimer_->setSingleShot(true);
    checkTimer_->setInterval(300);
    connect(checkTimer_, &QTimer::timeout, this, [this] { CheckFile(); });
    connect(watcher_, &QFileSystemWatcher::fileChanged, checkTimer_, qOverload<>(&QTimer::start));
    connect(watcher_, &QFileSystemWatcher::directoryChanged, checkTimer_,
            qOverload<>(&QTimer::start));
  }
}

void TEditorSession::SetRecoveryDelay(int milliseconds) {
  recoveryDelay_ = milliseconds;
  if (!RecoveryOn() && recoveryTimer_) recoveryTimer_->stop();
}

void TEditorSession::WaitForRecovery() {
  if (writer_) writer_->Wait();
}

QString TEditorSession::RecoveryCopyPath() const {
  return writer_ ? writer_->CopyPath() : QString();
}

void TEditorSession::DocumentChanged() {
  if (!RecoveryOn()) return;
  discarded_ = false;
  if (IsModified()) {
    recoveryTimer_->start(recoveryDelay_);  // again from the last change
  } else {
    recoveryTimer_->stop();
    DropRecovery();
  }
}

void TEditorSession::WriteRecovery() {
  if (!RecoveryOn() || discarded_ || !IsModified()) return;
  TRecoveryCopy copy;
  try {
    copy.Bytes = hooks_.Snapshot();
  } catch (...) {
    return;  // nothing a save could write either; the next change tries again
  }
  copy.FileName = fileName_;
  copy.Written = QDateTime::currentDateTimeUtc();
  if (!tracked_.isEmpty() && tracked_ == fileName_) copy.Base = known_;
  writer_->Write(copy);
}

void TEditorSession::DropRecovery() {
  if (recoveryTimer_) recoveryTimer_->stop();
  if (writer_) writer_->Remove();
}

QString TEditorSession::Named(const QString& path) const {
  return path.isEmpty() ? texts_.Untitled : QFileInfo(path).fileName();
}

TButton TEditorSession::Ask(const QString& text, TIcon icon, TButtons buttons) {
  TMessage message{question_.Title, text, icon, buttons};
  return guard_.Dialogs().ShowMessage(&window_, message);
}

void TEditorSession::OfferRecovery() {
  QTimer::singleShot(0, &window_, [this] {
    if (!RecoveryOn()) return;
    guard_.Run([&] {
      // Every claim not taken over or discarded is let go when it goes out
      // of scope: its copy waits for a later start.
      std::vector<TRecoveryClaim> claims = ClaimLeftCopies(programId_);
      for (TRecoveryClaim& claim : claims) {
        const TRecoveryCopy& copy = claim.Copy();
        TMessage message{question_.Title,
                         texts_.RecoverQuestion.arg(Named(copy.FileName),
                                                    copy.Written.toLocalTime().toString(
                                                        QStringLiteral("yyyy-MM-dd HH:mm"))),
                         TIcon::Question, Yes | No | Cancel};
        message.YesText = texts_.Recover;
        message.NoText = texts_.Discard;
        message.CancelText = texts_.Later;
        const TButton answer = guard_.Dialogs().ShowMessage(&window_, message);
        if (answer == No) {
          claim.Discard();
          continue;
        }
        if (answer != Yes) continue;
        hooks_.Recover(copy.Bytes, copy.FileName);
        recovered_ = true;
        // The file as the document last knew it, before the crash: a save
        // asks if another program changed it since.
        tracked_ = copy.FileName;
        known_ = copy.Base;
        kept_.reset();
        Watch();
        writer_->TakeOver(std::move(claim));
        // One document per window: the other copies wait for a later start.
        break;
      }
    });
  });
}

void TEditorSession::Track(const QString& path) {
  tracked_ = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
  known_ = tracked_.isEmpty() ? TFileSignature() : ReadFileSignature(tracked_);
  kept_.reset();
  goneShown_ = false;
  Watch();
  DocumentChanged();  // a save may leave the history as it was, yet clean the document
}

void TEditorSession::Watch() {
  if (!watcher_) return;
  const QStringList watched = watcher_->files() + watcher_->directories();
  if (!watched.isEmpty()) watcher_->removePaths(watched);
  if (tracked_.isEmpty()) return;
  // The folder too: a file replaced by a rename, or removed, is seen there.
  const QFileInfo file(tracked_);
  if (file.exists()) watcher_->addPath(tracked_);
  if (file.dir().exists()) watcher_->addPath(file.absolutePath());
}

bool TEditorSession::MayOverwrite(const QString& path) {
  if (tracked_.isEmpty() || QFileInfo(path).absoluteFilePath() != tracked_) return true;
  const TFileSignature now = ReadFileSignature(tracked_);
  if (!now.Exists || SameFile(known_, now)) return true;  // a vanished file is written again
  return Ask(texts_.OverwriteQuestion, TIcon::Warning, Yes | No) == Yes;
}

void TEditorSession::CheckFile() {
  if (tracked_.isEmpty() || !hooks_.Reload) return;
  if (checking_) {
    recheck_ = true;
    return;
  }
  const QScopedValueRollback busy(checking_, true);
  guard_.Run([&] {
    const TFileSignature now = ReadFileSignature(tracked_);
    Watch();  // a replaced file is a new one to watch
    const QString name = Named(tracked_);
    if (!now.Exists) {
      if (known_.Exists && !goneShown_) {
        goneShown_ = true;
        Ask(texts_.Gone.arg(name), TIcon::Warning, Ok);
      }
      return;
    }
    goneShown_ = false;
    if (SameFile(known_, now) || (kept_ && SameFile(*kept_, now))) return;
    if (!IsModified()) {
      hooks_.Reload(tracked_);
      Ask(texts_.Reloaded.arg(name), TIcon::Information, Ok);
      return;
    }
    if (Ask(texts_.ChangedQuestion.arg(name), TIcon::Question, Yes | No) == Yes)
      hooks_.Reload(tracked_);
    else
      kept_ = now;  // asked once per change; a save still asks before overwriting
  });
  if (std::exchange(recheck_, false) && checkTimer_) checkTimer_->start();
}

}  // namespace platform
