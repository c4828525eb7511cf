// Pictures brought to the phone's 64 levels per component: the preview of
// what a save keeps, and the three ways of putting a picture's colours in.
#include <gtest/gtest.h>

#include <QColor>

#include "theme/core/phone_colors.h"
#include "theme/core/theme_package.h"

namespace theme {
namespace {

// Whether a save would keep every visible pixel's colour.
bool OnPhoneLevels(const QImage& picture) {
  const QImage shown = PhoneColors(picture);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (qAlpha(picture.pixel(x, y)) != 0 && shown.pixel(x, y) != picture.pixel(x, y))
        return false;
  return true;
}

double MeanRed(const QImage& picture) {
  double sum = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) sum += qRed(picture.pixel(x, y));
  return sum / (picture.width() * picture.height());
}

TEST(PhoneColorsTest, ShowsEachComponentAsASaveKeepsIt) {
  // The phone keeps 6 bits: 0 stays 0, c becomes 4c + 3, and a component
  // falls to the level at or below it.
  const struct {
    int In;
    int Shown;
  } cases[] = {{0, 0}, {3, 0}, {6, 0}, {7, 7}, {10, 7}, {11, 11}, {254, 251}, {255, 255}};
  for (const auto& c : cases) {
    QImage argb(1, 1, QImage::Format_ARGB32);
    argb.setPixel(0, 0, qRgba(c.In, 255 - c.In, c.In, 77));
    const QRgb shown = PhoneColors(argb).pixel(0, 0);
    EXPECT_EQ(qRed(shown), c.Shown) << c.In;
    EXPECT_EQ(qAlpha(shown), 77);
    QImage rgb(1, 1, QImage::Format_RGB888);
    rgb.setPixel(0, 0, qRgb(c.In, c.In, c.In));
    const QImage rgbShown = PhoneColors(rgb);
    EXPECT_EQ(rgbShown.format(), QImage::Format_RGB888);
    EXPECT_EQ(qBlue(rgbShown.pixel(0, 0)), c.Shown) << c.In;
  }
}

// A flat field of 9, between the levels 7 and 11: rounding shows 7
// everywhere, the two dithers mix 7 and 11 so that the field still looks 9.
TEST(PhoneColorsTest, DitheringKeepsTheAverageColourOnThePhonesLevels) {
  QImage field(32, 32, QImage::Format_ARGB32);
  field.fill(qRgb(9, 9, 9));
  field.setPixel(5, 5, qRgba(200, 1, 2, 0));  // transparent: left as it is

  QImage rounded = field;
  DitherToPhone(rounded, TDither::None);
  EXPECT_EQ(qRed(rounded.pixel(0, 0)), 7);
  EXPECT_EQ(qRed(rounded.pixel(31, 31)), 7);

  for (const TDither dither : {TDither::Ordered, TDither::Diffuse}) {
    QImage out = field;
    DitherToPhone(out, dither);
    EXPECT_TRUE(OnPhoneLevels(out)) << int(dither);
    EXPECT_EQ(out.pixel(5, 5), qRgba(200, 1, 2, 0)) << int(dither);
    // 1023 pixels of 9 and one red 200: the transparent one counts as 200.
    EXPECT_NEAR(MeanRed(out), (9.0 * 1023 + 200) / 1024, 0.25) << int(dither);
    QImage again = field;
    DitherToPhone(again, dither);
    EXPECT_EQ(again, out) << "the same picture gives the same pixels";
  }
  EXPECT_EQ(DitherByName("diffuse"), TDither::Diffuse);
  EXPECT_EQ(DitherByName("ordered"), TDither::Ordered);
  EXPECT_EQ(DitherByName("none"), TDither::None);
  EXPECT_FALSE(DitherByName("Floyd"));
}

TEST(PhoneColorsTest, ReadsColoursWrittenInHex) {
  EXPECT_EQ(ColorByHex("1a2B3c"), qRgb(0x1A, 0x2B, 0x3C));
  EXPECT_EQ(ColorByHex("#FFFFFF"), qRgb(255, 255, 255));
  for (const char* wrong : {"", "#", "12345", "1234567", "+12345", " 12345", "12345G", "##12345"})
    EXPECT_FALSE(ColorByHex(wrong)) << wrong;
}

TEST(PutChoiceTest, ComposesOverTheChosenColourDithersAndKeysTheBands) {
  QImage half(2, 1, QImage::Format_ARGB32);
  half.setPixel(0, 0, qRgba(0, 0, 0, 128));  // half black over white: grey
  half.setPixel(1, 0, qRgba(0, 0, 0, 0));
  TPutChoice choice;
  choice.Background = qRgb(255, 255, 255);
  TKeyedPicture keyed = KeyedPicture(half, 2, 1, QString(), choice);
  EXPECT_EQ(keyed.Picture.pixelColor(0, 0), QColor(127, 127, 127));
  ASSERT_TRUE(keyed.HasTransparency);

  // Dithered: every opaque pixel on a level the phone keeps.
  QImage grey(8, 8, QImage::Format_ARGB32);
  grey.fill(qRgb(9, 9, 9));
  choice.Dither = TDither::Diffuse;
  keyed = KeyedPicture(grey, 8, 8, QString(), choice);
  EXPECT_TRUE(OnPhoneLevels(keyed.Picture));
  EXPECT_NE(keyed.Picture.pixel(0, 0), keyed.Picture.pixel(1, 0));

  // Scaled to fit whole into a frame with a key: the bands take the key.
  QImage wide(2, 1, QImage::Format_ARGB32);
  wide.fill(qRgb(255, 0, 0));
  choice = TPutChoice{TFit::Contain};
  keyed = KeyedPicture(wide, 4, 4, QStringLiteral("00FF00"), choice);
  ASSERT_TRUE(keyed.HasTransparency);
  EXPECT_EQ(keyed.Picture.pixelColor(0, 0), QColor(0, 255, 0));
  EXPECT_EQ(keyed.Picture.pixelColor(0, 1), QColor(255, 0, 0));
  // Without a key they are transparent all the same, in a key chosen.
  keyed = KeyedPicture(wide, 4, 4, QString(), choice);
  EXPECT_TRUE(keyed.HasTransparency);
  EXPECT_EQ(keyed.Picture.pixelColor(0, 0), QColor(255, 0, 255));
  // The room other fits leave stays black.
  choice = TPutChoice{TFit::Center};
  keyed = KeyedPicture(wide, 4, 4, QString(), choice);
  EXPECT_FALSE(keyed.HasTransparency);
  EXPECT_EQ(keyed.Picture.pixelColor(0, 0), QColor(Qt::black));
}

}  // namespace
}  // namespace theme
