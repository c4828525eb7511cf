// Runs the built voicebank in scratch folders and checks the bank it leaves,
// what it prints and its exit code.

#include <gtest/gtest.h>

#include "voicebank/core/recording_check.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <share.h>
#include <windows.h>

#include <cstdio>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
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

// An MPEG 1 layer III frame header, 128 kbit/s at 44.1 kHz: frames of 417 bytes.
const TBytes FrameHeader = "\xFF\xFB\x90\x64";
constexpr std::size_t FrameLength = 417;

// Never zero, so a misplaced padding byte shows up. Every other byte value
// occurs, line breaks and Ctrl+Z among them, so a file opened in text mode
// (which Windows translates) shows up too. A frame header starts every frame,
// so that the recording is taken for audio.
TBytes Content(std::size_t index, std::size_t size) {
  TBytes bytes(size, '\0');
  for (std::size_t k = 0; k < size; ++k) {
    bytes[k] = k % FrameLength < FrameHeader.size() ? FrameHeader[k % FrameLength]
                                                    : static_cast<char>(1 + (index * 7 + k) % 255);
  }
  return bytes;
}

// An ID3v2.3 tag of `body` bytes (syncsafe size), as players write them.
TBytes Id3Tag(std::size_t body, bool footer = false) {
  TBytes tag = "ID3";
  tag += footer ? TBytes("\x04\x00\x10", 3) : TBytes("\x03\x00\x00", 3);
  for (int shift = 21; shift >= 0; shift -= 7)
    tag.push_back(static_cast<char>(body >> shift & 0x7F));
  tag += TBytes(body, 'T');
  if (footer) tag += "3DI" + tag.substr(3, 7);
  return tag;
}

// Bytes no player takes for MPEG audio, the same on every run.
TBytes RandomBytes(std::size_t size) {
  std::mt19937 random(2026);
  TBytes bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
  return bytes;
}

// What voicebank prints, as it reaches a file: its console streams are in
// text mode, so on Windows each line ends with CR LF.
std::string Console(const std::string& text) {
#ifdef _WIN32
  std::string lines;
  for (const char c : text) {
    if (c == '\n') lines += '\r';
    lines += c;
  }
  return lines;
#else
  return text;
#endif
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
  for (std::size_t i = 0; i < count; ++i) lines += "File " + Names[i] + " added to dial_vox.mp3\n";
  return Console(lines);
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
  std::string Error;
};

