// Tintwell started as a program: unsaved changes outlive a SIGKILL, and only
// an editor that is gone gives up its copy.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "theme/app/main_form.h"
#include "theme/core/theme_file.h"

namespace theme {
namespace {

class RecoveryProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(work_.isValid());
    ASSERT_TRUE(QFile::copy(QStringLiteral(THEME_SOURCE_DIR "/../examples/demo.ssf"), Theme()));
  }

  QString Theme() const { return work_.filePath(QStringLiteral("theme.ssf")); }
  QString CopyFolder() const { return work_.filePath(QStringLiteral("state/Tintwell/recovery")); }
  QStringList Copies() const {
    return QDir(CopyFolder()).entryList({QStringLiteral("*.recovery")}, QDir::Files);
  }

  // Tintwell on the theme, driven by the probe as env says.
  std::unique_ptr<QProcess> Start(const QStringList& probe) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(SESSION_PROBE_DIR));
    env.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("sessionprobe"));
    env.insert(QStringLiteral("XDG_STATE_HOME"), work_.filePath(QStringLiteral("state")));
    for (const QString& setting : probe)
      env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    process->setProcessEnvironment(env);
    process->start(QStringLiteral(TOOLKIT_BIN_DIR "/Tintwell"), {Theme()});
    EXPECT_TRUE(process->waitForStarted(10000));
    return process;
  }

  // Runs to its own end; what it reported.
  QString Finish(QProcess& process) {
    EXPECT_TRUE(process.waitForFinished(60000));
    return QString::fromUtf8(process.readAllStandardError());
  }

  QTemporaryDir work_;
};

TEST_F(RecoveryProgramTest, KilledEditorsChangesAreRecoveredAndSavedAsTheyWere) {
  // What saving before the kill would have written.
  TThemeModel expected;
  expected.ReadLayoutFile(QStringLiteral(TOOLKIT_BIN_DIR "/Tintwell.xml"));
  expected.LoadTheme(Theme());
  expected.ThemeName = QStringLiteral("Rescued");
  expected.PhoneModel = TMainForm::DefaultPhoneModel;  // what a window's save writes there
  const QByteArray expectedBytes = expected.SaveThemeBytes();
  QFile original(Theme());
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  const QByteArray originalBytes = original.readAll();
  ASSERT_NE(expectedBytes, originalBytes);

  std::unique_ptr<QProcess> first = Start({"SESSION_PROBE_TYPE=Theme Name|Rescued"});
  QElapsedTimer waited;
  waited.start();
  while (Copies().isEmpty() && waited.elapsed() < 30000) QThread::msleep(50);
  ASSERT_EQ(Copies().size(), 1) << Finish(*first).toStdString();
  const QFileInfo copy(QDir(CopyFolder()).filePath(Copies().at(0)));
  EXPECT_EQ(copy.permissions() &
                (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
            QFile::Permissions());

  // A second editor while the first still runs: nothing is offered.
  std::unique_ptr<QProcess> second = Start({"SESSION_PROBE_QUIT_MS=1500"});
  const QString secondSaw = Finish(*second);
  EXPECT_FALSE(secondSaw.contains(QStringLiteral("message: "))) << secondSaw.toStdString();

  first->kill();  // SIGKILL: no chance to save or clean up
  first->waitForFinished(10000);
  ASSERT_EQ(Copies().size(), 1);

  std::unique_ptr<QProcess> third = Start(
      {"SESSION_PROBE_ANSWER=Recover", "SESSION_PROBE_ACTION=Save", "SESSION_PROBE_QUIT_MS=2000"});
  const QString thirdSaw = Finish(*third);
  EXPECT_EQ(third->exitCode(), 0) << thirdSaw.toStdString();
  EXPECT_TRUE(
      thirdSaw.contains(QStringLiteral("message: Tintwell: Recover unsaved changes to "
                                       "theme.ssf from ")))
      << thirdSaw.toStdString();
  EXPECT_TRUE(thirdSaw.contains(QStringLiteral("action: Save"))) << thirdSaw.toStdString();
  QFile saved(Theme());
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), expectedBytes);
  // Saved, then ended cleanly: no copy is left to offer.
  EXPECT_TRUE(Copies().isEmpty()) << Copies().join(u' ').toStdString();
  EXPECT_TRUE(QDir(CopyFolder()).entryList({QStringLiteral("*.lock")}, QDir::Files).isEmpty());
}

}  // namespace
}  // namespace theme
