/*
 * Turns picture files into lists of frames, and frames back into strips or GIF bytes. ReadFrameSet
 * reads files through ReadPictureFrames and may hand a single picture to SplitStrip, or sort
 * several files with NumberedOrder first. In the other direction FrameWithAlpha gives a stored
 * frame its transparency, and JoinStrip or AnimatedGif puts frames together. AnimatedGif picks a
 * palette per frame, calling MedianCut when there are too many colours, and TLzwWriter packs the
 * pixel indices. The functions share no changing state, so the results depend on the arguments and
 * the files read.
 */
#include "theme/core/animation.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/file_io.h"
#include "theme/core/picture/picture_loader.h"
#include "theme/core/theme_error.h"
#include "theme/core/theme_file.h"

namespace theme {
namespace {

// Far above any animation a phone icon has; more is refused rather than
// read into memory.
constexpr int kMaxFrames = 1024;
// Counted over decoded frames, not the file: a 1024 x 1024 frame at 4 bytes a pixel takes 4 MiB,
// so 128 of them just fit and one more is refused.
constexpr std::int64_t kMaxAnimationBytes = std::int64_t{512} << 20;
constexpr std::int64_t kMaxFileBytes = std::int64_t{256} << 20;

// A platform error is rethrown as EThemeError, so callers have one exception type to handle.
QByteArray ReadBytes(const QString& path) {
  try {
    return platform::ReadRegularFile(path, kMaxFileBytes);
  } catch (const platform::EFileError& error) {
    throw EThemeError(QCoreApplication::translate("theme::Pictures", "Cannot open file \"%1\". %2")
                          .arg(path, error.Message()));
  }
}

}  // namespace

std::vector<QImage> ReadPictureFrames(const QString& path) {
  return ReadPictureFramesData(ReadBytes(path), path);
}

// A single picture is decoded from bytes rather than from the buffer, so it does not matter how
// far the reader has already moved in the buffer.
std::vector<QImage> ReadPictureFramesData(const QByteArray& bytes, const QString& path) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setDecideFormatFromContent(true);
  // Only animations go through Qt's reader here; every single picture goes
  // through the one loader, so it reads the same in every program.
  if (!reader.canRead() || !reader.supportsAnimation() || reader.imageCount() == 1)
    return {ReadPictureData(bytes, path)};
  // Only a count of exactly 1 was turned away above. A reader that cannot tell its count gets here
  // too, so the loop goes by canRead() and not by a number of frames.
  std::vector<QImage> frames;
  std::int64_t total = 0;
  while (reader.canRead()) {
    QImage frame = reader.read();
    // A frame that fails to decode ends the animation but keeps the frames before it; it is an
    // error only when there are none.
    if (frame.isNull()) break;
    // Added before the frame is stored, so the frame that would pass a limit never enters the
    // list.
    total += frame.sizeInBytes();
    if (static_cast<int>(frames.size()) == kMaxFrames || total > kMaxAnimationBytes)
      throw EThemeError(QCoreApplication::translate("theme::Pictures",
                                                    "Cannot read picture file \"%1\": more frames "
                                                    "than an icon can use (at most %2)")
                            .arg(path, QString::number(kMaxFrames)));
    frames.push_back(frame.convertToFormat(QImage::Format_ARGB32));
  }
  if (frames.empty())
    throw EThemeError(
        QCoreApplication::translate("theme::Pictures", "Cannot read picture file \"%1\" (%2): %3")
            .arg(path, QString::fromLatin1(reader.format()), reader.errorString()));
  return frames;
}

