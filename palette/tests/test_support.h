#pragma once
// Small helpers shared by the palette tests.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace palette::testing {

// A table whose byte at offset i is (i * 7 + 3) mod 256, so a moved or
// changed byte shows at once.
inline QByteArray PatternBytes(qsizetype size) {
  QByteArray bytes(size, '\0');
  for (qsizetype i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + 3) & 0xFF);
  return bytes;
}

inline void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
    throw std::runtime_error("cannot write test fixture " + path.toStdString());
  }
}

inline QByteArray ReadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

}  // namespace palette::testing