#ifdef _WIN32
// The program named `name` in the tests' own folder.
fs::path BesideTests(const fs::path& name) {
  std::wstring self(32768, L'\0');
  self.resize(GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
  return fs::path(self).parent_path() / name;
}

// Starts `program` (with `arguments`, ASCII as the command line spells them)
// in `folder`, standard output and error going to two files, and returns its
// exit code, or -1 when it hangs and is ended. Started directly: through
// cmd.exe each run took several times as long as voicebank itself.
int RunProgram(const fs::path& program, const std::string& arguments, const fs::path& folder,
               const fs::path& out, const fs::path& err) {
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  const auto create = [&](const fs::path& path) {
    return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                       CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  };
  const HANDLE output = create(out);
  const HANDLE error = create(err);
  std::wstring commandLine =
      L"\"" + program.wstring() + L"\" " + std::wstring(arguments.begin(), arguments.end());
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = output;
  startup.hStdError = error;
  PROCESS_INFORMATION process{};
  const bool started = output != INVALID_HANDLE_VALUE && error != INVALID_HANDLE_VALUE &&
                       CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                      0, nullptr, folder.c_str(), &startup, &process);
  CloseHandle(output);
  CloseHandle(error);
  if (!started) return -1;
  DWORD exitCode = static_cast<DWORD>(-1);
  if (WaitForSingleObject(process.hProcess, 60'000) == WAIT_OBJECT_0) {
    GetExitCodeProcess(process.hProcess, &exitCode);
  } else {
    TerminateProcess(process.hProcess, static_cast<UINT>(-1));
    WaitForSingleObject(process.hProcess, INFINITE);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(exitCode);
}
#endif

// Every test runs each build of the program: the one on the system's own
// file calls and, where that differs, the one on the standard library alone.
class VoicebankTest : public ::testing::TestWithParam<const char*> {
 protected:
  static fs::path Program() {
#ifdef _WIN32
    return BesideTests(GetParam());
#else
    return GetParam();
#endif
  }

  void SetUp() override {
    std::random_device seed;
    Root = fs::temp_directory_path() / ("voicebank-test-" + std::to_string(seed()));
    // A space and letters beyond ASCII: the folder is named as users name theirs.
    Work = Root / u8"записи 1";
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

  // Runs the program with `Work` as the current folder and standard output
  // going to `out` (a file of its own unless given). `shellPrefix` runs first
  // in the same shell (limits, traps; POSIX only). A run that hangs is ended.
  TRun Launch(const std::string& arguments, [[maybe_unused]] const std::string& shellPrefix = "",
              fs::path program = {}, fs::path out = {}) {
    if (program.empty()) program = Program();
    if (out.empty()) out = Root / "stdout";
    const fs::path err = Root / "stderr";
    TRun run;
#ifdef _WIN32
    EXPECT_EQ(shellPrefix, "") << "no shell on Windows";
    run.ExitCode = RunProgram(program, arguments, Work, out, err);
#else
    const std::string command = shellPrefix + "cd \"" + Work.string() + "\" && timeout 60 \"" +
                                program.string() + "\" " + arguments + " > \"" + out.string() +
                                "\" 2> \"" + err.string() + "\"";
    const int status = std::system(command.c_str());
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
    if (fs::is_regular_file(out)) run.Output = ReadFile(out);  // never a device read back
    run.Error = ReadFile(err);
    return run;
  }

  // A build of sound recordings: no arguments, every report on standard
  // output, and nothing to warn about.
  TRun Run(const std::string& shellPrefix = "", const fs::path& program = {}) {
    TRun run = Launch("", shellPrefix, program);
    EXPECT_EQ(run.Error, "") << "voicebank warns only about doubtful recordings";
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
  // before it and `message`, and `error` on standard error, exits with 1 and
  // leaves the folder as it was.
  void ExpectFailure(std::size_t failing, const std::string& message,
                     const std::string& shellPrefix = "", const std::string& arguments = "",
                     const std::string& error = "") {
    const TBytes previous = "an earlier bank";
    WriteFile(Work / Bank, previous);
    const std::set<std::string> before = Listing();

    const TRun run = Launch(arguments, shellPrefix);
    ASSERT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Output, AddedLines(failing) + Console(message));
    EXPECT_EQ(run.Error, Console(error));
    EXPECT_EQ(ReadFile(Work / Bank), previous);
    EXPECT_EQ(Listing(), before) << "no scratch file may be left behind";
  }

  fs::path Root;
  fs::path Work;
};

TEST_P(VoicebankTest, CompleteRunReplacesTheBankAndAnnouncesEachRecording) {
  const std::vector<TBytes> recordings = WriteRecordingsOfIndexSize();
  // --strict changes nothing when every recording is sound.
  for (const char* arguments : {"--strict", ""}) {
    SCOPED_TRACE(std::string("voicebank ") + arguments);
    WriteFile(Work / Bank, TBytes(100000, '\xFF'));  // longer than the new bank
    const TRun run = Launch(arguments);
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Output, AddedLines(38));  // every line ended, none blank
    EXPECT_EQ(run.Error, "");
    EXPECT_EQ(ReadFile(Work / Bank), ExpectedBank(recordings));
  }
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

// --help, -h and --version answer wherever they stand; any other argument
// is a command line voicebank does not take. Either way nothing is packed:
// no bank appears, and an earlier one stays byte for byte.
TEST_P(VoicebankTest, ArgumentsAnswerOrAreRefusedAndPackNothing) {
  WriteRecordingsOfIndexSize();
  const std::string usage = Console("usage: voicebank [--strict] [--help | --version]\n");
  const TRun help = Launch("--help");
  ASSERT_EQ(help.ExitCode, 0);
  const std::string lineBreak = Console("\n");
  ASSERT_EQ(help.Output.substr(0, usage.size() + lineBreak.size()), usage + lineBreak)
      << help.Output;
  ASSERT_GT(help.Output.size(), usage.size() + lineBreak.size())
      << "a description follows the usage";
  EXPECT_EQ(help.Output.substr(help.Output.size() - lineBreak.size()), lineBreak);

  struct TCase {
    std::string Arguments;
    int ExitCode;
    std::string Output;
    std::string Error;
  };
  const TCase cases[] = {
      {"-h", 0, help.Output, ""},
      {"nophone.mp3 --help out.mp3", 0, help.Output, ""},
      {"--version", 0, Console("voicebank " TOOLKIT_VERSION "\n"), ""},
      {"--version -h", 0, help.Output, ""},
      {"--strict --help", 0, help.Output, ""},
      {"nophone.mp3", 2, "", usage},
      {"--strict nophone.mp3", 2, "", usage},
      {"--Strict", 2, "", usage},
      {"-v", 2, "", usage},
      {"--helpx", 2, "", usage},
      {"--", 2, "", usage},
#ifdef _WIN32
      {"\"\"", 2, "", usage},  // an empty argument, as Windows spells it
#else
      {"''", 2, "", usage},
#endif
  };
  for (const TCase& c : cases) {
    for (const bool earlierBank : {false, true}) {
      SCOPED_TRACE("voicebank " + c.Arguments + (earlierBank ? " beside an earlier bank" : ""));
      if (earlierBank) WriteFile(Work / Bank, "an earlier bank");
      const std::set<std::string> before = Listing();

      const TRun run = Launch(c.Arguments);
      EXPECT_EQ(run.ExitCode, c.ExitCode);
      EXPECT_EQ(run.Output, c.Output);
      EXPECT_EQ(run.Error, c.Error);
      EXPECT_EQ(Listing(), before);
      if (earlierBank) {
        EXPECT_EQ(ReadFile(Work / Bank), "an earlier bank");
      }
      fs::remove(Work / Bank);
    }
  }
}

TEST_P(VoicebankTest, EachRecordingIsPaddedToTheNextMultipleOfFourWithAtLeastOneZero) {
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

    // Recordings of 0 to 3 bytes are packed, with warnings.
    ASSERT_EQ(Launch("").ExitCode, 0);
    const TBytes bank = ReadFile(Work / Bank);
    EXPECT_EQ(WordAt(bank, 12), c.FirstSize);
    EXPECT_EQ(WordAt(bank, 16), c.SecondOffset);
    EXPECT_EQ(bank.substr(320 + c.FirstSize, c.SecondOffset - 320 - c.FirstSize),
              TBytes(c.SecondOffset - 320 - c.FirstSize, '\0'));
    EXPECT_EQ(bank, ExpectedBank(recordings));
  }
}

TEST_P(VoicebankTest, EmptyRecordingsMakeTheSmallestBank) {
  WriteRecordings(std::vector<std::size_t>(38, 0));
  const TRun run = Launch("");
  ASSERT_EQ(run.ExitCode, 0);
  std::string warnings;
  for (const std::string& name : Names) warnings += "voicebank: warning: " + name + " is empty\n";
  EXPECT_EQ(run.Error, Console(warnings + "voicebank: 38 warnings\n"));
  const TBytes bank = ReadFile(Work / Bank);
  ASSERT_EQ(bank.size(), 320u + 38 * 4);
  EXPECT_EQ(WordAt(bank, 8 + 8 * 37), 320u + 37 * 4);
  EXPECT_EQ(WordAt(bank, 12 + 8 * 37), 0u);
}

// The bank takes any bytes, but a recording that is empty or no MPEG audio
// would play on the phone as silence or noise: it is packed as it is with a
// warning, or with --strict refused before anything is written.
TEST_P(VoicebankTest, DoubtfulRecordingsAreWarnedAboutOrRefusedWhenStrict) {
  std::vector<TBytes> recordings = WriteRecordingsOfIndexSize();
  const TBytes frame = FrameHeader + TBytes(FrameLength - FrameHeader.size(), '\x55');
  recordings[22] = "";                                    // 40.mp3
  recordings[23] = RandomBytes(5000);                     // 50.mp3
  recordings[24] = Id3Tag(200);                           // 60.mp3: a tag and nothing else
  recordings[25] = Id3Tag(300) + frame + frame + "\x01";  // 70.mp3
  recordings[26] = frame;                                 // 80.mp3: a single frame
  for (std::size_t i = 22; i <= 26; ++i) WriteFile(Work / Names[i], recordings[i]);
  const auto problems = [](const std::string& kind) {
    return "voicebank: " + kind + ": 40.mp3 is empty\n" +  //
           "voicebank: " + kind + ": 50.mp3 holds no MPEG audio frame\n" + "voicebank: " + kind +
           ": 60.mp3 holds an ID3v2 tag but no MPEG audio frame\n" + "voicebank: 3 " + kind + "s\n";
  };

  // Strict, the build stops at the first and still names all three.
  ExpectFailure(22, "Error in 40.mp3\n", "", "--strict", problems("error"));

  const TRun run = Launch("");
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Output, AddedLines(38));
  EXPECT_EQ(run.Error, Console(problems("warning")));
  EXPECT_EQ(ReadFile(Work / Bank), ExpectedBank(recordings));
}

// One run names every recording that is missing or amiss, not just the first.
TEST_P(VoicebankTest, BuildThatStopsAtARecordingNamesTheOthersThatAreAmiss) {
  struct TCase {
    std::string Arguments;
    std::size_t Failing;
    std::string Message;
    std::string Error;
  };
  const TCase cases[] = {
      {"", 5, "Error opening 5.mp3\n",
       "voicebank: 9.mp3 is missing too\n"
       "voicebank: 20.mp3 cannot be opened either\n"
       "voicebank: warning: 30.mp3 is empty\n"
       "voicebank: nophone.mp3 is missing too\n"
       "voicebank: 2 warnings\n"},
      {"--strict", 3, "Error in 3.mp3\n",
       "voicebank: error: 3.mp3 holds no MPEG audio frame\n"
       "voicebank: 5.mp3 is missing too\n"
       "voicebank: 9.mp3 is missing too\n"
       "voicebank: 20.mp3 cannot be opened either\n"
       "voicebank: error: 30.mp3 is empty\n"
       "voicebank: nophone.mp3 is missing too\n"
       "voicebank: 2 errors\n"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE("voicebank " + c.Arguments);
    fs::remove_all(Work);
    fs::create_directories(Work);
    WriteRecordingsOfIndexSize();
    // 3.mp3 is packed with a warning where it is not refused.
    WriteFile(Work / "3.mp3", RandomBytes(100));
    for (const char* name : {"5.mp3", "9.mp3", "20.mp3", "nophone.mp3"}) fs::remove(Work / name);
    fs::create_directory(Work / "20.mp3");
    WriteFile(Work / "30.mp3", "");
    const std::string warned =
        c.Arguments.empty() ? "voicebank: warning: 3.mp3 holds no MPEG audio frame\n" : "";
    ExpectFailure(c.Failing, c.Message, "", c.Arguments, warned + c.Error);
  }
}

TEST_P(VoicebankTest, RecordingThatCannotBeOpenedStopsTheBuild) {
  // A pipe or a device must be refused at once: reading one would wait
  // forever or never end.
  enum class TFault { Missing, Folder, NamedPipe, Device };
  struct TCase {
    std::size_t Index;
    TFault Fault;
  };
#ifdef _WIN32
  // Named pipes and devices are no files of a folder on Windows.
  const TCase cases[] = {
      {5, TFault::Missing}, {37, TFault::Missing}, {0, TFault::Missing}, {20, TFault::Folder}};
#else
  const TCase cases[] = {{5, TFault::Missing}, {37, TFault::Missing},  {0, TFault::Missing},
                         {20, TFault::Folder}, {9, TFault::NamedPipe}, {11, TFault::Device}};
#endif
  for (const TCase& c : cases) {
    SCOPED_TRACE(Names[c.Index]);
    fs::remove_all(Work);
    fs::create_directories(Work);
    WriteRecordingsOfIndexSize();
    const fs::path recording = Work / Names[c.Index];
    fs::remove(recording);
    switch (c.Fault) {
      case TFault::Missing:
        break;
      case TFault::Folder:
        fs::create_directory(recording);
        break;
      case TFault::NamedPipe:
#ifndef _WIN32
        ASSERT_EQ(mkfifo(recording.c_str(), 0644), 0);
#endif
        break;
      case TFault::Device:
#ifndef _WIN32
        if (!fs::exists("/dev/zero")) continue;
        fs::create_symlink("/dev/zero", recording);
#endif
        break;
    }
    ExpectFailure(c.Index, "Error opening " + Names[c.Index] + "\n");
  }
}

TEST_P(VoicebankTest, NoBankIsLeftWhenNoneWasThereBefore) {
  WriteRecordingsOfIndexSize();
  fs::remove(Work / "nophone.mp3");
  const TRun run = Run();
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Output, AddedLines(37) + Console("Error opening nophone.mp3\n"));
  EXPECT_EQ(Listing(), std::set<std::string>(Names.begin(), Names.end() - 1));
}

TEST_P(VoicebankTest, BankThatCannotBeCreatedStopsBeforeAnyRecording) {
  WriteRecordingsOfIndexSize();
  fs::remove(Work / "5.mp3");  // never reached: creating the bank comes first
  fs::create_directory(Work / Bank);
  WriteFile(Work / Bank / "keep", "kept");
  const std::set<std::string> before = Listing();

  const TRun run = Run();
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Output, Console("Error creating dial_vox.mp3\n"));
  EXPECT_EQ(Listing(), before);
  EXPECT_EQ(ReadFile(Work / Bank / "keep"), "kept");
}

