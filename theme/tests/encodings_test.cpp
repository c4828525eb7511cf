#include "theme/core/encodings.h"
#include "theme/core/pixel_rows.h"

#include <gtest/gtest.h>

#include <QString>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace theme {
namespace {

TBytes3 B(unsigned a, unsigned b, unsigned c) {
  return {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(c)};
}

TEST(EncodingsTest, PixelWorkedValues) {
  struct Case {
    TBytes3 packed;
    TUnpackedPixel pixel;
  };
  const Case unpack[] = {
      {B(0xFF, 0xFF, 0xFF), {255, 255, 255, 1}}, {B(0xFF, 0xFF, 0xFC), {255, 255, 255, 0}},
      {B(0x00, 0x00, 0x03), {0, 0, 0, 1}},       {B(0xFC, 0x0F, 0xC3), {255, 0, 255, 1}},
      {B(0x80, 0x40, 0x20), {131, 19, 0, 0}},    {B(0x12, 0x34, 0x56), {19, 143, 71, 1}},
  };
  for (const Case& c : unpack) EXPECT_EQ(UnpackPixel(c.packed), c.pixel);

  const Case pack[] = {
      {B(0xFC, 0x0F, 0xC3), {255, 0, 255, 1}}, {B(0xFF, 0xFF, 0xC0), {255, 255, 255, 0}},
      {B(0x7C, 0xF1, 0xC0), {128, 64, 32, 0}}, {B(0x00, 0x10, 0x40), {6, 7, 8, 0}},
      {B(0x00, 0x00, 0x03), {0, 0, 0, 200}},  // any non-zero flag is transparent
  };
  for (const Case& c : pack) EXPECT_EQ(PackPixel(c.pixel), c.packed);
}

TEST(EncodingsTest, ColorWorkedValues) {
  struct Case {
    TBytes3 entry;
    TRgb rgb;
  };
  const Case unpack[] = {
      {B(0x00, 0xFC, 0x00), {255, 0, 0}},   {B(0xF0, 0x03, 0x00), {0, 255, 0}},
      {B(0x0F, 0x00, 0x03), {0, 0, 255}},   {B(0xFF, 0xFF, 0xFF), {255, 255, 255}},
      {B(0x34, 0x12, 0x01), {19, 143, 71}},
  };
  for (const Case& c : unpack) EXPECT_EQ(UnpackColor(c.entry), c.rgb);

  const Case pack[] = {
      {B(0xFF, 0xFF, 0x03), {255, 255, 255}},
      {B(0x02, 0x81, 0x00), {128, 64, 32}},
      {B(0x10, 0x04, 0x02), {6, 7, 8}},
  };
  for (const Case& c : pack) EXPECT_EQ(PackColor(c.rgb.Red, c.rgb.Green, c.rgb.Blue), c.entry);
}

// Every 3-byte value: unpacking then packing gives the bytes back with the
// spare bits cleared (and both transparency bits set when either was).
TEST(EncodingsTest, EveryStoredValueSurvivesUnpackAndPack) {
  for (std::uint32_t v = 0; v < (1u << 24); v += 97) {
    const TBytes3 in = B(v >> 16, (v >> 8) & 0xFF, v & 0xFF);
    const std::uint8_t flags = (in[2] & 3) != 0 ? 3 : 0;
    ASSERT_EQ(PackPixel(UnpackPixel(in)), B(in[0], in[1], (in[2] & 0xC0) | flags)) << v;
    const TRgb rgb = UnpackColor(in);
    ASSERT_EQ(PackColor(rgb.Red, rgb.Green, rgb.Blue), B(in[0], in[1], in[2] & 3)) << v;
  }
}

TEST(EncodingsTest, NarrowingDiffersBetweenPixelAndColorTable) {
  struct Case {
    std::uint8_t value;
    std::uint8_t pixel6;
    std::uint8_t color6;
  };
  const Case cases[] = {{0, 0, 0},     {3, 0, 0},     {4, 0, 1},     {6, 0, 1},     {7, 1, 1},
                        {128, 31, 32}, {251, 62, 62}, {252, 62, 63}, {254, 62, 63}, {255, 63, 63}};
  for (const Case& c : cases) {
    // Red sits in the top six bits of both forms.
    EXPECT_EQ(PackPixel({c.value, 0, 0, 0})[0] >> 2, c.pixel6) << int(c.value);
    EXPECT_EQ(PackColor(c.value, 0, 0)[1] >> 2, c.color6) << int(c.value);
  }
}

}  // namespace

void PrintTo(TPixelCode code, std::ostream* out) {
  *out << PixelCodeName(code);
}

