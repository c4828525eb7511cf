/*
 * Keeps a crash-recovery copy of a document on disk and finds the copies that ended editors left.
 * TRecoveryWriter takes requests from the editor into a one-job slot, and its thread does the file
 * work, holding a lock file beside the copy for as long as the copy is in use. At start,
 * ClaimLeftCopies takes the copies whose locks are free; a claim can then be discarded, dropped or
 * handed to the writer with TakeOver. Throughout, the lock is taken before a copy is created or
 * read and let go after the copy is removed, which keeps two editors off one copy.
 */
#include "platform/recovery.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>
#include <array>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "platform/file_io.h"

namespace platform {

#if defined(Q_OS_UNIX)

// flock, not fcntl: two locks taken by one process (two windows) exclude
// each other too.
class TFileLock {
 public:
  // Tries once to get the lock, without waiting; callers must ask Held() for the result. Up to
  // eight rounds are made, but another round follows only when the locked file turned out to have
  // been removed or replaced.
  explicit TFileLock(const QString& path) : path_(QFile::encodeName(path)) {
    for (int attempt = 0; attempt < 8; ++attempt) {
      // O_CLOEXEC keeps a program started by this process from inheriting the descriptor, which
      // would keep the flock alive after this process ends.
      fd_ = ::open(path_.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
      if (fd_ < 0) return;
      // Somebody else holds the lock, so trying again at once would not help; the descriptor is
      // closed after the loop.
      if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) break;
      // The holder may have removed the file between our open and our lock:
      // a lock on a file no longer in the folder guards nothing.
      struct stat held {};
      struct stat named {};
      // Device and inode together identify a file. If they differ, the path now names another
      // file, which a second process could lock at the same time.
      if (::fstat(fd_, &held) == 0 && ::stat(path_.constData(), &named) == 0 &&
          held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
        held_ = true;
        return;
      }
      ::close(fd_);
      // Cleared so that neither the code after the loop nor the destructor closes the same number
      // twice.
      fd_ = -1;
    }
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  ~TFileLock() {
    if (fd_ < 0) return;
    // Removed while still held, so nobody locks a file on its way out.
    if (held_) ::unlink(path_.constData());
    ::close(fd_);
  }
  TFileLock(const TFileLock&) = delete;
  TFileLock& operator=(const TFileLock&) = delete;
  bool Held() const { return held_; }

 private:
  QByteArray path_;
  int fd_ = -1;
  bool held_ = false;
};

#else  // Qt's lock file: stale only when its process is gone, never by age.

class TFileLock {
 public:
  explicit TFileLock(const QString& path) : lock_(path) {
    lock_.setStaleLockTime(0);
    // Zero milliseconds means a single attempt with no waiting.
    held_ = lock_.tryLock(0);
  }
  bool Held() const { return held_; }

