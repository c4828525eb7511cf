// The window's command line, run as a user or a desktop runs it.
#include <gtest/gtest.h>

#include "platform/testing/run_program.h"

namespace theme {
namespace {

TEST(WindowCommandLine, AnswersHelpVersionAndWrongArgumentsWithoutAWindow) {
  platform::testing::ExpectWindowCommandLine(QStringLiteral(TOOLKIT_BIN_DIR "/Tintwell"),
                                             QStringLiteral("Tintwell"));
}

}  // namespace
}  // namespace theme
