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
};

TSystemFile::TSystemFile() : Impl(std::make_unique<TImpl>()) {}

TSystemFile::~TSystemFile() {
  if (Impl->Descriptor >= 0) ::close(Impl->Descriptor);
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
  const int descriptor = Impl->Descriptor;
  Impl->Descriptor = -1;
  return descriptor < 0 || ::close(descriptor) == 0;
}

std::uint64_t KernelCopy([[maybe_unused]] TSystemFile& from, [[maybe_unused]] TSystemFile& to,
                         [[maybe_unused]] std::uint64_t count) {
  std::uint64_t copied = 0;
#ifdef __linux__
  // Whatever the kernel refuses (another file system, no support, a file of
  // the kind that claims more than it yields) or fails at is left to the
  // caller's buffer, which then either copies it or names the failing side.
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