 private:
  QLockFile lock_;
  bool held_ = false;
};

#endif

namespace {

// The newline belongs to the mark, so a first line that merely begins with the same words does not
// pass.
constexpr char kMagic[] = "RECOVERY COPY 1\n";
constexpr char kSuffix[] = ".recovery";
// A copy is at most as large as the largest document the toolkit reads,
// plus its header.
constexpr std::int64_t kMaxCopySize = std::int64_t{1} << 31;

// Swaps the suffix: "ab12.recovery" has 13 characters, sizeof(kSuffix) - 1 is 9 without the
// terminating zero, so left(4) gives "ab12" and the result is "ab12.lock". The path must end in
// kSuffix.
QString LockPathOf(const QString& copyPath) {
  return copyPath.left(copyPath.size() - static_cast<int>(sizeof(kSuffix) - 1)) +
         QStringLiteral(".lock");
}

// The lock beside a copy, or nothing when another editor holds it.
std::unique_ptr<TFileLock> TryLock(const QString& copyPath) {
  auto lock = std::make_unique<TFileLock>(LockPathOf(copyPath));
  if (!lock->Held()) return nullptr;
  return lock;
}

// A line with another name and a field without a value both give an empty array; for the numeric
// fields toLongLong then reports the failure.
QByteArray Field(const QByteArray& line, const char* name) {
  const QByteArray prefix = QByteArray(name) + ' ';
  return line.startsWith(prefix) ? line.mid(prefix.size()) : QByteArray();
}

}  // namespace

TFileSignature ReadFileSignature(const QString& path) {
  TFileSignature signature;
  const QFileInfo info(path);
  // A folder counts as missing too, since isFile() is false for it.
  if (!info.isFile()) return signature;
  signature.Exists = true;
  signature.Size = info.size();
  signature.ModifiedMs = info.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch();
  QFile file(path);
  if (file.open(QIODevice::ReadOnly)) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // If opening or reading fails, Hash stays empty while size and time remain usable for
    // comparison.
    if (hash.addData(&file)) signature.Hash = hash.result();
  }
  return signature;
}

bool SameFile(const TFileSignature& known, const TFileSignature& now) {
  if (known.Exists != now.Exists) return false;
  // Two missing files are the same: nothing appeared where nothing was.
  if (!known.Exists) return true;
  if (known.Size != now.Size) return false;
  if (known.ModifiedMs == now.ModifiedMs) return true;
  // The hash decides when the times differ. Two unreadable files both have empty hashes, and that
  // must not count as equal content.
  return !known.Hash.isEmpty() && known.Hash == now.Hash;
}

// DecodeRecoveryCopy finds the fields by line position, so their order and number must change in
// both places together.
QByteArray EncodeRecoveryHeader(const TRecoveryCopy& copy) {
  QByteArray header = kMagic;
  // Percent-encoding leaves no space or line break in the name, so any file name fits on one
  // header line: "/a b" becomes "%2Fa%20b".
  header += "file " + QUrl::toPercentEncoding(copy.FileName) + '\n';
  header += "written " + QByteArray::number(copy.Written.toMSecsSinceEpoch()) + '\n';
  // The "-" stands for an empty hash, so the line has four values even then: a document without a
  // file gives "base 0 0 0 -".
  header += "base " + QByteArray(copy.Base.Exists ? "1" : "0") + ' ' +
            QByteArray::number(copy.Base.Size) + ' ' + QByteArray::number(copy.Base.ModifiedMs) +
            ' ' + (copy.Base.Hash.isEmpty() ? QByteArray("-") : copy.Base.Hash.toHex()) + '\n';
  header += "size " + QByteArray::number(copy.Bytes.size()) + "\n\n";
  return header;
}

std::optional<TRecoveryCopy> DecodeRecoveryCopy(const QByteArray& file) {
  if (!file.startsWith(kMagic)) return std::nullopt;
  // No header line is empty, so the first blank line ends the header, even if the document's bytes
  // contain blank lines themselves.
  const qsizetype end = file.indexOf("\n\n");
  if (end < 0) return std::nullopt;
  const QList<QByteArray> lines = file.left(end).split('\n');
  // The mark and the four fields: file, written, base and size.
  if (lines.size() != 5) return std::nullopt;
  TRecoveryCopy copy;
  copy.FileName = QUrl::fromPercentEncoding(Field(lines[1], "file"));
  bool ok = false;
  copy.Written =
      QDateTime::fromMSecsSinceEpoch(Field(lines[2], "written").toLongLong(&ok), Qt::UTC);
  if (!ok) return std::nullopt;
  const QList<QByteArray> base = Field(lines[3], "base").split(' ');
  if (base.size() != 4) return std::nullopt;
  bool sizeOk = false;
  bool timeOk = false;
  copy.Base.Exists = base[0] == "1";
  copy.Base.Size = base[1].toLongLong(&sizeOk);
  copy.Base.ModifiedMs = base[2].toLongLong(&timeOk);
  if (!sizeOk || !timeOk) return std::nullopt;
  if (base[3] != "-") copy.Base.Hash = QByteArray::fromHex(base[3]);
  // The content begins two bytes after end, past the blank line: with end at 90 and a file of 100
  // bytes, size must be 8.
  const qsizetype size = Field(lines[4], "size").toLongLong(&ok);
  // A copy cut short is no copy: recovering it would lose the rest quietly.
  if (!ok || size < 0 || file.size() - (end + 2) != size) return std::nullopt;
  copy.Bytes = file.mid(end + 2);
  return copy;
}

QString RecoveryFolder(const QString& programId) {
#if defined(Q_OS_UNIX)
  QString state = qEnvironmentVariable("XDG_STATE_HOME");
  // An unset or relative value is ignored, as an empty string is not an absolute path either.
  if (!QDir::isAbsolutePath(state)) state = QDir::homePath() + QStringLiteral("/.local/state");
  return state + u'/' + programId + QStringLiteral("/recovery");
#else
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u'/' + programId +
         QStringLiteral("/recovery");
#endif
}

TRecoveryClaim::TRecoveryClaim(QString path, TRecoveryCopy copy, std::unique_ptr<TFileLock> lock)
    : path_(std::move(path)), copy_(std::move(copy)), lock_(std::move(lock)) {}
// The moves and the destructor are defined here because unique_ptr needs the complete TFileLock to
// delete it, and the header only declares that class.
TRecoveryClaim::TRecoveryClaim(TRecoveryClaim&&) noexcept = default;
TRecoveryClaim& TRecoveryClaim::operator=(TRecoveryClaim&&) noexcept = default;
TRecoveryClaim::~TRecoveryClaim() = default;  // the lock's destructor lets go

void TRecoveryClaim::Discard() {
  // Without a lock the copy is no longer this claim's: it was discarded, or the claim was moved
  // from.
  if (!lock_) return;
  // The copy goes before the lock; the other way round, another editor could claim it in between.
  QFile::remove(path_);
  lock_.reset();
}

std::vector<TRecoveryClaim> ClaimLeftCopies(const QString& programId) {
  const QDir folder(RecoveryFolder(programId));
  std::vector<TRecoveryClaim> claims;
  // A folder that does not exist gives an empty list, and so no claims.
  const QStringList names =
      folder.entryList({QStringLiteral("*") + QLatin1String(kSuffix)}, QDir::Files);
  for (const QString& name : names) {
    const QString path = folder.filePath(name);
    // Taken before the copy is looked at, so no running editor is writing it meanwhile. Every
    // continue below destroys the lock again and leaves the copy itself alone.
    std::unique_ptr<TFileLock> lock = TryLock(path);
    if (!lock) continue;  // its editor is running
    // Removed meanwhile by its editor, which then let go of the lock.
    if (!QFileInfo::exists(path)) continue;
    std::optional<TRecoveryCopy> copy;
    try {
      copy = DecodeRecoveryCopy(ReadRegularFile(path, kMaxCopySize));
    } catch (const EFileError&) {
    }
    if (!copy) continue;
    claims.emplace_back(path, std::move(*copy), std::move(lock));
  }
  std::sort(claims.begin(), claims.end(), [](const TRecoveryClaim& a, const TRecoveryClaim& b) {
    return a.Copy().Written > b.Copy().Written;
  });
  return claims;
}

// thread_ is the last member declared, so Run starts with the mutex, conditions and job slot
// already constructed.
TRecoveryWriter::TRecoveryWriter(QString programId)
    : programId_(std::move(programId)), thread_([this] { Run(); }) {}

TRecoveryWriter::~TRecoveryWriter() {
  {
    const std::lock_guard lock(mutex_);
    // Set under the mutex so that the thread cannot check the flag, miss the change and then sleep
    // through the notification.
    quit_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void TRecoveryWriter::TakeOver(TRecoveryClaim claim) {
  // A job still running could be using the old path, or could store a new path and lock over the
  // claimed ones.
  Wait();
  const std::lock_guard lock(mutex_);
  if (lock_ && !path_.isEmpty()) QFile::remove(path_);  // an own copy made before
  path_ = claim.path_;
  // The assignment lets go of the former lock, after that copy was removed above. The next Write
  // then saves over the claimed file.
  lock_ = std::move(claim.lock_);
}

void TRecoveryWriter::Write(const TRecoveryCopy& copy) {
  {
    const std::lock_guard lock(mutex_);
    // There is one slot, so a newer request replaces a waiting one: if B is asked while A is being
    // written and then C, B never reaches the disk. A Write likewise replaces a waiting Remove.
    job_ = TJob::Write;
    header_ = EncodeRecoveryHeader(copy);
    bytes_ = copy.Bytes;
  }
  wake_.notify_one();
}

void TRecoveryWriter::Remove() {
  {
    const std::lock_guard lock(mutex_);
    job_ = TJob::Remove;
    header_.clear();
    // Drops the bytes of a write that had not started, which this removal replaces.
    bytes_.clear();
  }
  wake_.notify_one();
}

void TRecoveryWriter::Wait() {
  std::unique_lock lock(mutex_);
  // Both parts are needed: job_ becomes None as soon as the thread takes the job, while busy_
  // stays true until the disk work is done.
  idle_.wait(lock, [this] { return job_ == TJob::None && !busy_; });
}

QString TRecoveryWriter::CopyPath() const {
  const std::lock_guard lock(mutex_);
  return path_;
}

QString TRecoveryWriter::LastError() const {
  const std::lock_guard lock(mutex_);
  return lastError_;
}

void TRecoveryWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return quit_ || job_ != TJob::None; });
    // Checked on the job rather than on quit_, so a request made just before destruction is still
    // carried out.
    if (job_ == TJob::None) break;  // asked to quit with nothing left to do
    // Emptying the slot under the mutex lets the editor put in its next request while this one
    // runs unlocked.
    const TJob job = std::exchange(job_, TJob::None);
    const QByteArray header = std::exchange(header_, {});
    const QByteArray bytes = std::exchange(bytes_, {});
    busy_ = true;
    lock.unlock();
    if (job == TJob::Write)
      DoWrite(header, bytes);
    else
      DoRemove();
    lock.lock();
    busy_ = false;
    // A job that came in meanwhile keeps the waiters asleep until it is done too.
    if (job_ == TJob::None) idle_.notify_all();
  }
  idle_.notify_all();
}

