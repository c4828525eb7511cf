#pragma once
// Whole-file reading and writing for the theme core, through the platform's
// file layer, with failures reported in the editor's file error texts ("File
// not found", "File access denied", "Disk full", "I/O error %d").

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace theme {

// The largest layout and theme.json that are read whole, far above any that
// a theme needs (a theme file's own cap is kMaxThemeSize, theme_file.h).
inline constexpr std::int64_t kLayoutFileMaxSize = 64 << 20;
inline constexpr std::int64_t kThemeJsonMaxSize = 64 << 20;

// The error text for a system error number (errno).
QString FileErrorText(int errorNumber);

// Reads the whole of a regular file of at most maxSize bytes; a folder, pipe
// or device is refused at once ("File access denied"). Throws EThemeError.
QByteArray ReadWholeFile(const QString& path, std::int64_t maxSize);

// Saves the bytes through platform::SaveFile: the file at the end of any link
// chain gets them, synced before it replaces the old one; a failed save
// leaves the old file as it was. Throws EThemeError.
void WriteWholeFile(const QString& path, const QByteArray& bytes);

}  // namespace theme
