// GoogleTest main for tests that need Qt: one QApplication on the offscreen
// platform for the whole run, so window tests never need a screen, and a
// state folder of its own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Recovery copies of the windows under test, and of the programs they
  // start, stay out of the user's own state folder.
  QTemporaryDir state;
  if (state.isValid()) qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
  // As a desktop session has one: without it Qt warns on stderr, which the
  // tests of the programs they start read.
  QTemporaryDir runtime;
  if (runtime.isValid() && qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
