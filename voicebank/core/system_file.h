#pragma once
// The system's own file calls behind one small interface. Where the system
// offers it, a copy between two files runs inside the kernel; elsewhere the
// same program builds on the standard library's streams and copies through a
// buffer, which is also what it falls back to whenever the kernel declines.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

namespace voicebank {

class TSystemFile {
 public:
  TSystemFile();
  ~TSystemFile();
  TSystemFile(const TSystemFile&) = delete;
  TSystemFile& operator=(const TSystemFile&) = delete;

  // Opens an existing regular file for reading only. False for anything else
  // (missing, a folder, a pipe, a device), and never waits on a pipe.
  bool OpenForReading(const std::filesystem::path& path);
  // Creates `path` for writing, failing when anything of that name exists.
  bool CreateNew(const std::filesystem::path& path);

  // The size of the opened file, if the system tells it.
  std::optional<std::uint64_t> Size();
  // Reads up to `size` bytes at the current position: the count read (0 at
  // the end), or nothing when the read failed.
  std::optional<std::size_t> Read(char* data, std::size_t size);
  // Reads up to `size` bytes at `offset`, fewer only at the end, leaving the
  // current position where it was: the count read, or nothing on failure.
  std::optional<std::size_t> ReadAt(std::uint64_t offset, char* data, std::size_t size);
  // Writes all `size` bytes at the current position, or fails.
  bool Write(const char* data, std::size_t size);
  // Tells the system that `count` bytes are about to be written at the
  // current position, so it can set their room aside in one step. A hint:
  // the file's size and contents do not change, and where the system offers
  // no such call, or declines, the writes simply find their room themselves.
  void Reserve(std::uint64_t count);
  // Writes at `offset`; the current position is where it was before.
  bool WriteAt(std::uint64_t offset, const char* data, std::size_t size);
  // Closes the file; false when anything written was lost.
  bool Close();

 private:
  friend std::optional<std::uint64_t> KernelCopy(TSystemFile& from, TSystemFile& to,
                                                 std::uint64_t count);
#ifdef __linux__
  bool OpenWidePipe();
  void ClosePipe();
  std::optional<std::uint64_t> SpliceFrom(TSystemFile& from, std::uint64_t count);
#endif
  struct TImpl;
  std::unique_ptr<TImpl> Impl;
};

// Copies up to `count` bytes from `from`'s current position to `to`'s inside
// the kernel, advancing both positions, and returns how many it copied. Fewer
// than `count`, down to 0, when the system offers no such copy, declines it
// for these two files, or fails: the caller copies the rest through a buffer,
// which also finds and reports a real read or write failure. Nothing when the
// source's position could not be set behind the copied bytes.
std::optional<std::uint64_t> KernelCopy(TSystemFile& from, TSystemFile& to, std::uint64_t count);

}  // namespace voicebank