// A count of zero or less returns early, which also keeps the remainder and division below from
// dividing by zero.
std::vector<QImage> SplitStrip(const QImage& strip, int count, QSize frameSize,
                               const QString& what) {
  if (count <= 0) return {};
  const QSize size = strip.size();
  // The longer side decides, a square counting as side by side, unless the size matches exactly.
  // Four frames of 10 x 50 side by side make 40 x 50, which is taller than wide; the exact match
  // still cuts it across into steps of 10.
  bool sideBySide = size.width() >= size.height();
  if (size == QSize(frameSize.width() * count, frameSize.height()))
    sideBySide = true;
  else if (size == QSize(frameSize.width(), frameSize.height() * count))
    sideBySide = false;
  const int length = sideBySide ? size.width() : size.height();
  if (length % count != 0)
    throw EThemeError(
        (sideBySide ? QCoreApplication::translate(
                          "theme::Pictures",
                          "%1: the strip is %2 x %3 pixels; %n frames do not divide its width",
                          nullptr, count)
                    : QCoreApplication::translate(
                          "theme::Pictures",
                          "%1: the strip is %2 x %3 pixels; %n frames do not divide its height",
                          nullptr, count))
            .arg(what, QString::number(size.width()), QString::number(size.height())));
  // The step comes from the strip and not from frameSize: a 120 x 30 strip with count 4 gives four
  // 30 x 30 frames, even if frameSize is 20 x 20.
  const int step = length / count;
  std::vector<QImage> frames;
  frames.reserve(static_cast<std::size_t>(count));
  const QImage source = strip.convertToFormat(QImage::Format_ARGB32);
  for (int i = 0; i < count; ++i)
    frames.push_back(sideBySide ? source.copy(i * step, 0, step, size.height())
                                : source.copy(0, i * step, size.width(), step));
  return frames;
}

// The widths add up and the tallest frame sets the height: 10 x 20 and 30 x 15 give 40 x 20, with
// five transparent rows under the second frame.
QImage JoinStrip(const std::vector<QImage>& frames) {
  int width = 0;
  int height = 0;
  for (const QImage& frame : frames) {
    width += frame.width();
    height = std::max(height, frame.height());
  }
  QImage strip(width, height, QImage::Format_ARGB32);
  // No frames make a 0 x 0 image, which is null, as is one that could not be allocated; neither
  // has rows to write to.
  if (strip.isNull()) return strip;
  strip.fill(Qt::transparent);
  int x = 0;
  for (const QImage& frame : frames) {
    const QImage source = frame.convertToFormat(QImage::Format_ARGB32);
    // x counts pixels, so it is added after the cast to QRgb. The rows are copied one at a time
    // because each image has its own scan lines.
    for (int y = 0; y < source.height(); ++y)
      std::copy_n(reinterpret_cast<const QRgb*>(source.constScanLine(y)), source.width(),
                  reinterpret_cast<QRgb*>(strip.scanLine(y)) + x);
    x += source.width();
  }
  return strip;
}

