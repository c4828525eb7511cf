// A rule file load (read + parse) and save (encode + safe write) against a
// plain QFile read and write of the same bytes, timed in the same loop; the
// counter "ratio" is real work / baseline.

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <chrono>

#include "callerid/core/rule_file.h"
#include "callerid/core/rule_record.h"

namespace {

using Clock = std::chrono::steady_clock;

// Rule i takes i % 3 as its first field, an unpadded number text and one of 100 repeating names: i
// = 101 gives 2, "8495101" and "office1". The number texts therefore differ in length within one
// set.
QList<callerid::TRule> MakeRules(int count) {
  QList<callerid::TRule> rules;
  for (int i = 0; i < count; ++i) {
    rules.append({static_cast<quint8>(i % 3), QStringLiteral("8495%1").arg(i), 0x0223,
                  QStringLiteral("office%1").arg(i % 100)});
  }
  return rules;
}

double Seconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

void BM_LoadRules(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath("rules.cfg");
  // Written once before timing starts, so both sides of every pass read the same unchanged bytes.
  callerid::WriteRuleFile(path, callerid::EncodeRules(MakeRules(static_cast<int>(state.range(0)))));
  double baseline = 0;
  double real = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) state.SkipWithError("cannot read");
    QByteArray plain = file.readAll();
    benchmark::DoNotOptimize(plain.data());
    const auto t1 = Clock::now();
    callerid::TParsedRules parsed = callerid::ParseRules(callerid::ReadRuleFile(path));
    benchmark::DoNotOptimize(parsed.Rules.data());
    // t1 ends the plain read and begins the rule load, so nothing between the two goes uncounted.
    const auto t2 = Clock::now();
    baseline += Seconds(t0, t1);
    real += Seconds(t1, t2);
  }
  // Dividing the sums weighs each pass by its length; a ratio of 3 means loading took three times
  // as long as the plain read.
  state.counters["ratio"] = real / baseline;
}

void BM_SaveRules(benchmark::State& state) {
  QTemporaryDir dir;
  const QString plainPath = dir.filePath("plain.cfg");
  const QString path = dir.filePath("rules.cfg");
  const QList<callerid::TRule> rules = MakeRules(static_cast<int>(state.range(0)));
  // The baseline gets its bytes ready-made, while the timed save encodes the rules again in each
  // pass, so the ratio includes encoding.
  const QByteArray bytes = callerid::EncodeRules(rules);
  double baseline = 0;
  double real = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    QFile file(plainPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
      state.SkipWithError("cannot write");
    // Closing here puts the flush of QFile's buffer inside the baseline; left to the destructor,
    // it would happen after t2 and count for neither side.
    file.close();
    const auto t1 = Clock::now();
    callerid::WriteRuleFile(path, callerid::EncodeRules(rules));
    const auto t2 = Clock::now();
    baseline += Seconds(t0, t1);
    real += Seconds(t1, t2);
  }
  state.counters["ratio"] = real / baseline;
}

// 16 rules is a typical set; 4096 is far beyond any real one.
BENCHMARK(BM_LoadRules)->Arg(16)->Arg(4096)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveRules)->Arg(16)->Arg(4096)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
