/*
 * Checks how a window program's arguments become one request: open a file or an empty window, show
 * the help or the version, or report wrong usage. The table goes through the parser row by row and
 * compares both the request and the file name.
 */
#include "platform/window_command_line.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using TAsk = TWindowArguments::TAsk;

TEST(WindowArguments, OneFileAndTheAnswersOfTheConsoleTools) {
  struct TCase {
    // File stays empty unless the request is Open, and an Open with no name starts without a file.
    QStringList Args;
    TAsk Ask;
    QString File;
  };
  const TCase cases[] = {
      {{}, TAsk::Open, {}},
      {{"theme.ssf"}, TAsk::Open, "theme.ssf"},
      {{"--help"}, TAsk::Help, {}},
      {{"-h"}, TAsk::Help, {}},
      {{"--version"}, TAsk::Version, {}},
      // Help first, then the version, then anything else, as the console tools.
      {{"--version", "-h"}, TAsk::Help, {}},
      {{"-x", "--version"}, TAsk::Version, {}},
      {{"theme.ssf", "--help"}, TAsk::Help, {}},
      {{"-x"}, TAsk::Usage, {}},
      {{"--no-such-option", "theme.ssf"}, TAsk::Usage, {}},
      {{"one.ssf", "two.ssf"}, TAsk::Usage, {}},
      // "--" ends the options: whatever follows is a file's name.
      {{"--", "-x"}, TAsk::Open, "-x"},
      {{"--", "--help"}, TAsk::Open, "--help"},
      {{"--", "--"}, TAsk::Open, "--"},
      {{"theme.ssf", "--"}, TAsk::Open, "theme.ssf"},
      {{"--", "-x", "-y"}, TAsk::Usage, {}},
      {{"-"}, TAsk::Open, "-"},
      {{"--"}, TAsk::Open, {}},
  };
  // Precedence does not depend on position: "-x --version" asks for the version although -x is
  // unknown. Only the first "--" is a separator, so "-- --" opens a file named "--", and "-- -x
  // -y" is wrong usage because it names two files.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Args.join(u' ').toStdString());
    const TWindowArguments parsed = ParseWindowArguments(c.Args);
    EXPECT_EQ(parsed.Ask, c.Ask);
    EXPECT_EQ(parsed.File, c.File);
  }
}

}  // namespace
}  // namespace platform
