#include "fuzz/fuzz_support.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

void StartQt(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt's warnings about damaged pictures would drown libFuzzer's own output.
  qputenv("QT_LOGGING_RULES", "*=false");
  // Qt takes the arguments it knows out of argv; libFuzzer reads its own
  // flags after this call, so Qt sees only the program's name.
  static int qtArgc = 1;
  static char* qtArgv[] = {(*argv)[0], nullptr};
  (void)argc;
  static QGuiApplication app(qtArgc, qtArgv);
}

std::vector<QByteArray> SplitParts(QByteArrayView input) {
  std::vector<QByteArray> parts;
  for (;;) {
    const qsizetype at = input.indexOf(kPartSeparator);
    if (at < 0) break;
    parts.emplace_back(input.first(at).toByteArray());
    input = input.sliced(at + kPartSeparator.size());
  }
  parts.emplace_back(input.toByteArray());
  return parts;
}

void Note(const QString& refusal) {
  static const bool verbose = qEnvironmentVariableIsSet("FUZZ_VERBOSE");
  if (verbose) std::fprintf(stderr, "refused: %s\n", qPrintable(refusal));
}

void Require(bool holds, const char* promise) {
  if (holds) return;
  std::fprintf(stderr, "broken promise: %s\n", promise);
  std::abort();
}

}  // namespace fuzz