namespace {

// A colour and how many pixels have it, for the median cut.
struct TCount {
  QRgb Color;
  std::int64_t Pixels;
};

// At most limit colours standing for colours: boxes of colours are split at
// the median of their widest component until there are limit of them; each
// colour then stands for its box's average. Returns the palette and, in
// index, each colour's place in it.
std::vector<QRgb> MedianCut(std::vector<TCount> colors, std::size_t limit,
                            QHash<QRgb, int>& index) {
  // A half-open range. The boxes always divide colors between them without overlap, so sorting
  // within one box leaves the others intact.
  struct TBox {
    std::size_t From, To;  // in colors
  };
  const auto channel = [](QRgb c, int k) { return k == 0 ? qRed(c) : k == 1 ? qGreen(c) : qBlue(c); };
  // Returns the component with the largest spread and puts that spread in range. On a tie the
  // earlier component wins, red before green before blue.
  const auto widest = [&](const TBox& box, int& range) {
    int best = 0;
    range = -1;
    for (int k = 0; k < 3; ++k) {
      int low = 255;
      int high = 0;
      for (std::size_t i = box.From; i < box.To; ++i) {
        low = std::min(low, channel(colors[i].Color, k));
        high = std::max(high, channel(colors[i].Color, k));
      }
      if (high - low > range) {
        range = high - low;
        best = k;
      }
    }
    return best;
  };
  std::vector<TBox> boxes{{0, colors.size()}};
  while (boxes.size() < limit) {
    // The box with the widest spread of colours that can still be split.
    std::size_t pick = boxes.size();
    int pickRange = 0;
    int pickChannel = 0;
    for (std::size_t b = 0; b < boxes.size(); ++b) {
      if (boxes[b].To - boxes[b].From < 2) continue;
      int range = 0;
      const int k = widest(boxes[b], range);
      if (range > pickRange) {
        pick = b;
        pickRange = range;
        pickChannel = k;
      }
    }
    // No box has two differing colours left, so the palette ends up smaller than limit.
    if (pick == boxes.size()) break;
    TBox& box = boxes[pick];
    std::sort(colors.begin() + static_cast<std::ptrdiff_t>(box.From),
              colors.begin() + static_cast<std::ptrdiff_t>(box.To),
              [&](const TCount& a, const TCount& b) {
                return channel(a.Color, pickChannel) < channel(b.Color, pickChannel);
              });
    // The median pixel, not the median colour: common colours weigh more.
    std::int64_t pixels = 0;
    for (std::size_t i = box.From; i < box.To; ++i) pixels += colors[i].Pixels;
    // With pixel counts 10, 1, 1, 8 the half is 10: the first colour fits, the second would make
    // 11, so the cut falls after the first.
    std::size_t cut = box.From;
    for (std::int64_t seen = 0; cut + 1 < box.To && seen + colors[cut].Pixels <= pixels / 2; ++cut)
      seen += colors[cut].Pixels;
    // Both halves must keep a colour. With counts 15, 1, 1 the loop stops at once, and this moves
    // the cut on by one.
    cut = std::clamp(cut, box.From + 1, box.To - 1);
    // Copied before box.To changes. The push_back may move the boxes, so the reference box must
    // not be used after it.
    const TBox upper{cut, box.To};
    box.To = cut;
    boxes.push_back(upper);
  }
  std::vector<QRgb> palette;
  for (const TBox& box : boxes) {
    std::int64_t sum[3] = {};
    std::int64_t pixels = 0;
    for (std::size_t i = box.From; i < box.To; ++i) {
      for (int k = 0; k < 3; ++k) sum[k] += channel(colors[i].Color, k) * colors[i].Pixels;
      pixels += colors[i].Pixels;
      // palette.size() is the place this box's average will take, since it is pushed only after
      // the loop.
      index.insert(colors[i].Color, static_cast<int>(palette.size()));
    }
    // An empty colour list still leaves one empty box, and this keeps its average from dividing by
    // zero. Adding half the pixels rounds to nearest: a sum of 5 over 2 pixels gives 3.
    pixels = std::max<std::int64_t>(pixels, 1);
    palette.push_back(qRgb(static_cast<int>((sum[0] + pixels / 2) / pixels),
                           static_cast<int>((sum[1] + pixels / 2) / pixels),
                           static_cast<int>((sum[2] + pixels / 2) / pixels)));
  }
  return palette;
}

// GIF's variable-width LZW, codes packed low bit first into sub-blocks of
// at most 255 bytes.
class TLzwWriter {
 public:
  // Reset sets the code width, so it must come before the first Put.
  TLzwWriter(QByteArray& out, int minCodeSize) : out_(out), minCodeSize_(minCodeSize) {
    out_.append(static_cast<char>(minCodeSize));
    Reset();
    Put(Clear());
  }

  // Meant for one call per writer, since it also writes the end code and the closing block. prefix
  // is the code of the run matched so far, or -1 before the first index.
  void Write(const std::vector<std::uint8_t>& indices) {
    int prefix = -1;
    for (const std::uint8_t index : indices) {
      if (prefix < 0) {
        prefix = index;
        continue;
      }
      // A prefix is below 4096 and an index below 256, so the pair fits in 20 bits and no two
      // pairs share a key.
      const std::uint32_t key = (static_cast<std::uint32_t>(prefix) << 8) | index;
      if (const auto found = codes_.constFind(key); found != codes_.cend()) {
        prefix = found.value();
        continue;
      }
      Put(prefix);
      if (next_ < 4096) {
        // With a minCodeSize of 2, codes 6 and 7 are added at width 3. Adding 8 makes next_ 9,
        // more than 1 << 3, so the width becomes 4.
        codes_.insert(key, next_++);
        // The decoder widens its codes one code later than the encoder adds
        // the entry that needs the width.
        if (next_ > (1 << width_) && width_ < 12) ++width_;
      } else {
        // The table is full. The clear code must go out at the old width before Reset narrows it,
        // because the decoder is still reading wide codes.
        Put(Clear());
        Reset();
      }
      // The index that broke the match was not written, so it starts the next run.
      prefix = index;
    }
    if (prefix >= 0) Put(prefix);
    Put(Clear() + 1);  // end of information
    // The last bits go out as one byte padded with zeros, then the unfilled block, then a zero
    // length that ends the image data.
    if (bitCount_ > 0) Byte(static_cast<std::uint8_t>(bits_));
    Flush();
    out_.append('\0');
  }

