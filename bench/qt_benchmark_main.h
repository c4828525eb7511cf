#pragma once
// main() of a benchmark that needs a Qt application object, on the offscreen
// platform so that it runs without a screen.

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <functional>

template <class TApplication>
int QtBenchmarkMain(int argc, char** argv,
                    const std::function<void(TApplication&)>& prepare = {}) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  TApplication app(argc, argv);
  if (prepare) prepare(app);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
