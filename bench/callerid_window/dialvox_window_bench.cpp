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

#include "callerid/app/configurator_window.h"
#include "platform/scripted_dialogs.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void ShowAndWait(QWidget& window) {
  window.show();
  while (!window.windowHandle() || !window.windowHandle()->isExposed())
    QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

// Mean times of both runs, in milliseconds, and their ratio.
void ReportVersusBare(benchmark::State& state, double dialvox, double bare) {
  const double n = static_cast<double>(state.iterations());
  state.counters["dialvox_ms"] = 1000 * dialvox / n;
  state.counters["bare_ms"] = 1000 * bare / n;
  state.counters["vs_bare_window"] = dialvox / bare;
}

// Seconds from starting program to its end; negative when it failed.
double ProgramRun(const QString& program) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  process.setProcessEnvironment(environment);
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  const auto start = Clock::now();
  process.start(program, {});
  if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0)
    return -1;
  return Seconds(start);
}

void BM_ProgramStartVsBareWindow(benchmark::State& state) {
  double dialvox = 0;
  double bare = 0;
  for (auto _ : state) {
    const double one = ProgramRun(DIALVOX_PROBE);
    const double other = ProgramRun(BARE_WINDOW_PROBE);
    if (one < 0 || other < 0) {
      state.SkipWithError("a start-up probe failed");
      return;
    }
    dialvox += one;
    bare += other;
  }
  ReportVersusBare(state, dialvox, bare);
}
BENCHMARK(BM_ProgramStartVsBareWindow)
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
  ReportVersusBare(state, dialvox, bare);
}
BENCHMARK(BM_WindowInRunningProgramVsBareWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