TEST_P(VoicebankTest, BankHeldOpenByAnotherProgramIsKeptOnWindows) {
#ifndef _WIN32
  GTEST_SKIP() << "Windows' sharing modes; POSIX renames over a bank held open";
#else
  // Windows replaces no file that another program (a player) holds open. A
  // holder that lets others write is found out only by the final rename;
  // either way the scratch file goes and the earlier bank stays.
  struct TCase {
    const char* Name;
    int Sharing;
    std::size_t Added;
  };
  const TCase cases[] = {{"others may not write", _SH_DENYWR, 0},
                         {"others may write", _SH_DENYNO, 38}};
  WriteRecordingsOfIndexSize();
  const TBytes previous = "an earlier bank";
  WriteFile(Work / Bank, previous);
  const std::set<std::string> before = Listing();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    FILE* holder = _wfsopen((Work / Bank).c_str(), L"rb", c.Sharing);
    ASSERT_NE(holder, nullptr);
    const TRun run = Run();
    std::fclose(holder);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Output, AddedLines(c.Added) + Console("Error creating dial_vox.mp3\n"));
    EXPECT_EQ(ReadFile(Work / Bank), previous);
    EXPECT_EQ(Listing(), before) << "no scratch file may be left behind";
  }
  // Let go, the bank is replaced as ever.
  EXPECT_EQ(Run().ExitCode, 0);
