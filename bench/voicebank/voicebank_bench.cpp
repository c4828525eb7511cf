// Packs 38 recordings of 8 MiB with voicebank and, in the same run,
// concatenates the same files with cat. Reports the time ratio against cat
// and voicebank's peak resident memory beside cat's.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::array<const char*, 38> Names = {
    "0.mp3",   "1.mp3",   "2.mp3",   "3.mp3",   "4.mp3",   "5.mp3",      "6.mp3",   "7.mp3",
    "8.mp3",   "9.mp3",   "10.mp3",  "11.mp3",  "12.mp3",  "13.mp3",     "14.mp3",  "15.mp3",
    "16.mp3",  "17.mp3",  "18.mp3",  "19.mp3",  "20.mp3",  "30.mp3",     "40.mp3",  "50.mp3",
    "60.mp3",  "70.mp3",  "80.mp3",  "90.mp3",  "100.mp3", "200.mp3",    "300.mp3", "400.mp3",
    "500.mp3", "600.mp3", "700.mp3", "800.mp3", "900.mp3", "nophone.mp3"};

constexpr std::size_t MiB = std::size_t{1} << 20;
constexpr std::size_t RecordingSize = 8 * MiB;

struct TChildRun {
  double Seconds = 0;
  // The processor time the child used, user and system: on a shared machine
  // it moves far less with the load than the wall-clock time does.
  double CpuSeconds = 0;
};

// Runs `argv` in `folder` with its standard output sent to `output`.
TChildRun RunChild(const std::vector<std::string>& argv, const fs::path& folder,
                   const fs::path& output) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + argv[0]);
  int status = 0;
  struct rusage usage {};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(argv[0] + " failed");
  }
  const auto stop = std::chrono::steady_clock::now();
  const auto seconds = [](const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
  };
  return {std::chrono::duration<double>(stop - start).count(),
          seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

class TRecordingFolder {
 public:
  explicit TRecordingFolder(std::size_t recordingSize = RecordingSize) {
    std::random_device seed;
    Root = fs::temp_directory_path() / ("voicebank-bench-" + std::to_string(seed()));
    fs::create_directories(Root);
    std::mt19937_64 random(42);
    std::vector<std::uint64_t> words(recordingSize / sizeof(std::uint64_t));
    // Two frame headers at the head (MPEG 1 layer III, 417-byte frames), so
    // that voicebank takes each recording for audio and warns about none: the
    // run measured is the usual one, its look at each head included.
    static constexpr unsigned char Header[] = {0xFF, 0xFB, 0x90, 0x64};
    for (const char* name : Names) {
      for (std::uint64_t& word : words) word = random();
      auto* bytes = reinterpret_cast<unsigned char*>(words.data());
      std::copy(std::begin(Header), std::end(Header), bytes);
      std::copy(std::begin(Header), std::end(Header), bytes + 417);
      std::ofstream(Root / name, std::ios::binary)
          .write(reinterpret_cast<const char*>(words.data()),
                 static_cast<std::streamsize>(recordingSize));
    }
  }
  ~TRecordingFolder() {
    std::error_code ignored;
    fs::remove_all(Root, ignored);
  }
  fs::path Root;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Each iteration runs both tools on the same files; the ratio compares their
// medians, so a stray slow run of either (the machine is shared) moves it little.
void BM_VoicebankAgainstCat(benchmark::State& state) {
  TRecordingFolder folder;
  std::vector<std::string> catArgs = {"/bin/cat"};
  for (const char* name : Names) catArgs.push_back(name);
  const fs::path catOutput = folder.Root / "cat.out";
  const fs::path bank = folder.Root / "dial_vox.mp3";

  std::vector<double> catSeconds;
  std::vector<double> voicebankSeconds;
  std::vector<double> catCpuSeconds;
  std::vector<double> voicebankCpuSeconds;
  bool catFirst = true;
  for (auto _ : state) {
    // Fresh outputs each time, and alternating order, so neither tool pays
    // for the other's dirty pages more often.
    fs::remove(catOutput);
    fs::remove(bank);
    // Each run starts with no dirty pages: the kernel's writeback of the last
    // run's 300 MiB would otherwise fall on whichever run comes next.
    TChildRun cat;
    if (catFirst) cat = (::sync(), RunChild(catArgs, folder.Root, catOutput));
    const TChildRun pack = (::sync(), RunChild({VOICEBANK_EXE}, folder.Root, "/dev/null"));
    if (!catFirst) cat = (::sync(), RunChild(catArgs, folder.Root, catOutput));
    catFirst = !catFirst;

    if (fs::file_size(bank) < fs::file_size(catOutput)) {
      state.SkipWithError("the bank is smaller than the recordings");
      return;
    }
    state.SetIterationTime(pack.Seconds);
    voicebankSeconds.push_back(pack.Seconds);
    catSeconds.push_back(cat.Seconds);
    voicebankCpuSeconds.push_back(pack.CpuSeconds);
    catCpuSeconds.push_back(cat.CpuSeconds);
  }
  state.counters["voicebank_ms"] = Median(voicebankSeconds) * 1000;
  state.counters["cat_ms"] = Median(catSeconds) * 1000;
  state.counters["ratio_to_cat"] = Median(voicebankSeconds) / Median(catSeconds);
  state.counters["cpu_ratio_to_cat"] = Median(voicebankCpuSeconds) / Median(catCpuSeconds);
  state.SetBytesProcessed(
      static_cast<std::int64_t>(state.iterations() * Names.size() * RecordingSize));
}
BENCHMARK(BM_VoicebankAgainstCat)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// Peak resident memory of each tool on the same files, measured by
// /usr/bin/time: a child's peak also counts the process it was started from,
// so both run from the same small parent and cat's figure is the floor. The
// argument is the recording size in MiB: the peak must not grow with it.
void BM_PeakMemory(benchmark::State& state) {
  TRecordingFolder folder(static_cast<std::size_t>(state.range(0)) * MiB);
  std::vector<std::string> catArgs = {"/usr/bin/time", "-f", "%M", "-o", "cat.rss", "/bin/cat"};
  for (const char* name : Names) catArgs.push_back(name);
  const std::vector<std::string> packArgs = {"/usr/bin/time", "-f",         "%M", "-o",
                                             "voicebank.rss", VOICEBANK_EXE};
  long voicebankPeakKiB = 0;
  long catPeakKiB = 0;
  for (auto _ : state) {
    fs::remove(folder.Root / "dial_vox.mp3");
    RunChild(catArgs, folder.Root, folder.Root / "cat.out");
    RunChild(packArgs, folder.Root, "/dev/null");
    long kib = 0;
    std::ifstream(folder.Root / "voicebank.rss") >> kib;
    voicebankPeakKiB = std::max(voicebankPeakKiB, kib);
    std::ifstream(folder.Root / "cat.rss") >> kib;
    catPeakKiB = std::max(catPeakKiB, kib);
  }
  if (voicebankPeakKiB == 0 || catPeakKiB == 0) {
    state.SkipWithError("no memory figure from /usr/bin/time");
    return;
  }
  state.counters["voicebank_peak_MiB"] = static_cast<double>(voicebankPeakKiB) / 1024;
  state.counters["cat_peak_MiB"] = static_cast<double>(catPeakKiB) / 1024;
  state.counters["peak_ratio_to_cat"] =
      static_cast<double>(voicebankPeakKiB) / static_cast<double>(catPeakKiB);
}
BENCHMARK(BM_PeakMemory)->Arg(2)->Arg(8)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
