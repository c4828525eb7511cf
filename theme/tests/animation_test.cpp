// Animated icons as files: animated GIFs written and read back, strips cut
// into frames, and safe names for the frames' pictures.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include "theme/core/animation.h"
#include "theme/core/theme_error.h"
#include "theme/core/theme_file.h"

namespace theme {
namespace {

// Checks the helpers that turn pictures into icon frames and back: writing and reading animated
// GIFs, cutting and joining strips, ordering numbered pictures, clearing key pixels and making
// file names. GIF bytes come from AnimatedGif and return either through ReadGif, which decodes
// them with Qt's own reader, or through ReadPictureFrames and ReadFrameSet, which need a file on
// disk. Most frames are filled with one telling colour, so a single pixel shows which frame came
// back and in what order.
std::vector<QImage> ReadGif(const QByteArray& bytes, int* delay = nullptr, int* loops = nullptr) {
  QBuffer buffer;
  // The data goes in before open, because QBuffer ignores setData while it is open.
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "gif");
  std::vector<QImage> frames;
  // A null image ends the loop, at the end of the animation as well as at a frame that fails to
  // decode, so callers check the number of frames themselves.
  for (QImage frame = reader.read(); !frame.isNull(); frame = reader.read()) {
    frames.push_back(frame.convertToFormat(QImage::Format_ARGB32));
    // Overwritten for each frame, so the caller is left with the delay that followed the last one
    // read.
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
      // Unsigned arithmetic wraps, so the fixed seed gives the same noise on every run. The shift
      // by 8 leaves 24 bits for the colour and keeps the opaque alpha byte intact.
      seed = seed * 1664525u + 1013904223u;
      noise.setPixel(x, y, 0xFF000000u | (seed >> 8));
    }
  int delay = 0;
  int loops = 0;
  // The small frame stands on both sides of the opaque noise, so the third one shows whether its
  // transparent corner survives a full frame before it. A GIF counts delays in hundredths of a
  // second, so 7 comes back as 70 ms.
  const std::vector<QImage> back = ReadGif(AnimatedGif({few, noise, few}, 7), &delay, &loops);
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(delay, 70);  // milliseconds
  EXPECT_EQ(loops, -1);  // for ever
  EXPECT_EQ(back[0].pixel(1, 1), qRgb(10, 200, 30));
  EXPECT_EQ(back[0].pixel(4, 2), qRgb(250, 0, 0));
  EXPECT_EQ(qAlpha(back[0].pixel(0, 0)), 0);
  // After an opaque frame too: nothing of the frame before shows through.
  EXPECT_EQ(qAlpha(back[2].pixel(0, 0)), 0);
  EXPECT_EQ(back[2].pixel(4, 2), qRgb(250, 0, 0));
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
  // The sum covers 64 x 64 pixels of 3 channels, 12288 values, so the average may be off by less
  // than 24 of 255 levels.
  EXPECT_LT(error / (64 * 64 * 3), 24.0);
  EXPECT_EQ(AnimatedGif({few, noise}, 7), AnimatedGif({few, noise}, 7));
}

TEST(AnimatedGifTest, ReadPictureFramesReadsEachFrameOrTheOnePicture) {
  QTemporaryDir dir;
  QImage red(2, 2, QImage::Format_ARGB32);
  red.fill(qRgb(255, 0, 0));
  // The copy shares its pixels with red until fill detaches it, so red stays red.
  QImage blue = red;
  blue.fill(qRgb(0, 0, 255));
  const QString gif = dir.filePath("a.gif");
  QFile file(gif);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(AnimatedGif({red, blue, red}, 10));
  // Closing flushes the bytes; the next call opens the same file by its path.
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
  // Frame 2 starts at x = 4, so its pixel (1, 1) is the strip's (5, 1), and the colour set above
  // spells out that position.
  EXPECT_EQ(frames[2].pixel(1, 1), qRgb(5, 1, 0));
  EXPECT_EQ(JoinStrip(frames), strip);
  // 6 x 2 stacked as 3 frames of 6 x ... does not divide: the long side is cut.
  frames = SplitStrip(strip.transformed(QTransform().rotate(90)), 2, QSize(2, 3), "s");
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].size(), QSize(2, 3));
  try {
    // 6 pixels over 4 frames leave 2 over, so this has to throw; reaching the line after it is the
    // failure. The last argument is the name that opens the message.
    SplitStrip(strip, 4, QSize(2, 2), "s.png");
    ADD_FAILURE() << "4 frames do not divide 6";
  } catch (const EThemeError& e) {
    EXPECT_EQ(e.Message(), "s.png: the strip is 6 x 2 pixels; 4 frames do not divide its width");
  }
}

