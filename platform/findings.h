#pragma once
// What a check of a file found: each problem with the byte offset it concerns,
// in the order of the file. The cores make them (for their console checks now,
// for a window's load warnings later); the console tools print them as lines
// or as JSON.

#include <QByteArray>
#include <QList>
#include <QString>

namespace platform {

enum class TFindingKind {
  Problem,  // the file is damaged or the phone cannot use part of it
  Warning,  // the file is sound, but this is surely a mistake
};

struct TFinding {
  qint64 Offset = 0;
  QString Text;
  TFindingKind Kind = TFindingKind::Problem;
  bool operator==(const TFinding&) const = default;
};

// One line per finding: "FILE: offset N: TEXT", a warning's text led by
// "warning: ".
QByteArray FormatFindings(const QString& file, const QList<TFinding>& findings);

// {"file": FILE, "findings": [{"offset": N, "kind": "problem", "text": TEXT}, ...]}
// on one line.
QByteArray FormatFindingsJson(const QString& file, const QList<TFinding>& findings);

}  // namespace platform
