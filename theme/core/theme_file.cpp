#include "theme/core/theme_file.h"

#include <algorithm>
#include <cstring>

#include "platform/ansi_codec.h"
#include "theme/core/encodings.h"
#include "theme/core/file_io.h"
#include "theme/core/pixel_rows.h"
#include "theme/core/theme_error.h"

namespace theme {
namespace {

constexpr char kSignature[14] = {'S', 'A', 'M', 'S', 'U', 'N', 'G',
                                 ' ', 'T', 'H', 'E', 'M', 'E', '\0'};
constexpr int kModelSize = 9;
constexpr int kTextFieldSize = 16;

QString DecodeTextField(const char* field) {
  const void* nul = std::memchr(field, 0, kTextFieldSize);
  const qsizetype length = nul ? static_cast<const char*>(nul) - field : kTextFieldSize;
  return QString::fromUtf8(field, length);
}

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

QImage ReadFrameAt(TThemeStream& stream, int width, int height, std::int32_t offset,
                   bool& transparent, QString& key) {
  QImage picture;
  std::uint8_t* bits = nullptr;  // scanLine() checks for sharing on every call: once is enough
  qsizetype stride = 0;
  if (width > 0 && height > 0) {
    picture = QImage(width, height, QImage::Format_RGB888);
    if (picture.isNull()) throw EThemeError(QStringLiteral("Out of memory"));
    bits = picture.bits();
    stride = picture.bytesPerLine();
  }
  if (offset != 0) stream.Seek(offset);
  int lastRow = -1;
  int lastColumn = -1;
  for (int y = 0; y < height; ++y) {
    if (stream.AtOrPastEnd()) {  // rows past the end stay blank
      if (width > 0) std::memset(bits + y * stride, 0, static_cast<std::size_t>(width) * 3);
      continue;
    }
    const std::uint8_t* bytes = stream.Read(std::int64_t{width} * 3);
    if (width == 0) continue;
    // The rows below are converted later, so the row loop may run past this
    // row's end in both the file's bytes and the picture.
    const qsizetype pictureRoom = (height - y) * stride - qsizetype{width} * 3;
    const auto slack = static_cast<int>(
        std::min<std::int64_t>({stream.Size() - stream.Position(), pictureRoom, 64}));
    const int column = DecodePixelRow(bytes, bits + y * stride, width, slack);
    if (column >= 0) {
      lastRow = y;
      lastColumn = column;
    }
  }
  transparent = lastRow >= 0;
  key.clear();
  if (transparent) {
    const std::uint8_t* pixel = picture.constScanLine(lastRow) + 3 * lastColumn;
    key = ColorKeyText(pixel[0], pixel[1], pixel[2]);
  }
  return picture;
}

void WriteFrameAt(TThemeStream& stream, const QImage& picture, int width, int height,
                  std::int32_t offset, const TSectionNode& keyFrame) {
  QImage source;
  if (width > 0 && height > 0) {
    if (picture.height() < height)
      throw EThemeError(QStringLiteral("Scan line index out of range"));
    source = picture.format() == QImage::Format_RGB888
                 ? picture
                 : picture.convertToFormat(QImage::Format_RGB888);
  }
  if (offset != 0) stream.Seek(offset);
  if (width <= 0 || height <= 0) return;
  TRgb key;
  const bool hasKey = KeyColor(keyFrame, key);
  for (int y = 0; y < height; ++y)
    EncodePixelRow(source.constScanLine(y), source.width(), stream.Write(std::int64_t{width} * 3),
                   width, hasKey, key);
}

// How long a save makes the file, found by walking the frames as the save
// will; invalid (negative) places are left to the save to report.
std::int64_t SavedSize(const TTreeNode* node, std::int64_t position) {
  std::int64_t end = position;
  ForEachIcon(node, [&](const TTreeNode&, const TSectionNode& record) {
    for (const TSectionNode* frame = &record; frame != nullptr; frame = frame->NextFrame) {
      if (!frame->Image) continue;
      if (frame->Offset != 0) position = frame->Offset;
      if (frame->Image->Width > 0 && frame->Image->Height > 0)
        position += std::int64_t{frame->Image->Width} * frame->Image->Height * 3;
      end = std::max(end, position);
    }
  });
  return end;
}

}  // namespace

TThemeModel::TThemeModel() : ThemeHeader(kThemeHeaderSize, '\0') {
  Preview.Offset = kPreviewOffset;
  Preview.Image = std::make_unique<TFrameImage>();
  Preview.Image->Width = kPreviewSide;
  Preview.Image->Height = kPreviewSide;
}

QImage TThemeModel::ReadFrame(TThemeStream& stream, TSectionNode& frame) {
  const int width = frame.Image ? frame.Image->Width : 0;
  const int height = frame.Image ? frame.Image->Height : 0;
  bool transparent = false;
  QString key;
  QImage picture = ReadFrameAt(stream, width, height, frame.Offset, transparent, key);
  frame.Transparent = transparent;
  frame.TranspKey = key;
  return picture;
}

void TThemeModel::WriteFrame(TThemeStream& stream, const QImage& picture,
                             const TSectionNode& frame) {
  const int width = frame.Image ? frame.Image->Width : 0;
  const int height = frame.Image ? frame.Image->Height : 0;
  WriteFrameAt(stream, picture, width, height, frame.Offset, frame);
}

void TThemeModel::ReadColors(TThemeStream& stream) {
  const std::int32_t count = std::max(ColorCount, 0);
  if (ThemeColors.size() < static_cast<std::size_t>(count))
    ThemeColors.resize(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    const std::uint8_t* q = stream.Read(3);
    const TRgb rgb = UnpackColor({q[0], q[1], q[2]});
    TColorEntry& entry = ThemeColors[static_cast<std::size_t>(i)];
    entry.Red = rgb.Red;
    entry.Green = rgb.Green;
    entry.Blue = rgb.Blue;
  }
}

void TThemeModel::WriteColors(TThemeStream& stream) const {
  const std::int32_t count = std::max(ColorCount, 0);
  for (std::int32_t i = 0; i < count; ++i) {
    TColorEntry entry;
    if (static_cast<std::size_t>(i) < ThemeColors.size())
      entry = ThemeColors[static_cast<std::size_t>(i)];
    const TBytes3 q = PackColor(entry.Red, entry.Green, entry.Blue);
    std::memcpy(stream.Write(3), q.data(), 3);
  }
}

void TThemeModel::ReadIcons(TThemeStream& stream, const TTreeNode* node) {
  ForEachIcon(node, [&](const TTreeNode&, TSectionNode& record) {
    for (TSectionNode* frame = &record; frame != nullptr; frame = frame->NextFrame)
      if (frame->Image) frame->Image->Picture = ReadFrame(stream, *frame);
  });
}

void TThemeModel::WriteIcons(TThemeStream& stream, const TTreeNode* node) const {
  ForEachIcon(node, [&](const TTreeNode&, const TSectionNode& record) {
    for (const TSectionNode* frame = &record; frame != nullptr; frame = frame->NextFrame)
      if (frame->Image) WriteFrame(stream, frame->Image->Picture, *frame);
  });
}

void TThemeModel::LoadTheme(const QString& path) {
  LoadThemeBytes(ReadWholeFile(path, kThemeFileMaxSize));
}

void TThemeModel::LoadThemeBytes(const QByteArray& bytes) {
  TThemeStream stream(bytes);
  const auto* header = reinterpret_cast<const char*>(stream.Read(kThemeHeaderSize));
  ThemeHeader = QByteArray(header, kThemeHeaderSize);
  ThemeName = DecodeTextField(header + 24);
  Author = DecodeTextField(header + 40);

  if (!Preview.Image) Preview.Image = std::make_unique<TFrameImage>();
  Preview.Image->Width = kPreviewSide;
  Preview.Image->Height = kPreviewSide;
  bool transparent = false;
  QString key;
  QImage preview =
      ReadFrameAt(stream, kPreviewSide, kPreviewSide, kPreviewOffset, transparent, key);
  Preview.Image->Picture = std::move(preview);
  Preview.Transparent = transparent;
  Preview.TranspKey = key;

  stream.Seek(kColorTableOffset);
  ReadColors(stream);
  if (RootNode() != nullptr) ReadIcons(stream, RootNode());
}

QByteArray TThemeModel::SaveThemeBytes() const {
  TThemeStream stream;
  const std::int64_t position = kColorTableOffset + 3 * std::int64_t{std::max(ColorCount, 0)};
  stream.Reserve(RootNode() != nullptr ? SavedSize(RootNode(), position) : position);
  std::memcpy(stream.Write(sizeof kSignature), kSignature, sizeof kSignature);
  QByteArray model = platform::ToAnsi(PhoneModel).left(kModelSize);
  model.append(kModelSize - model.size(), '\0');
  std::memcpy(stream.Write(kModelSize), model.constData(), kModelSize);
  *stream.Write(1) = 1;
  std::memcpy(stream.Write(kTextFieldSize), ToUtf8Field(ThemeName, kTextFieldSize).constData(),
              kTextFieldSize);
  std::memcpy(stream.Write(kTextFieldSize), ToUtf8Field(Author, kTextFieldSize).constData(),
              kTextFieldSize);
  QByteArray kept = ThemeHeader.mid(56, 4);
  kept.append(4 - kept.size(), '\0');
  std::memcpy(stream.Write(4), kept.constData(), 4);

  WriteFrameAt(stream, Preview.Image ? Preview.Image->Picture : QImage(), kPreviewSide,
               kPreviewSide, kPreviewOffset, Preview);

  stream.Seek(kColorTableOffset);
  WriteColors(stream);
  if (RootNode() != nullptr) WriteIcons(stream, RootNode());
  return stream.TakeBytes();
}

void TThemeModel::SaveTheme(const QString& path) const {
  WriteWholeFile(path, SaveThemeBytes());
}

}  // namespace theme
