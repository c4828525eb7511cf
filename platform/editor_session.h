#pragma once
// What the toolkit's three editors do alike around the document they edit:
// whether it differs from its file, the unsaved-changes question before
// anything would lose it (close, exit, open, a recent file, a drop), the file
// named at start, dropped files, the undo and redo keys, the window title
// with the file's name and a modified mark, a recovery copy of unsaved
// changes, and the watching of the file for changes made by other programs.
// Each program passes its own texts, buttons and what saving and opening
// mean for it.
//
// The session works beside the window: the window keeps its menus and
// handlers and calls the session where they meet these moments
// (closeEvent, dropEvent, its open and exit handlers).

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/dialogs.h"
#include "platform/recovery.h"

class QAction;
class QCloseEvent;
class QDragEnterEvent;
class QDropEvent;
class QFileSystemWatcher;
class QMainWindow;
class QMimeData;
class QTimer;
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

    // Recovery (on when both are given): the bytes a save would write now,
    // and opening such bytes as the document of file (empty: none), marked
    // modified. Snapshot may throw: that copy is skipped.
    std::function<QByteArray()> Snapshot;
    std::function<void(const QByteArray& bytes, const QString& file)> Recover;
    // Opens the document's file again, without asking (watching is on when
    // it is given).
    std::function<void(const QString& file)> Reload;
  };

  // What recovery and watching say, in the program's language. %1 is the
  // file's name, %2 the time of the copy.
  struct TTexts {
    QString Untitled = QStringLiteral("a new document");
    QString RecoverQuestion = QStringLiteral("Recover unsaved changes to %1 from %2?");
    QString Recover = QStringLiteral("Recover");
    QString Discard = QStringLiteral("Discard");
    QString Later = QStringLiteral("Later");
    QString ChangedQuestion =
        QStringLiteral("%1 was changed by another program. Reload it and lose your changes?");
    QString Reloaded = QStringLiteral("%1 was changed by another program and has been reloaded.");
    QString Gone =
        QStringLiteral("%1 was deleted or moved by another program. Saving writes it again.");
    QString OverwriteQuestion =
        QStringLiteral("The file was changed by another program. Overwrite it?");

    // The same in Russian, for the programs written in Russian, through
    // their translation (texts_russian.cpp).
    static TTexts Russian();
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
  // The name a document without a file goes by in the title ("Untitled"),
  // in the program's language; empty (the default): the program's name alone.
  void SetUntitledName(const QString& name);

  // Turns on the recovery copies and the watching of the document's file
  // that the hooks allow. programId names the folder of the copies.
  void Protect(const QString& programId, TTexts texts);
  // Offers the copies left by this program's editors that are gone, once
  // the window shows; a recovered one takes the place of the start file.
  void OfferRecovery();
  // How long after the last change a copy is written (tests and benchmarks
  // shorten it; below 0 turns the copies off).
  void SetRecoveryDelay(int milliseconds);
  // Until the copies asked for so far are written or removed.
  void WaitForRecovery();
  // This editor's copy, once written.
  QString RecoveryCopyPath() const;

  // The document now matches path on disk (just loaded or saved): watched
  // from here on. Empty: no file.
  void Track(const QString& path);
  // Before a save writes path: asks when the file on disk changed since it
  // was loaded or saved; false when the save must not go on.
  bool MayOverwrite(const QString& path);
  // Checks the watched file now, as a change seen on disk would.
  void CheckFile();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QMainWindow& window_;
  TGuard& guard_;
  QUndoStack& history_;
  TMessage question_;
  QString programTitle_;
  QString untitledName_;
  THooks hooks_;
  void DocumentChanged();
  void WriteRecovery();
  void DropRecovery();
  bool RecoveryOn() const { return writer_ != nullptr && recoveryDelay_ >= 0; }
  void Watch();
  QString Named(const QString& path) const;
  platform::TButton Ask(const QString& text, TIcon icon, TButtons buttons);

  QString fileName_;
  QAction* undo_ = nullptr;
  QAction* redo_ = nullptr;

  TTexts texts_;
  QString programId_;
  std::unique_ptr<TRecoveryWriter> writer_;
  QTimer* recoveryTimer_ = nullptr;
  int recoveryDelay_ = 2000;
  bool recovered_ = false;  // the start file yields to a recovered copy
  bool discarded_ = false;  // "No" to the question: no copy until the next change

  QFileSystemWatcher* watcher_ = nullptr;
  QTimer* checkTimer_ = nullptr;
  QString tracked_;
  TFileSignature known_;
  std::optional<TFileSignature> kept_;  // a change the user chose to keep editing over
  bool goneShown_ = false;
  bool checking_ = false;
  bool recheck_ = false;  // a change seen while a question about one was open
};

}  // namespace platform