#endif
}

TEST_P(VoicebankTest, RecordingThatCannotBeReadToItsEndStopsTheBuild) {
#ifdef _WIN32
  GTEST_SKIP() << "needs a symbolic link to a Linux sysfs file";
#else
  // A sysfs file claims a page but yields only a few bytes: a short read.
  const fs::path shortFile = "/sys/devices/system/cpu/online";
  if (!fs::is_regular_file(shortFile) || fs::file_size(shortFile) <= ReadFile(shortFile).size()) {
    GTEST_SKIP() << "no file here whose size exceeds what it yields";
  }
  WriteRecordingsOfIndexSize();
  fs::remove(Work / "7.mp3");
  fs::create_symlink(shortFile, Work / "7.mp3");
  // What the file yields is no audio either, which the look at its head tells first.
  ExpectFailure(7, "Error reading 7.mp3\n", "", "",
                "voicebank: warning: 7.mp3 holds no MPEG audio frame\nvoicebank: 1 warning\n");
#endif
}

TEST_P(VoicebankTest, RecordingTooLargeForThirtyTwoBitOffsetsStopsTheBuild) {
  WriteRecordingsOfIndexSize();
  WriteFile(Work / "3.mp3", Content(3, 2 * FrameLength));    // its head sounds like audio
  fs::resize_file(Work / "3.mp3", std::uintmax_t{1} << 32);  // sparse: nothing is copied
  ExpectFailure(3, "File 3.mp3 is too large for dial_vox.mp3\n");
}

