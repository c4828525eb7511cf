// Runs the built voicebank in scratch folders and checks the bank it leaves,
// what it prints and its exit code.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace {

namespace fs = std::filesystem;
using TBytes = std::string;

// Written out here on purpose: the phone finds recordings by this order.
const std::array<std::string, 38> Names = {
    "0.mp3",   "1.mp3",   "2.mp3",   "3.mp3",   "4.mp3",   "5.mp3",      "6.mp3",   "7.mp3",
    "8.mp3",   "9.mp3",   "10.mp3",  "11.mp3",  "12.mp3",  "13.mp3",     "14.mp3",  "15.mp3",
    "16.mp3",  "17.mp3",  "18.mp3",  "19.mp3",  "20.mp3",  "30.mp3",     "40.mp3",  "50.mp3",
    "60.mp3",  "70.mp3",  "80.mp3",  "90.mp3",  "100.mp3", "200.mp3",    "300.mp3", "400.mp3",
    "500.mp3", "600.mp3", "700.mp3", "800.mp3", "900.mp3", "nophone.mp3"};

const std::string Bank = "dial_vox.mp3";

// Never zero, so a misplaced padding byte shows up.
TBytes Content(std::size_t index, std::size_t size) {
  TBytes bytes(size, '\0');
  for (std::size_t k = 0; k < size; ++k) bytes[k] = static_cast<char>('A' + (index * 7 + k) % 26);
  return bytes;
}

void PutWord(TBytes& bytes, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>(value >> shift));
}

std::uint32_t WordAt(const TBytes& bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i)
    value = value << 8 | static_cast<unsigned char>(bytes.at(offset + i));
  return value;
}

// The bank as the phone expects it, built straight from the file layout.
TBytes ExpectedBank(const std::vector<TBytes>& recordings) {
  TBytes head;
  PutWord(head, 38);
  PutWord(head, 0);
  TBytes data;
  std::uint32_t offset = 320;
  for (const TBytes& recording : recordings) {
    PutWord(head, offset);
    PutWord(head, static_cast<std::uint32_t>(recording.size()));
    const std::size_t zeros = 4 - (offset + recording.size()) % 4;
    data += recording + TBytes(zeros, '\0');
    offset += static_cast<std::uint32_t>(recording.size() + zeros);
  }
  head.resize(320, '\0');
  return head + data;
}

std::string AddedLines(std::size_t count) {
  std::string lines;
  for (std::size_t i = 0; i < count; ++i) lines += "\nFile " + Names[i] + " added to dial_vox.mp3";
  return lines;
}

TBytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return TBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const TBytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << path;
}

struct TRun {
  int ExitCode = -1;
  std::string Output;
};

class VoicebankTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device seed;
    Root = fs::temp_directory_path() / ("voicebank-test-" + std::to_string(seed()));
    Work = Root / "work";
    fs::create_directories(Work);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(Root, ignored);
  }

  // Writes all 38 recordings, recording i holding `sizes[i]` bytes.
  std::vector<TBytes> WriteRecordings(const std::vector<std::size_t>& sizes) {
    std::vector<TBytes> recordings;
    for (std::size_t i = 0; i < Names.size(); ++i) {
      recordings.push_back(Content(i, sizes.at(i)));
      WriteFile(Work / Names[i], recordings.back());
    }
    return recordings;
  }

  std::vector<TBytes> WriteRecordingsOfIndexSize() {
    std::vector<std::size_t> sizes;
    for (std::size_t i = 0; i < Names.size(); ++i) sizes.push_back(i * 13 + 5);
    return WriteRecordings(sizes);
  }

  // Runs the program with `Work` as the current folder. `shellPrefix` runs
  // first in the same shell (limits, traps).
  TRun Run(const std::string& arguments = "", const fs::path& program = VOICEBANK_EXE,
           const std::string& shellPrefix = "") {
    const fs::path out = Root / "stdout";
    const fs::path err = Root / "stderr";
    const std::string command = shellPrefix + "cd \"" + Work.string() + "\" && \"" +
                                program.string() + "\" " + arguments + " > \"" + out.string() +
                                "\" 2> \"" + err.string() + "\"";
    const int status = std::system(command.c_str());
    TRun run;
#ifdef _WIN32
    run.ExitCode = status;
#else
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
    run.Output = ReadFile(out);
    EXPECT_EQ(ReadFile(err), "") << "voicebank reports on standard output only";
    return run;
  }

  std::set<std::string> Listing() const {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(Work)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  // A failure at recording `failing` prints the lines of the recordings
  // before it and `message`, exits with 1 and leaves the folder as it was.
  void ExpectFailure(std::size_t failing, const std::string& message,
                     const std::string& shellPrefix = "") {
    const TBytes previous = "an earlier bank";
    WriteFile(Work / Bank, previous);
    const std::set<std::string> before = Listing();

    const TRun run = Run("", VOICEBANK_EXE, shellPrefix);
    ASSERT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Output, AddedLines(failing) + message);
    EXPECT_EQ(ReadFile(Work / Bank), previous);
    EXPECT_EQ(Listing(), before) << "no scratch file may be left behind";
  }

  fs::path Root;
  fs::path Work;
};