namespace {

// The row loops run on each instruction set the processor has, then go back
// to the best one.
class PixelRowsTest : public ::testing::TestWithParam<TPixelCode> {
 protected:
  void SetUp() override {
    if (!UsePixelCode(GetParam())) GTEST_SKIP() << "not on this processor";
  }
  void TearDown() override { UsePixelCode(Best); }
  const TPixelCode Best = PixelCodeInUse();
};

INSTANTIATE_TEST_SUITE_P(EveryCode, PixelRowsTest,
                         ::testing::Values(TPixelCode::Avx2, TPixelCode::Ssse3,
                                           TPixelCode::Portable),
                         [](const ::testing::TestParamInfo<TPixelCode>& code) {
                           return std::string(PixelCodeName(code.param));
                         });

// The transparency loops skip eight pixels at a time: every length up to
// several steps, with transparent pixels (bits 01, 10 and 11) sparse and
// dense, gives the pixel-by-pixel answer and touches nothing past its end.
TEST(EncodingsTest, TransparencyBitsAgreeWithSinglePixels) {
  std::mt19937 random(11);
  for (int count = 0; count <= 40; ++count) {
    for (const unsigned density : {0u, 7u, 2u}) {  // none, one in seven, one in two
      std::vector<std::uint8_t> packed(3 * count + 1);
      for (auto& b : packed) b = static_cast<std::uint8_t>(random() & 0xFC);
      for (int i = 0; i < count; ++i)
        if (density != 0 && random() % density == 0)
          packed[3 * i + 2] |= static_cast<std::uint8_t>(1 + random() % 3);
      packed.back() = 0x03;  // a transparent pixel's bits just past the end
      std::vector<std::uint8_t> mask(count + 1, 0xCD);
      ReadTransparencyBits(packed.data(), count, mask.data());
      for (int i = 0; i < count; ++i)
        ASSERT_EQ(mask[i], (packed[3 * i + 2] & 3) != 0 ? 1 : 0) << count << " " << i;
      EXPECT_EQ(mask.back(), 0xCD) << count;

      // Copied onto opaque pixels: both bits where the source has any, every
      // other bit kept.
      std::vector<std::uint8_t> opaque(packed.size());
      for (auto& b : opaque) b = static_cast<std::uint8_t>(random() & 0xFC);
      opaque.back() = 0;
      std::vector<std::uint8_t> written(opaque);
      CopyTransparencyBits(packed.data(), count, written.data());
      for (int i = 0; i < 3 * count; ++i) {
        const bool bitsByte = i % 3 == 2 && mask[i / 3] != 0;
        ASSERT_EQ(written[i], bitsByte ? (opaque[i] | 3) : opaque[i]) << count << " " << i;
      }
      EXPECT_EQ(written.back(), 0) << count;
    }
  }
}

// The row loops (which move several pixels at a time) agree with the single
// pixel routines for every width up to several steps of the widest loop,
// including the pixels past a picture's width and the transparency key.
TEST_P(PixelRowsTest, RowsAgreeWithSinglePixels) {
  std::mt19937 random(7);
  const auto byte = [&] { return static_cast<std::uint8_t>(random() & 0xFF); };
  for (int width = 0; width <= 70; ++width) {
    std::vector<std::uint8_t> packed(3 * width + 1);
    for (auto& b : packed) b = byte();
    packed.back() = 0xAB;  // a guard byte behind the row
    int lastTransparent = -1;
    for (int x = 0; x < width; ++x)
      if ((packed[3 * x + 2] & 3) != 0) lastTransparent = x;
    // Without slack nothing past the row is touched; with slack the bytes
    // past it may be read and overwritten (a transparent guard pixel there
    // must not count).
    for (const int slack : {0, 16}) {
      packed.resize(3 * width + 1 + slack, 0x03);
      std::vector<std::uint8_t> rgb(3 * width + 1 + slack, 0xCD);
      ASSERT_EQ(DecodePixelRow(packed.data(), rgb.data(), width, slack), lastTransparent)
          << width << " slack " << slack;
      for (int x = 0; x < width; ++x) {
        const TUnpackedPixel p = UnpackPixel({packed[3 * x], packed[3 * x + 1], packed[3 * x + 2]});
        ASSERT_EQ((TRgb{rgb[3 * x], rgb[3 * x + 1], rgb[3 * x + 2]}),
                  (TRgb{p.Red, p.Green, p.Blue}))
            << width << " " << x << " slack " << slack;
      }
      if (slack == 0) {
        EXPECT_EQ(rgb.back(), 0xCD) << width;
      }
    }

    // With alpha (tintwell-cli's pictures): alpha 0 exactly where the
    // transparency bits are set, and back to the same pixels.
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(width) + 1, 0xDEADBEEF);
    DecodePixelRowWithAlpha(packed.data(), argb.data(), width);
    std::vector<std::uint8_t> repacked(3 * width + 1, 0xEF);
    EncodePixelRowWithAlpha(argb.data(), repacked.data(), width);
    for (int x = 0; x < width; ++x) {
      const TUnpackedPixel p = UnpackPixel({packed[3 * x], packed[3 * x + 1], packed[3 * x + 2]});
      ASSERT_EQ(argb[x],
                (p.Transparent ? 0u : 0xFF000000u) | (p.Red << 16) | (p.Green << 8) | p.Blue)
          << width << " " << x;
      ASSERT_EQ(B(repacked[3 * x], repacked[3 * x + 1], repacked[3 * x + 2]), PackPixel(p))
          << width << " " << x;
    }
    EXPECT_EQ(argb.back(), 0xDEADBEEFu);
    EXPECT_EQ(repacked.back(), 0xEF);
    std::vector<std::uint8_t> rgb(3 * width + 3);

    // A few pixels of the key colour, a picture narrower than the row.
    for (auto& b : rgb) b = byte();
    const TRgb key{rgb[0], rgb[1], rgb[2]};
    for (int x = 3; x < width; x += 5) std::copy(rgb.begin(), rgb.begin() + 3, rgb.begin() + 3 * x);
    const int pictureWidth = width - width / 4;
    for (const bool hasKey : {false, true}) {
      std::vector<std::uint8_t> out(3 * width + 1, 0xEF);
      EncodePixelRow(rgb.data(), pictureWidth, out.data(), width, hasKey, key);
      for (int x = 0; x < width; ++x) {
        TUnpackedPixel p{};
        if (x < pictureWidth) p = {rgb[3 * x], rgb[3 * x + 1], rgb[3 * x + 2], 0};
        p.Transparent = hasKey && TRgb{p.Red, p.Green, p.Blue} == key;
        const TBytes3 expected = PackPixel(p);
        ASSERT_EQ(B(out[3 * x], out[3 * x + 1], out[3 * x + 2]), expected)
            << width << " " << x << " key " << hasKey;
      }
      EXPECT_EQ(out.back(), 0xEF) << width;
    }
  }
}