 private:
  int Clear() const { return 1 << minCodeSize_; }
  void Reset() {
    codes_.clear();
    // The two codes after the plain indices are taken by clear and end of information.
    next_ = Clear() + 2;
    width_ = minCodeSize_ + 1;
  }
  // Fewer than 8 bits are left over between calls and a code has at most 12, so bits_ never holds
  // more than 19.
  void Put(int code) {
    bits_ |= static_cast<std::uint32_t>(code) << bitCount_;
    bitCount_ += width_;
    while (bitCount_ >= 8) {
      Byte(static_cast<std::uint8_t>(bits_));
      bits_ >>= 8;
      bitCount_ -= 8;
    }
  }
  void Byte(std::uint8_t byte) {
    block_[blockSize_++] = byte;
    if (blockSize_ == 255) Flush();
  }
  // An empty block must not be written here, as its zero length would end the image data early.
  void Flush() {
    if (blockSize_ == 0) return;
    out_.append(static_cast<char>(blockSize_));
    out_.append(reinterpret_cast<const char*>(block_.data()), blockSize_);
    blockSize_ = 0;
  }

  QByteArray& out_;
  int minCodeSize_;
  QHash<std::uint32_t, int> codes_;
  int next_ = 0;
  int width_ = 0;
  std::uint32_t bits_ = 0;
  int bitCount_ = 0;
  std::array<std::uint8_t, 255> block_{};
  int blockSize_ = 0;
};

// Low byte first, as GIF stores numbers: 320 becomes 0x40, 0x01.
void Append16(QByteArray& out, int value) {
  out.append(static_cast<char>(value & 0xFF));
  out.append(static_cast<char>((value >> 8) & 0xFF));
}

}  // namespace

