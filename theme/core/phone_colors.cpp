#include "theme/core/phone_colors.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <vector>

#include "theme/core/pixel_tables.h"

namespace theme {
namespace {

struct TLevels {
  std::array<std::uint8_t, 256> Stored{};   // what the phone shows for a component
  std::array<std::uint8_t, 256> Above{};    // the next level up (255 for 255)
  std::array<std::uint8_t, 256> Nearest{};  // the level closest to a component
};

// From the tables frames are saved with, so a preview shows what a save
// keeps.
const TLevels& Levels() {
  static const TLevels levels = [] {
    const TPixelTables& tables = PixelTables();
    TLevels t;
    for (int v = 0; v < 256; ++v) {
      const int stored = tables.NarrowPixel[v];
      t.Stored[v] = tables.Widen[stored];
      // The levels around v are the stored one and the next one up.
      const int below = t.Stored[v];
      const int above = stored == 63 ? 255 : tables.Widen[stored + 1];
      t.Above[v] = static_cast<std::uint8_t>(above);
      t.Nearest[v] = static_cast<std::uint8_t>(v - below <= above - v ? below : above);
    }
    return t;
  }();
  return levels;
}

QRgb Stored(QRgb p) {
  const TLevels& levels = Levels();
  return qRgba(levels.Stored[qRed(p)], levels.Stored[qGreen(p)], levels.Stored[qBlue(p)],
               qAlpha(p));
}

// The classic 8 x 8 Bayer matrix: thresholds 0..63 spread evenly.
constexpr std::uint8_t kBayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21}};

// Each component goes to one of the two levels around it, the upper one
// where its place between them passes the pixel's threshold: over an 8 x 8
// tile the levels then average the colour, whatever the gap between them.
void Ordered(QImage& picture) {
  const TLevels& levels = Levels();
  for (int y = 0; y < picture.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb p = row[x];
      if (qAlpha(p) == 0) continue;
      const int threshold = 2 * kBayer[y & 7][x & 7] + 1;  // in 128ths
      const auto level = [&](int v) {
        const int below = levels.Stored[v];
        const int above = levels.Above[v];
        return 128 * (v - below) > threshold * (above - below) ? above : below;
      };
      row[x] = qRgba(level(qRed(p)), level(qGreen(p)), level(qBlue(p)), qAlpha(p));
    }
  }
}

// Floyd-Steinberg: each pixel's rounding error goes to its right and lower
// neighbours (7, 3, 5, 1 sixteenths), kept in sixteenths per component.
void Diffuse(QImage& picture) {
  const TLevels& levels = Levels();
  const int width = picture.width();
  // One spare pixel at each end, so the neighbours of the edge pixels need
  // no test.
  std::vector<int> here(3 * static_cast<std::size_t>(width + 2));
  std::vector<int> below(here.size());
  for (int y = 0; y < picture.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
    std::fill(below.begin(), below.end(), 0);
    int* error = here.data() + 3;
    int* next = below.data() + 3;
    for (int x = 0; x < width; ++x, error += 3, next += 3) {
      const QRgb p = row[x];
      if (qAlpha(p) == 0) continue;
      const int in[3] = {qRed(p), qGreen(p), qBlue(p)};
      int out[3];
      for (int k = 0; k < 3; ++k) {
        const int v = std::clamp(in[k] + ((error[k] + 8) >> 4), 0, 255);
        out[k] = levels.Nearest[v];
        const int e = v - out[k];
        error[k + 3] += 7 * e;
        next[k - 3] += 3 * e;
        next[k] += 5 * e;
        next[k + 3] += e;
      }
      row[x] = qRgba(out[0], out[1], out[2], qAlpha(p));
    }
    here.swap(below);
  }
}

}  // namespace

std::optional<TDither> DitherByName(const QString& name) {
  if (name == u"none") return TDither::None;
  if (name == u"ordered") return TDither::Ordered;
  if (name == u"diffuse") return TDither::Diffuse;
  return std::nullopt;
}

std::optional<QRgb> ColorByHex(QString text) {
  if (text.startsWith(u'#')) text.remove(0, 1);
  if (text.size() != 6) return std::nullopt;
  bool ok = false;
  const uint value = text.toUInt(&ok, 16);
  // toUInt also takes a sign or spaces, which are no colour.
  const auto digit = [](QChar c) { return c.unicode() < 128 && std::isxdigit(c.unicode()) != 0; };
  if (!ok || !std::all_of(text.begin(), text.end(), digit))
    return std::nullopt;
  return qRgb(static_cast<int>(value >> 16), static_cast<int>((value >> 8) & 0xFF),
              static_cast<int>(value & 0xFF));
}

QImage PhoneColors(const QImage& picture) {
  const TLevels& levels = Levels();
  if (picture.format() == QImage::Format_RGB888) {
    QImage out = picture;
    for (int y = 0; y < out.height(); ++y) {
      uchar* p = out.scanLine(y);
      for (int x = 0; x < 3 * out.width(); ++x) p[x] = levels.Stored[p[x]];
    }
    return out;
  }
  QImage out = picture.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) row[x] = Stored(row[x]);
  }
  return out;
}

void DitherToPhone(QImage& picture, TDither dither) {
  if (picture.format() != QImage::Format_ARGB32)
    picture = picture.convertToFormat(QImage::Format_ARGB32);
  switch (dither) {
    case TDither::None:
      for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
          if (qAlpha(row[x]) != 0) row[x] = Stored(row[x]);
      }
      return;
    case TDither::Ordered:
      return Ordered(picture);
    case TDither::Diffuse:
      return Diffuse(picture);
  }
}

}  // namespace theme
