// Start-up of the colour table editor until its window is shown (Qt's Russian
// translation loaded, the controls, menus and the 320-swatch grid built),
// against a bare QMainWindow of the same size shown the same way; the two are
// timed alternately in the same run and the ratio is the counter
// "vs_bare_window" (target: at most 1.5). Measured twice: whole program
// starts (what the user waits for), and the window alone inside one running
// program.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMainWindow>
#include <QProcess>
#include <QWindow>
#include <chrono>
#include <memory>

#include "bench/qt_benchmark_main.h"
#include "palette/app/application.h"
#include "palette/app/main_form.h"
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
  double huebook = 0;
  double bare = 0;
  for (auto _ : state) {
    const double one = ProgramRun(HUEBOOK_PROBE, {HUEBOOK_PROGRAM_DIR}, locale);
    const double other = ProgramRun(BARE_WINDOW_PROBE, {}, locale);
    if (one < 0 || other < 0) {
      state.SkipWithError("a start-up probe failed");
      return;
    }
    huebook += one;
    bare += other;
  }
  bench::ReportVersusBare(state, "huebook", huebook, bare);
}
BENCHMARK(BM_ProgramStartVsBareWindow)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(40);

void BM_WindowInRunningProgramVsBareWindow(benchmark::State& state) {
  platform::TScriptedDialogs dialogs;
  double huebook = 0;
  double bare = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    auto form = std::make_unique<palette::TMainForm>(dialogs, HUEBOOK_PROGRAM_DIR);
    ShowAndWait(*form);
    huebook += Seconds(start);
    const QSize size = form->size();
    // Gone before the bare window is timed, so none of its work lands there.
    form.reset();
    QCoreApplication::processEvents();

    start = Clock::now();
    auto window = std::make_unique<QMainWindow>();
    window->resize(size);
    ShowAndWait(*window);
    bare += Seconds(start);
    window.reset();
    QCoreApplication::processEvents();
  }
  bench::ReportVersusBare(state, "huebook", huebook, bare);
}
BENCHMARK(BM_WindowInRunningProgramVsBareWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  return QtBenchmarkMain<QApplication>(argc, argv,
                                       [](QApplication& app) { palette::PrepareApplication(app); });
}
