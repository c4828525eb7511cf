#pragma once
// Lookup tables behind the pixel and colour encodings, shared by the single
// value routines and the frame loops, which run over millions of pixels.

#include <array>
#include <cstdint>

namespace theme {

struct TPixelTables {
  std::array<std::uint8_t, 64> Widen{};         // 6-bit component to 8 bits: 0 -> 0, c -> 4c + 3
  std::array<std::uint8_t, 256> NarrowPixel{};  // 8 bits to 6 for packed pixels
};

const TPixelTables& PixelTables();

}  // namespace theme