TEST_F(VoicebankTest, CompleteRunReplacesTheBankAndAnnouncesEachRecording) {
  const std::vector<TBytes> recordings = WriteRecordingsOfIndexSize();
  WriteFile(Work / Bank, TBytes(100000, '\xFF'));  // longer than the new bank

  const TRun run = Run();
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Output, AddedLines(38));  // last line not ended
  const TBytes bank = ReadFile(Work / Bank);
  EXPECT_EQ(bank, ExpectedBank(recordings));
  EXPECT_EQ(WordAt(bank, 0), 38u);
  EXPECT_EQ(WordAt(bank, 4), 0u);
  EXPECT_EQ(WordAt(bank, 8), 320u);
  EXPECT_EQ(bank.substr(312, 8), TBytes(8, '\0'));

  std::set<std::string> expected(Names.begin(), Names.end());
  expected.insert(Bank);
  EXPECT_EQ(Listing(), expected);
}

TEST_F(VoicebankTest, ArgumentsAreIgnored) {
  const std::vector<TBytes> recordings = WriteRecordingsOfIndexSize();

  const TRun run = Run("nophone.mp3 --help out.mp3");
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Output, AddedLines(38));
  EXPECT_EQ(ReadFile(Work / Bank), ExpectedBank(recordings));
  EXPECT_FALSE(fs::exists(Work / "out.mp3"));
}

TEST_F(VoicebankTest, EachRecordingIsPaddedToTheNextMultipleOfFourWithAtLeastOneZero) {
  struct TCase {
    std::size_t FirstSize;
    std::uint32_t SecondOffset;
  };
  const TCase cases[] = {{0, 324},     {1, 324},     {2, 324},     {3, 324},     {4, 328},
                         {1000, 1324}, {1001, 1324}, {1002, 1324}, {1003, 1324}, {1004, 1328}};
  for (const TCase& c : cases) {
    SCOPED_TRACE("first recording of " + std::to_string(c.FirstSize) + " bytes");
    // The others take 1 to 37 bytes, so every remainder recurs further on.
    std::vector<std::size_t> sizes = {c.FirstSize};
    for (std::size_t i = 1; i < Names.size(); ++i) sizes.push_back(i);
    const std::vector<TBytes> recordings = WriteRecordings(sizes);

    ASSERT_EQ(Run().ExitCode, 0);
    const TBytes bank = ReadFile(Work / Bank);
    EXPECT_EQ(WordAt(bank, 12), c.FirstSize);
    EXPECT_EQ(WordAt(bank, 16), c.SecondOffset);
    EXPECT_EQ(bank.substr(320 + c.FirstSize, c.SecondOffset - 320 - c.FirstSize),
              TBytes(c.SecondOffset - 320 - c.FirstSize, '\0'));
    EXPECT_EQ(bank, ExpectedBank(recordings));
  }
}

TEST_F(VoicebankTest, EmptyRecordingsMakeTheSmallestBank) {
  WriteRecordings(std::vector<std::size_t>(38, 0));
  ASSERT_EQ(Run().ExitCode, 0);
  const TBytes bank = ReadFile(Work / Bank);
  ASSERT_EQ(bank.size(), 320u + 38 * 4);
  EXPECT_EQ(WordAt(bank, 8 + 8 * 37), 320u + 37 * 4);
  EXPECT_EQ(WordAt(bank, 12 + 8 * 37), 0u);
}