TEST_P(VoicebankTest, FailedWriteLeavesThePreviousBank) {
#ifndef __linux__
  GTEST_SKIP() << "needs a file size limit (ulimit -f) to make a write fail";
#else
  WriteRecordingsOfIndexSize();
  WriteFile(Work / Bank, "an earlier bank");
  const std::set<std::string> before = Listing();

  // A file size limit of a few KiB makes writes fail with EFBIG part way.
  const TRun run = Run("trap '' XFSZ; ulimit -f 8; ");
  EXPECT_EQ(run.ExitCode, 1);
  const std::string message = "Error writing dial_vox.mp3\n";
  ASSERT_GE(run.Output.size(), message.size());
  EXPECT_EQ(run.Output.substr(run.Output.size() - message.size()), message);
  EXPECT_NE(run.Output, AddedLines(38) + message) << "the limit should strike before the end";
  EXPECT_EQ(ReadFile(Work / Bank), "an earlier bank");
  EXPECT_EQ(Listing(), before);
#endif
}

TEST_P(VoicebankTest, AnswerThatCannotBeWrittenIsAFailure) {
#ifndef __linux__
  GTEST_SKIP() << "needs a device that refuses every write (/dev/full)";
#else
  for (const char* arguments : {"--help", "--version"}) {
    SCOPED_TRACE(arguments);
    const TRun run = Launch(arguments, "", {}, "/dev/full");
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Error, "voicebank: cannot write the output\n");
  }
#endif
}

TEST_P(VoicebankTest, ReadOnlyRecordingIsPacked) {
#ifdef _WIN32
  // Held open by another program that lets others read but not write: only
  // a file opened for reading only gets past that.
  const std::vector<TBytes> recordings = WriteRecordingsOfIndexSize();
  FILE* holder = _wfsopen((Work / "0.mp3").c_str(), L"rb", _SH_DENYWR);
  ASSERT_NE(holder, nullptr);
  const TRun run = Run();
  std::fclose(holder);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Output, AddedLines(38));
  EXPECT_EQ(ReadFile(Work / Bank), ExpectedBank(recordings));
#elif !defined(__linux__)
  GTEST_SKIP() << "needs a running program's own image, which Linux lets no one write";
#else
  // A running program's own image cannot be opened for writing, not even by
  // root, so running a copy of voicebank that is itself 0.mp3 proves the
  // recordings are opened for reading only.
  std::vector<TBytes> recordings = WriteRecordingsOfIndexSize();
  const fs::path self = Work / "0.mp3";
  fs::copy_file(Program(), self, fs::copy_options::overwrite_existing);
  fs::permissions(self, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::others_read);
  recordings[0] = ReadFile(self);

  const TRun run = Launch("", "", self);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Output, AddedLines(38));
  EXPECT_EQ(run.Error,
            "voicebank: warning: 0.mp3 holds no MPEG audio frame\n"
            "voicebank: 1 warning\n");
  EXPECT_EQ(ReadFile(Work / Bank), ExpectedBank(recordings));
