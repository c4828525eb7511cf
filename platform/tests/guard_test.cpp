/*
 * Checks what happens to an error that escapes a handler: its text gets a closing full stop, the
 * guard shows it once, and later handlers still run. The scripted dialogs keep the messages they
 * were given, so the tests read them back from there.
 */
#include <gtest/gtest.h>

#include <QSpinBox>

#include "platform/error.h"
#include "platform/guard.h"
#include "platform/scripted_dialogs.h"

namespace platform {
namespace {

// The stop is added when the last character sorts after '.', as 't', 'а' and even '?' do; '!', ')'
// and '.' itself do not, and an empty text stays empty.
TEST(ErrorBoxText, FullStopRule) {
  const std::pair<QString, QString> cases[] = {
      {"File not found", "File not found."},
      {"Done.", "Done."},
      {"", ""},
      {"Ends in a bracket)", "Ends in a bracket)"},  // ')' sorts before '.'
      {"Question?", "Question?."},
      {"C:\\x.xml не найден !", "C:\\x.xml не найден !"},
      {"Кириллица", "Кириллица."},
  };
  for (const auto& [message, text] : cases) EXPECT_EQ(ErrorBoxText(message), text) << message.toStdString();
}

TEST(Guard, ShowsEscapingErrorAndGoesOn) {
  TScriptedDialogs dialogs;
  TGuard guard(dialogs, "Tintwell");
  int after = 0;
  guard.Run([] { throw TError("Read beyond end of file"); });
  guard.Run([&] { ++after; });
  ASSERT_EQ(dialogs.Messages.size(), 1u);
  EXPECT_EQ(dialogs.Messages[0].Title, "Tintwell");
  EXPECT_EQ(dialogs.Messages[0].Text, "Read beyond end of file.");
  EXPECT_EQ(dialogs.Messages[0].Icon, TIcon::Error);
  EXPECT_EQ(dialogs.Messages[0].Buttons, TButtons{Ok});
  EXPECT_EQ(after, 1);
}

TEST(Guard, NestedHandlerFailureEndsTheOuterHandlerAndIsShownOnce) {
  TScriptedDialogs dialogs;
  TGuard guard(dialogs, "App");
  QSpinBox spin;
  QObject::connect(&spin, &QSpinBox::valueChanged, guard.Wrap([](int value) {
                     if (value == 7) throw std::runtime_error("seven");
                   }));
  bool outerFinished = false;
  guard.Run([&] {
    // The spin box emits valueChanged inside setValue, so the wrapped handler fails while the
    // outer one is still running, and the next line must not be reached.
    spin.setValue(7);
    outerFinished = true;
  });
  EXPECT_FALSE(outerFinished);
  ASSERT_EQ(dialogs.Messages.size(), 1u);
  EXPECT_EQ(dialogs.Messages[0].Text, "seven.");
  EXPECT_EQ(spin.value(), 7);  // what changed before the failure stays changed
  EXPECT_FALSE(guard.InHandler());

  // 7 to 3 is a change, so the wrapped handler does run again, this time without throwing.
  spin.setValue(3);  // a handler started by the user alone still works
  EXPECT_EQ(dialogs.Messages.size(), 1u);
}

}  // namespace
}  // namespace platform
