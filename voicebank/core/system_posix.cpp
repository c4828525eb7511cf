// The file layer and stop signals on POSIX systems: file descriptors, with
// copy_file_range on Linux for the copy.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iterator>

#include "voicebank/core/stop_signals.h"
#include "voicebank/core/system_file.h"

namespace voicebank {

namespace fs = std::filesystem;

struct TSystemFile::TImpl {
  int Descriptor = -1;
  // The bank's own pipe for splicing, opened on first use.
  int PipeRead = -1;
  int PipeWrite = -1;
  std::size_t PipeSize = 0;
};

TSystemFile::TSystemFile() : Impl(std::make_unique<TImpl>()) {}

TSystemFile::~TSystemFile() {
  Close();
}

bool TSystemFile::OpenForReading(const fs::path& path) {
  // Non-blocking, so that opening a named pipe returns at once and is refused below.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) return false;
  struct stat status {};
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(descriptor);
    return false;
  }
  const int flags = ::fcntl(descriptor, F_GETFL);
  if (flags != -1) ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
  Impl->Descriptor = descriptor;
  return true;
}

bool TSystemFile::CreateNew(const fs::path& path) {
  // O_EXCL also refuses a dangling symbolic link, so the file made is always ours.
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (descriptor < 0) return false;
  Impl->Descriptor = descriptor;
  return true;
}

std::optional<std::uint64_t> TSystemFile::Size() {
  struct stat status {};
  if (::fstat(Impl->Descriptor, &status) != 0 || status.st_size < 0) return std::nullopt;
  return static_cast<std::uint64_t>(status.st_size);
}

std::optional<std::size_t> TSystemFile::Read(char* data, std::size_t size) {
  for (;;) {
    const ssize_t count = ::read(Impl->Descriptor, data, size);
    if (count >= 0) return static_cast<std::size_t>(count);
    if (errno != EINTR) return std::nullopt;
  }
}

std::optional<std::size_t> TSystemFile::ReadAt(std::uint64_t offset, char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t count =
        ::pread(Impl->Descriptor, data + done, size - done, static_cast<off_t>(offset + done));
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return std::nullopt;
    if (count == 0) break;
    done += static_cast<std::size_t>(count);
  }
  return done;
}

bool TSystemFile::Write(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t count = ::write(Impl->Descriptor, data, size);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    data += count;
    size -= static_cast<std::size_t>(count);
  }
  return true;
}

void TSystemFile::Reserve([[maybe_unused]] std::uint64_t count) {
#ifdef __linux__
  // Without it, ext4 sets room aside page by page as the copy lands: about 5 %
  // of the bank's build time, measured.
  const off_t position = ::lseek(Impl->Descriptor, 0, SEEK_CUR);
  if (position >= 0 && count > 0) {
    ::fallocate(Impl->Descriptor, FALLOC_FL_KEEP_SIZE, position, static_cast<off_t>(count));
  }
#endif
}

bool TSystemFile::WriteAt(std::uint64_t offset, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t count = ::pwrite(Impl->Descriptor, data, size, static_cast<off_t>(offset));
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    data += count;
    size -= static_cast<std::size_t>(count);
    offset += static_cast<std::uint64_t>(count);
  }
  return true;
}

bool TSystemFile::Close() {
#ifdef __linux__
  ClosePipe();
#endif
  const int descriptor = Impl->Descriptor;
  Impl->Descriptor = -1;
  return descriptor < 0 || ::close(descriptor) == 0;
}

#ifdef __linux__
namespace {

// The source and the bank lie on the same 64 KiB grid when their positions
// differ by a multiple of it.
constexpr std::uint64_t KernelBatch = std::uint64_t{64} << 10;
// Asked of the system for the bank's own pipe; unprivileged users may have up to 1 MiB.
constexpr int WidePipeSize = 1 << 20;

std::optional<std::uint64_t> Position(int descriptor) {
  const off_t position = ::lseek(descriptor, 0, SEEK_CUR);
  if (position < 0) return std::nullopt;
  return static_cast<std::uint64_t>(position);
}

}  // namespace

// copy_file_range moves data through a pipe of the kernel's own, 64 KiB wide.
// When source and bank are on the same 64 KiB grid, as for cat, that is the
// cheapest copy there is. The bank puts its recordings off that grid (320
// bytes of head, 1 to 4 bytes of padding), and then each 64 KiB batch lands in
// small page-cache pieces: about half again cat's time, measured. Splicing
// through a pipe of our own, sixteen times wider, makes the batches large
// again, and the data still never leaves the kernel.
bool TSystemFile::OpenWidePipe() {
  if (Impl->PipeRead >= 0) return true;
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  Impl->PipeRead = ends[0];
  Impl->PipeWrite = ends[1];
  ::fcntl(Impl->PipeWrite, F_SETPIPE_SZ, WidePipeSize);  // a narrower pipe still serves
  const int size = ::fcntl(Impl->PipeWrite, F_GETPIPE_SZ);
  Impl->PipeSize = size > 0 ? static_cast<std::size_t>(size) : 0;
  return true;
}

void TSystemFile::ClosePipe() {
  if (Impl->PipeRead < 0) return;
  ::close(Impl->PipeRead);
  ::close(Impl->PipeWrite);
  Impl->PipeRead = Impl->PipeWrite = -1;
}