#endif
}

TEST_P(VoicebankTest, EveryWayOfCopyingKeepsTheBankExact) {
#ifndef __linux__
  GTEST_SKIP() << "the kernel's ways of copying are Linux's";
#else
  // The kernel's copy takes a recording whose place in the bank lies on its
  // 64 KiB grid, a splice through a wide pipe one that lies off it, and the
  // buffer whatever the kernel refuses, such as a copy between two file
  // systems. Recordings here lie on and off the grid, on this file system and
  // on another, some beyond one buffer's or one pipe's length, so every way
  // runs, and in turn with the others.
  const fs::path shared = "/dev/shm";
  struct stat here {};
  struct stat there {};
  if (stat(Work.c_str(), &here) != 0 || stat(shared.c_str(), &there) != 0 ||
      here.st_dev == there.st_dev) {
    GTEST_SKIP() << "no second file system at " << shared;
  }
  const fs::path away = shared / Root.filename();
  fs::create_directories(away);
  struct TRemoveAway {
    fs::path Path;
    ~TRemoveAway() {
      std::error_code ignored;
      fs::remove_all(Path, ignored);
    }
  } removeAway{away};

  // 0 ends where 1 starts on the grid, at 64 KiB, and 1 where 2 does, at 192 KiB.
  std::vector<std::size_t> sizes = {65'536 - 320 - 4, 2 * 65'536 - 4, (3 << 19) + 2, (3 << 19) + 3};
  for (std::size_t i = sizes.size(); i < Names.size(); ++i) sizes.push_back(i * 3'000 + 3);
  std::vector<TBytes> recordings;
  for (std::size_t i = 0; i < Names.size(); ++i) {
    recordings.push_back(Content(i, sizes[i]));
    if (i % 2 == 0) {
      WriteFile(Work / Names[i], recordings.back());
    } else {
      WriteFile(away / Names[i], recordings.back());
      fs::create_symlink(away / Names[i], Work / Names[i]);
    }
  }

  const TRun run = Run();
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Output, AddedLines(38));
  EXPECT_EQ(ReadFile(Work / Bank), ExpectedBank(recordings));

  // Room is set aside on disk for each recording before it is copied: none
  // of it may be left past the bank's end. (One block over the bank's own
  // is the file system's index of a file in many pieces.)
  struct stat bank {};
  ASSERT_EQ(stat((Work / Bank).c_str(), &bank), 0);
  const auto blocks = static_cast<std::uint64_t>(bank.st_blksize);
  const std::uint64_t needed = (static_cast<std::uint64_t>(bank.st_size) + blocks - 1) / blocks;
  EXPECT_LE(static_cast<std::uint64_t>(bank.st_blocks) * 512, (needed + 1) * blocks);
#endif
}

#ifdef __linux__
// Fills a pipe to the brim, so that a program writing to it blocks at its
// first report: a known point in the middle of its run.
void FillPipe(int writeEnd) {
  const int flags = fcntl(writeEnd, F_GETFL);
  ASSERT_EQ(fcntl(writeEnd, F_SETFL, flags | O_NONBLOCK), 0);
  const std::string block(4096, '.');
  while (write(writeEnd, block.data(), block.size()) > 0) {
  }
  while (write(writeEnd, ".", 1) > 0) {
  }
  ASSERT_EQ(errno, EAGAIN);
  ASSERT_EQ(fcntl(writeEnd, F_SETFL, flags), 0);
}
#endif

