#pragma once
// What the three console tools share: --help, -h and --version, the usage on
// a wrong command line, and one line on stderr for every failure.
//
// Exit statuses: 0 success (and --help, --version), 1 failure, 2 usage error.

#include <QString>
#include <QStringList>
#include <functional>

#include "platform/error.h"

namespace platform {

inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;
// How commands that answer with a status of their own (diff: 0 same, 1
// different; check: 0 clean, 1 problems) end when they cannot answer, as
// diff does.
inline constexpr int kExitTrouble = 2;

// Thrown by a tool's body when the command line is not one it takes.
class EUsageError : public TError {
 public:
  EUsageError() : TError(QString()) {}
};

struct TConsoleTool {
  QString Name;   // "huebook-cli"
  QString Usage;  // the "usage: ..." lines, each ending in '\n'
  QString About;  // what --help adds below the usage, each line ending in '\n'
};

// Runs body on the arguments (without the program's name) unless they ask
// for --help, -h or --version. Whatever body throws, std::bad_alloc
// included, ends as one line "name: message" on stderr and status 1; an
// EUsageError prints the usage on stderr with status 2. Output that cannot be
// written (a full disk behind stdout) is a failure too.
int RunConsoleTool(const TConsoleTool& tool, const QStringList& args,
                   const std::function<int(const QStringList&)>& body);
// The same, but a failure ends with the status failureStatus holds when it
// happens: a body sets it to kExitTrouble once it knows that its command
// answers with 0 or 1.
int RunConsoleTool(const TConsoleTool& tool, const QStringList& args,
                   const std::function<int(const QStringList&)>& body, const int& failureStatus);

// What RunConsoleTool answers to --help (the usage and About on stdout), to
// --version ("name version" on stdout) and to a wrong command line (the usage
// on stderr).
void PrintHelp(const TConsoleTool& tool);
void PrintVersion(const TConsoleTool& tool);
void PrintUsageError(const TConsoleTool& tool);

// "name: message" and a line break on stderr.
void PrintToolError(const QString& name, const QString& message);

// Text on stdout, as UTF-8.
void PrintOut(const QString& text);
void PrintOut(const QByteArray& utf8);

}  // namespace platform
