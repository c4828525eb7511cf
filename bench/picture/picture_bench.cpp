// LoadPicture on a 240x320 picture (a phone screen) in each reader's formats,
// against Qt's QImageReader reading the same picture as PNG and converting it
// to 24 bits, timed in the same loop; the counter "ratio" is LoadPicture /
// that baseline, "cpu_ratio" the same in processor time (steadier on a busy
// machine). For PNG itself the ratio is the reader list's own overhead.

#include <Magick++.h>
#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <chrono>
#include <ctime>
#include <memory>

#include "bench/qt_benchmark_main.h"
#include "theme/core/picture/picture_loader.h"

namespace {

using Clock = std::chrono::steady_clock;

// Both sizes must remain compile-time constants that fit 16 bits, because CelOf lists them in a
// braced quint16 array, where a narrowing conversion would not compile.
constexpr int kWidth = 240;
constexpr int kHeight = 320;

// x stays below 240 and serves as red directly, while y is scaled to fit a byte: y = 319 gives 319
// * 255 / 320 = 254. The mask is needed because x ^ y can exceed 255.
QImage MakePicture() {
  QImage image(kWidth, kHeight, QImage::Format_RGB888);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      image.setPixel(x, y, qRgb(x, y * 255 / kHeight, (x ^ y) & 0xFF));
  return image;
}

// A short write also ends the program, so no benchmark runs on a truncated picture.
void WriteBytes(const QString& path, const QByteArray& data) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
    qFatal("cannot write %s", qPrintable(path));
}

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
  return file.readAll();
}

// An 8-bit Autodesk CEL of the picture reduced to 64 colours.
QByteArray CelOf(const QImage& picture) {
  const QImage indexed = picture.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
  // 32 header bytes and 256 * 3 palette bytes, so the pixels appended below begin at offset 800.
  // Header bytes and palette entries not filled in stay zero.
  QByteArray data(32 + 768, '\0');
  const quint16 header[] = {0x9119, kWidth, kHeight, 0, 0};
  for (int i = 0; i < 5; ++i) {
    // Each header word is stored low byte first, whatever the machine's byte order: the height 320
    // is 0x0140 and becomes 0x40, 0x01 at offsets 4 and 5.
    data[i * 2] = static_cast<char>(header[i] & 0xFF);
    data[i * 2 + 1] = static_cast<char>(header[i] >> 8);
  }
  data[10] = 8;
  const QList<QRgb> table = indexed.colorTable();
  for (int i = 0; i < table.size() && i < 256; ++i) {
    // The palette holds levels from 0 to 63, so each 8-bit channel is scaled down: 255 becomes 63
    // and 128 becomes 31.
    data[32 + i * 3] = static_cast<char>(qRed(table[i]) * 63 / 255);
    data[32 + i * 3 + 1] = static_cast<char>(qGreen(table[i]) * 63 / 255);
    data[32 + i * 3 + 2] = static_cast<char>(qBlue(table[i]) * 63 / 255);
  }
  // Rows are copied one at a time, kWidth bytes each, because QImage may pad its scan lines and
  // padding would shift the rows that follow.
  for (int y = 0; y < kHeight; ++y)
    data.append(reinterpret_cast<const char*>(indexed.constScanLine(y)), kWidth);
  return data;
}

// A DOS-binary EPS whose TIFF preview is the given TIFF file.
QByteArray EpsOf(const QByteArray& tiff) {
  QByteArray data(30, '\0');
  // Seven 32-bit fields, written low byte first, fill 28 of the 30 header bytes; the last two stay
  // zero. The final two fields give the TIFF's offset and length, and the offset 30 holds only
  // while the TIFF is appended directly after the header.
  const quint32 fields[] = {0xC6D3D0C5, 30, 0, 0, 0, 30, static_cast<quint32>(tiff.size())};
  for (int f = 0; f < 7; ++f)
    for (int b = 0; b < 4; ++b) data[f * 4 + b] = static_cast<char>(fields[f] >> (8 * b));
  return data + tiff;
}

