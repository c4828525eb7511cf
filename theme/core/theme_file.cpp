#include "theme/core/theme_file.h"

#include <QCoreApplication>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <map>
#include <set>

#include "platform/plural_count.h"
#include "theme/core/encodings.h"
#include "theme/core/file_io.h"
#include "theme/core/pixel_rows.h"
#include "theme/core/theme_error.h"

namespace theme {
namespace {

using platform::PluralCount;

// The key colour when the frame's key text is one that ColorKeyText can give:
// only then can a pixel's text equal it.
bool KeyColor(const TSectionNode& frame, TRgb& key) {
  if (!frame.Transparent || frame.TranspKey.size() != 6) return false;
  std::uint32_t value = 0;
  for (const QChar c : frame.TranspKey) {
    if (c >= u'0' && c <= u'9')
      value = value * 16 + (c.unicode() - u'0');
    else if (c >= u'A' && c <= u'F')
      value = value * 16 + (c.unicode() - u'A' + 10);
    else
      return false;
  }
  key = {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
         static_cast<std::uint8_t>(value)};
  return true;
}

QString FramesTooLarge(std::int64_t bytes) {
  return QCoreApplication::translate(
             "theme::ThemeFile",
             "The theme's frames would take %1 bytes, more than a theme file can hold (%2)",
             nullptr, PluralCount(bytes))
      .arg(bytes)
      .arg(kMaxThemeSize);
}

QString FileTooLarge(std::int64_t bytes) {
  return QCoreApplication::translate(
             "theme::ThemeFile",
             "The theme's file would take %1 bytes, more than a theme file can hold (%2)", nullptr,
             PluralCount(bytes))
      .arg(bytes)
      .arg(kMaxThemeSize);
}

QString OutOfMemory() {
  return QCoreApplication::translate("theme::ThemeFile", "Out of memory");
}

QString ReadBeyondEnd() {
  return QCoreApplication::translate("theme::ThemeFile", "Read beyond end of file");
}

// What a frame read from a file holds besides its colours.
struct TReadState {
  bool Transparent = false;
  QString Key;              // the colour of the last transparent pixel
  QByteArray File;          // the file, when a pixel was transparent
  std::int64_t Offset = 0;  // the frame's place in it
  std::int64_t Pixels = 0;  // up to its last transparent pixel
};

// Puts a picture just read into frame with what was read beside it.
void TakeRead(TSectionNode& frame, QImage picture, TReadState read) {
  TFrameImage& image = *frame.Image;
  image.Picture = std::move(picture);
  frame.Transparent = read.Transparent;
  frame.TranspKey = read.Key;
  image.ReadFile = std::move(read.File);
  image.ReadOffset = read.Offset;
  image.ReadPixels = read.Pixels;
  image.ReadPictureKey = image.Picture.cacheKey();
  image.ReadTransparent = read.Transparent;
  image.ReadKey = std::move(read.Key);
}

void ForgetRead(TFrameImage& image) {
  image.ReadFile.clear();
  image.ReadOffset = 0;
  image.ReadPixels = 0;
  image.ReadPictureKey = 0;
  image.ReadTransparent = false;
  image.ReadKey.clear();
}

// The frame at offset as an RGB888 picture, with its transparency in read.
// Nothing changes when the frame fails to read.
QImage ReadFrameAt(const QByteArray& file, std::int64_t offset, int width, int height,
                   TReadState& read, TBlankFrames& blanks, QImage* previous = nullptr) {
  const int held = HeldRows(file.size(), offset, width, height);
  read = {};
  if (width <= 0 || height <= 0) return {};
  if (held == 0) return blanks.Get(width, height);

  // A picture of the same size that nothing else holds is written over:
  // opening another theme of the same layout then needs no new memory. One
  // that an undo step or a view still holds would only be copied first.
  QImage picture;
  if (previous && previous->isDetached() && previous->size() == QSize(width, height) &&
      previous->format() == QImage::Format_RGB888)
    picture = std::move(*previous);
  else
    picture = QImage(width, height, QImage::Format_RGB888);
  if (picture.isNull()) throw EThemeError(OutOfMemory());
  std::uint8_t* bits =
      picture.bits();  // scanLine() checks for sharing on every call: once is enough
  const qsizetype stride = picture.bytesPerLine();
  const auto* packed = reinterpret_cast<const std::uint8_t*>(file.constData()) + offset;
  const std::int64_t rowBytes = std::int64_t{width} * 3;
  std::int64_t after = file.size() - offset - rowBytes;  // file bytes past the current row
  int lastRow = -1;
  int lastColumn = -1;
  if (stride == rowBytes) {
    // Rows without padding lie end to end in the file and in the picture
    // alike: one call for all of them spares a call and its tail per row.
    const qsizetype pictureRoom = (height - held) * stride;
    const auto slack =
        static_cast<int>(std::min<std::int64_t>({after - (held - 1) * rowBytes, pictureRoom, 64}));
    const int last = DecodePixelRow(packed, bits, width * held, slack);
    if (last >= 0) {
      lastRow = last / width;
      lastColumn = last % width;
    }
  } else {
    for (int y = 0; y < held; ++y, packed += rowBytes, after -= rowBytes) {
      // The rows below are converted later, so the row loop may run past this
      // row's end in both the file's bytes and the picture.
      const qsizetype pictureRoom = (height - y) * stride - rowBytes;
      const auto slack = static_cast<int>(std::min<std::int64_t>({after, pictureRoom, 64}));
      const int column = DecodePixelRow(packed, bits + y * stride, width, slack);
      if (column >= 0) {
        lastRow = y;
        lastColumn = column;
      }
    }
  }
  for (int y = held; y < height; ++y)  // rows past the end stay black
    std::memset(bits + y * stride, 0, static_cast<std::size_t>(rowBytes));
  read.Transparent = lastRow >= 0;
  if (read.Transparent) {
    const std::uint8_t* pixel = bits + lastRow * stride + 3 * lastColumn;
    read.Key = ColorKeyText(pixel[0], pixel[1], pixel[2]);
    // Nothing is copied or scanned here: a save or a view reads the bits
    // from the file, which the frame keeps, and only up to this pixel.
    read.File = file;
    read.Offset = offset;
    read.Pixels = std::int64_t{lastRow} * width + lastColumn + 1;
  }
  return picture;
}

void WriteFrameAt(TThemeStream& stream, const QImage& picture, int width, int height,
                  std::int64_t offset, const TSectionNode& keyFrame) {
  QImage source;
  if (width > 0 && height > 0) {
    if (picture.height() < height)
      throw EThemeError(
          QCoreApplication::translate("theme::ThemeFile", "Scan line index out of range"));
    source = picture.format() == QImage::Format_RGB888
                 ? picture
                 : picture.convertToFormat(QImage::Format_RGB888);
  }
  stream.Seek(offset);
  if (width <= 0 || height <= 0) return;
  const std::int64_t pixels = std::int64_t{width} * height;
  const TReadTransparency asRead = ReadTransparencyInForce(keyFrame);
  TRgb key;
  const bool hasKey = asRead.Packed == nullptr && KeyColor(keyFrame, key);
  const std::int64_t rowBytes = std::int64_t{width} * 3;
  std::uint8_t* rows = stream.Write(rowBytes * height);
  // Rows that follow one another without padding, in the picture as in the
  // file, go as one long row: the fast path then covers all but its end.
  if (source.width() == width && source.bytesPerLine() == rowBytes &&
      pixels <= std::numeric_limits<int>::max()) {
    EncodePixelRow(source.constBits(), static_cast<int>(pixels), rows, static_cast<int>(pixels),
                   hasKey, key);
  } else {
    for (int y = 0; y < height; ++y)
      EncodePixelRow(source.constScanLine(y), source.width(), rows + rowBytes * y, width, hasKey,
                     key);
  }
  if (asRead.Packed != nullptr)
    CopyTransparencyBits(asRead.Packed, std::min(asRead.Pixels, pixels), rows);
}

}  // namespace

TReadTransparency ReadTransparencyInForce(const TSectionNode& frame) {
  const TFrameImage* image = frame.Image.get();
  if (image == nullptr || image->ReadFile.isEmpty()) return {};
  // The picture, flag and key read with the bits: set back by an undo, they
  // bring the bits back too.
  if (image->Picture.cacheKey() != image->ReadPictureKey ||
      frame.Transparent != image->ReadTransparent || frame.TranspKey != image->ReadKey)
    return {};
  const std::int64_t pixels = std::int64_t{image->Width} * image->Height;
  if (image->ReadOffset < 0 || image->ReadPixels > pixels ||
      image->ReadOffset + 3 * image->ReadPixels > image->ReadFile.size())
    return {};
  return {reinterpret_cast<const std::uint8_t*>(image->ReadFile.constData()) + image->ReadOffset,
          image->ReadPixels};
}

QByteArray ReadTransparencyMask(const TSectionNode& frame) {
  const TReadTransparency read = ReadTransparencyInForce(frame);
  if (read.Packed == nullptr) return {};
  QByteArray mask(static_cast<qsizetype>(std::int64_t{frame.Image->Width} * frame.Image->Height),
                  '\0');
  ReadTransparencyBits(read.Packed, read.Pixels, reinterpret_cast<std::uint8_t*>(mask.data()));
  return mask;
}

int HeldRows(std::int64_t fileSize, std::int64_t offset, int width, int height) {
  if (offset < 0) throw EThemeError(FileErrorText(EINVAL));
  if (width <= 0 || height <= 0 || offset >= fileSize) return 0;
  const std::int64_t rowBytes = std::int64_t{width} * 3;
  const std::int64_t room = fileSize - offset;
  if (room >= rowBytes * height) return height;
  if (room % rowBytes != 0) throw EThemeError(ReadBeyondEnd());
  return static_cast<int>(room / rowBytes);
}

const QImage& TBlankFrames::Get(int width, int height) {
  QImage& picture = pictures_[{width, height}];
  if (picture.isNull()) {
    const std::int64_t bytes = bytes_ + std::int64_t{width} * height * 3;
    if (bytes > kMaxThemeSize) {
      pictures_.erase({width, height});
      throw EThemeError(FramesTooLarge(bytes));
    }
    picture = QImage(width, height, QImage::Format_RGB888);
    if (picture.isNull()) throw EThemeError(OutOfMemory());
    picture.fill(0);
    bytes_ += picture.sizeInBytes();
  }
  return picture;
}

QImage ReadFrameWithAlpha(const QByteArray& file, std::int64_t offset, int width, int height) {
  const int held = HeldRows(file.size(), offset, width, height);
  if (width <= 0 || height <= 0) return {};
  QImage image(width, height, QImage::Format_ARGB32);
  if (image.isNull()) throw EThemeError(OutOfMemory());
  const auto* packed = reinterpret_cast<const std::uint8_t*>(file.constData()) + offset;
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
    if (y < held)
      DecodePixelRowWithAlpha(packed + std::int64_t{y} * width * 3, row, width);
    else
      std::fill(row, row + width, 0xFF000000u);
  }
  return image;
}

