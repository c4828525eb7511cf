#pragma once
// What the window start-up benchmarks share: timing a shown window, timing a
// whole program run, and reporting a time against a bare window's.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <string>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Shows the window and returns once the platform has exposed it.
inline void ShowAndWait(QWidget& window) {
  window.show();
  while (!window.windowHandle() || !window.windowHandle()->isExposed())
    QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

// Mean times of both runs, in milliseconds, as "<name>_ms" and "bare_ms", and
// their ratio as "vs_bare_window".
inline void ReportVersusBare(benchmark::State& state, const std::string& name, double program,
                             double bare) {
  const double n = static_cast<double>(state.iterations());
  state.counters[name + "_ms"] = 1000 * program / n;
  state.counters["bare_ms"] = 1000 * bare / n;
  state.counters["vs_bare_window"] = program / bare;
}

// The desktop's locale for a run: the C locale, where the windows speak as
// written, or one whose language each program loads a translation for.
enum class TLocale { AsWritten, Russian, English };

// Seconds from starting program to its end; negative when it failed.
inline double ProgramRun(const QString& program, const QStringList& arguments = {},
                         TLocale locale = TLocale::AsWritten) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  // An empty state folder: the start looks for recovery copies and finds none.
  static QTemporaryDir state;
  environment.insert("XDG_STATE_HOME", state.path());
  // Nor does a language chosen in the user's own settings count.
  static QTemporaryDir config;
  environment.insert("XDG_CONFIG_HOME", config.path());
  environment.remove("LANGUAGE");
  environment.remove("LC_MESSAGES");
  environment.insert("LC_ALL", locale == TLocale::Russian   ? "ru_RU.UTF-8"
                               : locale == TLocale::English ? "en_US.UTF-8"
                                                            : "C.UTF-8");
  environment.insert("LANG", environment.value("LC_ALL"));
  process.setProcessEnvironment(environment);
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  const auto start = Clock::now();
  process.start(program, arguments);
  if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0)
    return -1;
  return Seconds(start);
}

}  // namespace bench
