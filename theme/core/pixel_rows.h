#pragma once
// Whole rows of packed pixels to and from 24-bit picture rows: the inner
// loops of loading and saving a theme, which run over millions of pixels.
// Same results as UnpackPixel and PackPixel pixel by pixel.

#include <cstdint>

#include "theme/core/encodings.h"

namespace theme {

// The instruction sets the row loops can use. The best one the processor has
// is used; tests switch to each of the others in turn. Every machine the
// toolkit is built and tested on has all of them, so each is tested
// everywhere: a wider set that only some machines have would run untested on
// the others' users.
enum class TPixelCode { Avx2, Ssse3, Portable };

// Makes the row loops use code from now on, if the processor has it (returns
// whether it does).
bool UsePixelCode(TPixelCode code);
TPixelCode PixelCodeInUse();
const char* PixelCodeName(TPixelCode code);

// width packed pixels (3 bytes each) into width RGB pixels. Returns the
// column of the last transparent pixel, or -1. slack: how many bytes past
// each row may be read (packed) and overwritten (rgb) meanwhile, for instance
// because the next row follows and is converted later.
int DecodePixelRow(const std::uint8_t* packed, std::uint8_t* rgb, int width, int slack = 0);

// width RGB pixels into width packed pixels; the first pictureWidth pixels
// come from rgb, the rest are black. A pixel is transparent when hasKey is
// set and its colour equals key.
void EncodePixelRow(const std::uint8_t* rgb, int pictureWidth, std::uint8_t* packed, int width,
                    bool hasKey, const TRgb& key);

// mask[i] = 1 where packed pixel i has transparency bits, else 0, for count
// pixels.
void ReadTransparencyBits(const std::uint8_t* packed, std::int64_t count, std::uint8_t* mask);

// Sets both transparency bits of packed pixel i where from's pixel i has
// any, for count pixels; every other bit stays as it is.
void CopyTransparencyBits(const std::uint8_t* from, std::int64_t count, std::uint8_t* packed);

// width packed pixels into width ARGB32 pixels (0xAARRGGBB): alpha 0 where
// the transparency bits are set, 255 elsewhere.
void DecodePixelRowWithAlpha(const std::uint8_t* packed, std::uint32_t* argb, int width);

// width ARGB32 pixels into width packed pixels; a pixel of alpha 0 gets the
// transparency bits.
void EncodePixelRowWithAlpha(const std::uint32_t* argb, std::uint8_t* packed, int width);

}  // namespace theme