void WriteFrameWithAlpha(QByteArray& file, std::int64_t offset, const QImage& picture) {
  const QImage source = picture.format() == QImage::Format_ARGB32
                            ? picture
                            : picture.convertToFormat(QImage::Format_ARGB32);
  const std::int64_t rowBytes = std::int64_t{source.width()} * 3;
  if (offset < 0 || offset + rowBytes * source.height() > file.size())
    throw EThemeError(FileErrorText(EINVAL));
  auto* packed = reinterpret_cast<std::uint8_t*>(file.data()) + offset;
  for (int y = 0; y < source.height(); ++y, packed += rowBytes)
    EncodePixelRowWithAlpha(reinterpret_cast<const std::uint32_t*>(source.constScanLine(y)), packed,
                            source.width());
}

TThemeModel::TThemeModel() : ThemeHeader(kThemeHeaderSize, '\0') {
  Preview.Offset = kPreviewOffset;
  Preview.Image = std::make_unique<TFrameImage>();
  Preview.Image->Width = kPreviewSide;
  Preview.Image->Height = kPreviewSide;
}

void TThemeModel::LoadTheme(const QString& path) {
  LoadThemeBytes(ReadWholeFile(path, kMaxThemeSize));
}

void TThemeModel::LoadThemeHeader(const QByteArray& bytes) {
  if (bytes.size() < kThemeHeaderSize) throw EThemeError(ReadBeyondEnd());
  ThemeHeader = bytes.left(kThemeHeaderSize);
  const TThemeHeader header = DecodeThemeHeader(ThemeHeader);
  ThemeName = header.Name;
  Author = header.Author;

  if (!Preview.Image) Preview.Image = std::make_unique<TFrameImage>();
  Preview.Image->Width = kPreviewSide;
  Preview.Image->Height = kPreviewSide;
  TReadState read;
  TBlankFrames blank;
  QImage preview = ReadFrameAt(bytes, kPreviewOffset, kPreviewSide, kPreviewSide, read, blank);
  TakeRead(Preview, std::move(preview), std::move(read));

  // Colour by colour: those before a cut stay read.
  const std::int32_t count = std::max(ColorCount, 0);
  if (ThemeColors.size() < static_cast<std::size_t>(count))
    ThemeColors.resize(static_cast<std::size_t>(count));
  const auto* q = reinterpret_cast<const std::uint8_t*>(bytes.constData()) + kColorTableOffset;
  for (std::int32_t i = 0; i < count; ++i, q += 3) {
    if (kColorTableOffset + 3 * std::int64_t{i} + 3 > bytes.size())
      throw EThemeError(ReadBeyondEnd());
    const TRgb rgb = UnpackColor({q[0], q[1], q[2]});
    TColorEntry& entry = ThemeColors[static_cast<std::size_t>(i)];
    entry.Red = rgb.Red;
    entry.Green = rgb.Green;
    entry.Blue = rgb.Blue;
  }
}

