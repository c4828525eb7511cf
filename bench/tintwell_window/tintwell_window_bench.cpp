// Start-up of the theme editor with the bundled layout, until its window is
// shown, against a bare QMainWindow shown the same way; the two are timed
// alternately in the same run and the ratio is the counter "vs_bare_window"
// (target: at most 1.5). Measured twice: whole program starts (what the user
// waits for: loading the program, the platform, fonts, then the window), and
// the window alone inside one running program (building ~90 controls and the
// section tree, where the bare window builds nothing).
//
// Selecting an icon node of the demo theme and stepping through all its
// frames and back, per frame step, against copying the same frame pictures
// (the least that showing them takes): "ms_per_step" and "vs_copy".
//
// Typing while a recovery copy is written, against typing without copies.
//
// Loading the window's Russian translations (its texts, its libraries'
// messages and Qt's own), as a start in a Russian desktop does, against a
// bare window's start: "vs_bare_start".
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWindow>
#include <chrono>
#include <memory>

#include "platform/scripted_dialogs.h"
#include "platform/translations.h"
#include "theme/app/app_style.h"
#include "theme/app/icon_panel.h"
#include "theme/app/info_panel.h"
#include "theme/app/main_form.h"

#include "bench/window_startup.h"

namespace {

using bench::Clock;
using bench::ProgramRun;
using bench::Seconds;
using bench::ShowAndWait;

// The bundled layout, or one written here when the build has none.
QString LayoutPath(QTemporaryDir& dir) {
  if (QFile::exists(TINTWELL_LAYOUT)) return TINTWELL_LAYOUT;
  QByteArray xml = "<layout><c name=\"Colours\" type=\"colors\" count=\"137\">";
  for (int i = 0; i < 137; ++i)
    xml += QStringLiteral("<e name=\"%1\" type=\"color\" count=\"%1\" descr=\"Colour %1\"/>")
               .arg(i)
               .toUtf8();
  xml += "</c><g name=\"Icons\" type=\"group\">";
  for (int i = 0; i < 40; ++i)
    xml += QStringLiteral(
               "<i name=\"Icon %1\" type=\"icon\" count=\"4\" width=\"24\" "
               "height=\"24\" ofs=\"0x0\"/>")
               .arg(i)
               .toUtf8();
  xml += "</g></layout>";
  const QString path = dir.filePath("Tintwell.xml");
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(xml);
  return path;
}

// Argument 0: the C locale, where the window speaks as written; 1: a desktop
// in the other language, so the start loads its translations too; 2: an
// English desktop, which also loads the English of the Russian-written notes.
void BM_ProgramStartVsBareWindow(benchmark::State& state) {
  const bench::TLocale locale = state.range(0) == 0   ? bench::TLocale::AsWritten
                                : state.range(0) == 1 ? bench::TLocale::Russian
                                                      : bench::TLocale::English;
  QTemporaryDir dir;
  const QString layout = LayoutPath(dir);
  double tintwell = 0;
  double bare = 0;
  for (auto _ : state) {
    const double one = ProgramRun(TINTWELL_PROBE, {layout}, locale);
    const double other = ProgramRun(BARE_WINDOW_PROBE, {}, locale);
    if (one < 0 || other < 0) {
      state.SkipWithError("a start-up probe failed");
      return;
    }
    tintwell += one;
    bare += other;
  }
  bench::ReportVersusBare(state, "tintwell", tintwell, bare);
}
BENCHMARK(BM_ProgramStartVsBareWindow)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(40);

void BM_LoadTranslations(benchmark::State& state) {
  const double bare = ProgramRun(BARE_WINDOW_PROBE, {});
  const QString folder = QStringLiteral(TOOLKIT_BIN_DIR "/translations");
  double loading = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    platform::TTranslation russian = platform::InstallTranslations(
        *qApp, theme::TranslationBases(true), QStringLiteral("ru"), folder);
    loading += Seconds(start);
    if (russian.Installed.size() != 3) {
      state.SkipWithError("the Russian translations are not all there");
      return;
    }
    platform::RemoveTranslations(russian);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["load_ms"] = 1000 * loading / n;
  state.counters["vs_bare_start"] = loading / n / bare;
}
BENCHMARK(BM_LoadTranslations)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(200);

void BM_WindowInRunningProgramVsBareWindow(benchmark::State& state) {
  QTemporaryDir dir;
  const QString layout = LayoutPath(dir);
  platform::TScriptedDialogs dialogs;
  double tintwell = 0;
  double bare = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    if (!theme::TMainForm::CheckLayoutFile(dialogs, layout)) state.SkipWithError("no layout");
    auto form = std::make_unique<theme::TMainForm>(dialogs, layout);
    ShowAndWait(*form);
    tintwell += Seconds(start);

    start = Clock::now();
    auto window = std::make_unique<QMainWindow>();
    window->resize(894, 530);
    ShowAndWait(*window);
    bare += Seconds(start);
  }
  if (!dialogs.Messages.empty()) state.SkipWithError("the layout was reported faulty");
  bench::ReportVersusBare(state, "tintwell", tintwell, bare);
}
BENCHMARK(BM_WindowInRunningProgramVsBareWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// The icon node with the most frames.
QTreeWidgetItem* LargestIcon(const theme::TMainForm& form) {
  QTreeWidgetItem* best = nullptr;
  int frames = 0;
  for (QTreeWidgetItemIterator it(form.MenuTree); *it; ++it) {
    const theme::TSectionNode* record = theme::TMainForm::NodeOf(*it)->Record;
    if (record->Kind == QLatin1String("icon") && record->Count > frames) {
      best = *it;
      frames = record->Count;
    }
  }
  return best;
}

void BM_SelectIconAndStepFrames(benchmark::State& state) {
  QTemporaryDir dir;
  platform::TScriptedDialogs dialogs;
  theme::TMainForm form(dialogs, LayoutPath(dir));
  if (QFile::exists(TINTWELL_DEMO_THEME)) {
    dialogs.AnswerFile(QStringLiteral(TINTWELL_DEMO_THEME));
    form.bOpen->trigger();
  }
  QTreeWidgetItem* icon = LargestIcon(form);
  if (!icon || !dialogs.Messages.empty()) {
    state.SkipWithError("no icon node, or the demo theme did not load");
    return;
  }
  theme::TSectionNode* first = theme::TMainForm::NodeOf(icon)->Record;
  for (theme::TSectionNode* frame = first; frame; frame = frame->NextFrame)
    if (frame->Image && frame->Image->Picture.isNull())  // no demo theme: pictures of our own
      frame->Image->Picture =
          QImage(frame->Image->Width, frame->Image->Height, QImage::Format_RGB888);
  QTreeWidgetItem* root = form.MenuTree->topLevelItem(0);
  ShowAndWait(form);

  const int frames = first->Count;
  double handlers = 0;
  double copies = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    form.MenuTree->setCurrentItem(icon);
    for (int k = 1; k < frames; ++k) form.ColorPage().Icons->Next->click();
    for (int k = 1; k < frames; ++k) form.ColorPage().Icons->Pred->click();
    handlers += Seconds(start);
    form.MenuTree->setCurrentItem(root);

    start = Clock::now();
    for (int pass = 0; pass < 2; ++pass)
      for (theme::TSectionNode* frame = first; frame; frame = frame->NextFrame)
        benchmark::DoNotOptimize(frame->Image->Picture.copy());
    copies += Seconds(start);
  }
  const double steps = static_cast<double>(state.iterations()) * (2 * (frames - 1) + 1);
  state.counters["frames"] = frames;
  state.counters["ms_per_step"] = 1000 * handlers / steps;
  state.counters["ms_select_and_all_steps"] =
      1000 * handlers / static_cast<double>(state.iterations());
  state.counters["vs_copy"] = handlers / copies;
}
BENCHMARK(BM_SelectIconAndStepFrames)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Typing into "Theme Name": the time from a key to the window painted, with
// a recovery copy being written beside it (the copy's bytes made and its
// write started just before the key, as after a pause in typing) against no
// copies at all, keys alternating in the same loop. "vs_no_recovery" is the
// ratio (target: at most 1.1).
void BM_TypingWhileACopyIsWritten(benchmark::State& state) {
  QTemporaryDir dir;
  qputenv("XDG_STATE_HOME", QFile::encodeName(dir.filePath("state")));
  platform::TScriptedDialogs dialogs;
  theme::TMainForm form(dialogs, LayoutPath(dir));
  if (QFile::exists(TINTWELL_DEMO_THEME)) {
    dialogs.AnswerFile(QStringLiteral(TINTWELL_DEMO_THEME));
    form.bOpen->trigger();
  }
  ShowAndWait(form);
  QLineEdit* name = form.ColorPage().Info->lThemeName;
  name->setFocus();
  platform::TEditorSession& session = form.Session();
  const auto key = [&](Qt::Key k, const QString& text) {
    const auto start = Clock::now();
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QCoreApplication::sendEvent(name, &press);
    QCoreApplication::processEvents();  // the window paints what changed
    return Seconds(start);
  };
  // The name differs from the file's all along, so every key leaves unsaved
  // changes behind it.
  key(Qt::Key_X, QStringLiteral("x"));
  double with = 0;
  double without = 0;
  for (auto _ : state) {
    for (const bool copying : {true, false}) {
      state.PauseTiming();
      session.SetRecoveryDelay(copying ? 0 : -1);
      key(Qt::Key_B, QStringLiteral("b"));
      key(Qt::Key_Backspace, QString());
      QCoreApplication::processEvents();  // a copy is made and its write begins
      session.SetRecoveryDelay(copying ? 60000 : -1);
      state.ResumeTiming();
      const double t = key(Qt::Key_A, QStringLiteral("a")) + key(Qt::Key_Backspace, QString());
      (copying ? with : without) += t;
    }
  }
  session.WaitForRecovery();
  const double n = static_cast<double>(state.iterations());
  state.counters["ms_per_key_copying"] = 1000 * with / (2 * n);
  state.counters["ms_per_key_no_recovery"] = 1000 * without / (2 * n);
  state.counters["vs_no_recovery"] = with / without;
}
BENCHMARK(BM_TypingWhileACopyIsWritten)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Loading the demo theme adds it to the recent themes: not the user's.
  QTemporaryDir settings;
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
