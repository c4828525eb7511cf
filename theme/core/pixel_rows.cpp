#include "theme/core/pixel_rows.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstring>

#include "theme/core/pixel_tables.h"

#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#define THEME_PIXEL_ROWS_SSSE3 1
#include <immintrin.h>
#endif

namespace theme {
namespace {

int DecodeScalar(const std::uint8_t* packed, std::uint8_t* rgb, int from, int width,
                 int lastTransparent) {
  const auto& widen = PixelTables().Widen;
  packed += 3 * from;
  rgb += 3 * from;
  for (int x = from; x < width; ++x, packed += 3, rgb += 3) {
    const std::uint32_t p = (std::uint32_t{packed[0]} << 16) | (std::uint32_t{packed[1]} << 8) |
                            std::uint32_t{packed[2]};
    rgb[0] = widen[p >> 18];
    rgb[1] = widen[(p >> 12) & 63];
    rgb[2] = widen[(p >> 6) & 63];
    if ((p & 3) != 0) lastTransparent = x;
  }
  return lastTransparent;
}

void EncodeScalar(const std::uint8_t* rgb, int pictureWidth, std::uint8_t* packed, int from,
                  int width, bool hasKey, const TRgb& key) {
  const auto& narrow = PixelTables().NarrowPixel;
  packed += 3 * from;
  for (int x = from; x < width; ++x, packed += 3) {
    std::uint8_t r = 0, g = 0, b = 0;
    if (x < pictureWidth) {
      r = rgb[3 * x];
      g = rgb[3 * x + 1];
      b = rgb[3 * x + 2];
    }
    const bool transparent = hasKey && r == key.Red && g == key.Green && b == key.Blue;
    const std::uint32_t p = (std::uint32_t{narrow[r]} << 18) | (std::uint32_t{narrow[g]} << 12) |
                            (std::uint32_t{narrow[b]} << 6) | (transparent ? 3u : 0u);
    packed[0] = static_cast<std::uint8_t>(p >> 16);
    packed[1] = static_cast<std::uint8_t>(p >> 8);
    packed[2] = static_cast<std::uint8_t>(p);
  }
}

#ifdef THEME_PIXEL_ROWS_SSSE3

// Four pixels (12 bytes) in a 16-byte load and store: each pixel p0 p1 p2
// goes into a 32-bit lane as p1 p0 p2 p1, then its four 6-bit fields (R, G,
// B, flags), times 4, into the lane's four bytes (fields are below 64, so
// the 16-bit multiplies never carry into the next byte); then R, G, B are
// widened: 0 stays 0, 4c becomes 4c + 3, which is 4c | min(4c, 3). Returns
// the fields times 4, for their transparency flags.
__attribute__((target("ssse3"))) inline __m128i DecodeStep(const std::uint8_t* packed,
                                                           std::uint8_t* rgb) {
  const __m128i spread = _mm_setr_epi8(1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10);
  const __m128i keepRgb = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
  const __m128i in =
      _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(packed)), spread);
  const __m128i t0 =
      _mm_mulhi_epu16(_mm_and_si128(in, _mm_set1_epi32(0x0FC0FC00)), _mm_set1_epi32(0x10000100));
  const __m128i t1 =
      _mm_mullo_epi16(_mm_and_si128(in, _mm_set1_epi32(0x003F03F0)), _mm_set1_epi32(0x04000040));
  const __m128i fields = _mm_or_si128(t0, t1);
  const __m128i wide = _mm_or_si128(fields, _mm_min_epu8(fields, _mm_set1_epi8(3)));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(rgb), _mm_shuffle_epi8(wide, keepRgb));
  return fields;
}

// The last transparent pixel among pixels from..to-1, or -1.
inline int LastTransparent(const std::uint8_t* packed, int from, int to) {
  for (int i = to - 1; i >= from; --i)
    if ((packed[3 * i + 2] & 3) != 0) return i;
  return -1;
}