TEST_P(VoicebankTest, StopSignalLeavesNoScratchFileAndKeepsTheEarlierBank) {
#ifndef __linux__
  GTEST_SKIP() << "sends POSIX signals to a child it forks";
#else
  // A large first recording (sparse, so the fixture costs no disk) that is
  // copied whole into the scratch file before the program blocks.
  constexpr std::uintmax_t FirstSize = std::uintmax_t{16} << 20;
  for (std::size_t i = 0; i < Names.size(); ++i) {
    WriteFile(Work / Names[i], "");
    fs::resize_file(Work / Names[i], i == 0 ? FirstSize : 4096);
  }
  const TBytes previous = "an earlier bank";
  WriteFile(Work / Bank, previous);
  const std::set<std::string> before = Listing();

  struct TCase {
    int Signal;
    bool IgnoredByCaller;  // as for a job started in the background or under nohup
    const char* Name;
  };
  const TCase cases[] = {{SIGINT, false, "Ctrl+C"},
                         {SIGTERM, false, "termination"},
                         {SIGHUP, false, "hang-up"},
                         {SIGINT, true, "Ctrl+C ignored by the caller"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
    FillPipe(ends[1]);
    const std::string program = Program().string();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Its warnings about these silent recordings are of no interest here.
      const int quiet = open("/dev/null", O_WRONLY);
      if (chdir(Work.c_str()) != 0 || dup2(ends[1], STDOUT_FILENO) < 0 ||
          dup2(quiet, STDERR_FILENO) < 0) {
        _exit(126);
      }
      signal(c.Signal, c.IgnoredByCaller ? SIG_IGN : SIG_DFL);
      execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(ends[1]);
    struct TReap {
      pid_t Pid;
      int ReadEnd;
      int Status = -1;
      bool Reaped = false;
      int Wait() {
        if (!Reaped && waitpid(Pid, &Status, 0) == Pid) Reaped = true;
        return Status;
      }
      ~TReap() {
        if (!Reaped) kill(Pid, SIGKILL);
        Wait();
        close(ReadEnd);
      }
    } reap{child, ends[0]};

    // Mid-run: the scratch file holds the first recording whole.
    fs::path scratch;
    for (int tries = 0; tries < 6000 && scratch.empty(); ++tries) {
      for (const std::string& name : Listing()) {
        if (name.rfind(Bank + ".", 0) == 0 && name.size() > 4 &&
            name.compare(name.size() - 4, 4, ".tmp") == 0 &&
            fs::file_size(Work / name) >= 320 + FirstSize) {
          scratch = Work / name;
        }
      }
      ASSERT_EQ(waitpid(child, nullptr, WNOHANG), 0) << "voicebank ended early";
      if (scratch.empty()) usleep(10'000);
    }
    ASSERT_FALSE(scratch.empty()) << "voicebank never got past its first recording";

    ASSERT_EQ(kill(child, c.Signal), 0);
    if (!c.IgnoredByCaller) {
      const int status = reap.Wait();
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.Signal)
          << "ends as the signal would have; status " << status;
      EXPECT_EQ(Listing(), before);
      EXPECT_EQ(ReadFile(Work / Bank), previous);
      continue;
    }
    // Ignored, the signal must not stop the run: drained, the pipe lets it finish.
    std::string output;
    char chunk[4096];
    for (ssize_t count; (count = read(ends[0], chunk, sizeof chunk)) > 0;) {
      output.append(chunk, static_cast<std::size_t>(count));
    }
    const int status = reap.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    const std::size_t reports = output.find_first_not_of('.');  // behind the filling
    EXPECT_EQ(reports == std::string::npos ? "" : output.substr(reports), AddedLines(38));
    EXPECT_FALSE(fs::exists(scratch));
    EXPECT_EQ(fs::file_size(Work / Bank), 320 + FirstSize + 4 + 37 * (4096 + 4));
  }
#endif
}

// The look at a recording's head, on bytes held in memory.
voicebank::TRecordingProblem Check(const TBytes& bytes) {
  return voicebank::CheckRecording(bytes.size(), [&bytes](std::uint64_t offset, char* data,
                                                          std::size_t size) {
    const std::size_t count = offset >= bytes.size() ? 0 : std::min(size, bytes.size() - offset);
    if (count > 0) bytes.copy(data, count, offset);
    return std::optional<std::size_t>(count);
  });
}

TBytes Frame(const TBytes& header, std::size_t length) {
  return header + TBytes(length - header.size(), '\x55');
}

TEST(RecordingCheck, FindsAudioBehindTagsAndPaddingAndNothingElse) {
  using voicebank::TRecordingProblem;
  const TBytes frames = Frame(FrameHeader, FrameLength) + Frame(FrameHeader, FrameLength);
  const TBytes next = FrameHeader + "\x55\x55";  // a second frame, cut short
  struct TCase {
    const char* What;
    TBytes Bytes;
    TRecordingProblem Expected;
  };
  const TCase cases[] = {
      {"empty", "", TRecordingProblem::Empty},
      {"random bytes", RandomBytes(5000), TRecordingProblem::NoFrame},
      {"three bytes", "\xFF\xFB\x90", TRecordingProblem::NoFrame},
      {"a tag alone", Id3Tag(100), TRecordingProblem::TagWithoutFrame},
      {"a tag that claims more than the file holds", Id3Tag(100).substr(0, 50),
       TRecordingProblem::TagWithoutFrame},
      {"a tag and random bytes", Id3Tag(100) + RandomBytes(1000),
       TRecordingProblem::TagWithoutFrame},
      {"one frame", Frame(FrameHeader, FrameLength), TRecordingProblem::None},
      {"a frame and the start of the next", Frame(FrameHeader, FrameLength) + next,
       TRecordingProblem::None},
      {"a tag and frames", Id3Tag(100) + frames, TRecordingProblem::None},
      {"a tag with a footer and frames", Id3Tag(100, true) + frames, TRecordingProblem::None},
      {"two tags and frames", Id3Tag(10) + Id3Tag(20) + frames, TRecordingProblem::None},
      {"zero padding behind the tag", Id3Tag(100) + TBytes(1000, '\0') + frames,
       TRecordingProblem::None},
      {"zero padding at the start", TBytes(voicebank::HeadPaddingLimit, '\0') + frames,
       TRecordingProblem::None},
      {"more zero padding than is skipped",
       Id3Tag(100) + TBytes(voicebank::HeadPaddingLimit + 1, '\0') + frames,
       TRecordingProblem::TagWithoutFrame},
      {"junk before the first frame", "junk" + frames, TRecordingProblem::NoFrame},
      {"a frame and an ID3v1 tag", Frame(FrameHeader, FrameLength) + "TAG" + TBytes(125, ' '),
       TRecordingProblem::None},
      {"a header with no frame behind it", Frame(FrameHeader, 1000), TRecordingProblem::NoFrame},
      {"a frame followed by one at another sample rate",
       Frame(FrameHeader, FrameLength) + Frame("\xFF\xFB\x94\x64", 384),
       TRecordingProblem::NoFrame},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(Check(c.Bytes), c.Expected) << c.What;
  }

  // Each reserved value of a header field makes it no header.
  for (const TBytes& reserved : {TBytes("\xFF\xEB\x90\x64"),     // version
                                 TBytes("\xFF\xF9\x90\x64"),     // layer
                                 TBytes("\xFF\xFB\xF0\x64"),     // bitrate
                                 TBytes("\xFF\xFB\x9C\x64"),     // sample rate
                                 TBytes("\xFF\xFB\x90\x66"),     // emphasis
                                 TBytes("\xFF\xDB\x90\x64")}) {  // sync
    EXPECT_EQ(Check(Frame(reserved, FrameLength) + frames), TRecordingProblem::NoFrame)
        << testing::PrintToString(reserved);
  }

  // A read that fails is left to the copy, which names it.
  EXPECT_EQ(
      voicebank::CheckRecording(
          100, [](std::uint64_t, char*, std::size_t) { return std::optional<std::size_t>(); }),
      TRecordingProblem::None);
}

// The next frame is looked for where the first one's header says it ends.
TEST(RecordingCheck, FrameLengthFollowsVersionLayerBitrateSampleRateAndPadding) {
  using voicebank::TRecordingProblem;
  struct TCase {
    const char* What;
    TBytes Header;
    std::size_t Length;
  };
  const TCase cases[] = {
      {"MPEG 1 layer III, 128 kbit/s, 44.1 kHz", "\xFF\xFB\x90\x64", 417},
      {"the same, padded", "\xFF\xFB\x92\x64", 418},
      {"MPEG 1 layer II, 192 kbit/s, 48 kHz", TBytes("\xFF\xFD\xA4\x00", 4), 576},
      {"MPEG 1 layer I, 384 kbit/s, 44.1 kHz, padded", TBytes("\xFF\xFF\xC2\x00", 4), 420},
      {"MPEG 2 layer III, 16 kbit/s, 16 kHz", "\xFF\xF3\x28\xC4", 72},
      {"MPEG 2 layer II, 64 kbit/s, 24 kHz", TBytes("\xFF\xF5\x84\x00", 4), 384},
      {"MPEG 2.5 layer III, 8 kbit/s, 8 kHz", TBytes("\xFF\xE3\x18\x00", 4), 72},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const TBytes second = Frame(c.Header, c.Length);
    EXPECT_EQ(Check(Frame(c.Header, c.Length) + second), TRecordingProblem::None);
    EXPECT_EQ(Check(Frame(c.Header, c.Length - 1) + second), TRecordingProblem::NoFrame);
    EXPECT_EQ(Check(Frame(c.Header, c.Length + 1) + second), TRecordingProblem::NoFrame);
  }
}

const char* const Programs[] = {
    VOICEBANK_EXE,
#ifdef VOICEBANK_PORTABLE_EXE
    VOICEBANK_PORTABLE_EXE,
#endif
};

std::string BuildName([[maybe_unused]] const ::testing::TestParamInfo<const char*>& build) {
#ifdef _WIN32
  return "StandardLibrary";  // the one Windows build
#else
  return build.index == 0 ? "SystemCalls" : "StandardLibrary";
#endif
}

INSTANTIATE_TEST_SUITE_P(Builds, VoicebankTest, ::testing::ValuesIn(Programs), BuildName);

}  // namespace
