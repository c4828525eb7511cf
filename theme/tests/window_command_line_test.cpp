// The window's command line, run as a user or a desktop runs it.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QRect>
#include <QSettings>
#include <QTemporaryDir>

#include "platform/testing/run_program.h"

namespace theme {
namespace {

TEST(WindowCommandLine, AnswersHelpVersionAndWrongArgumentsWithoutAWindow) {
  platform::testing::ExpectWindowCommandLine(QStringLiteral(TOOLKIT_BIN_DIR "/Tintwell"),
                                             QStringLiteral("Tintwell"));
}

// Through the program itself: "--" before a theme whose name looks like an
// option, that theme named in the message, and a remembered place larger than
// the screen fitted onto it and remembered as it ends.
TEST(WindowCommandLine, OpensAFileAfterTheOptionsEndAndFitsTheRememberedPlace) {
  QTemporaryDir work;
  ASSERT_TRUE(work.isValid());
  const QString settingsFile = work.filePath(QStringLiteral("config/Tintwell/Tintwell.ini"));
  {
    QSettings settings(settingsFile, QSettings::IniFormat);
    settings.setValue(QStringLiteral("Window/Geometry"), QRect(203, 144, 1600, 1000));
  }
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(SESSION_PROBE_DIR));
  env.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("sessionprobe"));
  env.insert(QStringLiteral("SESSION_PROBE_QUIT_MS"), QStringLiteral("1500"));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), work.filePath(QStringLiteral("config")));
  env.insert(QStringLiteral("XDG_STATE_HOME"), work.filePath(QStringLiteral("state")));
  process.setProcessEnvironment(env);
  process.setWorkingDirectory(work.path());
  process.start(QStringLiteral(TOOLKIT_BIN_DIR "/Tintwell"),
                {QStringLiteral("--"), QStringLiteral("-x.ssf")});
  ASSERT_TRUE(process.waitForFinished(60000));
  const QString err = QString::fromUtf8(process.readAllStandardError());
  EXPECT_EQ(process.exitCode(), 0) << err.toStdString();
  const QString named = QDir::toNativeSeparators(work.filePath(QStringLiteral("-x.ssf")));
  EXPECT_TRUE(err.contains(QStringLiteral("message: Tintwell: Cannot open file \"%1\". "
                                          "File not found.")
                               .arg(named)))
      << err.toStdString();

  // The offscreen screen is 800 x 800 and its frames 2 pixels wide: the
  // window is moved into the corner and shrunk to the screen.
  const QSettings settings(settingsFile, QSettings::IniFormat);
  EXPECT_EQ(settings.value(QStringLiteral("Window/Geometry")).toRect(), QRect(2, 2, 796, 796));
  EXPECT_FALSE(settings.value(QStringLiteral("Window/Maximized")).toBool());
}

}  // namespace
}  // namespace theme
