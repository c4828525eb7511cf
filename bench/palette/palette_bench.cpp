// Every ID choice reads its description file afresh, and every save writes
// the whole table through a save file. Both are measured against a plain
// read (or read and write) of the same bytes, timed in the same run; the
// ratio is reported as the counter "vs_baseline".
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>

#include "palette/core/color_code.h"
#include "palette/core/color_table.h"
#include "palette/core/descriptions.h"
#include "platform/ansi_codec.h"

namespace {

using Clock = std::chrono::steady_clock;

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

// Seconds per call of body, over a fixed number of calls.
template <class F>
double SecondsPerCall(int calls, F&& body) {
  const auto start = Clock::now();
  for (int i = 0; i < calls; ++i) body();
  return std::chrono::duration<double>(Clock::now() - start).count() / calls;
}

// A full description file: 320 keys, each with a 120-character Russian text.
struct TDescFolder {
  TDescFolder() {
    QDir(dir.path()).mkpath("ColorDescriptions");
    QString text = "; bench\r\n[ColorDescription]\r\n";
    for (int id = 0; id < palette::kColorIdCount; ++id) {
      text += QStringLiteral("ID %1=%2\r\n").arg(id).arg(QString(120, u'ц'));
    }
    WriteAll(palette::DescriptionFilePath(dir.path(), palette::TSchemeType::Black),
             platform::ToAnsi(text));
  }
  QTemporaryDir dir;
};

void BM_DescriptionLookupOfLastId(benchmark::State& state) {
  TDescFolder folder;
  const QString path = palette::DescriptionFilePath(folder.dir.path(), palette::TSchemeType::Black);
  const double baseline = SecondsPerCall(2000, [&] { benchmark::DoNotOptimize(ReadAll(path)); });
  const auto start = Clock::now();
  std::int64_t calls = 0;
  for (auto _ : state) {
    QString description =
        palette::Description(folder.dir.path(), palette::TSchemeType::Black, "ID 319");
    benchmark::DoNotOptimize(description);
    ++calls;
  }
  const double perCall = std::chrono::duration<double>(Clock::now() - start).count() / calls;
  state.counters["vs_baseline"] = perCall / baseline;
}
BENCHMARK(BM_DescriptionLookupOfLastId);

void BM_EditEveryIdAndSave(benchmark::State& state) {
  QTemporaryDir dir;
  const QString in = dir.filePath("in.tab");
  const QString out = dir.filePath("out.tab");
  WriteAll(in, QByteArray(641, '\x5A'));
  const double baseline = SecondsPerCall(500, [&] { WriteAll(out, ReadAll(in)); });
  const QString red = palette::FileOrderText(palette::ColorToCode(255, 0, 0));
  const auto start = Clock::now();
  std::int64_t calls = 0;
  for (auto _ : state) {
    palette::TColorTable table = palette::TColorTable::Load(in);
    for (int id = 0; id < palette::kColorIdCount; ++id) table.WriteEntry(id, red);
    table.Save(out);
    ++calls;
  }
  const double perCall = std::chrono::duration<double>(Clock::now() - start).count() / calls;
  state.counters["vs_baseline"] = perCall / baseline;
}
BENCHMARK(BM_EditEveryIdAndSave);

}  // namespace

BENCHMARK_MAIN();
