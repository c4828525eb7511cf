/*
 * Prints a text summary of one theme file: its header fields, its size and where each icon's
 * pixels lie relative to the end of the file. The file is read and its header decoded before
 * anything is printed, so a file that cannot be read or is too short throws with no output. The
 * layout supplies the icon places, which are then compared with the number of bytes read.
 */
#include "theme/cli/theme_tools.h"

#include <vector>

#include "theme/core/file_io.h"
#include "theme/core/theme_error.h"
#include "theme/core/theme_file.h"
#include "theme/core/theme_package.h"

namespace theme {

void InfoCommand(const TThemeModel& layout, const QString& themePath, QTextStream& out,
                 const std::function<void(const QString&)>& warn) {
  QByteArray bytes;
  try {
    bytes = ReadWholeFile(themePath, kMaxThemeSize);
  } catch (const EThemeError& e) {
    throw EThemeError(themePath + QStringLiteral(": ") + e.Message());
  }
  // DecodeThemeHeader is reached only with at least kThemeHeaderSize bytes in hand.
  if (bytes.size() < kThemeHeaderSize)
    throw EThemeError(themePath + QStringLiteral(": Read beyond end of file"));
  const TThemeHeader header = DecodeThemeHeader(bytes);
  if (!header.Signed)
    warn(themePath +
         QStringLiteral(" does not start with the theme signature; it may not be a theme"));

  out << "Theme:    " << themePath << '\n';
  out << "Size:     " << bytes.size() << " bytes\n";
  out << "Model:    " << header.Model << '\n';
  out << "Name:     " << header.Name << '\n';
  out << "Author:   " << header.Author << '\n';
  out << "Reserved: " << QString::fromLatin1(header.Reserved.toHex().toUpper()) << '\n';
  out << "Colors:   " << layout.ColorCount << '\n';

  const std::vector<TIconPlaces> icons = IconPlaces(layout);
  out << "Icons:    " << icons.size() << '\n';
  for (std::size_t i = 0; i < icons.size(); ++i) {
    const TIconPlaces& icon = icons[i];
    if (icon.Frames.empty()) {
      out << "  " << icon.Path << ": no frames\n";
      continue;
    }
    const qint64 start = icon.Places.front();
    // The span runs from the first frame's start to the last frame's end. With start 1000 and end
    // 1200, a file of 1200 bytes gives "inside", 1100 "partly outside" and 1000 "outside".
    const qint64 end = icon.Places.back() + FrameBytes(*icon.Frames.back());
    QString where;
    if (start < 0)
      where = QStringLiteral("invalid offset");
    else if (end == start)
      where = QStringLiteral("no pixels");
    else if (end <= bytes.size())
      where = QStringLiteral("inside");
    else if (start < bytes.size())
      where = QStringLiteral("partly outside");
    else
      where = QStringLiteral("outside");
    out << "  " << icon.Path << ": offset " << start << " (0x"
        << QString::number(start, 16).toUpper() << "), " << icon.Width << " x " << icon.Height
        << ", " << icon.Frames.size() << (icon.Frames.size() == 1 ? " frame, " : " frames, ")
        << where << '\n';
  }
}

}  // namespace theme
