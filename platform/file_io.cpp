#include "platform/file_io.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QtGlobal>
#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/plural_count.h"

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QFileInfo>
#include <QSaveFile>
#endif

namespace platform {

EFileError::EFileError(TFileProblem problem, int errorNumber, const QString& reason)
    : TError(reason), problem_(problem), errorNumber_(errorNumber) {}

QString SystemErrorText(int errorNumber) {
  return QString::fromStdString(std::generic_category().message(errorNumber));
}

namespace {

[[noreturn]] void ThrowSystem(int errorNumber) {
  // A failure is never reported as "error 0".
  if (errorNumber == 0) errorNumber = EIO;
  throw EFileError(TFileProblem::System, errorNumber, SystemErrorText(errorNumber));
}

[[noreturn]] void ThrowNotRegular() {
  throw EFileError(TFileProblem::NotRegular, EINVAL,
                   QCoreApplication::translate("platform::FileIo", "Not a regular file"));
}

[[noreturn]] void ThrowTooLarge(std::int64_t size, std::int64_t maxSize) {
  throw EFileError(
      TFileProblem::TooLarge, EFBIG,
      QCoreApplication::translate("platform::FileIo",
                                  "File too large (%1 bytes; this kind of file holds at most %2)",
                                  nullptr, PluralCount(size))
          .arg(size)
          .arg(maxSize));
}

qsizetype TotalSize(TPieces pieces) {
  qsizetype size = 0;
  for (const QByteArrayView piece : pieces) size += piece.size();
  return size;
}

}  // namespace

#if defined(Q_OS_UNIX)

namespace {

// A file descriptor closed when it goes out of scope.
class TFd {
 public:
  explicit TFd(int fd = -1) : fd_(fd) {}
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;
  ~TFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Get() const { return fd_; }
  // Closes now, reporting what close says (a delayed write error may show here).
  void Close() {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) ThrowSystem(errno);
  }

 private:
  int fd_;
};

QByteArray FolderOf(const QByteArray& path) {
  const qsizetype slash = path.lastIndexOf('/');
  if (slash < 0) return QByteArrayLiteral(".");
  if (slash == 0) return QByteArrayLiteral("/");
  return path.left(slash);
}

// The file at the end of a chain of symbolic links. A path that cannot be
// examined is returned as it is: opening or creating it reports why.
QByteArray FollowLinks(QByteArray path) {
  for (int hops = 0;; ++hops) {
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    if (hops == 40) ThrowSystem(ELOOP);
    QByteArray target(std::max<qsizetype>(st.st_size, 64) + 1, '\0');
    for (;;) {
      const ssize_t n = ::readlink(path.constData(), target.data(), target.size());
      if (n < 0) ThrowSystem(errno);
      if (n < target.size()) {
        target.truncate(n);
        break;
      }
      target.resize(2 * target.size());
    }
    path = target.startsWith('/') ? target : FolderOf(path) + '/' + target;
  }
}

// Writes every byte; a write that takes fewer bytes than offered goes on
// with the rest, so a disk that fills up ends in the error that says so.
void WriteAll(int fd, TPieces pieces) {
  for (const QByteArrayView bytes : pieces) {
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
      const ssize_t n = ::write(fd, data, static_cast<size_t>(std::min<qsizetype>(left, 1 << 30)));
      if (n < 0) {
        if (errno == EINTR) continue;
        ThrowSystem(errno);
      }
      if (n == 0) ThrowSystem(ENOSPC);
      data += n;
      left -= n;
    }
  }
}

void KeepOwnerAndMode(int fd, const struct stat& old) {
  // Owner first: changing it clears the set-user-ID and set-group-ID bits.
  if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
    // Only a privileged user may give a file away; others may still keep
    // its group when they belong to it. Neither is worth failing the save.
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
    }
  }
  if (::fchmod(fd, old.st_mode & 07777) != 0) ThrowSystem(errno);
}

// Writes over the existing file itself: for a device or pipe, and for a file
// in a folder where no new file may be made.
void WriteInPlace(const QByteArray& target, TPieces bytes, bool special) {
  // A pipe with no reader answers at once instead of blocking the program.
  TFd fd(::open(target.constData(), O_WRONLY | O_CLOEXEC | (special ? O_NONBLOCK : 0)));
  if (fd.Get() < 0) ThrowSystem(errno);
  if (special) {
    const int flags = ::fcntl(fd.Get(), F_GETFL);
    if (flags >= 0) ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK);
    WriteAll(fd.Get(), bytes);
    fd.Close();
    return;
  }
  // Everything that can refuse the new content is asked before a byte of the
  // old content is overwritten: the process's file size limit, then the disk.
  struct rlimit limit {};
  const qsizetype size = TotalSize(bytes);
  if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      static_cast<rlim_t>(size) > limit.rlim_cur)
    ThrowSystem(EFBIG);
#if defined(__linux__)
  // Reserve the space, keeping the size, so a disk too full fails here.
  if (size > 0 && ::fallocate(fd.Get(), FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP &&
      errno != ENOSYS && errno != EINVAL)
    ThrowSystem(errno);
#endif
  WriteAll(fd.Get(), bytes);
  if (::ftruncate(fd.Get(), size) != 0) ThrowSystem(errno);
  if (::fsync(fd.Get()) != 0) ThrowSystem(errno);
  fd.Close();
}

bool IsAccessError(int errorNumber) {
  return errorNumber == EACCES || errorNumber == EPERM;
}

}  // namespace