// Transparency is usually rare: a row (or a whole frame decoded as one row)
// with one transparent pixel, or none, wherever it lies, and transparent
// pixels just past the row that must not count.
TEST_P(PixelRowsTest, RowsFindASingleTransparentPixel) {
  for (const int width : {1, 3, 4, 7, 8, 9, 15, 16, 17, 31, 32, 33, 48, 49, 100}) {
    for (int t = -1; t < width; ++t) {
      for (const int slack : {0, 5, 64}) {
        std::vector<std::uint8_t> packed(3 * width + slack, 0x03);  // all transparent past it
        for (int x = 0; x < width; ++x) {
          packed[3 * x] = static_cast<std::uint8_t>(x);
          packed[3 * x + 1] = 0x55;
          packed[3 * x + 2] = x == t ? 0x41 : 0x40;
        }
        std::vector<std::uint8_t> rgb(3 * width + slack);
        ASSERT_EQ(DecodePixelRow(packed.data(), rgb.data(), width, slack), t)
            << width << " " << t << " slack " << slack;
      }
    }
  }
}

TEST(EncodingsTest, ColorKeyText) {
  EXPECT_EQ(ColorKeyText(255, 0, 255), QStringLiteral("FF00FF"));
  EXPECT_EQ(ColorKeyText(0, 128, 7), QStringLiteral("008007"));
  EXPECT_EQ(ColorKeyText(0xAB, 0xCD, 0xEF), QStringLiteral("ABCDEF"));
}

TEST(EncodingsTest, ParseHexWorkedValues) {
  struct Case {
    const char16_t* text;
    std::uint64_t value;
  };
  const Case cases[] = {
      {u"1A2B", 6699}, {u"14e8h", 5352},
      {u"ff", 255},    {u"0x10", 0},
      {u"12 34", 0},   {u"H", 0},
      {u"", 0},        {u"1HH", 0},
      {u"1h", 1},      {u"FFFFFFFFFFFFFFFFF", 0xFFFFFFFFFFFFFFFFull},  // keeps the low 64 bits
      {u"G", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseHex(QString::fromUtf16(c.text)), c.value)
        << QString::fromUtf16(c.text).toStdString();
}

TEST(EncodingsTest, ToUtf8FieldCutsAtTheByteCount) {
  EXPECT_EQ(ToUtf8Field(QStringLiteral("Sky"), 16), QByteArray("Sky") + QByteArray(13, '\0'));
  EXPECT_EQ(ToUtf8Field(QStringLiteral("ABCDEFGHIJKLMNOP"), 16),
            QByteArray("ABCDEFGHIJKLMNO") + QByteArray(1, '\0'));
  const QString four = QString::fromUtf8("Небо");
  EXPECT_EQ(ToUtf8Field(four, 16), four.toUtf8() + QByteArray(8, '\0'));
  const QString eight = QString::fromUtf8("Радостно");
  EXPECT_EQ(ToUtf8Field(eight, 16), eight.toUtf8().left(15) + QByteArray(1, '\0'));
  EXPECT_EQ(ToUtf8Field(QString(), 1), QByteArray(1, '\0'));
}

}  // namespace
}  // namespace theme
