// A picture's alpha turned into a frame's transparency key, and a picture
// fitted into a frame of another size.
#include <gtest/gtest.h>

#include <QColor>

#include "theme/core/theme_package.h"

namespace theme {
namespace {

// A row of the given pixels, with one fully transparent pixel at the end.
QImage Row(const std::vector<QRgb>& opaque) {
  QImage row(static_cast<int>(opaque.size()) + 1, 1, QImage::Format_ARGB32);
  for (std::size_t i = 0; i < opaque.size(); ++i) row.setPixel(static_cast<int>(i), 0, opaque[i]);
  row.setPixel(static_cast<int>(opaque.size()), 0, qRgba(0, 0, 0, 0));
  return row;
}

TEST(KeyedPictureTest, ChoosesAKeyNoOpaquePixelFallsOnOnThePhone) {
  const struct {
    std::vector<QRgb> Opaque;
    const char* Key;
  } cases[] = {
      {{qRgb(1, 2, 3)}, "FF00FF"},
      // 0x05 rounds to the same 6 bits as 0x00: magenta is taken.
      {{qRgb(0xFF, 0x05, 0xFF)}, "00FFFF"},
      {{qRgb(0xFF, 0, 0xFF), qRgb(0, 0xFF, 0xFF), qRgb(0xFF, 0xFF, 0), qRgb(0, 0xFF, 0),
        qRgb(0xFF, 0, 0), qRgb(0, 0, 0xFF)},
       "FFFFFF"},
  };
  for (const auto& c : cases) {
    const TKeyedPicture keyed =
        KeyedPicture(Row(c.Opaque), static_cast<int>(c.Opaque.size()) + 1, 1, QString());
    ASSERT_TRUE(keyed.HasTransparency);
    EXPECT_EQ(keyed.Key, c.Key);
    EXPECT_EQ(keyed.Collisions, 0);
    EXPECT_EQ(keyed.Picture.pixelColor(static_cast<int>(c.Opaque.size()), 0),
              QColor(QStringLiteral("#") + c.Key));
  }
}

TEST(KeyedPictureTest, KeepsTheFramesKeyAndCountsPixelsOnIt) {
  const TKeyedPicture keyed = KeyedPicture(
      Row({qRgb(0x10, 0x20, 0x30), qRgb(0x11, 0x22, 0x31), qRgb(5, 5, 5)}), 4, 2, "102030");
  EXPECT_EQ(keyed.Key, "102030");
  EXPECT_EQ(keyed.Collisions, 2);  // the same colour, and one the phone rounds to it
  EXPECT_EQ(keyed.FirstCollision, QPoint(0, 0));
  EXPECT_EQ(keyed.Picture.pixelColor(3, 0), QColor(0x10, 0x20, 0x30));
  EXPECT_EQ(keyed.Picture.pixelColor(3, 1), QColor(Qt::black));  // below the picture: black
}

TEST(KeyedPictureTest, APictureWithoutTransparentPixelsIsOnlyFlattened) {
  QImage half(2, 1, QImage::Format_ARGB32);
  half.setPixel(0, 0, qRgba(255, 128, 0, 128));
  half.setPixel(1, 0, qRgba(0, 0, 0, 0));  // outside the frame below
  const TKeyedPicture keyed = KeyedPicture(half, 1, 1, QString());
  EXPECT_FALSE(keyed.HasTransparency);
  EXPECT_TRUE(keyed.Key.isEmpty());
  EXPECT_EQ(keyed.Picture.pixelColor(0, 0), QColor(128, 64, 0));
}

// Each fit, as the colours of the frame's pixels row by row: R red, G green,
// B blue, . black padding, t transparent.
QString Pixels(const QImage& image) {
  QString text;
  for (int y = 0; y < image.height(); ++y) {
    if (y > 0) text += u'|';
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      text += qAlpha(p) == 0         ? u't'
              : p == qRgb(255, 0, 0) ? u'R'
              : p == qRgb(0, 255, 0) ? u'G'
              : p == qRgb(0, 0, 255) ? u'B'
              : p == qRgb(0, 0, 0)   ? u'.'
                                     : u'?';
    }
  }
  return text;
}

TEST(FitPictureTest, EachFitPlacesAndScalesAsItSays) {
  QImage rgb(3, 1, QImage::Format_ARGB32);  // R G B, the blue one transparent
  rgb.setPixel(0, 0, qRgb(255, 0, 0));
  rgb.setPixel(1, 0, qRgb(0, 255, 0));
  rgb.setPixel(2, 0, qRgba(0, 0, 255, 0));
  const struct {
    TFit Fit;
    int Width;
    int Height;
    const char* Pixels;
  } cases[] = {
      {TFit::Corner, 4, 2, "RGt.|...."},
      {TFit::Corner, 2, 1, "RG"},
      {TFit::Center, 5, 3, ".....|.RGt.|....."},
      {TFit::Center, 1, 1, "G"},
      {TFit::Contain, 6, 4, "......|RRGGtt|RRGGtt|......"},  // twice: pixels repeated
      {TFit::Cover, 2, 2, "GG|GG"},                          // the middle 2 x 2 of 6 x 2
      {TFit::Stretch, 6, 2, "RRGGtt|RRGGtt"},
  };
  for (const auto& c : cases) {
    const QImage fitted = FitPictureAs(rgb, c.Width, c.Height, c.Fit);
    ASSERT_EQ(fitted.size(), QSize(c.Width, c.Height));
    EXPECT_EQ(Pixels(fitted), c.Pixels) << int(c.Fit) << ' ' << c.Width << 'x' << c.Height;
  }
  // Not a whole factor: smoothed, so colours mix.
  const QImage smooth = FitPictureAs(rgb, 4, 1, TFit::Stretch);
  EXPECT_TRUE(Pixels(smooth).contains(u'?')) << Pixels(smooth).toStdString();
  for (const char* name : {"exact", "corner", "center", "contain", "cover", "stretch"})
    EXPECT_TRUE(FitByName(name)) << name;
  EXPECT_FALSE(FitByName("Center"));
}

// The frames of one icon share a key where they have none of their own, so
// the icon's frames agree; a frame's own key stays its own.
TEST(KeyedFramesTest, FramesWithoutAKeyShareTheFirstChosenOne) {
  const QImage plain = Row({qRgb(1, 2, 3)}).copy(0, 0, 1, 1);  // no transparent pixel
  const QImage first = Row({qRgb(1, 2, 3)});                   // magenta is free
  const QImage magenta = Row({qRgb(0xFF, 0, 0xFF)});           // magenta is taken
  const std::vector<TKeyedPicture> keyed =
      KeyedFrames({plain, first, magenta, first}, 2, 1, {"", "", "", "00FF00"});
  ASSERT_EQ(keyed.size(), 4u);
  EXPECT_FALSE(keyed[0].HasTransparency);
  EXPECT_EQ(keyed[1].Key, "FF00FF");
  // Alone it would get cyan; with the icon it keeps magenta and is told.
  EXPECT_EQ(keyed[2].Key, "FF00FF");
  EXPECT_EQ(keyed[2].Collisions, 1);
  EXPECT_EQ(keyed[3].Key, "00FF00");
  EXPECT_EQ(keyed[3].Picture.pixelColor(1, 0), QColor(0, 0xFF, 0));
}

// Bands of a picture scaled to fit follow each frame's own key, as they do
// for one picture: a key shared later does not make them transparent.
TEST(KeyedFramesTest, ScaledToFitBandsFollowTheFramesOwnKey) {
  QImage wide(4, 2, QImage::Format_ARGB32);
  wide.fill(qRgb(200, 10, 10));
  wide.setPixel(0, 0, qRgba(0, 0, 0, 0));
  TPutChoice contain;
  contain.Fit = TFit::Contain;
  const auto keyed = KeyedFrames({wide, wide, wide}, 4, 4, {"", "", "00FF00"}, contain);
  ASSERT_EQ(keyed.size(), 3u);
  for (int i : {0, 1}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(keyed[i].Key, "FF00FF");
    EXPECT_EQ(keyed[i].Picture.pixelColor(0, 0), QColor(Qt::black));  // band
    EXPECT_EQ(keyed[i].Picture.pixelColor(0, 1), QColor(0xFF, 0, 0xFF));
    EXPECT_EQ(keyed[i].Picture.pixelColor(1, 1), QColor(200, 10, 10));
  }
  EXPECT_EQ(keyed[2].Picture.pixelColor(0, 0), QColor(0, 0xFF, 0));  // its own key: clear band
}

}  // namespace
}  // namespace theme
