#pragma once
// What the probe plugins loaded into a program under test say: one line on
// stderr at once, in UTF-8, for the test reading the program's output.

#include <QByteArray>
#include <QString>
#include <cstdio>

namespace platform::testing {

inline void ProbeReport(const QString& line) {
  const QByteArray bytes = (line + u'\n').toUtf8();
  std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
  std::fflush(stderr);
}

}  // namespace platform::testing
