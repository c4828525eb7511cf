/*
 * Starts a program as a child process, waits for it under a time limit and hands back its exit
 * status and both output streams; GoogleTest checks of command-line answers build on that. Run
 * takes the QProcess from its caller, so that the caller can set the child's environment before
 * the start. The window check first goes through the console check, then asks for help and version
 * again with no display to reach.
 */
#include "platform/testing/run_program.h"

#include <gtest/gtest.h>

#include <QProcess>

#include "platform/version.h"

namespace platform::testing {

namespace {

TProgramRun Run(QProcess& process, const QString& program, const QStringList& args,
                const QString& workingDir, int timeoutMs) {
  if (!workingDir.isEmpty()) process.setWorkingDirectory(workingDir);
  process.start(program, args);
  TProgramRun run;
  // False on a timeout and also when the program could not be started. Both leave Status at -1, as
  // does a crash, which fails the NormalExit test below.
  if (!process.waitForFinished(timeoutMs)) {
    process.kill();
    // Waits for the kill to take effect, so that the reads below still collect what was printed
    // before it.
    process.waitForFinished();
  } else if (process.exitStatus() == QProcess::NormalExit) {
    run.Status = process.exitCode();
  }
  run.Out = process.readAllStandardOutput();
  run.Err = process.readAllStandardError();
  return run;
}

}  // namespace

TProgramRun RunProgram(const QString& program, const QStringList& args, const QString& workingDir,
                       int timeoutMs) {
  QProcess process;
  return Run(process, program, args, workingDir, timeoutMs);
}

void ExpectConsoleToolConventions(const QString& program, const QString& name,
                                  const QList<QStringList>& wrongArgs) {
  const TProgramRun help = RunProgram(program, {QStringLiteral("--help")}, {}, 20000);
  EXPECT_EQ(help.Status, 0);
  EXPECT_TRUE(help.Err.isEmpty()) << help.Err.constData();
  // Ends this function on failure, since the checks below compare with this output. A calling
  // function still goes on.
  ASSERT_TRUE(help.OutText().startsWith(QStringLiteral("usage: ") + name)) << help.Out.constData();
  EXPECT_TRUE(help.Out.endsWith('\n'));
  // The usage is the help's first block.
  const QByteArray usage = help.Out.left(help.Out.indexOf("\n\n") + 1);
  // The cut keeps the first of the two line breaks, so a usage line followed by a blank line stays
  // a whole line. With no blank line indexOf gives -1, left(0) is empty and this check fails.
  EXPECT_TRUE(usage.contains(name.toUtf8() + " --help | --version\n")) << usage.constData();

  const TProgramRun shortHelp = RunProgram(program, {QStringLiteral("-h")}, {}, 20000);
  EXPECT_EQ(shortHelp.Status, 0);
  EXPECT_EQ(shortHelp.Out, help.Out);

  const TProgramRun version = RunProgram(program, {QStringLiteral("--version")}, {}, 20000);
  EXPECT_EQ(version.Status, 0);
  EXPECT_EQ(version.OutText(), QStringLiteral("%1 %2\n").arg(name, ToolkitVersion()));

  for (const QStringList& args : wrongArgs) {
    const TProgramRun wrong = RunProgram(program, args, {}, 20000);
    EXPECT_EQ(wrong.Status, 2) << args.join(u' ').toStdString();
    EXPECT_TRUE(wrong.Out.isEmpty()) << args.join(u' ').toStdString();
    // Compares all of stderr, so one extra warning from the program fails it too.
    EXPECT_EQ(wrong.Err, usage) << args.join(u' ').toStdString();
  }
}

void ExpectWindowCommandLine(const QString& program, const QString& name) {
  // The wrong ones build the QApplication (offscreen, from the test's
  // environment) and end before any window.
  ExpectConsoleToolConventions(program, name,
                               {{QStringLiteral("-x")},
                                {QStringLiteral("--no-such-option"), QStringLiteral("file")},
                                {QStringLiteral("one"), QStringLiteral("two")}});
  const TProgramRun help = RunProgram(program, {QStringLiteral("--help")}, {}, 20000);

  // Without a display Qt would end the program before any answer.
  QProcessEnvironment noDisplay = QProcessEnvironment::systemEnvironment();
  noDisplay.remove(QStringLiteral("DISPLAY"));
  noDisplay.remove(QStringLiteral("WAYLAND_DISPLAY"));
  // Replaces an inherited offscreen setting, which would need no display. With xcb, a program that
  // builds its QApplication before answering fails here.
  noDisplay.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  const QList<QPair<QString, QByteArray>> answers = {
      {QStringLiteral("--help"), help.Out},
      {QStringLiteral("--version"),
       QStringLiteral("%1 %2\n").arg(name, QString::fromLatin1(ToolkitVersion())).toUtf8()}};
  for (const auto& [option, out] : answers) {
    SCOPED_TRACE(option.toStdString());
    QProcess process;
    process.setProcessEnvironment(noDisplay);
    const TProgramRun run = Run(process, program, {option}, {}, 20000);
    EXPECT_EQ(run.Status, 0) << run.Err.constData();
    EXPECT_EQ(run.Out, out);
  }
}

}  // namespace platform::testing