void TThemeModel::LoadThemeBytes(const QByteArray& bytes) {
  LoadThemeHeader(bytes);
  if (RootNode() == nullptr) return;

  // What the frames' pictures will take, before any is made: a picture of
  // its own for every frame that begins inside the file, one shared black
  // picture per size for the rest.
  std::int64_t pictures = 0;
  std::set<std::pair<int, int>> blankSizes;
  ForEachFrame(RootNode(), ColorCount, [&](const TTreeNode&, TSectionNode& frame, std::int64_t at) {
    if (at >= 0 && at < bytes.size())
      pictures += FrameBytes(frame);
    else if (FrameBytes(frame) > 0 &&
             blankSizes.emplace(frame.Image->Width, frame.Image->Height).second)
      pictures += FrameBytes(frame);
  });
  if (pictures > kMaxThemeSize) throw EThemeError(FramesTooLarge(pictures));

  TBlankFrames blanks;
  ForEachFrame(RootNode(), ColorCount, [&](const TTreeNode&, TSectionNode& frame, std::int64_t at) {
    TReadState read;
    QImage picture = ReadFrameAt(bytes, at, frame.Image->Width, frame.Image->Height, read, blanks,
                                 &frame.Image->Picture);
    TakeRead(frame, std::move(picture), std::move(read));
  });
}

