// tintwell-cli sheet against tintwell-cli export of the same 1,000-frame
// theme: the sheet (drawing every frame and label and writing one PNG)
// against the export (one PNG per frame and theme.json), timed in the same
// loop; "ratio" is sheet / export.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <chrono>

#include "bench/qt_benchmark_main.h"
#include "bench/theme_file/bench_theme.h"
#include "theme/core/theme_package.h"
#include "theme/core/theme_sheet.h"

namespace {

using bench_theme::Clock;
using bench_theme::Seconds;

void BM_SheetAgainstExport(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath("theme.ssf");
  bench_theme::SaveTheme(path);
  theme::TThemeModel layout;
  layout.ReadLayout(bench_theme::Layout());
  double baseline = 0;
  double real = 0;
  int round = 0;
  for (auto _ : state) {
    const QString out = dir.filePath(QStringLiteral("export%1").arg(round++));
    const auto t0 = Clock::now();
    theme::ExportThemePackage(layout, path, out);
    const auto t1 = Clock::now();
    // As the tool does: the theme loaded, then drawn.
    layout.LoadTheme(path);
    theme::WriteThemeSheet(layout, dir.filePath("sheet.png"));
    const auto t2 = Clock::now();
    baseline += Seconds(t0, t1);
    real += Seconds(t1, t2);
    QDir(out).removeRecursively();
  }
  state.counters["ratio"] = real / baseline;
}

BENCHMARK(BM_SheetAgainstExport)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
  // The labels need a font, which wants a GUI application.
  return QtBenchmarkMain<QGuiApplication>(argc, argv);
}
