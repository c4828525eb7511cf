/*
 * Turns findings into UTF-8 bytes, as text lines or as one JSON object, in the order of the list.
 * An empty list gives no text at all, but still a JSON object with an empty array.
 */
#include "platform/findings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace platform {

QByteArray FormatFindings(const QString& file, const QList<TFinding>& findings) {
  QString text;
  for (const TFinding& finding : findings) {
    QString line = finding.Text;
    // A line break would split the finding over two lines, so "a\nb" is printed as "a b".
    line.replace(u'\n', u' ');
    text +=
        QStringLiteral("%1: offset %2: %3%4\n")
            .arg(file)
            .arg(finding.Offset)
            .arg(finding.Kind == TFindingKind::Warning ? QStringLiteral("warning: ") : QString(),
                 line);
  }
  return text.toUtf8();
}

QByteArray FormatFindingsJson(const QString& file, const QList<TFinding>& findings) {
  QJsonArray list;
  for (const TFinding& finding : findings) {
    list.append(QJsonObject{
        // Offsets stay below 2^53, so a double holds them exactly.
        {QStringLiteral("offset"), static_cast<double>(finding.Offset)},
        {QStringLiteral("kind"), finding.Kind == TFindingKind::Warning ? QStringLiteral("warning")
                                                                       : QStringLiteral("problem")},
        {QStringLiteral("text"), finding.Text},
    });
  }
  const QJsonObject root{{QStringLiteral("file"), file}, {QStringLiteral("findings"), list}};
  // Compact output has no line end of its own. Line breaks within a text are kept here, since JSON
  // escapes them.
  return QJsonDocument(root).toJson(QJsonDocument::Compact) + '\n';
}

}  // namespace platform
