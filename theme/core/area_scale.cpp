#include "theme/core/area_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace theme {
namespace {

// Which source pixels make each target pixel of one axis, and how much each
// counts: target j takes Count weights from Weights[Offset] on, for the
// source pixels from First on. The weights of one target sum to 1.
struct TSpans {
  std::vector<int> First;
  std::vector<int> Count;
  std::vector<int> Offset;
  std::vector<float> Weights;
};

TSpans Spans(int from, int to) {
  TSpans spans;
  spans.First.resize(static_cast<std::size_t>(to));
  spans.Count.resize(static_cast<std::size_t>(to));
  spans.Offset.resize(static_cast<std::size_t>(to));
  spans.Weights.reserve(static_cast<std::size_t>(from) + 2 * static_cast<std::size_t>(to));
  const double scale = double(from) / to;
  for (int j = 0; j < to; ++j) {
    // Exact ends where the ratio allows: j * from / to in whole numbers.
    const double start = double(std::int64_t{j} * from) / to;
    const double end = double(std::int64_t{j + 1} * from) / to;
    int first = std::clamp(static_cast<int>(std::floor(start)), 0, from - 1);
    const int last = std::clamp(static_cast<int>(std::ceil(end)) - 1, first, from - 1);
    spans.First[j] = first;
    spans.Offset[j] = static_cast<int>(spans.Weights.size());
    for (int i = first; i <= last; ++i) {
      const double cover = std::min(end, double(i + 1)) - std::max(start, double(i));
      spans.Weights.push_back(static_cast<float>(std::max(cover, 0.0) / scale));
    }
    spans.Count[j] = last - first + 1;
  }
  return spans;
}

// Adds one source row, weighted, to the sums of the target row: colour times
// alpha and alpha, one array per component so the loop runs several pixels
// at a time on any processor the compiler targets.
void AddRow(const QRgb* __restrict in, int width, float weight, float* __restrict red,
            float* __restrict green, float* __restrict blue, float* __restrict alpha) {
  for (int x = 0; x < width; ++x) {
    const std::uint32_t p = in[x];
    const float a = static_cast<float>(static_cast<int>(p >> 24)) * weight;
    red[x] += a * static_cast<float>(static_cast<int>((p >> 16) & 0xFF));
    green[x] += a * static_cast<float>(static_cast<int>((p >> 8) & 0xFF));
    blue[x] += a * static_cast<float>(static_cast<int>(p & 0xFF));
    alpha[x] += a;
  }
}

int Rounded(float v) {
  return std::clamp(static_cast<int>(v + 0.5f), 0, 255);
}

}  // namespace

QImage AreaScaled(const QImage& picture, QSize size) {
  if (picture.isNull() || size.isEmpty()) return {};
  const QImage source = picture.format() == QImage::Format_ARGB32
                            ? picture
                            : picture.convertToFormat(QImage::Format_ARGB32);
  QImage out(size, QImage::Format_ARGB32);
  if (source.isNull() || out.isNull()) return {};
  const int width = source.width();
  const TSpans across = Spans(width, size.width());
  const TSpans down = Spans(source.height(), size.height());

  // Rows first (each source row read once where the picture shrinks), then
  // the columns of the sums: one row of sums per component, no allocation
  // per pixel.
  std::vector<float> sums(4 * static_cast<std::size_t>(width));
  float* red = sums.data();
  float* green = red + width;
  float* blue = green + width;
  float* alpha = blue + width;
  for (int j = 0; j < size.height(); ++j) {
    std::fill(sums.begin(), sums.end(), 0.0f);
    const float* w = down.Weights.data() + down.Offset[j];
    for (int k = 0; k < down.Count[j]; ++k)
      if (w[k] > 0.0f)
        AddRow(reinterpret_cast<const QRgb*>(source.constScanLine(down.First[j] + k)), width, w[k],
               red, green, blue, alpha);
    auto* row = reinterpret_cast<QRgb*>(out.scanLine(j));
    for (int i = 0; i < size.width(); ++i) {
      const int first = across.First[i];
      const float* v = across.Weights.data() + across.Offset[i];
      float r = 0, g = 0, b = 0, a = 0;
      for (int k = 0; k < across.Count[i]; ++k) {
        r += v[k] * red[first + k];
        g += v[k] * green[first + k];
        b += v[k] * blue[first + k];
        a += v[k] * alpha[first + k];
      }
      const int outAlpha = Rounded(a);
      // Colour is the alpha-weighted mean; where nothing is left of any
      // pixel there is no colour to keep.
      row[i] = outAlpha == 0 || a <= 0.0f
                   ? qRgba(0, 0, 0, 0)
                   : qRgba(Rounded(r / a), Rounded(g / a), Rounded(b / a), outAlpha);
    }
  }
  return out;
}

}  // namespace theme
