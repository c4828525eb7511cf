// LoadTheme (read + decode) and SaveTheme (encode + durable save) of a theme
// of 1,000 frames of 48 x 48 pixels, against a plain QFile read, and a write
// and sync, of the same bytes, timed in the same loop; the counter "ratio" is
// real work / baseline. A recovery copy of that theme against SaveTheme.

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <chrono>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

#include "bench/theme_file/bench_theme.h"
#include "platform/recovery.h"
#include "theme/core/pixel_rows.h"
#include "theme/core/theme_file.h"

namespace {

using bench_theme::Clock;
using bench_theme::Seconds;

void BM_LoadTheme(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath("theme.ssf");
  theme::TThemeModel model;
  model.ReadLayout(bench_theme::Layout());
  bench_theme::FillPictures(model);
  model.SaveTheme(path);
  double baseline = 0;
  double real = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) state.SkipWithError("cannot read");
    QByteArray plain = file.readAll();
    benchmark::DoNotOptimize(plain.data());
    file.close();
    const auto t1 = Clock::now();
    model.LoadTheme(path);
    const auto t2 = Clock::now();
    baseline += Seconds(t0, t1);
    real += Seconds(t1, t2);
  }
  state.counters["ratio"] = real / baseline;
  state.counters["bytes"] = static_cast<double>(QFile(path).size());
  // The pixel loops differ by processor: say which one ran.
  state.SetLabel(theme::PixelCodeName(theme::PixelCodeInUse()));
}

// The baseline of a durable save: the same bytes written to a file and
// synced to disk, the least any save that survives a crash must do.
bool WriteAndSync(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
    return false;
#if defined(Q_OS_UNIX)
  return ::fsync(file.handle()) == 0;
#else
  return true;
#endif
}

void BM_SaveTheme(benchmark::State& state) {
  QTemporaryDir dir;
  const QString plainPath = dir.filePath("plain.ssf");
  const QString path = dir.filePath("theme.ssf");
  theme::TThemeModel model;
  model.ReadLayout(bench_theme::Layout());
  bench_theme::FillPictures(model);
  const QByteArray bytes = model.SaveThemeBytes();
  double baseline = 0;
  double real = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    if (!WriteAndSync(plainPath, bytes)) state.SkipWithError("cannot write");
    const auto t1 = Clock::now();
    model.SaveTheme(path);
    const auto t2 = Clock::now();
    baseline += Seconds(t0, t1);
    real += Seconds(t1, t2);
  }
  state.counters["ratio"] = real / baseline;
  state.counters["bytes"] = static_cast<double>(bytes.size());
  state.SetLabel(theme::PixelCodeName(theme::PixelCodeInUse()));
}

// A recovery copy of the same theme: its bytes made on the window's thread,
// then written by the copy's own thread with the same durable save, against
// SaveTheme in the same loop. "ratio" is the whole copy against the save;
// "window_ratio" the part the window's thread does (the rest runs beside it).
void BM_RecoveryCopy(benchmark::State& state) {
  QTemporaryDir dir;
  qputenv("XDG_STATE_HOME", QFile::encodeName(dir.filePath("state")));
  const QString path = dir.filePath("theme.ssf");
  theme::TThemeModel model;
  model.ReadLayout(bench_theme::Layout());
  bench_theme::FillPictures(model);
  platform::TRecoveryWriter writer(QStringLiteral("theme_file_bench"));
  double copies = 0;
  double window = 0;
  double saves = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    platform::TRecoveryCopy copy;
    copy.FileName = path;
    copy.Bytes = model.SaveThemeBytes();
    const auto t1 = Clock::now();
    writer.Write(copy);
    writer.Wait();
    const auto t2 = Clock::now();
    model.SaveTheme(path);
    const auto t3 = Clock::now();
    window += Seconds(t0, t1);
    copies += Seconds(t0, t2);
    saves += Seconds(t2, t3);
  }
  if (!writer.LastError().isEmpty()) state.SkipWithError("the copy was not written");
  writer.Remove();
  state.counters["ratio"] = copies / saves;
  state.counters["window_ratio"] = window / saves;
}

BENCHMARK(BM_LoadTheme)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_RecoveryCopy)->Unit(benchmark::kMillisecond)->MinTime(3.0);
// Both sides wait for the disk, whose sync times vary: a long run gives a
// steady ratio.
BENCHMARK(BM_SaveTheme)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