// The canvas takes the largest width and height, and each frame is placed at its top left corner.
// An empty list gives a 1 x 1 GIF without images.
QByteArray AnimatedGif(const std::vector<QImage>& frames, int delayCentiseconds) {
  int width = 1;
  int height = 1;
  for (const QImage& frame : frames) {
    width = std::max(width, frame.width());
    height = std::max(height, frame.height());
  }
  // GIF sizes are 16-bit; a larger frame is cropped to the canvas below.
  width = std::min(width, 0xFFFF);
  height = std::min(height, 0xFFFF);
  QByteArray out("GIF89a");
  Append16(out, width);
  Append16(out, height);
  out.append("\x00\x00\x00", 3);  // no global colour table, background 0, square pixels
  // Loop for ever.
  out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);

  for (const QImage& picture : frames) {
    const QImage frame = picture.convertToFormat(QImage::Format_ARGB32)
                             .copy(0, 0, std::min(picture.width(), width),
                                   std::min(picture.height(), height));
    // Colours are counted with alpha forced to opaque, so 0x80112233 and 0xFF112233 count as one.
    // The lookup that fills indices must build its key the same way, or it would find nothing and
    // fall back to 0.
    QHash<QRgb, std::int64_t> histogram;
    for (int y = 0; y < frame.height(); ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
      for (int x = 0; x < frame.width(); ++x)
        if (qAlpha(row[x]) != 0) ++histogram[row[x] | 0xFF000000u];
    }
    std::vector<TCount> colors;
    colors.reserve(static_cast<std::size_t>(histogram.size()));
    for (auto it = histogram.cbegin(); it != histogram.cend(); ++it)
      colors.push_back({it.key(), it.value()});
    // The same frame always gives the same palette.
    std::sort(colors.begin(), colors.end(),
              [](const TCount& a, const TCount& b) { return a.Color < b.Color; });
    QHash<QRgb, int> index;
    std::vector<QRgb> palette;
    // 255 colours leave one of the 256 places for the transparent index.
    if (colors.size() <= 255) {
      for (const TCount& c : colors) {
        index.insert(c.Color, static_cast<int>(palette.size()));
        palette.push_back(c.Color);
      }
    } else {
      palette = MedianCut(std::move(colors), 255, index);
    }
    // Every frame has a transparent index, used or not: readers restore a
    // frame's area to background by clearing it with the previous frame's
    // transparent index, so one without would leave its colours behind under
    // the next frame's transparent pixels.
    const int transparentIndex = static_cast<int>(palette.size());
    palette.push_back(qRgb(0, 0, 0));
    // The smallest table that holds the palette: five colours and the transparent one need 3 bits,
    // for 8 entries.
    int bits = 1;
    while ((1 << bits) < static_cast<int>(palette.size())) ++bits;

    // Each frame replaces the one before whole: restore to background (clear).
    out.append("\x21\xF9\x04", 3);
    out.append(static_cast<char>((2 << 2) | 1));
    Append16(out, std::clamp(delayCentiseconds, 0, 0xFFFF));
    out.append(static_cast<char>(transparentIndex));
    out.append('\0');

    out.append('\x2C');
    Append16(out, 0);
    Append16(out, 0);
    Append16(out, frame.width());
    Append16(out, frame.height());
    out.append(static_cast<char>(0x80 | (bits - 1)));  // a local colour table of 2^bits
    // The table must have exactly 2^bits entries, so places past the palette are filled with
    // black.
    for (int i = 0; i < (1 << bits); ++i) {
      const QRgb c = i < static_cast<int>(palette.size()) ? palette[static_cast<std::size_t>(i)] : 0;
      out.append(static_cast<char>(qRed(c)));
      out.append(static_cast<char>(qGreen(c)));
      out.append(static_cast<char>(qBlue(c)));
    }
    std::vector<std::uint8_t> indices;
    indices.reserve(static_cast<std::size_t>(frame.width()) * frame.height());
    for (int y = 0; y < frame.height(); ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
      for (int x = 0; x < frame.width(); ++x)
        indices.push_back(static_cast<std::uint8_t>(
            qAlpha(row[x]) == 0 ? transparentIndex : index.value(row[x] | 0xFF000000u)));
    }
    // GIF requires a minimum code size of at least 2, even for a table of two colours.
    TLzwWriter(out, std::max(bits, 2)).Write(indices);
  }
  out.append('\x3B');
  return out;
}

// Only a lone picture is cut, and only if it is not already of frameSize. An animation's frames
// come back as they are, so their number can differ from count.
std::vector<QImage> ReadFrameSet(const QStringList& paths, int count, QSize frameSize) {
  std::vector<QImage> frames;
  if (paths.size() == 1) {
    frames = ReadPictureFrames(paths.front());
    if (frames.size() == 1 && count > 1 && frames.front().size() != frameSize)
      frames = SplitStrip(frames.front(), count, frameSize, paths.front());
    return frames;
  }
  for (const QString& path : NumberedOrder(paths)) {
    // ReadPictureFrames returns at least one frame or throws, so front() has something to take.
    std::vector<QImage> each = ReadPictureFrames(path);
    frames.push_back(std::move(each.front()));
  }
  return frames;
}

