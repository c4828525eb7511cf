#pragma once
// What the toolkit's three editors do alike around the document they edit:
// whether it differs from its file, the unsaved-changes question before
// anything would lose it (close, exit, open, a recent file, a drop), the file
// named at start, dropped files, the undo and redo keys, and the window title
// with the file's name and a modified mark. Each program passes its own
// texts, buttons and what saving and opening mean for it.
//
// The session works beside the window: the window keeps its menus and
// handlers and calls the session where they meet these moments
// (closeEvent, dropEvent, its open and exit handlers).

#include <QObject>
#include <QString>
#include <functional>

#include "platform/dialogs.h"

class QAction;
class QCloseEvent;
class QDragEnterEvent;
class QDropEvent;
class QMainWindow;
class QMimeData;
class QUndoStack;

namespace platform {

class TGuard;

class TEditorSession : public QObject {
  Q_OBJECT
 public:
  struct THooks {
    // Writes the document when the question is answered Yes; true when it
    // was written (false: a cancelled save dialog). A failure throws, and
    // whatever asked stops.
    std::function<bool()> Save;
    // A change the undo history does not hold (optional).
    std::function<bool()> ExtraModified;
    // Runs before the question; false stops whatever asked (optional).
    std::function<bool()> BeforeQuestion;
    // The file a drop offers the window, or empty for none (optional: the
    // window takes no drops).
    std::function<QString(const QMimeData*)> DroppedFile;
  };

  // question: asked while the document is modified; Yes saves, No goes on
  // without saving, anything else stops. programTitle follows the file's
  // name in the window title ("NAME[*] - programTitle", or
  // "programTitle[*]" without a file; Qt shows "[*]" as the modified mark).
  TEditorSession(QMainWindow& window, TGuard& guard, QUndoStack& history, TMessage question,
                 QString programTitle, THooks hooks);
  ~TEditorSession() override;

  // The undo history's clean point, or a change it does not hold.
  bool IsModified() const;
  // Asks when something would be lost; true when the caller may go on.
  bool MayDiscard();

  // From the window's closeEvent: asks, then accepts or ignores the close. A
  // failed save is shown in the error box and the window stays.
  void HandleClose(QCloseEvent* event);

  // Runs open(path) once the window is shown and the event loop runs, as
  // every editor opens the file named on its command line; a failure shows
  // the error box, then onFailure runs (optional).
  void OpenAtStart(const QString& path, std::function<void(const QString&)> open,
                   std::function<void()> onFailure = {});

  // Drops: a drag that offers a file the window takes is accepted; the drop
  // itself runs handle(path) after the drop event has returned, so the
  // program the file came from is not kept waiting on a question.
  void AcceptDrag(QDragEnterEvent* event) const;
  void HandleDrop(QDropEvent* event, std::function<void(const QString&)> handle);

  // Gives undo and redo their keys (Ctrl+Z; Ctrl+Shift+Z and Ctrl+Y) and
  // sends those keys to them from every edit field of the window, instead of
  // the field's own undo.
  void BindUndoKeys(QAction* undo, QAction* redo);

  // From the window's destructor: the window is going, so nothing of it may
  // be asked or shown any more (its history may still signal while it is
  // deleted).
  void Stop();

  // The window title for the document's file (empty: none) and its mark.
  void SetFileName(const QString& path);
  void UpdateTitle();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QMainWindow& window_;
  TGuard& guard_;
  QUndoStack& history_;
  TMessage question_;
  QString programTitle_;
  THooks hooks_;
  QString fileName_;
  QAction* undo_ = nullptr;
  QAction* redo_ = nullptr;
};

}  // namespace platform
