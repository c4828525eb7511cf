// Playing an animated icon in the frame preview: a 30-frame 128 x 160
// animation shown at 30 frames a second. Each step sets the next frame (with
// its transparency key) and paints the preview at once, as a player's timer
// does; "core_share" is the time a step takes against the 1/30 s between
// frames: the share of one core that playing costs.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QColor>
#include <chrono>
#include <vector>

#include "bench/qt_benchmark_main.h"
#include "theme/app/widgets.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFrames = 30;
constexpr double kInterval = 1.0 / 30;

std::vector<QImage> Animation() {
  std::vector<QImage> frames;
  for (int k = 0; k < kFrames; ++k) {
    QImage frame(128, 160, QImage::Format_RGB888);
    for (int y = 0; y < 160; ++y)
      for (int x = 0; x < 128; ++x)
        frame.setPixelColor(x, y, (x + k) % 16 == 0 ? QColor(0xFF00FF)
                                                    : QColor((x * 2 + k) & 255, y & 255, k * 8));
    frames.push_back(frame);
  }
  return frames;
}

// state.range(0): 0 plain, 1 with the pixel grid and the phone's colours.
void BM_PlayAnimation(benchmark::State& state) {
  const std::vector<QImage> frames = Animation();
  theme::TImage preview;
  preview.resize(420, 520);  // the room a maximised window gives it: zoom 3
  preview.SetZoom(0);
  preview.SetGrid(state.range(0) != 0);
  preview.SetPhoneColors(state.range(0) != 0);
  preview.show();
  int k = 0;
  double seconds = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    preview.SetPicture(frames[static_cast<std::size_t>(k++ % kFrames)]);
    preview.SetTransparency(true, QStringLiteral("FF00FF"));
    preview.repaint();
    seconds += std::chrono::duration<double>(Clock::now() - t0).count();
  }
  if (preview.Zoom() < 2) state.SkipWithError("the preview did not zoom");
  state.counters["core_share"] = seconds / static_cast<double>(state.iterations()) / kInterval;
}

BENCHMARK(BM_PlayAnimation)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  return QtBenchmarkMain<QApplication>(argc, argv);
}
