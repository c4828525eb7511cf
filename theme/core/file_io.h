#pragma once
// Whole-file reading and writing for the theme core, with failures reported
// in the editor's file error texts ("File not found", "File access denied",
// "Disk full", "I/O error %d").

#include <QByteArray>
#include <QString>

namespace theme {

// The error text for a system error number (errno).
QString FileErrorText(int errorNumber);

// Reads the whole of a regular file. Throws EThemeError.
QByteArray ReadWholeFile(const QString& path);

// Replaces the file's content with bytes in one go. A regular file is
// replaced by a complete new one (written beside it, then renamed over it),
// so a failed write leaves the old content; a device or other special file
// is written in place. Throws EThemeError.
void WriteWholeFile(const QString& path, const QByteArray& bytes);

}  // namespace theme
