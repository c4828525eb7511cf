/*
 * Rewrites a system filter string for Qt by taking its parts in pairs, name then patterns.
 */
#include "platform/dialogs.h"

#include <QStringList>

namespace platform {

QString QtFilter(const QString& systemFilter) {
  const QStringList parts = systemFilter.split(u'|');
  QStringList entries;
  // A last name without patterns is dropped.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString name = parts[i].trimmed();
    // Qt separates patterns with spaces: "Themes|*.ssf;*.bak" gives "Themes (*.ssf *.bak)".
    const QString patterns = QString(parts[i + 1]).replace(u';', u' ').simplified();
    const QString bracketed = u'(' + patterns + u')';
    entries << (name.endsWith(bracketed) ? name : name + u' ' + bracketed);
  }
  return entries.join(QStringLiteral(";;"));
}

}  // namespace platform
