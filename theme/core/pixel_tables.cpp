/*
 * Builds both lookup tables at compile time and hands out one shared constant copy.
 */
#include "theme/core/pixel_tables.h"

namespace theme {
namespace {

constexpr TPixelTables MakeTables() {
  TPixelTables t;
  for (int c = 0; c < 64; ++c) t.Widen[c] = static_cast<std::uint8_t>(c == 0 ? 0 : 4 * c + 3);
  // Undoes Widen: 5 widens to 23, and (23 - 3) / 4 gives 5.
  for (int v = 0; v < 256; ++v)
    t.NarrowPixel[v] = static_cast<std::uint8_t>(v <= 3 ? 0 : (v - 3) / 4);
  return t;
}

constexpr TPixelTables kTables = MakeTables();

}  // namespace

const TPixelTables& PixelTables() {
  return kTables;
}

}  // namespace theme