std::int64_t TThemeModel::SavedSize() const {
  std::int64_t end = FirstFramePosition(ColorCount);
  if (RootNode() != nullptr)
    ForEachFrame(RootNode(), ColorCount,
                 [&](const TTreeNode&, const TSectionNode& frame, std::int64_t at) {
                   if (at < 0) throw EThemeError(FileErrorText(EINVAL));
                   if (FrameBytes(frame) > 0) end = std::max(end, at + FrameBytes(frame));
                 });
  if (end > kMaxThemeSize) throw EThemeError(FileTooLarge(end));
  return end;
}

QByteArray TThemeModel::SaveThemeBytes() const {
  TThemeStream stream;
  stream.Reserve(SavedSize());
  const QByteArray header = EncodeThemeHeader(
      PhoneModel, ThemeName, Author, ThemeHeader.mid(kReservedField.Offset, kReservedField.Size));
  std::memcpy(stream.Write(kThemeHeaderSize), header.constData(), kThemeHeaderSize);

  WriteFrameAt(stream, Preview.Image ? Preview.Image->Picture : QImage(), kPreviewSide,
               kPreviewSide, kPreviewOffset, Preview);

  stream.Seek(kColorTableOffset);
  const std::int32_t count = std::max(ColorCount, 0);
  for (std::int32_t i = 0; i < count; ++i) {
    TColorEntry entry;
    if (static_cast<std::size_t>(i) < ThemeColors.size())
      entry = ThemeColors[static_cast<std::size_t>(i)];
    const TBytes3 q = PackColor(entry.Red, entry.Green, entry.Blue);
    std::memcpy(stream.Write(3), q.data(), 3);
  }
  if (RootNode() != nullptr)
    ForEachFrame(RootNode(), ColorCount,
                 [&](const TTreeNode&, const TSectionNode& frame, std::int64_t at) {
                   WriteFrameAt(stream, frame.Image->Picture, frame.Image->Width,
                                frame.Image->Height, at, frame);
                 });
  return stream.TakeBytes();
}

void TThemeModel::NewTheme() {
  // Frames of one size share one black picture until one is changed.
  TBlankFrames blanks;
  const auto black = [&](int width, int height) {
    return width <= 0 || height <= 0 ? QImage() : blanks.Get(width, height);
  };
  ThemeHeader = QByteArray(kThemeHeaderSize, '\0');
  ThemeName.clear();
  Author.clear();
  if (!Preview.Image) Preview.Image = std::make_unique<TFrameImage>();
  Preview.Image->Width = kPreviewSide;
  Preview.Image->Height = kPreviewSide;
  Preview.Image->Picture = black(kPreviewSide, kPreviewSide);
  Preview.Transparent = false;
  Preview.TranspKey.clear();
  ForgetRead(*Preview.Image);
  if (ThemeColors.size() < static_cast<std::size_t>(std::max(ColorCount, 0)))
    ThemeColors.resize(static_cast<std::size_t>(ColorCount));
  for (TColorEntry& entry : ThemeColors) entry.Red = entry.Green = entry.Blue = 0;
  if (RootNode() == nullptr) return;
  ForEachIcon(RootNode(), [&](const TTreeNode&, TSectionNode& record) {
    for (TSectionNode* frame = &record; frame != nullptr; frame = frame->NextFrame) {
      frame->Transparent = false;
      frame->TranspKey.clear();
      if (!frame->Image) continue;
      frame->Image->Picture = black(frame->Image->Width, frame->Image->Height);
      ForgetRead(*frame->Image);
    }
  });
}

void TThemeModel::SaveTheme(const QString& path) const {
  WriteWholeFile(path, SaveThemeBytes());
}

}  // namespace theme