QByteArray ReadRegularFile(const QString& path, std::int64_t maxSize) {
  // Non-blocking, so opening a named pipe with no writer returns at once.
  TFd fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.Get() < 0) ThrowSystem(errno);
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0) ThrowSystem(errno);
  if (S_ISDIR(st.st_mode)) ThrowSystem(EISDIR);
  if (!S_ISREG(st.st_mode)) ThrowNotRegular();
  if (st.st_size > maxSize) ThrowTooLarge(st.st_size, maxSize);

  // Read to the end, not to the size seen: the file may change meanwhile,
  // and the cap holds either way. One byte more than the size seen lets the
  // read that finds the end do so without growing the buffer: growing moves
  // a large one, which costs as much as the read itself.
  QByteArray bytes(static_cast<qsizetype>(std::min<std::int64_t>(maxSize + 1, st.st_size + 1)),
                   Qt::Uninitialized);
  qsizetype total = 0;
  for (;;) {
    if (total == bytes.size()) {
      if (total > maxSize) ThrowTooLarge(total, maxSize);
      bytes.resize(static_cast<qsizetype>(std::min<std::int64_t>(maxSize + 1, total + 65536)));
    }
    const ssize_t n =
        ::read(fd.Get(), bytes.data() + total, static_cast<size_t>(bytes.size() - total));
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowSystem(errno);
    }
    if (n == 0) break;
    total += n;
  }
  bytes.truncate(total);
  return bytes;
}

void SaveFilePieces(const QString& path, TPieces bytes) {
  const QByteArray target = FollowLinks(QFile::encodeName(path));
  struct stat old {};
  const bool exists = ::stat(target.constData(), &old) == 0;
  if (!exists && errno != ENOENT) ThrowSystem(errno);
  if (exists && S_ISDIR(old.st_mode)) ThrowSystem(EISDIR);
  if (exists && !S_ISREG(old.st_mode)) return WriteInPlace(target, bytes, true);

  const QByteArray folder = FolderOf(target);
  const QByteArray name = target.mid(target.lastIndexOf('/') + 1);
  QByteArray tempPath;
  int created = -1;
  for (int attempt = 0; created < 0; ++attempt) {
    // The name shows whose save a file left by a crash belongs to.
    tempPath = folder + "/." + name.left(64) + '.' +
               QByteArray::number(QRandomGenerator::global()->generate64(), 16) + ".tmp";
    // Private until the old file's permissions are copied onto it.
    created =
        ::open(tempPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, exists ? 0600 : 0666);
    if (created >= 0) break;
    const int error = errno;
    if (error == EEXIST && attempt < 16) continue;
    // A folder the user may not write: write the file itself, if allowed.
    if (exists && IsAccessError(error)) return WriteInPlace(target, bytes, false);
    ThrowSystem(error);
  }

  TFd temp(created);
  int renameError = 0;
  try {
    WriteAll(temp.Get(), bytes);
    if (exists) KeepOwnerAndMode(temp.Get(), old);
    if (::fsync(temp.Get()) != 0) ThrowSystem(errno);
    temp.Close();
    if (::rename(tempPath.constData(), target.constData()) != 0) renameError = errno;
  } catch (...) {
    ::unlink(tempPath.constData());
    throw;
  }
  if (renameError != 0) {
    ::unlink(tempPath.constData());
    // A sticky folder (like /tmp) lets only a file's owner replace it.
    if (exists && IsAccessError(renameError)) return WriteInPlace(target, bytes, false);
    ThrowSystem(renameError);
  }
  // The folder is not synced: the rename reaches the disk with the file
  // system's next commit, and until then a crash leaves the old file, whole.
}

#else  // Systems without POSIX calls: Qt's own checks and its save file.

QByteArray ReadRegularFile(const QString& path, std::int64_t maxSize) {
  const QFileInfo info(path);
  if (!info.exists()) ThrowSystem(ENOENT);
  if (info.isDir()) ThrowSystem(EISDIR);
  if (!info.isFile()) ThrowNotRegular();
  if (info.size() > maxSize) ThrowTooLarge(info.size(), maxSize);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw EFileError(TFileProblem::System, EACCES, file.errorString());
  QByteArray bytes = file.read(maxSize + 1);
  if (file.error() != QFileDevice::NoError)
    throw EFileError(TFileProblem::System, EIO, file.errorString());
  if (bytes.size() > maxSize) ThrowTooLarge(bytes.size(), maxSize);
  return bytes;
}

void SaveFilePieces(const QString& path, TPieces pieces) {
  const QFileInfo info(path);
  if (info.isDir()) ThrowSystem(EISDIR);
  QSaveFile file(info.exists() ? info.canonicalFilePath() : path);
  file.setDirectWriteFallback(true);
  if (!file.open(QIODevice::WriteOnly))
    throw EFileError(TFileProblem::System, EACCES, file.errorString());
  for (const QByteArrayView bytes : pieces) {
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
      const qint64 n = file.write(data, left);
      if (n <= 0) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw EFileError(TFileProblem::System, EIO, reason);
      }
      data += n;
      left -= n;
    }
  }
  if (!file.commit()) throw EFileError(TFileProblem::System, EIO, file.errorString());
}

#endif

void SaveFile(const QString& path, QByteArrayView bytes) {
  SaveFilePieces(path, TPieces(&bytes, 1));
}

}  // namespace platform
