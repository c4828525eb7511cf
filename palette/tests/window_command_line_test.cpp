// The window's command line, run as a user or a desktop runs it.
#include <gtest/gtest.h>

#include "platform/testing/run_program.h"

namespace palette {
namespace {

TEST(WindowCommandLine, AnswersHelpVersionAndWrongArgumentsWithoutAWindow) {
  platform::testing::ExpectWindowCommandLine(QStringLiteral(HUEBOOK_EDITOR),
                                             QStringLiteral("Huebook_Editor"));
}

}  // namespace
}  // namespace palette