void TRecoveryWriter::DoWrite(const QByteArray& header, const QByteArray& bytes) {
  QString error;
  try {
    QString path;
    {
      const std::lock_guard lock(mutex_);
      path = path_;
    }
    // The first write, or the first after a removal, makes a new file; later ones reuse its path
    // and lock.
    if (path.isEmpty()) {
      const QString folder = RecoveryFolder(programId_);
      if (!QDir().mkpath(folder))
        throw EFileError(TFileProblem::System, 0, QStringLiteral("cannot make ") + folder);
      QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
      // The lock comes first, so no editor starting meanwhile takes the
      // copy for one whose editor is gone.
      for (;;) {
        path = folder + u'/' + QString::number(QRandomGenerator::global()->generate64(), 16) +
               QLatin1String(kSuffix);
        // A name in use by a copy or a lock is skipped, and another random one is drawn.
        if (QFileInfo::exists(path) || QFileInfo::exists(LockPathOf(path))) continue;
        std::unique_ptr<TFileLock> lock = TryLock(path);
        if (!lock) continue;
        // Private from its first byte; later saves keep the mode.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                       QFile::ReadOwner | QFile::WriteOwner))
          throw EFileError(TFileProblem::System, 0, file.errorString());
        file.close();
        // Path and lock are stored together, after the file exists. If creating it failed, the
        // local lock removes its file, path_ stays empty and the next write starts afresh.
        const std::lock_guard guard(mutex_);
        path_ = path;
        lock_ = std::move(lock);
        break;
      }
    }
    // Views of the two arrays, so a large document is not copied just to put the header before it.
    const std::array<QByteArrayView, 2> pieces{QByteArrayView(header), QByteArrayView(bytes)};
    SaveFilePieces(path, pieces);
  } catch (const EFileError& e) {
    error = e.Message();
  }
  const std::lock_guard lock(mutex_);
  // Stored after success too, when it is empty, so an earlier failure does not linger.
  lastError_ = error;
}

void TRecoveryWriter::DoRemove() {
  QString path;
  {
    const std::lock_guard lock(mutex_);
    // Emptied first, so the next write picks a new name.
    path = std::exchange(path_, {});
  }
  // Removed while the lock is still held, so that no starting editor can claim the copy.
  if (!path.isEmpty()) QFile::remove(path);
  const std::lock_guard lock(mutex_);
  lock_.reset();  // lets go of the lock, removing its file
}

}  // namespace platform