// Steps of four pixels from x on while the 16 bytes of a step lie inside the
// row and its slack; the rest is left to the scalar loop. Transparency is
// rare: only the last step that holds a transparent pixel (flaggedFrom to
// flaggedTo, -1 for none yet) is noted, and searched at the end.
__attribute__((target("ssse3"))) int DecodeSteps(const std::uint8_t* packed, std::uint8_t* rgb,
                                                 int x, int width, int slack, int flaggedFrom,
                                                 int flaggedTo) {
  const __m128i flagBits = _mm_set1_epi32(0x0C000000);
  for (; x < width && 3 * x + 16 <= 3 * width + slack; x += 4) {
    const __m128i flags = _mm_and_si128(DecodeStep(packed + 3 * x, rgb + 3 * x), flagBits);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(flags, _mm_setzero_si128())) == 0xFFFF) continue;
    // A step that runs past the row's end may have seen the next row's pixel.
    if (x + 4 <= width || LastTransparent(packed, x, width) >= 0) {
      flaggedFrom = x;
      flaggedTo = std::min(x + 4, width);
    }
  }
  const int done = std::min(x, width);
  const int last = flaggedFrom >= 0 ? LastTransparent(packed, flaggedFrom, flaggedTo) : -1;
  return DecodeScalar(packed, rgb, done, width, last);
}

__attribute__((target("ssse3"))) int DecodeSsse3(const std::uint8_t* packed, std::uint8_t* rgb,
                                                 int width, int slack) {
  return DecodeSteps(packed, rgb, 0, width, slack, -1, -1);
}

// The same as DecodeStep on eight pixels: two groups of four, one in each
// 128-bit half.
__attribute__((target("avx2"))) int DecodeAvx2(const std::uint8_t* packed, std::uint8_t* rgb,
                                               int width, int slack) {
  const __m256i spread = _mm256_setr_epi8(1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10,  //
                                          1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10);
  const __m256i keepRgb = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1,
                                           0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
  const __m256i flagBits = _mm256_set1_epi32(0x0C000000);
  int flaggedFrom = -1;
  int x = 0;
  for (; x + 8 <= width && 3 * x + 28 <= 3 * width + slack; x += 8) {
    const auto* in = reinterpret_cast<const __m128i*>(packed + 3 * x);
    const __m256i pixels = _mm256_shuffle_epi8(
        _mm256_inserti128_si256(
            _mm256_castsi128_si256(_mm_loadu_si128(in)),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(packed + 3 * x + 12)), 1),
        spread);
    const __m256i t0 = _mm256_mulhi_epu16(_mm256_and_si256(pixels, _mm256_set1_epi32(0x0FC0FC00)),
                                          _mm256_set1_epi32(0x10000100));
    const __m256i t1 = _mm256_mullo_epi16(_mm256_and_si256(pixels, _mm256_set1_epi32(0x003F03F0)),
                                          _mm256_set1_epi32(0x04000040));
    const __m256i fields = _mm256_or_si256(t0, t1);
    const __m256i wide = _mm256_shuffle_epi8(
        _mm256_or_si256(fields, _mm256_min_epu8(fields, _mm256_set1_epi8(3))), keepRgb);
    // Low half first: the high half's store overwrites its 4 spare bytes.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(rgb + 3 * x), _mm256_castsi256_si128(wide));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(rgb + 3 * x + 12),
                     _mm256_extracti128_si256(wide, 1));
    if (!_mm256_testz_si256(fields, flagBits)) flaggedFrom = x;
  }
  return DecodeSteps(packed, rgb, x, width, slack, flaggedFrom, flaggedFrom + 8);
}

// Four pixels (12 bytes, in a 16-byte load) into their packed 12 bytes (in a
// 16-byte store).
__attribute__((target("ssse3"))) inline void EncodeStep(const std::uint8_t* rgb,
                                                        std::uint8_t* packed, __m128i keyLane) {
  const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  const __m128i bigEndian = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
  const __m128i in =
      _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(rgb)), spread);
  // 0 for 0 to 3, else (v - 3) / 4.
  const __m128i narrow =
      _mm_and_si128(_mm_srli_epi16(_mm_subs_epu8(in, _mm_set1_epi8(3)), 2), _mm_set1_epi8(0x3F));
  const __m128i fields =
      _mm_or_si128(narrow, _mm_and_si128(_mm_cmpeq_epi32(in, keyLane), _mm_set1_epi32(0x03000000)));
  // R6 G6 B6 F per lane into the 24-bit number R6 G6 B6 F, then its bytes
  // high to low.
  const __m128i pairs = _mm_maddubs_epi16(fields, _mm_set1_epi32(0x01400140));
  const __m128i words = _mm_madd_epi16(pairs, _mm_set1_epi32(0x00011000));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(packed), _mm_shuffle_epi8(words, bigEndian));
}

int KeyLane(bool hasKey, const TRgb& key) {
  return hasKey ? static_cast<int>(key.Red | (key.Green << 8) | (key.Blue << 16)) : -1;
}

