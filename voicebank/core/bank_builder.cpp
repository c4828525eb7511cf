#include "voicebank/core/bank_builder.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "voicebank/core/bank_error.h"
#include "voicebank/core/sound_bank.h"

namespace voicebank {

namespace fs = std::filesystem;

namespace {

// Large enough that the copy runs at the disk's pace, small enough that memory
// stays flat whatever the recordings weigh.
constexpr std::size_t CopyBlockSize = std::size_t{1} << 20;

constexpr std::uint64_t LargestOffset = std::numeric_limits<std::uint32_t>::max();

std::string CreateErrorText() {
  return "\nError creating " + std::string(BankFileName) + "\n";
}
std::string WriteErrorText() {
  return "\nError writing " + std::string(BankFileName) + "\n";
}
std::string OpenErrorText(std::string_view name) {
  return "\nError opening " + std::string(name) + "\n";
}
std::string ReadErrorText(std::string_view name) {
  return "\nError reading " + std::string(name) + "\n";
}
std::string TooLargeText(std::string_view name) {
  return "\nFile " + std::string(name) + " is too large for " + std::string(BankFileName) + "\n";
}

// An existing bank that we could not overwrite in place (a folder, a file we
// may not write) must stop the build before anything is written.
bool CanReplace(const fs::path& bank) {
  std::error_code error;
  const fs::file_status status = fs::status(bank, error);
  if (!fs::exists(status)) return true;
  if (!fs::is_regular_file(status)) return false;
  // Append mode neither truncates nor creates, so the old bank stays as it was.
  std::ofstream probe(bank, std::ios::binary | std::ios::app);
  return probe.is_open();
}

// The bank is written under a scratch name beside its final place, so that a
// rename on success is atomic and a failure never leaves a half-written bank.
class TScratchBank {
 public:
  explicit TScratchBank(const fs::path& folder) {
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100 && !Stream.is_open(); ++attempt) {
      static constexpr char Hex[] = "0123456789abcdef";
      std::string suffix;
      for (int digit = 0; digit < 8; ++digit) suffix.push_back(Hex[random() % 16]);
      fs::path candidate = folder / (std::string(BankFileName) + "." + suffix + ".tmp");
      std::error_code error;
      if (fs::exists(fs::symlink_status(candidate, error))) continue;
      Stream.open(candidate, std::ios::binary | std::ios::out | std::ios::trunc);
      if (Stream.is_open()) Path = candidate;
    }
  }
  TScratchBank(const TScratchBank&) = delete;
  TScratchBank& operator=(const TScratchBank&) = delete;

  ~TScratchBank() {
    if (Path.empty() || Committed) return;
    Stream.close();
    std::error_code ignored;
    fs::remove(Path, ignored);
  }

  bool IsOpen() const { return Stream.is_open(); }

  void Commit(const fs::path& bank) {
    Stream.close();
    if (Stream.fail()) throw TBankError(WriteErrorText());
    std::error_code error;
    fs::rename(Path, bank, error);
    if (error) throw TBankError(CreateErrorText());
    Committed = true;
  }

  std::ofstream Stream;

 private:
  fs::path Path;
  bool Committed = false;
};

class TBankBuilder {
 public:
  TBankBuilder(std::ostream& bank, std::ostream& console)
      : Bank(bank), Console(console), Buffer(CopyBlockSize) {}

  void AddAll(const fs::path& folder) {
    // The head is rewritten once the index is known; until then it holds its place.
    Write(std::string(DataAreaOffset(RecordingCount), '\0'));
    for (std::size_t i = 0; i < RecordingCount; ++i) {
      Add(folder, RecordingNames[i], Index[i]);
      Console << "\nFile " << RecordingNames[i] << " added to " << BankFileName << std::flush;
    }
    Bank.seekp(0);
    Write(EncodeBankHead(Index));
    Bank.flush();
    if (!Bank) throw TBankError(WriteErrorText());
  }

 private:
  void Add(const fs::path& folder, std::string_view name, TIndexEntry& entry) {
    const fs::path path = folder / fs::path(std::string(name));
    std::error_code error;
    if (!fs::is_regular_file(path, error)) throw TBankError(OpenErrorText(name));
    // Read access only: the builder never writes a recording, so a read-only one is packed.
    std::ifstream recording(path, std::ios::binary);
    if (!recording.is_open()) throw TBankError(OpenErrorText(name));
    // The size comes from the opened file itself, the one whose bytes are copied.
    recording.seekg(0, std::ios::end);
    const std::streamoff end = recording.tellg();
    recording.seekg(0, std::ios::beg);
    if (end < 0 || !recording) throw TBankError(OpenErrorText(name));
    const auto size = static_cast<std::uint64_t>(end);

    // Offsets and sizes are 32-bit: a bank beyond that would index garbage.
    const std::uint64_t padding = PaddingAfter(DataPosition + size);
    if (DataPosition + size + padding > LargestOffset) throw TBankError(TooLargeText(name));
    entry = {static_cast<std::uint32_t>(DataPosition), static_cast<std::uint32_t>(size)};

    // Exactly `size` bytes, so the data always agrees with the index entry.
    std::uint64_t left = size;
    while (left > 0) {
      const auto want = static_cast<std::streamsize>(std::min<std::uint64_t>(left, Buffer.size()));
      recording.read(Buffer.data(), want);
      if (recording.gcount() != want) throw TBankError(ReadErrorText(name));
      Bank.write(Buffer.data(), want);
      if (!Bank) throw TBankError(WriteErrorText());
      left -= static_cast<std::uint64_t>(want);
    }
    static constexpr char Zeros[4] = {};
    Bank.write(Zeros, static_cast<std::streamsize>(padding));
    if (!Bank) throw TBankError(WriteErrorText());
    DataPosition += size + padding;
  }

  void Write(const std::string& bytes) {
    Bank.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!Bank) throw TBankError(WriteErrorText());
  }

  std::ostream& Bank;
  std::ostream& Console;
  std::vector<char> Buffer;
  TBankIndex Index{};
  std::uint64_t DataPosition = DataAreaOffset(RecordingCount);
};

}  // namespace

int BuildBank(const fs::path& folder, std::ostream& console) {
  const fs::path bankPath = folder / fs::path(std::string(BankFileName));
  try {
    if (!CanReplace(bankPath)) throw TBankError(CreateErrorText());
    TScratchBank scratch(folder);
    if (!scratch.IsOpen()) throw TBankError(CreateErrorText());
    TBankBuilder(scratch.Stream, console).AddAll(folder);
    scratch.Commit(bankPath);
  } catch (const TBankError& error) {
    // The scratch file is gone by now: its owner was unwound above.
    console << error.what() << std::flush;
    return 1;
  }
  return 0;
}

}  // namespace voicebank
