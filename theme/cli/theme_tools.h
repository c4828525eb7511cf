#pragma once
// tintwell-cli's own command: a theme's summary. Export and build are the
// theme package's (theme/core/theme_package.h). Throws EThemeError with a
// one-line message that names the file at fault.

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

}  // namespace theme
