/*
 * Checks where windows open: at the design's place the first time, later at the remembered one, in
 * both cases fitted to the screen's free area. The two table tests work on plain rectangles and
 * need no window. The last test takes real widgets through settings, remembering one window's
 * place and restoring it in the next.
 */
#include "platform/window_place.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>

namespace platform {
namespace {

// The size inside the frame, so the smallest window takes 612 + 8 by 283 + 32, that is 620 x 315,
// on the screen.
const QSize kMinimum(612, 283);
const QMargins kFrame(4, 28, 4, 4);  // the frame adds 8 x 32

// The wanted size is without the frame, the result with it: 883 + 8 by 391 + 32 gives 891 x 423.
// At 1024 wide the left edge moves from 211 to 1024 - 891 = 133; at 600 high the top moves from
// 272 to 600 - 423 = 177.
TEST(PlaceWindow, OpensAtTheDesignUnlessTheScreenIsSmaller) {
  const QSize wanted(883, 391);
  const QPoint design(211, 272);
  struct TCase {
    const char* Name;
    QRect Available;
    QRect Frame;
  };
  const TCase cases[] = {
      {"room enough", {0, 0, 1920, 1040}, {211, 272, 891, 423}},
      {"too narrow at the design's place: moved left", {0, 0, 1024, 740}, {133, 272, 891, 423}},
      {"narrower than the window: shrunk and moved", {0, 0, 800, 600}, {0, 177, 800, 423}},
      {"smaller than the minimum: the minimum, top left on screen",
       {0, 0, 600, 300},
       {0, 0, 620, 315}},
      {"a screen to the right of the design's place", {1920, 0, 1280, 1024}, {1920, 272, 891, 423}},
      {"a panel above the free area", {0, 300, 1920, 740}, {211, 300, 891, 423}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(PlaceWindow(wanted, kMinimum, design, c.Available, kFrame), c.Frame);
  }
}

// Both rectangles here are without the frame, unlike the results above. A window pushed to the top
// left therefore starts at 4, 28, and the free 960 x 520 leaves 960 - 8 by 520 - 32, that is 952 x
// 488.
TEST(FitRemembered, MovesAndShrinksOntoTheScreenItOpensOn) {
  const QRect desktop(0, 0, 1920, 1040);
  const QRect right(1920, 0, 1280, 1024);
  struct TCase {
    const char* Name;
    QRect Remembered;
    QList<QRect> Available;
    QRect Fitted;
  };
  const TCase cases[] = {
      {"fits: kept", {100, 100, 800, 500}, {desktop}, {100, 100, 800, 500}},
      // A 1920 x 1080 screen with a 40-pixel panel at scale factor 2.
      {"scale factor 2: moved and shrunk to the free area",
       {203, 144, 1600, 1000},
       {{0, 0, 960, 520}},
       {4, 28, 952, 488}},
      {"larger than the screen at its old place",
       {203, 144, 1600, 1000},
       {{0, 0, 1280, 720}},
       {4, 28, 1272, 688}},
      {"off the screen's top left: moved on, frame and all",
       {-500, -300, 800, 500},
       {desktop},
       {4, 28, 800, 500}},
      {"on a screen that is gone: onto the one it opens on, at the right edge",
       {2100, 100, 800, 500},
       {desktop},
       {1116, 100, 800, 500}},
      {"on the second of two screens: kept there",
       {2100, 100, 800, 500},
       {desktop, right},
       {2100, 100, 800, 500}},
      {"mostly on the second screen, out at its bottom: onto the second",
       {1800, 700, 800, 500},
       {desktop, right},
       {1924, 520, 800, 500}},
      {"smaller than the window's minimum: the minimum",
       {203, 144, 1600, 1000},
       {{0, 0, 600, 300}},
       {4, 28, 612, 283}},
  };
  // The screen that holds most of the window wins: 1800 to 2600 has 120 pixels on the first and
  // 680 on the second. Its bottom edge then gives the top as 1024 - 4 - 500 = 520.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(FitRemembered(c.Remembered, kMinimum, c.Available, kFrame), c.Fitted);
  }
}

TEST(RememberPlace, TheNextStartRestoresTheGeometryFittedOntoItsScreen) {
  QTemporaryDir settings;
  ASSERT_TRUE(settings.isValid());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
  const QString program = QStringLiteral("PlaceTest");

  QWidget fresh;
  fresh.show();
  EXPECT_FALSE(RestorePlace(fresh, program));  // nothing remembered: left alone

  {
    QWidget last;
    last.show();
    last.setGeometry(203, 144, 1600, 1000);  // larger than the offscreen screen
    RememberPlace(last, program);
  }
  // Read straight from the settings: the geometry is stored as it was, and the fitting happens
  // only at the restore, on the screen found then.
  const QSettings stored(QSettings::IniFormat, QSettings::UserScope, program, program);
  EXPECT_EQ(stored.value("Window/Geometry").toRect(), QRect(203, 144, 1600, 1000));

  QWidget next;
  next.show();
  ASSERT_TRUE(RestorePlace(next, program));
  const QRect available = next.screen()->availableGeometry();
  // The fit is tested only if the screen is smaller than the remembered window in both directions.
  ASSERT_LT(available.width(), 1600);
  ASSERT_LT(available.height(), 1000);
  EXPECT_TRUE(available.contains(next.frameGeometry()))
      << next.frameGeometry().x() << "," << next.frameGeometry().y() << " "
      << next.frameGeometry().width() << "x" << next.frameGeometry().height();
  // Shrunk both ways, the window fills the free area exactly, yet it must remain a normal window.
  EXPECT_EQ(next.frameGeometry().size(), available.size());
  EXPECT_FALSE(next.isMaximized());

  {
    QWidget last;
    last.show();
    last.setGeometry(100, 80, 400, 300);
    // A maximised window has to be remembered with its normal geometry too, or un-maximising it
    // after the next start would have no size to return to.
    last.setWindowState(Qt::WindowMaximized);
    RememberPlace(last, program);
  }
  QWidget maximised;
  maximised.show();
  ASSERT_TRUE(RestorePlace(maximised, program));
  EXPECT_TRUE(maximised.isMaximized());
  EXPECT_EQ(maximised.normalGeometry(), QRect(100, 80, 400, 300));
}

}  // namespace
}  // namespace platform
