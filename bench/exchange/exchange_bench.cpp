// huebook-cli diff of two tables and dialvox-cli check of a 10,000-rule file,
// each against a dump of the same files, run as programs the way a script
// runs them and timed in the same loop. Counters: "vs_dump" is the command's
// time over one dump's; for diff, "vs_dumps" is over dumps of both tables.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <vector>

#include "callerid/core/rule_record.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Seconds the program takes with its output thrown away; negative on failure.
double Run(const char* program, std::vector<QByteArray> args) {
  std::vector<char*> argv{const_cast<char*>(program)};
  for (QByteArray& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const auto start = Clock::now();
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, program, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  // diff and check answer 1 for "different" and "problems".
  return WIFEXITED(status) && WEXITSTATUS(status) <= 1 ? seconds : -1;
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

void BM_HuebookDiffOfTwoTables(benchmark::State& state) {
  QTemporaryDir dir;
  QByteArray a(640, '\0');
  for (int i = 0; i < 640; ++i) a[i] = static_cast<char>(i * 7 + 3);
  QByteArray b = a;
  for (int i = 0; i < 640; i += 6) b[i] = static_cast<char>(~b[i]);  // every third ID differs
  const QByteArray pathA = dir.filePath("a.tab").toUtf8();
  const QByteArray pathB = dir.filePath("b.tab").toUtf8();
  Write(pathA, a);
  Write(pathB, b);
  double dump = 0;
  double dumps = 0;
  double diff = 0;
  for (auto _ : state) {
    const double dumpA = Run(HUEBOOK_CLI, {"dump", pathA});
    const double dumpB = Run(HUEBOOK_CLI, {"dump", pathB});
    const double compared = Run(HUEBOOK_CLI, {"diff", pathA, pathB});
    if (dumpA < 0 || dumpB < 0 || compared < 0) state.SkipWithError("a run failed");
    dump += dumpA;
    dumps += dumpA + dumpB;
    diff += compared;
  }
  state.counters["vs_dump"] = diff / dump;
  state.counters["vs_dumps"] = diff / dumps;
}
BENCHMARK(BM_HuebookDiffOfTwoTables)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

void BM_DialvoxCheckOf10000Rules(benchmark::State& state) {
  QTemporaryDir dir;
  QList<callerid::TRule> rules;
  for (int i = 0; i < 10000; ++i)
    rules.append({static_cast<quint8>(i % 3), QStringLiteral("8495%1").arg(i), 0x0223,
                  QStringLiteral("office%1").arg(i % 100)});
  const QByteArray path = dir.filePath("rules.cfg").toUtf8();
  Write(path, callerid::EncodeRules(rules));
  double dump = 0;
  double check = 0;
  for (auto _ : state) {
    const double dumped = Run(DIALVOX_CLI, {"dump", path});
    const double checked = Run(DIALVOX_CLI, {"check", path});
    if (dumped < 0 || checked < 0) state.SkipWithError("a run failed");
    dump += dumped;
    check += checked;
  }
  state.counters["vs_dump"] = check / dump;
}
BENCHMARK(BM_DialvoxCheckOf10000Rules)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
