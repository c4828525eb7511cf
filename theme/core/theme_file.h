#pragma once
// The theme file (.ssf): fixed header, 42 x 42 preview icon at 60, colour
// table at 5352, icon frames where the layout puts them. The whole theme in
// memory is a TThemeModel: the section tree with ThemeColors plus the header
// fields and the preview.

#include <QByteArray>
#include <QString>

#include "theme/core/section_tree.h"
#include "theme/core/theme_stream.h"

namespace theme {

// Where the file's fixed parts lie; the icon frames follow the colour table.
inline constexpr int kThemeHeaderSize = 60;
inline constexpr int kPreviewSide = 42;
inline constexpr std::int32_t kPreviewOffset = 60;
inline constexpr std::int64_t kColorTableOffset = 5352;

class TThemeModel : public TSectionTree {
 public:
  TThemeModel();

  // Reads the theme file. Throws EThemeError with the platform's file error
  // texts ("File not found", "Read beyond end of file", ...). What was read
  // before the failing step (name, author, preview, colours, frames) stays.
  void LoadTheme(const QString& path);
  void LoadThemeBytes(const QByteArray& bytes);

  // The steps of LoadTheme and SaveTheme, each at the stream's current
  // position. ReadFrame returns the frame's new picture (RGB888, the frame's
  // size, blank where rows lie at or past the end) and sets the frame's
  // Transparent and TranspKey from the pixels just read (TranspKey: the
  // colour of the last transparent pixel); a frame that fails to read keeps
  // its picture and key. WriteFrame marks transparent exactly the pixels
  // whose ColorKeyText equals the frame's TranspKey, when Transparent is set.
  void ReadColors(TThemeStream& stream);
  void WriteColors(TThemeStream& stream) const;
  void ReadIcons(TThemeStream& stream, const TTreeNode* node);
  void WriteIcons(TThemeStream& stream, const TTreeNode* node) const;
  static QImage ReadFrame(TThemeStream& stream, TSectionNode& frame);
  static void WriteFrame(TThemeStream& stream, const QImage& picture, const TSectionNode& frame);

  // Writes the theme file in one go, as a new file renamed over the old: a
  // failed save leaves the previous file as it was. Throws EThemeError ("Scan
  // line index out of range" for a picture with too few rows, file errors).
  void SaveTheme(const QString& path) const;
  QByteArray SaveThemeBytes() const;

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
  // key noted while reading survives a save.
  TSectionNode Preview;
};

}  // namespace theme
