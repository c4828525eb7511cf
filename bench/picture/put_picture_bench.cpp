// A large picture put into a frame as a user may choose: scaled smoothly to
// the frame, half transparent pixels composed, the transparent ones keyed,
// error-diffusion dithered to the phone's colours. Against QImage::scaled
// (smooth) of the same picture to the same size, timed in the same loop;
// "ratio" is the whole put / that baseline. (A picture of the frame's own
// size would make the baseline free: scaled() then returns the picture as
// it is, so the picture is three quarters of the frame's side.) Below it the
// fit alone, growing and shrinking, against the same baseline.

#include <benchmark/benchmark.h>

#include <QImage>
#include <chrono>

#include "theme/core/theme_package.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFrameSide = 4096;
constexpr int kPictureSide = 3072;

double Seconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// Smooth gradients (where dithering has work), a transparent square and a
// half transparent band.
QImage MakePicture() {
  QImage picture(kPictureSide, kPictureSide, QImage::Format_ARGB32);
  for (int y = 0; y < kPictureSide; ++y) {
    auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < kPictureSide; ++x) {
      const int alpha = x < 256 && y < 256 ? 0 : (y >= 1024 && y < 1280 ? 128 : 255);
      row[x] = qRgba(x * 255 / kPictureSide, y * 255 / kPictureSide, (x + y) * 127 / kPictureSide,
                     alpha);
    }
  }
  return picture;
}

void BM_PutPictureInFrame(benchmark::State& state) {
  const QImage picture = MakePicture();
  theme::TPutChoice choice{theme::TFit::Stretch};
  choice.Dither = theme::TDither::Diffuse;
  double baseline = 0;
  double real = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    const QImage scaled =
        picture.scaled(kFrameSide, kFrameSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    benchmark::DoNotOptimize(scaled.constBits());
    const auto t1 = Clock::now();
    const theme::TKeyedPicture put =
        theme::KeyedPicture(picture, kFrameSide, kFrameSide, QString(), choice);
    benchmark::DoNotOptimize(put.Picture.constBits());
    const auto t2 = Clock::now();
    if (!put.HasTransparency) state.SkipWithError("the transparent square was lost");
    baseline += Seconds(t0, t1);
    real += Seconds(t1, t2);
  }
  state.counters["ratio"] = real / baseline;
}

BENCHMARK(BM_PutPictureInFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The fit alone, as the window and tintwell-cli build scale a picture, against
// QImage::scaled (smooth) to the same size in the same loop: grown from
// kPictureSide to kFrameSide (not a whole factor: the smooth filter), and a
// large picture shrunk into a wallpaper frame (the area filter, which reads
// every source pixel).
void FitAgainstScaled(benchmark::State& state, const QImage& picture, QSize frame) {
  double baseline = 0;
  double real = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    const QImage scaled = picture.scaled(frame, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    benchmark::DoNotOptimize(scaled.constBits());
    const auto t1 = Clock::now();
    const QImage fitted =
        theme::FitPictureAs(picture, frame.width(), frame.height(), theme::TFit::Stretch);
    benchmark::DoNotOptimize(fitted.constBits());
    const auto t2 = Clock::now();
    if (fitted.size() != frame) state.SkipWithError("the fit has another size");
    baseline += Seconds(t0, t1);
    real += Seconds(t1, t2);
  }
  state.counters["ratio"] = real / baseline;
  state.counters["scaled_ms"] = 1000 * baseline / static_cast<double>(state.iterations());
}

void BM_GrowPictureSmoothly(benchmark::State& state) {
  FitAgainstScaled(state, MakePicture(), QSize(kFrameSide, kFrameSide));
}

void BM_ShrinkPictureIntoWallpaper(benchmark::State& state) {
  constexpr int kLarge = 4096;
  QImage picture(kLarge, kLarge, QImage::Format_ARGB32);
  for (int y = 0; y < kLarge; ++y) {
    auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < kLarge; ++x)
      row[x] = qRgba(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF, x < 512 && y < 512 ? 0 : 255);
  }
  FitAgainstScaled(state, picture, QSize(128, 160));
}

BENCHMARK(BM_GrowPictureSmoothly)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ShrinkPictureIntoWallpaper)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
