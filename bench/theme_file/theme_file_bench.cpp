// LoadTheme (read + decode) and SaveTheme (encode + durable save) of a theme
// of 1,000 frames of 48 x 48 pixels, against a plain QFile read, and a write
// and sync, of the same bytes, timed in the same loop; the counter "ratio" is
// real work / baseline. A recovery copy of that theme against SaveTheme.

#include <benchmark/benchmark.h>

#include <QColor>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <functional>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

#include "platform/recovery.h"
#include "theme/core/pixel_rows.h"
#include "theme/core/theme_file.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// 10 groups of 10 icons of 10 frames, each icon right after the one before.
QByteArray Layout() {
  QByteArray xml = "<layout><t name=\"Colours\" type=\"colors\" count=\"137\"/>";
  for (int g = 0; g < 10; ++g) {
    xml += "<g name=\"Group " + QByteArray::number(g) + "\" type=\"group\">";
    for (int i = 0; i < 10; ++i)
      xml += "<i name=\"Icon " + QByteArray::number(i) +
             "\" type=\"icon\" width=\"48\" height=\"48\" count=\"10\" ofs=\"0x0\"/>";
    xml += "</g>";
  }
  return xml + "</layout>";
}

// Every frame gets a picture with a transparent (key-coloured) pixel in its
// last row, so a load looks at every pixel for the transparency it keeps.
void FillPictures(theme::TThemeModel& model) {
  model.Preview.Image->Picture = QImage(42, 42, QImage::Format_RGB888);
  model.Preview.Image->Picture.fill(QColor(0x336699));
  int n = 0;
  std::function<void(const theme::TTreeNode*)> walk = [&](const theme::TTreeNode* node) {
    for (const auto& child : node->Children) {
      walk(child.get());
      for (theme::TSectionNode* f = child->Record; f && f->Image; f = f->NextFrame, ++n) {
        QImage picture(48, 48, QImage::Format_RGB888);
        for (int y = 0; y < 48; ++y)
          for (int x = 0; x < 48; ++x)
            picture.setPixelColor(x, y, QColor((x * 5 + n) & 255, (y * 5) & 255, (x ^ y) & 255));
        picture.setPixelColor(n % 48, 47, QColor(0xFF00FF));
        f->Image->Picture = picture;
        f->Transparent = true;
        f->TranspKey = QStringLiteral("FF00FF");
      }
    }
  };
  walk(model.RootNode());
}

void BM_LoadTheme(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath("theme.ssf");
  theme::TThemeModel model;
  model.ReadLayout(Layout());
  FillPictures(model);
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
  model.ReadLayout(Layout());
  FillPictures(model);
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
  model.ReadLayout(Layout());
  FillPictures(model);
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
