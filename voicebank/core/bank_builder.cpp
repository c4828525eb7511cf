#include "voicebank/core/bank_builder.h"

#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <system_error>

#include "voicebank/core/bank_error.h"
#include "voicebank/core/bank_files.h"
#include "voicebank/core/recording_check.h"
#include "voicebank/core/sound_bank.h"
#include "voicebank/core/stop_signals.h"

namespace voicebank {

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t LargestOffset = std::numeric_limits<std::uint32_t>::max();

std::string CreateErrorText() {
  return "Error creating " + std::string(BankFileName) + "\n";
}
std::string WriteErrorText() {
  return "Error writing " + std::string(BankFileName) + "\n";
}
std::string OpenErrorText(std::string_view name) {
  return "Error opening " + std::string(name) + "\n";
}
std::string ReadErrorText(std::string_view name) {
  return "Error reading " + std::string(name) + "\n";
}
std::string RefusedText(std::string_view name) {
  return "Error in " + std::string(name) + "\n";
}
std::string TooLargeText(std::string_view name) {
  return "File " + std::string(name) + " is too large for " + std::string(BankFileName) + "\n";
}

// An existing bank that we could not overwrite in place (a folder, a file we
// may not write) must stop the build before anything is written.
bool CanReplace(const fs::path& bank) {
  std::error_code error;
  const fs::file_status status = fs::status(bank, error);
  if (!fs::exists(status)) return true;
  if (!fs::is_regular_file(status)) return false;
  // Append mode does not truncate, and the file exists, so the old bank stays as it was.
  std::ofstream probe(bank, std::ios::binary | std::ios::app);
  return probe.is_open();
}

// The bank is written under a scratch name beside its final place, so that a
// rename on success replaces it in one step and a failure never leaves a
// half-written bank. A stop signal removes the scratch file too: stop signals
// are held back while it is created and remembered, and while it is renamed
// and forgotten, so none lands between the two.
class TScratchBank {
 public:
  TScratchBank(const fs::path& folder, TStopCleanup& stopCleanup) : StopCleanup(stopCleanup) {
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100 && Path.empty(); ++attempt) {
      static constexpr char Hex[] = "0123456789abcdef";
      std::string suffix;
      for (int digit = 0; digit < 8; ++digit) suffix.push_back(Hex[random() % 16]);
      fs::path candidate = folder / (std::string(BankFileName) + "." + suffix + ".tmp");
      TStopCleanup::THold hold;
      if (!File.CreateNew(candidate)) continue;
      Path = candidate;
      // A path the handler could not remember would outlive a stop: not used.
      if (!StopCleanup.RemoveOnStop(Path)) {
        Discard();
        break;
      }
    }
  }
  TScratchBank(const TScratchBank&) = delete;
  TScratchBank& operator=(const TScratchBank&) = delete;

  ~TScratchBank() {
    if (Committed) return;
    TStopCleanup::THold hold;
    Discard();
  }

  bool IsOpen() const { return !Path.empty(); }

  void Commit(const fs::path& bank) {
    if (!File.Close()) throw TBankError(WriteErrorText());
    TStopCleanup::THold hold;
    std::error_code error;
    fs::rename(Path, bank, error);
    if (error) throw TBankError(CreateErrorText());
    StopCleanup.Forget();
    Committed = true;
  }

  TBankFile File;

 private:
  // Removes the scratch file; called with stop signals held.
  void Discard() {
    if (Path.empty()) return;
    File.Close();
    std::error_code ignored;
    fs::remove(Path, ignored);
    StopCleanup.Forget();
    Path.clear();
  }

  TStopCleanup& StopCleanup;
  fs::path Path;
  bool Committed = false;
};

// What is wrong with single recordings goes to `Problems`, apart from the
// console's lines, which scripts read and which stay as they always were.
class TProblemReport {
 public:
  TProblemReport(std::ostream& console, std::ostream& problems, bool strict)
      : Console(console), Problems(problems), Strict(strict) {}

  bool IsStrict() const { return Strict; }

  // Looks at the head of an opened recording and says what is wrong with it;
  // true when there is something.
  bool Check(std::string_view name, TRecordingFile& recording, std::uint64_t size) {
    const TRecordingProblem problem =
        CheckRecording(size, [&recording](std::uint64_t offset, char* data, std::size_t count) {
          return recording.ReadAt(offset, data, count);
        });
    if (problem == TRecordingProblem::None) return false;
    ++Count;
    Say(std::string(Strict ? "error: " : "warning: ") + std::string(name) + " " +
        std::string(ProblemText(problem)));
    return true;
  }

