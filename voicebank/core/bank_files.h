#pragma once
// The files the builder touches: a recording, opened for reading only, and the
// bank, written in order and patched once at its head. The copy between them
// runs in the kernel where the system offers it, and otherwise streams through
// one large block, so memory stays flat whatever the recordings weigh.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "voicebank/core/system_file.h"

namespace voicebank {

// One recording, opened for reading only.
class TRecordingFile {
 public:
  // False when the file cannot be opened or is not a regular file.
  bool Open(const std::filesystem::path& path) { return File.OpenForReading(path); }
  // The size of the opened file, if the system tells it.
  std::optional<std::uint64_t> Size() { return File.Size(); }
  // Reads at `offset` without moving the position the copy starts from.
  std::optional<std::size_t> ReadAt(std::uint64_t offset, char* data, std::size_t size) {
    return File.ReadAt(offset, data, size);
  }

 private:
  friend class TBankFile;
  TSystemFile File;
};

enum class TCopyResult { Done, ReadFailed, WriteFailed };

// The bank being written, created anew; all writes but WriteAt append.
class TBankFile {
 public:
  TBankFile();
  ~TBankFile();
  TBankFile(const TBankFile&) = delete;
  TBankFile& operator=(const TBankFile&) = delete;

  // Creates `path`, failing when it exists already, so a scratch name is never shared.
  bool CreateNew(const std::filesystem::path& path) { return File.CreateNew(path); }
  bool Append(const char* data, std::size_t size) { return File.Write(data, size); }
  // Announces the next `count` bytes to be appended (a hint, see TSystemFile).
  void Reserve(std::uint64_t count) { File.Reserve(count); }
  // Appends exactly `count` bytes from the recording's current position;
  // ReadFailed when the recording ends or fails before that.
  TCopyResult AppendFrom(TRecordingFile& recording, std::uint64_t count);
  bool WriteAt(std::uint64_t offset, const char* data, std::size_t size) {
    return File.WriteAt(offset, data, size);
  }
  // Closes; false when anything written was lost.
  bool Close() { return File.Close(); }

 private:
  struct TAlignedDelete {
    void operator()(char* block) const;
  };

  TSystemFile File;
  // Taken only when the kernel leaves part of a copy to us.
  std::unique_ptr<char[], TAlignedDelete> Buffer;
};

}  // namespace voicebank
