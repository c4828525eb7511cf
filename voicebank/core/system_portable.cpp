// The file layer and stop signals with the standard library alone, for
// systems without POSIX calls: streams and a buffer for the copy, and the
// C signal handlers, which cannot hold signals back.

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "voicebank/core/stop_signals.h"
#include "voicebank/core/system_file.h"

namespace voicebank {

namespace fs = std::filesystem;

struct TSystemFile::TImpl {
  std::fstream Stream;
};

TSystemFile::TSystemFile() : Impl(std::make_unique<TImpl>()) {}
TSystemFile::~TSystemFile() = default;

bool TSystemFile::OpenForReading(const fs::path& path) {
  std::error_code error;
  // Checked before opening, because opening a pipe could wait; with the error code, a missing path
  // gives false instead of throwing.
  if (!fs::is_regular_file(path, error)) return false;
  Impl->Stream.open(path, std::ios::binary | std::ios::in);
  return Impl->Stream.is_open();
}

bool TSystemFile::CreateNew(const fs::path& path) {
  std::error_code error;
  // symlink_status does not follow links, so even a dangling link counts as an existing name and
  // is refused.
  if (fs::exists(fs::symlink_status(path, error))) return false;
  Impl->Stream.open(path, std::ios::binary | std::ios::out | std::ios::trunc);
  return Impl->Stream.is_open();
}

// Measures by seeking to the end and then goes back to the start, not to the earlier position, so
// call it before the first Read.
std::optional<std::uint64_t> TSystemFile::Size() {
  std::fstream& stream = Impl->Stream;
  stream.seekg(0, std::ios::end);
  const std::streamoff end = stream.tellg();
  stream.seekg(0, std::ios::beg);
  if (end < 0 || !stream) return std::nullopt;
  return static_cast<std::uint64_t>(end);
}

std::optional<std::size_t> TSystemFile::Read(char* data, std::size_t size) {
  std::fstream& stream = Impl->Stream;
  stream.read(data, static_cast<std::streamsize>(size));
  // A read cut short by the file's end sets eofbit and failbit but not badbit; only badbit counts
  // as failure, and gcount tells how much arrived.
  if (stream.bad()) return std::nullopt;
  return static_cast<std::size_t>(stream.gcount());
}

std::optional<std::size_t> TSystemFile::ReadAt(std::uint64_t offset, char* data, std::size_t size) {
  std::fstream& stream = Impl->Stream;
  const std::streampos back = stream.tellg();
  if (back < 0) return std::nullopt;
  stream.seekg(static_cast<std::streamoff>(offset));
  stream.read(data, static_cast<std::streamsize>(size));
  const bool failed = stream.bad();
  const auto count = static_cast<std::size_t>(stream.gcount());
  // Must come after bad() and gcount() are saved and before the seek back, which does nothing
  // while failbit is set.
  stream.clear();  // an end reached is no failure
  stream.seekg(back);
  if (failed || !stream) return std::nullopt;
  return count;
}

bool TSystemFile::Write(const char* data, std::size_t size) {
  Impl->Stream.write(data, static_cast<std::streamsize>(size));
  // The bytes may still sit in the stream's buffer, so a full disk may show only in a later call
  // or in Close.
  return Impl->Stream.good();
}

void TSystemFile::Reserve(std::uint64_t) {}

bool TSystemFile::WriteAt(std::uint64_t offset, const char* data, std::size_t size) {
  std::fstream& stream = Impl->Stream;
  const std::streampos back = stream.tellp();
  stream.seekp(static_cast<std::streamoff>(offset));
  stream.write(data, static_cast<std::streamsize>(size));
  stream.seekp(back);
  // Tested after the seek back, so a failed seek counts as well as a failed write.
  return stream.good();
}

bool TSystemFile::Close() {
  if (!Impl->Stream.is_open()) return true;
  Impl->Stream.close();
  // close() flushes the buffer and sets failbit when that fails, so the state is read only
  // afterwards.
  return !Impl->Stream.fail();
}

std::optional<std::uint64_t> KernelCopy(TSystemFile&, TSystemFile&, std::uint64_t) {
  // Zero, not an empty result: nothing was copied and both positions still hold, so the caller's
  // buffer copies everything.
  return 0;
}

namespace {

// A signal handler can reach nothing but static storage, so the one path to
// remove lives here, in a buffer filled before the flag that publishes it.
constexpr int StopSignals[] = {SIGINT, SIGTERM,
#ifdef SIGHUP
                               SIGHUP
#endif
};
char StopPath[4096];
std::atomic<bool> StopPathSet{false};

using THandler = void (*)(int);
THandler PreviousHandlers[std::size(StopSignals)];
// Runs parallel to StopSignals; false marks a signal whose handling the destructor must leave
// alone.
bool Taken[std::size(StopSignals)];

extern "C" void RemoveAndStop(int signal) {
  if (StopPathSet.load()) std::remove(StopPath);
  // The default action must be back before the raise, or the signal would come to this handler
  // again instead of ending the program.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace

TStopCleanup::TStopCleanup() {
  for (std::size_t i = 0; i < std::size(StopSignals); ++i) {
    PreviousHandlers[i] = std::signal(StopSignals[i], RemoveAndStop);
    Taken[i] = PreviousHandlers[i] != SIG_ERR;
    // A signal the caller chose to ignore stays ignored.
    if (PreviousHandlers[i] == SIG_IGN) {
      std::signal(StopSignals[i], SIG_IGN);
      Taken[i] = false;
    }
  }
}

TStopCleanup::~TStopCleanup() {
  // Comes first, so that a signal arriving while the handlers are being restored removes nothing.
  Forget();
  for (std::size_t i = 0; i < std::size(StopSignals); ++i) {
    if (Taken[i]) std::signal(StopSignals[i], PreviousHandlers[i]);
  }
}

TStopCleanup::THold::THold() = default;
TStopCleanup::THold::~THold() = default;

bool TStopCleanup::RemoveOnStop(const fs::path& path) {
  // Lowered before the buffer changes, so the handler never sees a half-copied path; a path
  // refused below also leaves the earlier one forgotten.
  StopPathSet.store(false);
  const std::string text = path.string();
  // The closing zero needs a byte too: 4095 characters fit, 4096 do not.
  if (text.size() >= sizeof StopPath) return false;
  std::memcpy(StopPath, text.c_str(), text.size() + 1);
  StopPathSet.store(true);
  return true;
}

void TStopCleanup::Forget() {
  StopPathSet.store(false);
}

}  // namespace voicebank