TEST_F(VoicebankTest, RecordingThatCannotBeOpenedStopsTheBuild) {
  enum class TFault { Missing, Folder };
  struct TCase {
    std::size_t Index;
    TFault Fault;
  };
  const TCase cases[] = {
      {5, TFault::Missing}, {37, TFault::Missing}, {0, TFault::Missing}, {20, TFault::Folder}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(Names[c.Index]);
    fs::remove_all(Work);
    fs::create_directories(Work);
    WriteRecordingsOfIndexSize();
    fs::remove(Work / Names[c.Index]);
    if (c.Fault == TFault::Folder) fs::create_directory(Work / Names[c.Index]);
    ExpectFailure(c.Index, "\nError opening " + Names[c.Index] + "\n");
  }
}

TEST_F(VoicebankTest, NoBankIsLeftWhenNoneWasThereBefore) {
  WriteRecordingsOfIndexSize();
  fs::remove(Work / "nophone.mp3");
  const TRun run = Run();
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Output, AddedLines(37) + "\nError opening nophone.mp3\n");
  EXPECT_EQ(Listing(), std::set<std::string>(Names.begin(), Names.end() - 1));
}

TEST_F(VoicebankTest, BankThatCannotBeCreatedStopsBeforeAnyRecording) {
  WriteRecordingsOfIndexSize();
  fs::remove(Work / "5.mp3");  // never reached: creating the bank comes first
  fs::create_directory(Work / Bank);
  WriteFile(Work / Bank / "keep", "kept");
  const std::set<std::string> before = Listing();

  const TRun run = Run();
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Output, "\nError creating dial_vox.mp3\n");
  EXPECT_EQ(Listing(), before);
  EXPECT_EQ(ReadFile(Work / Bank / "keep"), "kept");
}

TEST_F(VoicebankTest, RecordingThatCannotBeReadToItsEndStopsTheBuild) {
  // A sysfs file claims a page but yields only a few bytes: a short read.
  const fs::path shortFile = "/sys/devices/system/cpu/online";
  if (!fs::is_regular_file(shortFile) || fs::file_size(shortFile) <= ReadFile(shortFile).size()) {
    GTEST_SKIP() << "no file here whose size exceeds what it yields";
  }
  WriteRecordingsOfIndexSize();
  fs::remove(Work / "7.mp3");
  fs::create_symlink(shortFile, Work / "7.mp3");
  ExpectFailure(7, "\nError reading 7.mp3\n");
}

TEST_F(VoicebankTest, RecordingTooLargeForThirtyTwoBitOffsetsStopsTheBuild) {
  WriteRecordingsOfIndexSize();
  fs::resize_file(Work / "3.mp3", std::uintmax_t{1} << 32);  // sparse: nothing is copied
  ExpectFailure(3, "\nFile 3.mp3 is too large for dial_vox.mp3\n");
}

#ifdef __linux__
TEST_F(VoicebankTest, FailedWriteLeavesThePreviousBank) {
  WriteRecordingsOfIndexSize();
  WriteFile(Work / Bank, "an earlier bank");
  const std::set<std::string> before = Listing();

  // A file size limit of a few KiB makes writes fail with EFBIG part way.
  const TRun run = Run("", VOICEBANK_EXE, "trap '' XFSZ; ulimit -f 8; ");
  EXPECT_EQ(run.ExitCode, 1);
  const std::string message = "\nError writing dial_vox.mp3\n";
  ASSERT_GE(run.Output.size(), message.size());
  EXPECT_EQ(run.Output.substr(run.Output.size() - message.size()), message);
  EXPECT_NE(run.Output, AddedLines(38) + message) << "the limit should strike before the end";
  EXPECT_EQ(ReadFile(Work / Bank), "an earlier bank");
  EXPECT_EQ(Listing(), before);
}

TEST_F(VoicebankTest, ReadOnlyRecordingIsPacked) {
  // A running program's own image cannot be opened for writing, not even by
  // root, so running a copy of voicebank that is itself 0.mp3 proves the
  // recordings are opened for reading only.
  std::vector<TBytes> recordings = WriteRecordingsOfIndexSize();
  const fs::path self = Work / "0.mp3";
  fs::copy_file(VOICEBANK_EXE, self, fs::copy_options::overwrite_existing);
  fs::permissions(self, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::others_read);
  recordings[0] = ReadFile(self);

  const TRun run = Run("", self);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Output, AddedLines(38));
  EXPECT_EQ(ReadFile(Work / Bank), ExpectedBank(recordings));
}
#endif

}  // namespace