TEST(FrameSetTest, NumberedPicturesGoInTheOrderOfTheirNumbers) {
  // Plain text order would put walk10 before walk2. A name without a number goes first, and
  // leading zeros do not count: x010 is 10 and follows x9.
  const struct {
    QStringList In;
    QStringList Out;
  } cases[] = {
      {{"/d/walk10.png", "/d/walk2.png", "/d/walk1.png"},
       {"/d/walk1.png", "/d/walk2.png", "/d/walk10.png"}},
      // The name decides, not the folder; letters in either case.
      {{"/z/B 1.png", "/a/a 2.png", "/a/A 1.png"}, {"/a/A 1.png", "/a/a 2.png", "/z/B 1.png"}},
      {{"x010.png", "x9.png", "x.png"}, {"x.png", "x9.png", "x010.png"}},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberedOrder(c.In), c.Out) << c.In.join(' ').toStdString();
}

TEST(FrameSetTest, ReadsAnAnimationAStripOrNumberedPictures) {
  QTemporaryDir dir;
  // The red tone serves as the frame's label, which tones reads back below.
  const auto colored = [](int w, int h, int tone) {
    QImage picture(w, h, QImage::Format_ARGB32);
    picture.fill(qRgb(tone, 0, 0));
    return picture;
  };
  QFile gif(dir.filePath("a.gif"));
  ASSERT_TRUE(gif.open(QIODevice::WriteOnly));
  gif.write(AnimatedGif({colored(2, 2, 10), colored(2, 2, 20), colored(2, 2, 30)}, 10));
  gif.close();
  ASSERT_TRUE(JoinStrip({colored(2, 2, 40), colored(2, 2, 50)}).save(dir.filePath("strip.png")));
  for (int k : {10, 2, 1})
    ASSERT_TRUE(colored(2, 2, k).save(dir.filePath(QString("f%1.png").arg(k))));

  // A frame that is not 2 x 2 gives -1, so one comparison checks size, content and order together.
  const auto tones = [](const std::vector<QImage>& frames) {
    std::vector<int> out;
    for (const QImage& f : frames)
      out.push_back(f.size() == QSize(2, 2) ? qRed(f.pixel(1, 1)) : -1);
    return out;
  };
  const QSize side(2, 2);
  EXPECT_EQ(tones(ReadFrameSet({gif.fileName()}, 3, side)), (std::vector<int>{10, 20, 30}));
  // An animation keeps its own count: the caller asks what to do with it.
  EXPECT_EQ(ReadFrameSet({gif.fileName()}, 5, side).size(), 3u);
  EXPECT_EQ(tones(ReadFrameSet({dir.filePath("strip.png")}, 2, side)), (std::vector<int>{40, 50}));
  // A picture of the frame's size is one frame, whatever the count.
  EXPECT_EQ(tones(ReadFrameSet({dir.filePath("f1.png")}, 3, side)), (std::vector<int>{1}));
  // The files are passed as 10, 2, 1 and must come back as 1, 2, 10: ReadFrameSet sorts by number,
  // whatever order the caller chose.
  EXPECT_EQ(
      tones(ReadFrameSet({dir.filePath("f10.png"), dir.filePath("f2.png"), dir.filePath("f1.png")},
                         3, side)),
      (std::vector<int>{1, 2, 10}));
  // The strip is 4 pixels wide, which 3 frames do not divide.
  EXPECT_THROW(ReadFrameSet({dir.filePath("strip.png")}, 3, side), EThemeError);
}

TEST(FrameSetTest, FrameWithAlphaClearsThePixelsOfTheKeyWhileTheFlagIsOn) {
  TSectionNode frame;
  frame.Image = std::make_unique<TFrameImage>();
  frame.Image->Width = 2;
  frame.Image->Height = 1;
  frame.Image->Picture = QImage(2, 1, QImage::Format_RGB888);
  frame.Image->Picture.setPixel(0, 0, qRgb(0xFF, 0, 0xFF));
  frame.Image->Picture.setPixel(1, 0, qRgb(1, 2, 3));
  const struct {
    bool Transparent;
    const char* Key;
    QRgb First;
  } cases[] = {{true, "FF00FF", 0},
               {false, "FF00FF", qRgb(0xFF, 0, 0xFF)},
               {true, "ff00ff", qRgb(0xFF, 0, 0xFF)}};  // no key a save takes
  // Flag and key are both set anew in each round, since the same frame serves all cases. The first
  // pixel is compared whole: a cleared one is 0 in colour as well as in alpha.
  for (const auto& c : cases) {
    frame.Transparent = c.Transparent;
    frame.TranspKey = c.Key;
    const QImage picture = FrameWithAlpha(frame);
    EXPECT_EQ(picture.pixel(0, 0), c.First) << c.Transparent << c.Key;
    EXPECT_EQ(picture.pixel(1, 0), qRgb(1, 2, 3));
  }
  frame.Image->Picture = QImage();
  EXPECT_TRUE(FrameWithAlpha(frame).isNull());
}

TEST(SafeFileNameTest, EveryFileSystemTakesTheName) {
  // Forbidden characters are replaced one for one, outer spaces and trailing dots go, and a name
  // with nothing left becomes an underscore. Windows device names get a prefix in either case and
  // even with an extension, while "console", which merely starts like one, stays as it is.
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
