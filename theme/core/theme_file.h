#pragma once
// The theme file (.ssf): fixed header, 42 x 42 preview icon at 60, colour
// table at 5352, icon frames where the layout puts them. The whole theme in
// memory is a TThemeModel: the section tree with ThemeColors plus the header
// fields and the preview.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>
#include <map>
#include <utility>

#include "theme/core/section_tree.h"
#include "theme/core/theme_header.h"
#include "theme/core/theme_stream.h"

namespace theme {

// Where the file's fixed parts lie (the header: theme_header.h); the icon
// frames follow the colour table.
inline constexpr int kPreviewSide = 42;
inline constexpr std::int32_t kPreviewOffset = 60;
inline constexpr std::int64_t kColorTableOffset = 5352;

// The largest theme file: layout offsets are 32-bit and a negative one is
// invalid, so nothing past 2 GiB can be meant. Saves and builds refuse to
// write more; loads and exports refuse to hold or write more frame pixels.
inline constexpr std::int64_t kMaxThemeSize = 0x7FFFFFFF;

// A frame's bytes in the file: 3 per pixel, rows top to bottom.
inline std::int64_t FrameBytes(const TSectionNode& frame) {
  if (!frame.Image || frame.Image->Width <= 0 || frame.Image->Height <= 0) return 0;
  return std::int64_t{frame.Image->Width} * frame.Image->Height * 3;
}

// Where the icon frames begin unless the layout says otherwise.
inline std::int64_t FirstFramePosition(std::int32_t colorCount) {
  return kColorTableOffset + 3 * std::int64_t{colorCount > 0 ? colorCount : 0};
}

// Calls visit(iconNode, frame, offset) for every frame below root, in the
// order of the file: each icon's chain of frames, icons as ForEachIcon walks
// them. A frame with Offset 0 lies where the frame before it ended, any other
// at its Offset; a negative place is invalid. The one rule behind load, save
// and every command of tintwell-cli.
template <class F>
void ForEachFrame(const TTreeNode* root, std::int32_t colorCount, F&& visit) {
  std::int64_t position = FirstFramePosition(colorCount);
  ForEachIcon(root, [&](const TTreeNode& node, TSectionNode& record) {
    for (TSectionNode* frame = &record; frame != nullptr; frame = frame->NextFrame) {
      if (!frame->Image) continue;
      if (frame->Offset != 0) position = frame->Offset;
      visit(node, *frame, position);
      position += FrameBytes(*frame);
    }
  });
}

// How many rows of a frame at offset the file of fileSize bytes holds: rows
// from the end of the file on read as blank. Throws EThemeError "Read beyond
// end of file" for a row cut by the end, and the invalid-argument file error
// for a negative offset.
int HeldRows(std::int64_t fileSize, std::int64_t offset, int width, int height);

// Black pictures shared by all frames of one size: frames that the file does
// not hold cost one picture per size, not one each. Get throws EThemeError
// when the pictures together would pass kMaxThemeSize.
class TBlankFrames {
 public:
  const QImage& Get(int width, int height);
  std::int64_t Bytes() const { return bytes_; }

 private:
  std::map<std::pair<int, int>, QImage> pictures_;
  std::int64_t bytes_ = 0;
};

// Where the file read holds the transparency bits of frame (or the
// preview) while they are in force: while the frame's picture, flag and key
// are the ones read with them. Packed is null when the key rule decides
// instead (every pixel of the key colour transparent while the flag is on,
// no other).
struct TReadTransparency {
  const std::uint8_t* Packed = nullptr;  // the frame's first packed pixel
  std::int64_t Pixels = 0;               // how many from there may be transparent
};
TReadTransparency ReadTransparencyInForce(const TSectionNode& frame);

// The same as one byte a pixel, row by row (non-zero: transparent), for
// views; empty when the key rule decides.
QByteArray ReadTransparencyMask(const TSectionNode& frame);

// A frame as the file holds it, with alpha: ARGB32, alpha 0 where the
// transparency bits are set, rows the file does not hold opaque black. Null
// for a frame without pixels. Throws as HeldRows.
QImage ReadFrameWithAlpha(const QByteArray& file, std::int64_t offset, int width, int height);

// Writes an ARGB32 picture over the frame at offset, which the file holds
// whole; alpha 0 sets a pixel's transparency bits.
void WriteFrameWithAlpha(QByteArray& file, std::int64_t offset, const QImage& picture);

class TThemeModel : public TSectionTree {
 public:
  TThemeModel();

  // Reads the theme file. Throws EThemeError with the platform's file error
  // texts ("File not found", "Read beyond end of file", ...). What was read
  // before the failing step (name, author, preview, colours, frames) stays.
  //
  // Each frame gets its new picture (RGB888, the frame's size, black where
  // rows lie at or past the end) and its Transparent and TranspKey from the
  // pixels just read (TranspKey: the colour of the last transparent pixel),
  // and keeps which pixels were transparent (TFrameImage::ReadFile), so that
  // a save gives the file back byte for byte. A frame with transparent
  // pixels shares bytes with the caller's array: pass none that
  // QByteArray::fromRawData made over memory that dies first.
  // A frame that the file does not hold at all gets the black picture that
  // all such frames of its size share, so a short theme with a huge layout
  // loads quickly. Before any frame is read, the frames' pictures are
  // counted: more than kMaxThemeSize bytes (a layout that piles frames on the
  // same bytes) is refused.
  void LoadTheme(const QString& path);
  void LoadThemeBytes(const QByteArray& bytes);

  // The header fields, the preview and the colour table only.
  void LoadThemeHeader(const QByteArray& bytes);

  // Writes the theme file in one go, as a new file renamed over the old: a
  // failed save leaves the previous file as it was. A frame still as read
  // gets the transparency each pixel was read with; any other is marked
  // transparent exactly where its pixel's ColorKeyText equals the frame's
  // TranspKey, when Transparent is set. Throws EThemeError ("Scan line index
  // out of range" for a picture with too few rows, a file larger than
  // kMaxThemeSize, file errors).
  void SaveTheme(const QString& path) const;
  QByteArray SaveThemeBytes() const;

  // The size of the file a save writes. Throws EThemeError when it would be
  // larger than kMaxThemeSize or a frame's place is invalid.
  std::int64_t SavedSize() const;

  // A theme from scratch for the layout: empty name and author, the header's
  // reserved bytes zero, a black preview, every colour black (descriptions
  // stay), every frame black at its size with transparency off. The phone
  // model is left as it is. Such a theme can be saved at once.
  void NewTheme();

  QByteArray ThemeHeader;  // 60 bytes of the last loaded file; zero at start
  QString PhoneModel;      // saved cut to 9 bytes of Windows-1251; not changed by a load
  QString ThemeName;       // saved as ToUtf8Field(.., 16)
  QString Author;          // saved as ToUtf8Field(.., 16)

  // The preview icon as a 42 x 42 frame at offset 60. Preview.Image->Picture
  // is null until a theme is loaded or a picture is chosen; its transparency
  // as read survives a save, and its key applies to a picture put in later.
  TSectionNode Preview;
};

}  // namespace theme