// Pixels from x on (x a multiple of 4).
__attribute__((target("ssse3"))) void EncodeSsse3(const std::uint8_t* rgb, int pictureWidth,
                                                  std::uint8_t* packed, int x, int width,
                                                  bool hasKey, const TRgb& key) {
  const __m128i keyLane = _mm_set1_epi32(KeyLane(hasKey, key));
  const int limit = std::min(pictureWidth, width);
  // The load and store reach 4 bytes past the 4 pixels they convert.
  for (; 3 * x + 16 <= 3 * limit; x += 4) EncodeStep(rgb + 3 * x, packed + 3 * x, keyLane);
  // The row's last pixels go through a small buffer: nothing outside the row
  // is touched, and they need not take the slow path.
  for (; x < limit; x += 4) {
    alignas(16) std::uint8_t in[16] = {};
    alignas(16) std::uint8_t out[16];
    const auto bytes = static_cast<std::size_t>(3 * std::min(4, limit - x));
    std::memcpy(in, rgb + 3 * x, bytes);
    EncodeStep(in, out, keyLane);
    std::memcpy(packed + 3 * x, out, bytes);
  }
  EncodeScalar(rgb, pictureWidth, packed, std::max(limit, 0), width, hasKey, key);
}

// The same as EncodeStep on eight pixels: two groups of four, one in each
// 128-bit half, stored as two overlapping 16-byte stores.
__attribute__((target("avx2"))) void EncodeAvx2(const std::uint8_t* rgb, int pictureWidth,
                                                std::uint8_t* packed, int width, bool hasKey,
                                                const TRgb& key) {
  const __m256i spread = _mm256_broadcastsi128_si256(
      _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1));
  const __m256i bigEndian = _mm256_broadcastsi128_si256(
      _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1));
  const __m256i keyLane = _mm256_set1_epi32(KeyLane(hasKey, key));
  const int limit = std::min(pictureWidth, width);
  int x = 0;
  for (; 3 * x + 28 <= 3 * limit; x += 8) {
    const __m256i raw = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(rgb + 3 * x))),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(rgb + 3 * x + 12)), 1);
    const __m256i in = _mm256_shuffle_epi8(raw, spread);
    const __m256i narrow = _mm256_and_si256(
        _mm256_srli_epi16(_mm256_subs_epu8(in, _mm256_set1_epi8(3)), 2), _mm256_set1_epi8(0x3F));
    const __m256i fields = _mm256_or_si256(
        narrow, _mm256_and_si256(_mm256_cmpeq_epi32(in, keyLane), _mm256_set1_epi32(0x03000000)));
    const __m256i pairs = _mm256_maddubs_epi16(fields, _mm256_set1_epi32(0x01400140));
    const __m256i words = _mm256_madd_epi16(pairs, _mm256_set1_epi32(0x00011000));
    const __m256i out = _mm256_shuffle_epi8(words, bigEndian);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(packed + 3 * x), _mm256_castsi256_si128(out));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(packed + 3 * x + 12),
                     _mm256_extracti128_si256(out, 1));
  }
  EncodeSsse3(rgb, pictureWidth, packed, x, width, hasKey, key);
}

bool Has(TPixelCode code) {
  switch (code) {
    case TPixelCode::Avx2:
      return __builtin_cpu_supports("avx2");
    case TPixelCode::Ssse3:
      return __builtin_cpu_supports("ssse3");
    case TPixelCode::Portable:
      return true;
  }
  return false;
}

#else

bool Has(TPixelCode code) {
  return code == TPixelCode::Portable;
}

#endif

std::atomic<TPixelCode>& Code() {
  static std::atomic<TPixelCode> code = [] {
    for (const TPixelCode best : {TPixelCode::Avx2, TPixelCode::Ssse3})
      if (Has(best)) return best;
    return TPixelCode::Portable;
  }();
  return code;
}

}  // namespace

bool UsePixelCode(TPixelCode code) {
  if (!Has(code)) return false;
  Code().store(code, std::memory_order_relaxed);
  return true;
}

TPixelCode PixelCodeInUse() {
  return Code().load(std::memory_order_relaxed);
}

const char* PixelCodeName(TPixelCode code) {
  switch (code) {
    case TPixelCode::Avx2:
      return "Avx2";
    case TPixelCode::Ssse3:
      return "Ssse3";
    case TPixelCode::Portable:
      break;
  }
  return "Portable";
}

