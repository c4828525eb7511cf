// The window's command line, run as a user or a desktop runs it.
#include <gtest/gtest.h>

#include "platform/testing/run_program.h"

namespace callerid {
namespace {

TEST(WindowCommandLine, AnswersHelpVersionAndWrongArgumentsWithoutAWindow) {
  platform::testing::ExpectWindowCommandLine(QStringLiteral(DIAL_VOX), QStringLiteral("Dial_Vox"));
}

}  // namespace
}  // namespace callerid
