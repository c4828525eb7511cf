#pragma once
// The command line of the three windows, answered as the console tools answer
// theirs: --help and -h, --version, the usage and status 2 for an option the
// window does not take, and one file to open. "--" ends the options, so a
// file named "-x" opens as `PROGRAM -- -x`.
//
// A window reads its command line twice: once before its QApplication exists,
// so that --help and --version need no display, and once after, when Qt has
// taken its own options (-style NAME, -platform NAME, ...) out of it.

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/console_tool.h"

namespace platform {

struct TWindowArguments {
  enum class TAsk { Open, Help, Version, Usage };
  TAsk Ask = TAsk::Open;
  QString File;  // with Open: the file to open at start, empty for none
};

// args without the program's name. --help and -h win over --version, and
// both over anything else, as for the console tools; after "--" every
// argument is a file. A lone "-" is a file too.
TWindowArguments ParseWindowArguments(const QStringList& args);

// Before the QApplication: prints the help or the version when the command
// line asks for one and returns the status to end with (0); nothing
// otherwise. Only --help, -h and --version are looked at here.
std::optional<int> AnswerBeforeWindow(const TConsoleTool& tool, int argc, const char* const* argv);

// After the QApplication took its own options: the file to open at start
// (empty for none), or nothing once the usage is on stderr (end with
// kExitUsage). arguments include the program's name, as
// QCoreApplication::arguments() gives them.
std::optional<QString> WindowStartFile(const TConsoleTool& tool, const QStringList& arguments);

}  // namespace platform
