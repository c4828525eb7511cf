#pragma once
// The files the builder touches: a recording, opened for reading only, and the
// bank, written in order and patched once at its head. The copy between them
// streams in large blocks, so memory stays flat whatever the recordings weigh.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

namespace voicebank {

// One recording, opened for reading only.
class TRecordingFile {
 public:
  TRecordingFile();
  ~TRecordingFile();
  TRecordingFile(const TRecordingFile&) = delete;
  TRecordingFile& operator=(const TRecordingFile&) = delete;

  // False when the file cannot be opened or is not a regular file.
  bool Open(const std::filesystem::path& path);
  // The size of the opened file, if the system tells it.
  std::optional<std::uint64_t> Size();

 private:
  friend class TBankFile;
  struct TImpl;
  std::unique_ptr<TImpl> Impl;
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
  bool CreateNew(const std::filesystem::path& path);
  bool Append(const char* data, std::size_t size);
  // Appends exactly `count` bytes from the recording's current position;
  // ReadFailed when the recording ends or fails before that.
  TCopyResult AppendFrom(TRecordingFile& recording, std::uint64_t count);
  bool WriteAt(std::uint64_t offset, const char* data, std::size_t size);
  // Flushes and closes; false when anything written was lost.
  bool Close();

 private:
  struct TImpl;
  std::unique_ptr<TImpl> Impl;
};

}  // namespace voicebank
