#pragma once
// Runs a built console program from a test, the way a script would, and
// collects what it printed and how it ended.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform::testing {

struct TProgramRun {
  int Status = -1;  // exit status; -1 when it crashed or did not finish in time
  QByteArray Out;
  QByteArray Err;
  QString OutText() const { return QString::fromUtf8(Out); }
  QString ErrText() const { return QString::fromUtf8(Err); }
};

TProgramRun RunProgram(const QString& program, const QStringList& args,
                       const QString& workingDir = {}, int timeoutMs = 60000);

// Checks what every console tool promises a script: --help and -h print the
// usage on stdout with status 0, --version prints "name version", and each of
// wrongArgs prints that same usage on stderr with status 2; every output ends
// with a line break.
void ExpectConsoleToolConventions(const QString& program, const QString& name,
                                  const QList<QStringList>& wrongArgs);

// Checks what a window promises on its command line: the console tools'
// conventions (an unknown option, a second file), and --help and --version
// answered with no display to open a window on.
void ExpectWindowCommandLine(const QString& program, const QString& name);

}  // namespace platform::testing
