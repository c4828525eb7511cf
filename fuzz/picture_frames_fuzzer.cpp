// An icon's frames from one file, as build and the editor take them: the
// frames of an animation (or the one picture), cut as a strip, each put into
// a small frame with a fit and a dither the first bytes choose, then written
// as an animated GIF and read back.

#include "fuzz/fuzz_support.h"
#include "theme/core/animation.h"
#include "theme/core/theme_error.h"
#include "theme/core/theme_package.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::StartQt(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return -1;
  static const char* const kExtensions[] = {"gif", "png", "webp", "bmp"};
  const QString fileName = QStringLiteral("/nonexistent/frames.") + kExtensions[data[0] % 4];
  const int count = 1 + data[1] % 6;
  theme::TPutChoice choice;
  choice.Fit = static_cast<theme::TFit>(data[2] % 6);
  choice.Dither = static_cast<theme::TDither>(data[3] % 3);
  choice.Smooth = (data[3] & 0x80) != 0;
  choice.Background = qRgb(data[2], data[3], data[1]);
  const QSize frameSize(1 + data[1] % 23, 1 + data[2] % 17);
  try {
    std::vector<QImage> frames = theme::ReadPictureFramesData(fuzz::Bytes(data + 4, size - 4), fileName);
    fuzz::Require(!frames.empty(), "no frames and no error");
    if (frames.size() == 1) frames = theme::SplitStrip(frames.front(), count, frameSize, fileName);
    std::vector<QImage> put;
    for (const QImage& frame : frames) {
      // Large frames only cost time: every path is reached at small sizes.
      if (frame.width() > 512 || frame.height() > 512) return 0;
      const theme::TKeyedPicture keyed = theme::KeyedPicture(
          frame, frameSize.width(), frameSize.height(), (data[0] & 0x80) ? "FF00FF" : "", choice);
      fuzz::Require(keyed.Picture.size() == frameSize, "the frame's picture has another size");
      put.push_back(keyed.Picture);
    }
    const std::vector<QImage> back =
        theme::ReadPictureFramesData(theme::AnimatedGif(put, 10), QStringLiteral("back.gif"));
    fuzz::Require(back.size() == put.size() || put.size() == 1, "the GIF lost frames");
  } catch (const theme::EThemeError& e) {
    fuzz::Note(e.Message());
  }
  return 0;
}