QStringList NumberedOrder(QStringList paths) {
  // Letters compare without case, runs of digits by their value.
  const auto less = [](const QString& a, const QString& b) {
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
      if (a[i].isDigit() && b[j].isDigit()) {
        qsizetype ei = i;
        qsizetype ej = j;
        while (ei < a.size() && a[ei].isDigit()) ++ei;
        while (ej < b.size() && b[ej].isDigit()) ++ej;
        // Leading zeros aside, a longer run is a larger number.
        QStringView x = QStringView(a).mid(i, ei - i);
        // One digit is always kept, so "000" compares as "0". "007" becomes "7" and, being
        // shorter, sorts before "12".
        QStringView y = QStringView(b).mid(j, ej - j);
        while (x.size() > 1 && x.front() == u'0') x = x.mid(1);
        while (y.size() > 1 && y.front() == u'0') y = y.mid(1);
        if (x.size() != y.size()) return x.size() < y.size();
        // At equal length the digits compare as text, so a run too long for an integer type still
        // sorts correctly.
        if (const int c = x.compare(y); c != 0) return c < 0;
        i = ei;
        j = ej;
        continue;
      }
      const QChar p = a[i].toCaseFolded();
      const QChar q = b[j].toCaseFolded();
      if (p != q) return p < q;
      ++i;
      ++j;
    }
    // One name has run out; the one with nothing left sorts first, as "walk" before "walk 2".
    return a.size() - i < b.size() - j;
  };
  // Folders are ignored. Names that compare equal, such as "walk 2.png" and "Walk 02.png", keep
  // the order they were given in.
  std::stable_sort(paths.begin(), paths.end(), [&](const QString& a, const QString& b) {
    return less(QFileInfo(a).fileName(), QFileInfo(b).fileName());
  });
  return paths;
}

// The mask takes precedence over the key colour; with neither in force the picture is returned
// merely converted.
QImage FrameWithAlpha(const TSectionNode& frame) {
  if (!frame.Image || frame.Image->Picture.isNull()) return {};
  QImage picture = frame.Image->Picture.convertToFormat(QImage::Format_ARGB32);
  // The bits read with the frame while they are in force; else every pixel
  // of the key's colour while the flag is on.
  const QByteArray mask = ReadTransparencyMask(frame);
  // One mask byte per pixel. The picture is not null, so an empty mask can never match.
  const bool masked = mask.size() == qsizetype{picture.width()} * picture.height();
  bool keyed = false;
  QRgb key = 0;
  if (!masked && frame.Transparent && frame.TranspKey.size() == 6) {
    keyed = true;  // only six upper-case digits make a key, as for a save
    for (const QChar c : frame.TranspKey) {
      const int digit = c >= u'0' && c <= u'9'   ? c.unicode() - u'0'
                        : c >= u'A' && c <= u'F' ? c.unicode() - u'A' + 10
                                                 : -1;
      if (digit < 0) keyed = false;
      // Read as hexadecimal, first digit highest: "0A0000" gives 0x0A0000. A bad digit counts as
      // 0, but keyed is already off by then.
      key = key * 16 + static_cast<QRgb>(std::max(digit, 0));
    }
  }
  if (!masked && !keyed) return picture;
  const char* clear = mask.constData();
  for (int y = 0; y < picture.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
      // The mask has no padding between rows, so one pointer runs through all of them. The key is
      // compared without the alpha byte.
      const bool transparent = masked ? *clear++ != 0 : (row[x] & 0xFFFFFF) == key;
      if (transparent) row[x] = 0;
    }
  }
  return picture;
}

// Characters are replaced first, then the ends trimmed, then the result tested: "a/b. " becomes
// "a_b", and "..." is trimmed to nothing and becomes "_".
QString SafeFileName(const QString& part) {
  QString name;
  for (const QChar c : part)
    name += (c.unicode() < 32 || QStringView(u"<>:\"/\\|?*").contains(c)) ? QChar(u'_') : c;
  while (name.endsWith(u'.') || name.endsWith(u' ')) name.chop(1);
  while (name.startsWith(u' ')) name.remove(0, 1);
  if (name.isEmpty()) return QStringLiteral("_");
  // Windows keeps these names for devices, with any extension.
  static const QStringList kDevices = {
      "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
      "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};
  // Only the part before the first dot counts, without spaces or case: "con.png" becomes
  // "_con.png" and "nul .txt" becomes "_nul .txt".
  if (kDevices.contains(name.section(u'.', 0, 0).trimmed(), Qt::CaseInsensitive))
    name.prepend(u'_');
  return name;
}

}  // namespace theme
