// Animated icons as files: animated GIFs written and read back, strips cut
// into frames, and safe names for the frames' pictures.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include "theme/core/animation.h"
#include "theme/core/theme_error.h"

namespace theme {
namespace {

std::vector<QImage> ReadGif(const QByteArray& bytes, int* delay = nullptr, int* loops = nullptr) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "gif");
  std::vector<QImage> frames;
  for (QImage frame = reader.read(); !frame.isNull(); frame = reader.read()) {
    frames.push_back(frame.convertToFormat(QImage::Format_ARGB32));
    if (delay) *delay = reader.nextImageDelay();
  }
  if (loops) *loops = reader.loopCount();
  return frames;
}

TEST(AnimatedGifTest, FramesComeBackAsWrittenWithTransparencyDelayAndLoop) {
  // Few colours (kept exactly), a transparent corner, and a frame of noise
  // with thousands of colours, long enough to fill LZW's code table more
  // than once.
  QImage few(5, 3, QImage::Format_ARGB32);
  few.fill(qRgb(10, 200, 30));
  few.setPixel(4, 2, qRgb(250, 0, 0));
  few.setPixel(0, 0, qRgba(0, 0, 0, 0));
  QImage noise(64, 64, QImage::Format_ARGB32);
  std::uint32_t seed = 1;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      seed = seed * 1664525u + 1013904223u;
      noise.setPixel(x, y, 0xFF000000u | (seed >> 8));
    }
  int delay = 0;
  int loops = 0;
  const std::vector<QImage> back = ReadGif(AnimatedGif({few, noise}, 7), &delay, &loops);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(delay, 70);  // milliseconds
  EXPECT_EQ(loops, -1);  // for ever
  EXPECT_EQ(back[0].pixel(1, 1), qRgb(10, 200, 30));
  EXPECT_EQ(back[0].pixel(4, 2), qRgb(250, 0, 0));
  EXPECT_EQ(qAlpha(back[0].pixel(0, 0)), 0);
  // The noise went through 255 colours: close, not exact, and opaque.
  double error = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const QRgb a = noise.pixel(x, y);
      const QRgb b = back[1].pixel(x, y);
      ASSERT_EQ(qAlpha(b), 255);
      error += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
               std::abs(qBlue(a) - qBlue(b));
    }
  EXPECT_LT(error / (64 * 64 * 3), 24.0);
  EXPECT_EQ(AnimatedGif({few, noise}, 7), AnimatedGif({few, noise}, 7));
}

TEST(AnimatedGifTest, ReadPictureFramesReadsEachFrameOrTheOnePicture) {
  QTemporaryDir dir;
  QImage red(2, 2, QImage::Format_ARGB32);
  red.fill(qRgb(255, 0, 0));
  QImage blue = red;
  blue.fill(qRgb(0, 0, 255));
  const QString gif = dir.filePath("a.gif");
  QFile file(gif);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(AnimatedGif({red, blue, red}, 10));
  file.close();
  const std::vector<QImage> frames = ReadPictureFrames(gif);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[1].pixel(1, 1), qRgb(0, 0, 255));
  ASSERT_TRUE(red.save(dir.filePath("one.png")));
  EXPECT_EQ(ReadPictureFrames(dir.filePath("one.png")).size(), 1u);
  EXPECT_THROW(ReadPictureFrames(dir.filePath("none.gif")), EThemeError);
}

TEST(StripTest, CutsAlongTheSideTheFramesLieAlong) {
  QImage strip(6, 2, QImage::Format_ARGB32);
  for (int x = 0; x < 6; ++x)
    for (int y = 0; y < 2; ++y) strip.setPixel(x, y, qRgb(x, y, 0));
  std::vector<QImage> frames = SplitStrip(strip, 3, QSize(2, 2), "s");
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[2].pixel(1, 1), qRgb(5, 1, 0));
  EXPECT_EQ(JoinStrip(frames), strip);
  // 6 x 2 stacked as 3 frames of 6 x ... does not divide: the long side is cut.
  frames = SplitStrip(strip.transformed(QTransform().rotate(90)), 2, QSize(2, 3), "s");
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].size(), QSize(2, 3));
  try {
    SplitStrip(strip, 4, QSize(2, 2), "s.png");
    ADD_FAILURE() << "4 frames do not divide 6";
  } catch (const EThemeError& e) {
    EXPECT_EQ(e.Message(), "s.png: the strip is 6 x 2 pixels; 4 frames do not divide its width");
  }
}

TEST(SafeFileNameTest, EveryFileSystemTakesTheName) {
  const struct {
    const char* In;
    const char* Out;
  } cases[] = {{"Battery", "Battery"},         {"Idle screen", "Idle screen"},
               {"a/b\\c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j"},
               {"dots...", "dots"},          {" spaced ", "spaced"},
               {"", "_"},                     {"..", "_"},
               {"con", "_con"},               {"LPT1.txt", "_LPT1.txt"},
               {"console", "console"},       {"Часы", "Часы"}};
  for (const auto& c : cases) EXPECT_EQ(SafeFileName(QString::fromUtf8(c.In)), QString::fromUtf8(c.Out)) << c.In;
}

}  // namespace
}  // namespace theme