int DecodePixelRow(const std::uint8_t* packed, std::uint8_t* rgb, int width, int slack) {
#ifdef THEME_PIXEL_ROWS_SSSE3
  switch (Code().load(std::memory_order_relaxed)) {
    case TPixelCode::Avx2:
      return DecodeAvx2(packed, rgb, width, slack);
    case TPixelCode::Ssse3:
      return DecodeSsse3(packed, rgb, width, slack);
    case TPixelCode::Portable:
      break;
  }
#else
  (void)slack;
#endif
  return DecodeScalar(packed, rgb, 0, width, -1);
}

void DecodePixelRowWithAlpha(const std::uint8_t* packed, std::uint32_t* argb, int width) {
  const auto& widen = PixelTables().Widen;
  for (int x = 0; x < width; ++x, packed += 3) {
    const std::uint32_t p = (std::uint32_t{packed[0]} << 16) | (std::uint32_t{packed[1]} << 8) |
                            std::uint32_t{packed[2]};
    const std::uint32_t alpha = (p & 3) != 0 ? 0u : 0xFFu;
    argb[x] = (alpha << 24) | (std::uint32_t{widen[p >> 18]} << 16) |
              (std::uint32_t{widen[(p >> 12) & 63]} << 8) | widen[(p >> 6) & 63];
  }
}

void EncodePixelRowWithAlpha(const std::uint32_t* argb, std::uint8_t* packed, int width) {
  const auto& narrow = PixelTables().NarrowPixel;
  for (int x = 0; x < width; ++x, packed += 3) {
    const std::uint32_t c = argb[x];
    const std::uint32_t p = (std::uint32_t{narrow[(c >> 16) & 0xFF]} << 18) |
                            (std::uint32_t{narrow[(c >> 8) & 0xFF]} << 12) |
                            (std::uint32_t{narrow[c & 0xFF]} << 6) | ((c >> 24) == 0 ? 3u : 0u);
    packed[0] = static_cast<std::uint8_t>(p >> 16);
    packed[1] = static_cast<std::uint8_t>(p >> 8);
    packed[2] = static_cast<std::uint8_t>(p);
  }
}

namespace {

// The low two bits of every third byte, for eight pixels in three
// little-endian words: pixels 0, 1 (bytes 2, 5), 2, 3, 4 (8, 11, 14) and 5,
// 6, 7 (17, 20, 23).
constexpr std::uint64_t kBitsIn[3] = {0x0000030000030000u, 0x0003000003000003u,
                                      0x0300000300000300u};

// Whether none of the eight pixels at packed has transparency bits.
inline bool EightOpaque(const std::uint8_t* packed) {
  std::uint64_t w[3];
  std::memcpy(w, packed, sizeof w);
  return ((w[0] & kBitsIn[0]) | (w[1] & kBitsIn[1]) | (w[2] & kBitsIn[2])) == 0;
}

}  // namespace

// Both loops skip eight pixels a step where none is transparent, the common
// case, with plain 64-bit words: the same code on every processor.
void ReadTransparencyBits(const std::uint8_t* packed, std::int64_t count, std::uint8_t* mask) {
  std::int64_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 8 <= count; i += 8, packed += 24) {
      if (EightOpaque(packed)) {
        std::memset(mask + i, 0, 8);
        continue;
      }
      for (int k = 0; k < 8; ++k) mask[i + k] = (packed[3 * k + 2] & 3) != 0 ? 1 : 0;
    }
  }
  for (; i < count; ++i, packed += 3) mask[i] = (packed[2] & 3) != 0 ? 1 : 0;
}

void CopyTransparencyBits(const std::uint8_t* from, std::int64_t count, std::uint8_t* packed) {
  std::int64_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 8 <= count; i += 8, from += 24, packed += 24) {
      if (EightOpaque(from)) continue;
      for (int k = 0; k < 8; ++k)
        if ((from[3 * k + 2] & 3) != 0) packed[3 * k + 2] |= 3;
    }
  }
  for (; i < count; ++i, from += 3, packed += 3)
    if ((from[2] & 3) != 0) packed[2] |= 3;
}

void EncodePixelRow(const std::uint8_t* rgb, int pictureWidth, std::uint8_t* packed, int width,
                    bool hasKey, const TRgb& key) {
#ifdef THEME_PIXEL_ROWS_SSSE3
  switch (Code().load(std::memory_order_relaxed)) {
    case TPixelCode::Avx2:
      return EncodeAvx2(rgb, pictureWidth, packed, width, hasKey, key);
    case TPixelCode::Ssse3:
      return EncodeSsse3(rgb, pictureWidth, packed, 0, width, hasKey, key);
    case TPixelCode::Portable:
      break;
  }
#endif
  EncodeScalar(rgb, pictureWidth, packed, 0, width, hasKey, key);
}

}  // namespace theme
