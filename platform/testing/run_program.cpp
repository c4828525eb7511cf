#include "platform/testing/run_program.h"

#include <QProcess>

namespace platform::testing {

TProgramRun RunProgram(const QString& program, const QStringList& args, const QString& workingDir,
                       int timeoutMs) {
  QProcess process;
  if (!workingDir.isEmpty()) process.setWorkingDirectory(workingDir);
  process.start(program, args);
  TProgramRun run;
  if (!process.waitForFinished(timeoutMs)) {
    process.kill();
    process.waitForFinished();
  } else if (process.exitStatus() == QProcess::NormalExit) {
    run.Status = process.exitCode();
  }
  run.Out = process.readAllStandardOutput();
  run.Err = process.readAllStandardError();
  return run;
}

}  // namespace platform::testing
