// Start-up of the caller-ID configurator until its window is shown, against a
// bare QWidget of the same size shown the same way; the two are timed
// alternately in the same run and the ratio is the counter "vs_bare_window"
// (target: at most 1.5). Measured twice: whole program starts (what the user
// waits for: loading the program, the platform, fonts and Qt's Russian texts,
// then the window), and the window alone inside one running program
// (building its controls, where the bare window builds nothing).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QProcess>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <memory>

#include "bench/qt_benchmark_main.h"
#include "callerid/app/configurator_window.h"
#include "platform/scripted_dialogs.h"

#include "bench/window_startup.h"

namespace {

using bench::Clock;
using bench::ProgramRun;
using bench::Seconds;
using bench::ShowAndWait;

// Argument 0: the C locale, where the window speaks as written; 1: a desktop
// in the other language, so the start loads its translations too.
void BM_ProgramStartVsBareWindow(benchmark::State& state) {
  const bench::TLocale locale =
      state.range(0) == 0 ? bench::TLocale::AsWritten : bench::TLocale::English;
  double dialvox = 0;
  double bare = 0;
  for (auto _ : state) {
    const double one = ProgramRun(DIALVOX_PROBE, {}, locale);
    const double other = ProgramRun(BARE_WINDOW_PROBE, {}, locale);
    if (one < 0 || other < 0) {
      state.SkipWithError("a start-up probe failed");
      return;
    }
    dialvox += one;
    bare += other;
  }
  bench::ReportVersusBare(state, "dialvox", dialvox, bare);
}
BENCHMARK(BM_ProgramStartVsBareWindow)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(40);

void BM_WindowInRunningProgramVsBareWindow(benchmark::State& state) {
  platform::TScriptedDialogs dialogs;
  double dialvox = 0;
  double bare = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    auto window = std::make_unique<callerid::ConfiguratorWindow>(dialogs);
    ShowAndWait(*window);
    dialvox += Seconds(start);

    start = Clock::now();
    auto plain = std::make_unique<QWidget>();
    plain->resize(601, 281);
    ShowAndWait(*plain);
    bare += Seconds(start);
  }
  bench::ReportVersusBare(state, "dialvox", dialvox, bare);
}
BENCHMARK(BM_WindowInRunningProgramVsBareWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  return QtBenchmarkMain<QApplication>(argc, argv);
}