// The folder and its pictures are deleted with this object, so it has to outlive the benchmarks
// that use its paths.
struct TFiles {
  QTemporaryDir Folder;
  QString Png;
  QString Path(const char* name) const { return Folder.filePath(QString::fromLatin1(name)); }
};

const TFiles& Files() {
  // The static initialiser runs on the first call only, and later benchmarks share the same files.
  // Order matters inside it: the PNG must exist before Magick reads it, and the TIFF before the
  // EPS wraps it.
  static const std::unique_ptr<TFiles> files = [] {
    auto made = std::make_unique<TFiles>();
    const QImage picture = MakePicture();
    for (const char* format : {"png", "bmp", "jpg", "tif"})
      if (!picture.save(made->Path("picture.") + QString::fromLatin1(format)))
        qFatal("cannot write the %s picture", format);
    made->Png = made->Path("picture.png");
    Magick::InitializeMagick(nullptr);
    Magick::Image image;
    image.read(made->Png.toStdString());
    // Magick picks the output format from the file name's extension.
    for (const char* format : {"tga", "pcx", "sgi"})
      image.write(made->Path("picture.").toStdString() + format);
    WriteBytes(made->Path("picture.cel"), CelOf(picture));
    WriteBytes(made->Path("picture.eps"), EpsOf(ReadBytes(made->Path("picture.tif"))));
    return made;
  }();
  return *files;
}

double Seconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

void BM_LoadPicture(benchmark::State& state, const char* name) {
  // Fetched before the loop, so making the files is not timed.
  const TFiles& files = Files();
  const QString path = files.Path(name);
  double baseline = 0;
  double real = 0;
  std::clock_t baselineCpu = 0;
  std::clock_t realCpu = 0;
  for (auto _ : state) {
    const std::clock_t c0 = std::clock();
    const auto t0 = Clock::now();
    QImageReader reader(files.Png, "png");
    // The conversion belongs to the baseline, which thus also ends with a 24-bit picture.
    const QImage plain = reader.read().convertToFormat(QImage::Format_RGB888);
    benchmark::DoNotOptimize(plain.constBits());
    const auto t1 = Clock::now();
    const std::clock_t c1 = std::clock();
    const QImage loaded = theme::LoadPicture(path);
    benchmark::DoNotOptimize(loaded.constBits());
    const auto t2 = Clock::now();
    const std::clock_t c2 = std::clock();
    // This also catches a null image, whose size is 0 x 0. The check comes after the last clock
    // reading and so adds to neither side.
    if (loaded.size() != QSize(kWidth, kHeight)) state.SkipWithError("wrong size");
    baseline += Seconds(t0, t1);
    real += Seconds(t1, t2);
    baselineCpu += c1 - c0;
    realCpu += c2 - c1;
  }
  state.counters["ratio"] = real / baseline;
  // Clock ticks cancel out in the division, but clock_t may be an integer type: without the casts
  // 3 / 2 would give 1.
  state.counters["cpu_ratio"] = static_cast<double>(realCpu) / static_cast<double>(baselineCpu);
}

// The second argument only labels the result; the third becomes name and must match a file that
// Files() creates.
BENCHMARK_CAPTURE(BM_LoadPicture, png, "picture.png")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LoadPicture, bmp, "picture.bmp")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LoadPicture, jpg, "picture.jpg")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LoadPicture, tif, "picture.tif")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LoadPicture, tga_stb, "picture.tga")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LoadPicture, pcx_magick, "picture.pcx")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LoadPicture, sgi_magick, "picture.sgi")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LoadPicture, cel_own, "picture.cel")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LoadPicture, eps_own, "picture.eps")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // The flattening paints, which wants a GUI application.
  return QtBenchmarkMain<QGuiApplication>(argc, argv);
}
