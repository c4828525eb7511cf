// Where the configurator opens: centred on the screen, and within it when it
// is larger than the screen.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScreen>

#include "callerid/app/configurator_window.h"
#include "platform/scripted_dialogs.h"

namespace callerid {
namespace {

TEST(ConfiguratorWindowPlace, OpensCentredAndWithinTheScreen) {
  platform::TScriptedDialogs dialogs;
  const QSize sizes[] = {QSize(), QSize(3000, 2500)};  // as designed; larger than any screen
  for (const QSize& size : sizes) {
    SCOPED_TRACE(size.width());
    ConfiguratorWindow window(dialogs);
    if (size.isValid()) window.resize(size);
    window.show();
    QCoreApplication::processEvents();
    const QRect available = window.screen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    EXPECT_TRUE(available.contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    EXPECT_LE((frame.center() - available.center()).manhattanLength(), 2);
  }
}

}  // namespace
}  // namespace callerid
