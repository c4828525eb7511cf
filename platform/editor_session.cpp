#include "platform/editor_session.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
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
  connect(&history_, &QUndoStack::cleanChanged, this, [this](bool) { UpdateTitle(); });
  connect(&history_, &QUndoStack::indexChanged, this, [this](int) { UpdateTitle(); });
  UpdateTitle();
}

TEditorSession::~TEditorSession() {
  if (undo_ != nullptr) qApp->removeEventFilter(this);
}

void TEditorSession::Stop() {
  history_.disconnect(this);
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

void TEditorSession::UpdateTitle() {
  // "[*]" is where Qt shows the modified mark.
  window_.setWindowTitle(fileName_.isEmpty() ? programTitle_ + QStringLiteral("[*]")
                                             : QFileInfo(fileName_).fileName() +
                                                   QStringLiteral("[*] - ") + programTitle_);
  window_.setWindowModified(IsModified());
}

}  // namespace platform
