#pragma once
// The commands of tintwell-cli: a theme's summary, its export to PNG files
// and a theme.json, and the build of a theme from such a folder. Each throws
// EThemeError with a one-line message that names the file at fault.

#include <QString>
#include <QTextStream>
#include <functional>

namespace theme {

class TThemeModel;

// Prints the header fields, size, colour count and every icon in walk order.
// A file that does not start with the theme signature is described all the
// same (themes from other tools may lack it), after a call of warn.
void InfoCommand(const TThemeModel& layout, const QString& themePath, QTextStream& out,
                 const std::function<void(const QString&)>& warn);

// Writes dir/theme.json, dir/preview.png and dir/icons/*.png.
void ExportCommand(TThemeModel& layout, const QString& themePath, const QString& dir);

// Writes the theme from dir/theme.json and the pictures it names.
void BuildCommand(TThemeModel& layout, const QString& dir, const QString& themePath);

}  // namespace theme
