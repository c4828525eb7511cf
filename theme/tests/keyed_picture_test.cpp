// A picture's alpha turned into a frame's transparency key, and a picture
// fitted into a frame of another size.
#include <gtest/gtest.h>

#include <QColor>
#include <algorithm>
#include <cmath>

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

// Opaque pixels the phone stores in the key's colour cannot be told from it:
// they are painted in the key exactly, so the save marks them as every view
// shows them, and a free key is named for a switch. A picture without
// transparent pixels put into a frame keeping its key is counted alike.
TEST(KeyedPictureTest, KeepsTheFramesKeyAndMakesPixelsOnItTheKey) {
  const QImage withHole = Row({qRgb(0x10, 0x20, 0x30), qRgb(0x11, 0x22, 0x31), qRgb(5, 5, 5)});
  const QImage opaque = withHole.copy(0, 0, 3, 1);
  for (const QImage& picture : {withHole, opaque}) {
    SCOPED_TRACE(picture.width());
    const TKeyedPicture keyed = KeyedPicture(picture, 4, 2, "102030");
    EXPECT_EQ(keyed.HasTransparency, picture.width() == 4);
    EXPECT_EQ(keyed.Key, "102030");
    EXPECT_EQ(keyed.Collisions, 2);  // the same colour, and one the phone rounds to it
    EXPECT_EQ(keyed.FirstCollision, QPoint(0, 0));
    EXPECT_EQ(keyed.FreeKey, "FF00FF");
    EXPECT_EQ(keyed.Picture.pixelColor(1, 0), QColor(0x10, 0x20, 0x30));  // made the key
    EXPECT_EQ(keyed.Picture.pixelColor(2, 0), QColor(5, 5, 5));
    EXPECT_EQ(keyed.Picture.pixelColor(3, 1), QColor(Qt::black));  // below the picture: black
    // The free key, taken instead, leaves every opaque pixel as it was.
    const TKeyedPicture switched = KeyedPicture(picture, 4, 2, keyed.FreeKey);
    EXPECT_EQ(switched.Collisions, 0);
    EXPECT_EQ(switched.Picture.pixelColor(1, 0), QColor(0x11, 0x22, 0x31));
  }
  // A key that marks no pixel (lower case) leaves an opaque picture alone.
  QImage teal(1, 1, QImage::Format_ARGB32);
  teal.fill(qRgb(0x0A, 0xBC, 0xDE));
  const TKeyedPicture lower = KeyedPicture(teal, 1, 1, "0abcde");
  EXPECT_EQ(lower.Collisions, 0);
  EXPECT_EQ(lower.Key, "");
  EXPECT_EQ(lower.Picture.pixelColor(0, 0), QColor(0x0A, 0xBC, 0xDE));
  EXPECT_EQ(PixelsOnKey(withHole, "102030"), (std::vector<QPoint>{{0, 0}, {1, 0}}));
  EXPECT_EQ(FreeKeyFor(withHole), "FF00FF");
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

// What a shrunk picture must be: each target pixel the alpha-weighted mean
// of the source area it covers, counted in exact fractions of pixels.
QImage AreaReference(const QImage& source, int width, int height) {
  QImage out(width, height, QImage::Format_ARGB32);
  const double sx = double(source.width()) / width;
  const double sy = double(source.height()) / height;
  for (int ty = 0; ty < height; ++ty)
    for (int tx = 0; tx < width; ++tx) {
      double sum[4] = {0, 0, 0, 0};  // red, green, blue times alpha; alpha
      for (int y = 0; y < source.height(); ++y) {
        const double h = std::min(y + 1.0, (ty + 1) * sy) - std::max(double(y), ty * sy);
        if (h <= 0) continue;
        for (int x = 0; x < source.width(); ++x) {
          const double w = std::min(x + 1.0, (tx + 1) * sx) - std::max(double(x), tx * sx);
          if (w <= 0) continue;
          const QRgb p = source.pixel(x, y);
          const double a = qAlpha(p) * w * h;
          sum[0] += a * qRed(p);
          sum[1] += a * qGreen(p);
          sum[2] += a * qBlue(p);
          sum[3] += a;
        }
      }
      const double alpha = sum[3] / (sx * sy);
      out.setPixel(tx, ty,
                   sum[3] == 0
                       ? qRgba(0, 0, 0, 0)
                       : qRgba(int(std::lround(sum[0] / sum[3])), int(std::lround(sum[1] / sum[3])),
                               int(std::lround(sum[2] / sum[3])), int(std::lround(alpha))));
    }
  return out;
}

// A drawing of one-pixel lines on a transparent ground: a dark blue
// horizontal line, a red vertical one, a green diagonal, and an opaque white
// block. Lines off the multiples of the ratio vanish or break up when pixels
// are dropped.
QImage ThinLines(int side) {
  QImage drawing(side, side, QImage::Format_ARGB32);
  drawing.fill(qRgba(0, 0, 0, 0));
  for (int i = 0; i < side; ++i) {
    drawing.setPixel(i, side / 2 + 2, qRgb(0, 0, 128));
    drawing.setPixel(side / 3 + 1, i, qRgb(255, 0, 0));
    drawing.setPixel(i, i, qRgb(0, 200, 0));
  }
  for (int y = side - 10; y < side - 2; ++y)
    for (int x = 3; x < 13; ++x) drawing.setPixel(x, y, qRgb(255, 255, 255));
  return drawing;
}

TEST(FitPictureTest, SmoothShrinkingAveragesEverySourcePixelWhateverTheRatio) {
  const struct {
    int Side;
    int Width;
    int Height;
  } cases[] = {{96, 32, 32}, {48, 16, 12}, {95, 32, 32}, {64, 12, 20}, {128, 7, 128}};
  for (const auto& c : cases) {
    SCOPED_TRACE(
        QStringLiteral("%1 -> %2 x %3").arg(c.Side).arg(c.Width).arg(c.Height).toStdString());
    const QImage drawing = ThinLines(c.Side);
    const QImage fitted = FitPictureAs(drawing, c.Width, c.Height, TFit::Stretch);
    const QImage expected = AreaReference(drawing, c.Width, c.Height);
    ASSERT_EQ(fitted.size(), expected.size());
    int worst = 0;
    for (int y = 0; y < c.Height; ++y)
      for (int x = 0; x < c.Width; ++x) {
        const QRgb a = fitted.pixel(x, y);
        const QRgb b = expected.pixel(x, y);
        // Colour counts only where something is left to show it.
        worst = std::max(worst, std::abs(qAlpha(a) - qAlpha(b)));
        if (qAlpha(b) > 8)
          for (const int shift : {16, 8, 0})
            worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
      }
    EXPECT_LE(worst, 1);
  }

  // 96 -> 32: each line stays whole and keeps its colour where it is alone.
  const QImage fitted = FitPictureAs(ThinLines(96), 32, 32, TFit::Stretch);
  for (int i = 0; i < 32; ++i) {
    SCOPED_TRACE(i);
    const QRgb across = fitted.pixel(i, 50 / 3);  // the blue line, row 50 of 96
    const QRgb down = fitted.pixel(33 / 3, i);    // the red line, column 33
    EXPECT_GE(qAlpha(across), 85);                // a third of each target pixel
    EXPECT_GE(qAlpha(down), 85);
    EXPECT_GE(qAlpha(fitted.pixel(i, i)), 85);                   // the diagonal
    if (i != 11 && i != 16) {                                    // where the two lines cross
      EXPECT_EQ(across & 0xFFFFFF, qRgb(0, 0, 128) & 0xFFFFFF);  // not darkened by transparency
      EXPECT_EQ(down & 0xFFFFFF, qRgb(255, 0, 0) & 0xFFFFFF);
    }
  }
  // Sharp scaling, asked for, keeps whole pixels only.
  const QImage sharp = FitPictureAs(ThinLines(96), 32, 32, TFit::Stretch, qRgb(0, 0, 0), false);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) EXPECT_TRUE(qAlpha(sharp.pixel(x, y)) % 255 == 0) << x << ',' << y;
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

// Bands of a picture scaled to fit are no part of it: transparent in every
// frame, in the shared key or the frame's own.
TEST(KeyedFramesTest, ScaledToFitBandsAreTransparentInEveryFrame) {
  QImage wide(4, 2, QImage::Format_ARGB32);
  wide.fill(qRgb(200, 10, 10));
  TPutChoice contain;
  contain.Fit = TFit::Contain;
  const auto keyed = KeyedFrames({wide, wide, wide}, 4, 4, {"", "", "00FF00"}, contain);
  ASSERT_EQ(keyed.size(), 3u);
  for (int i : {0, 1}) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(keyed[i].HasTransparency);
    EXPECT_EQ(keyed[i].Key, "FF00FF");
    EXPECT_EQ(keyed[i].Picture.pixelColor(0, 0), QColor(0xFF, 0, 0xFF));  // band
    EXPECT_EQ(keyed[i].Picture.pixelColor(1, 1), QColor(200, 10, 10));
  }
  EXPECT_EQ(keyed[2].Picture.pixelColor(0, 3), QColor(0, 0xFF, 0));  // its own key
  // A frame without transparency takes no shared key and keeps its colours.
  QImage square(4, 4, QImage::Format_ARGB32);
  square.fill(qRgb(0xFF, 0x05, 0xFF));  // on the shared key's colour on the phone
  const auto plain = KeyedFrames({wide, square}, 4, 4, {"", ""}, contain);
  EXPECT_EQ(plain[0].Key, "FF00FF");
  EXPECT_FALSE(plain[1].HasTransparency);
  EXPECT_EQ(plain[1].Collisions, 0);
  EXPECT_EQ(plain[1].Picture.pixelColor(0, 0), QColor(0xFF, 0x05, 0xFF));
}

}  // namespace
}  // namespace theme