// Splices up to `count` bytes from `from` into this file through the wide
// pipe. The source is read at explicit offsets, so that bytes left in the pipe
// by a failed write are simply dropped with the pipe: the source's position is
// set once, behind what reached this file.
std::optional<std::uint64_t> TSystemFile::SpliceFrom(TSystemFile& from, std::uint64_t count) {
  const std::optional<std::uint64_t> start = Position(from.Impl->Descriptor);
  if (!start || !OpenWidePipe()) return 0;
  // One page of room for a source offset that does not start a page.
  const std::uint64_t batch = Impl->PipeSize > 4096 ? Impl->PipeSize - 4096 : 0;
  std::uint64_t written = 0;
  bool broken = false;
  while (written < count && batch > 0 && !broken) {
    auto sourceOffset = static_cast<loff_t>(*start + written);
    const auto want = static_cast<std::size_t>(std::min(count - written, batch));
    const ssize_t taken = ::splice(from.Impl->Descriptor, &sourceOffset, Impl->PipeWrite, nullptr,
                                   want, SPLICE_F_MOVE | SPLICE_F_NONBLOCK);
    if (taken < 0 && errno == EINTR) continue;
    if (taken <= 0) break;
    for (ssize_t left = taken; left > 0;) {
      const ssize_t put =
          ::splice(Impl->PipeRead, nullptr, Impl->Descriptor, nullptr,
                   static_cast<std::size_t>(left), SPLICE_F_MOVE | SPLICE_F_NONBLOCK);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) {
        ClosePipe();  // drops what could not be written
        broken = true;
        break;
      }
      left -= put;
      written += static_cast<std::uint64_t>(put);
    }
  }
  if (::lseek(from.Impl->Descriptor, static_cast<off_t>(*start + written), SEEK_SET) < 0) {
    return std::nullopt;
  }
  return written;
}
#endif

std::optional<std::uint64_t> KernelCopy([[maybe_unused]] TSystemFile& from,
                                        [[maybe_unused]] TSystemFile& to,
                                        [[maybe_unused]] std::uint64_t count) {
  std::uint64_t copied = 0;
#ifdef __linux__
  const std::optional<std::uint64_t> source = Position(from.Impl->Descriptor);
  const std::optional<std::uint64_t> bank = Position(to.Impl->Descriptor);
  if (source && bank && (*bank - *source) % KernelBatch != 0) {
    const std::optional<std::uint64_t> spliced = to.SpliceFrom(from, count);
    if (!spliced) return std::nullopt;
    copied = *spliced;
  }
  // Whatever is left, or all of it on the same grid: the kernel's own copy,
  // which also lets a file system copy on its side. What it refuses (another
  // file system, no support, a file of the kind that claims more than it
  // yields) or fails at is left to the caller's buffer, which then either
  // copies it or names the failing side.
  constexpr std::uint64_t LargestRequest = std::uint64_t{1} << 30;
  while (copied < count) {
    const auto want = static_cast<std::size_t>(std::min(count - copied, LargestRequest));
    const ssize_t done =
        ::copy_file_range(from.Impl->Descriptor, nullptr, to.Impl->Descriptor, nullptr, want, 0);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) break;
    copied += static_cast<std::uint64_t>(done);
  }
#endif
  return copied;
}

namespace {

// A signal handler can reach nothing but static storage, so the one path to
// remove lives here, in a buffer filled before the flag that publishes it.
constexpr int StopSignals[] = {SIGINT, SIGTERM, SIGHUP};
char StopPath[4096];
std::atomic<bool> StopPathSet{false};
static_assert(std::atomic<bool>::is_always_lock_free);

struct sigaction PreviousActions[std::size(StopSignals)];
bool Taken[std::size(StopSignals)];

extern "C" void RemoveAndStop(int signal) {
  const int savedErrno = errno;
  if (StopPathSet.load()) ::unlink(StopPath);
  // SA_RESETHAND put the default action back: raised again, the signal ends
  // the program as soon as this handler returns and unblocks it.
  ::raise(signal);
  errno = savedErrno;
}

sigset_t StopSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : StopSignals) sigaddset(&set, signal);
  return set;
}

}  // namespace

TStopCleanup::TStopCleanup() {
  struct sigaction action {};
  action.sa_handler = RemoveAndStop;
  action.sa_mask = StopSignalSet();
  action.sa_flags = SA_RESETHAND;
  for (std::size_t i = 0; i < std::size(StopSignals); ++i) {
    Taken[i] = false;
    if (::sigaction(StopSignals[i], nullptr, &PreviousActions[i]) != 0) continue;
    // A signal the caller chose to ignore (nohup, a background job) stays ignored.
    if (PreviousActions[i].sa_handler == SIG_IGN) continue;
    Taken[i] = ::sigaction(StopSignals[i], &action, nullptr) == 0;
  }
}

TStopCleanup::~TStopCleanup() {
  THold hold;
  Forget();
  for (std::size_t i = 0; i < std::size(StopSignals); ++i) {
    if (Taken[i]) ::sigaction(StopSignals[i], &PreviousActions[i], nullptr);
  }
}

// Holds are entered from one thread only: the builder runs on one.
namespace {
sigset_t HeldBefore;
int HoldDepth = 0;
}  // namespace

TStopCleanup::THold::THold() {
  if (HoldDepth++ > 0) return;
  const sigset_t set = StopSignalSet();
  ::sigprocmask(SIG_BLOCK, &set, &HeldBefore);
}

TStopCleanup::THold::~THold() {
  if (--HoldDepth > 0) return;
  ::sigprocmask(SIG_SETMASK, &HeldBefore, nullptr);
}

bool TStopCleanup::RemoveOnStop(const fs::path& path) {
  StopPathSet.store(false);
  const std::string& text = path.native();
  if (text.size() >= sizeof StopPath) return false;
  std::memcpy(StopPath, text.c_str(), text.size() + 1);
  StopPathSet.store(true);
  return true;
}

void TStopCleanup::Forget() {
  StopPathSet.store(false);
}

}  // namespace voicebank
