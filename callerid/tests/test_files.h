#pragma once
// Small file helpers for the configurator's tests.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace callerid::test_support {

// Writes bytes to path and returns the path.
inline QString WriteTestFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(bytes);
  return file.fileName();
}

// The file's bytes, or "<missing>" so a missing file never equals an empty one.
inline QByteArray ReadTestFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

}  // namespace callerid::test_support
