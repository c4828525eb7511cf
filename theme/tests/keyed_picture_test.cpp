// A picture's alpha turned into a frame's transparency key.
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
  const TKeyedPicture keyed =
      KeyedPicture(Row({qRgb(0x10, 0x20, 0x30), qRgb(0x11, 0x22, 0x31), qRgb(5, 5, 5)}), 4, 2,
                   "102030");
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

}  // namespace
}  // namespace theme