  // After the build stopped at a recording, the ones behind it are looked at
  // as well, so that a single run tells all that is missing or amiss.
  void CheckRest(const fs::path& folder, std::size_t first) {
    for (std::size_t i = first; i < RecordingCount; ++i) {
      const std::string name(RecordingNames[i]);
      const fs::path path = folder / fs::path(name);
      TRecordingFile recording;
      std::optional<std::uint64_t> size;
      if (recording.Open(path)) size = recording.Size();
      if (size) {
        Check(name, recording, *size);
        continue;
      }
      std::error_code error;
      const bool missing = !fs::exists(path, error) && !error;
      Say(name + (missing ? " is missing too" : " cannot be opened either"));
    }
  }

  void Summary() {
    if (Count == 0) return;
    Say(std::to_string(Count) + (Strict ? " error" : " warning") + (Count == 1 ? "" : "s"));
  }

 private:
  void Say(const std::string& line) {
    Console << std::flush;  // after the console's lines that came before it
    Problems << "voicebank: " << line << '\n' << std::flush;
  }

  std::ostream& Console;
  std::ostream& Problems;
  const bool Strict;
  std::size_t Count = 0;
};

class TBankBuilder {
 public:
  TBankBuilder(TBankFile& bank, std::ostream& console, TProblemReport& report)
      : Bank(bank), Console(console), Report(report) {}

  void AddAll(const fs::path& folder) {
    // The head is rewritten once the index is known; until then it holds its place.
    Append(std::string(DataAreaOffset(RecordingCount), '\0'));
    for (std::size_t i = 0; i < RecordingCount; ++i) {
      Add(folder, i, Index[i]);
      Console << "File " << RecordingNames[i] << " added to " << BankFileName << '\n' << std::flush;
    }
    const std::string head = EncodeBankHead(Index);
    if (!Bank.WriteAt(0, head.data(), head.size())) throw TBankError(WriteErrorText());
  }

 private:
  void Add(const fs::path& folder, std::size_t position, TIndexEntry& entry) {
    const std::string_view name = RecordingNames[position];
    // Read access only: the builder never writes a recording, so a read-only one is packed.
    TRecordingFile recording;
    if (!recording.Open(folder / fs::path(std::string(name)))) {
      throw TBankError(OpenErrorText(name), position);
    }
    // The size comes from the opened file itself, the one whose bytes are copied.
    const std::optional<std::uint64_t> size = recording.Size();
    if (!size) throw TBankError(OpenErrorText(name), position);
    if (Report.Check(name, recording, *size) && Report.IsStrict()) {
      throw TBankError(RefusedText(name), position);
    }

    // Offsets and sizes are 32-bit: a bank beyond that would index garbage.
    const std::uint64_t padding = PaddingAfter(DataPosition + *size);
    if (DataPosition + *size + padding > LargestOffset) throw TBankError(TooLargeText(name));
    entry = {static_cast<std::uint32_t>(DataPosition), static_cast<std::uint32_t>(*size)};

    // Exactly `size` bytes, so the data always agrees with the index entry.
    Bank.Reserve(*size + padding);
    switch (Bank.AppendFrom(recording, *size)) {
      case TCopyResult::Done:
        break;
      case TCopyResult::ReadFailed:
        throw TBankError(ReadErrorText(name));
      case TCopyResult::WriteFailed:
        throw TBankError(WriteErrorText());
    }
    static constexpr char Zeros[4] = {};
    if (!Bank.Append(Zeros, padding)) throw TBankError(WriteErrorText());
    DataPosition += *size + padding;
  }

  void Append(const std::string& bytes) {
    if (!Bank.Append(bytes.data(), bytes.size())) throw TBankError(WriteErrorText());
  }

  TBankFile& Bank;
  std::ostream& Console;
  TProblemReport& Report;
  TBankIndex Index{};
  std::uint64_t DataPosition = DataAreaOffset(RecordingCount);
};

}  // namespace

int BuildBank(const fs::path& folder, std::ostream& console, std::ostream& problems,
              const TBuildOptions& options) {
  const fs::path bankPath = folder / fs::path(std::string(BankFileName));
  TStopCleanup stopCleanup;
  TProblemReport report(console, problems, options.Strict);
  try {
    if (!CanReplace(bankPath)) throw TBankError(CreateErrorText());
    TScratchBank scratch(folder, stopCleanup);
    if (!scratch.IsOpen()) throw TBankError(CreateErrorText());
    TBankBuilder(scratch.File, console, report).AddAll(folder);
    scratch.Commit(bankPath);
  } catch (const TBankError& error) {
    // The scratch file is gone by now: its owner was unwound above.
    console << error.what() << std::flush;
    if (error.Recording) report.CheckRest(folder, *error.Recording + 1);
    report.Summary();
    return 1;
  }
  report.Summary();
  return 0;
}

}  // namespace voicebank
