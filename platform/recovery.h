#pragma once
// Recovery copies and file signatures, for the editors' session.
//
// While a document has unsaved changes its editor keeps a copy of the bytes
// a save would write, in the user's state folder, so a crash, a kill or a
// power cut costs at most the last few seconds of work. Each running editor
// holds a lock beside its copy; a copy whose lock nobody holds belongs to an
// editor that is gone and may be claimed by the next one to start. A second
// editor running at the same time never claims it.
//
// A file signature tells whether a file on disk is still the one a document
// was loaded from or saved to.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace platform {

// A lock held by this process on a file beside a copy; the system lets go of
// it when the process ends, however it ends.
class TFileLock;

struct TFileSignature {
  bool Exists = false;
  qint64 Size = 0;
  qint64 ModifiedMs = 0;  // milliseconds since the epoch
  QByteArray Hash;        // SHA-256 of the content; empty when it could not be read
};

// The file as it is now; a missing file has Exists false.
TFileSignature ReadFileSignature(const QString& path);
// The same content: the same size and either the same time or the same hash
// (a file touched, or rewritten with the same bytes, is the same).
bool SameFile(const TFileSignature& known, const TFileSignature& now);

struct TRecoveryCopy {
  QString FileName;     // the document's file; empty for a document no file holds yet
  QDateTime Written;    // when the copy was made (UTC)
  TFileSignature Base;  // the file as the document last loaded or saved it
  QByteArray Bytes;     // what a save would have written
};

// The copy's file: a header of text lines, then the bytes.
QByteArray EncodeRecoveryHeader(const TRecoveryCopy& copy);
// Nothing for a file that is not a whole copy.
std::optional<TRecoveryCopy> DecodeRecoveryCopy(const QByteArray& file);

// Where a program keeps its copies: the XDG state folder
// ($XDG_STATE_HOME, else ~/.local/state) on Unix, the local data folder
// elsewhere; never beside the document.
QString RecoveryFolder(const QString& programId);

// A copy left by an editor that is gone, held by this one until it is taken
// over, discarded or let go (for a later start).
class TRecoveryClaim {
 public:
  TRecoveryClaim(QString path, TRecoveryCopy copy, std::unique_ptr<TFileLock> lock);
  TRecoveryClaim(TRecoveryClaim&&) noexcept;
  TRecoveryClaim& operator=(TRecoveryClaim&&) noexcept;
  ~TRecoveryClaim();  // lets go: the copy stays for a later start

  const TRecoveryCopy& Copy() const { return copy_; }
  const QString& Path() const { return path_; }
  // Removes the copy for good.
  void Discard();

 private:
  friend class TRecoveryWriter;
  QString path_;
  TRecoveryCopy copy_;
  std::unique_ptr<TFileLock> lock_;
};

// The copies of programId whose editors are gone, newest first, each
// claimed (locked) for this process. Unreadable or partial copies are left
// where they are.
std::vector<TRecoveryClaim> ClaimLeftCopies(const QString& programId);

// This editor's own copy. Writes and removals run in order on a thread of
// their own, so neither the document's window nor its painting waits for the
// disk; a write that a newer one replaces before it started is skipped.
class TRecoveryWriter {
 public:
  explicit TRecoveryWriter(QString programId);
  // Finishes what was asked; a copy that was not removed stays (the document
  // still had unsaved changes).
  ~TRecoveryWriter();
  TRecoveryWriter(const TRecoveryWriter&) = delete;
  TRecoveryWriter& operator=(const TRecoveryWriter&) = delete;

  // A claimed copy becomes this editor's own: written over and removed as
  // if this editor had made it.
  void TakeOver(TRecoveryClaim claim);
  // The header is made here; the bytes are shared, not copied.
  void Write(const TRecoveryCopy& copy);
  void Remove();
  // Until everything asked so far is done.
  void Wait();

  // The copy's file, once there is one; empty before.
  QString CopyPath() const;
  // The last write's failure, or empty (a copy is worth trying again with
  // the next change; the document itself is not at stake).
  QString LastError() const;

 private:
  enum class TJob { None, Write, Remove };
  void Run();
  void DoWrite(const QByteArray& header, const QByteArray& bytes);
  void DoRemove();

  const QString programId_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  TJob job_ = TJob::None;
  QByteArray header_;
  QByteArray bytes_;
  bool busy_ = false;
  bool quit_ = false;
  QString lastError_;
  // Used by the writing thread only, after the constructor.
  QString path_;
  std::unique_ptr<TFileLock> lock_;
  std::thread thread_;
};

}  // namespace platform
