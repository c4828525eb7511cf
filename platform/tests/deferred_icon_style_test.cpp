// The style defers reading the menu bar's extension icons; what
// it finally shows must be the platform style's own icons.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>

#include "platform/deferred_icon_style.h"

namespace platform {
namespace {

QImage Picture(const QIcon& icon, int side) {
  return icon.pixmap(QSize(side, side)).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(DeferredIconStyleTest, IconsLookAsThePlatformStyleDrawsThem) {
  TDeferredIconStyle style;
  QStyle* base = style.baseStyle();
  ASSERT_NE(base, nullptr);
  // The two deferred icons and one that is passed straight through.
  for (const auto which : {QStyle::SP_ToolBarHorizontalExtensionButton,
                           QStyle::SP_ToolBarVerticalExtensionButton, QStyle::SP_ArrowUp}) {
    const QIcon icon = style.standardIcon(which);
    const QIcon expected = base->standardIcon(which);
    ASSERT_FALSE(expected.isNull()) << which;
    EXPECT_FALSE(icon.isNull()) << which;
    EXPECT_EQ(icon.availableSizes(), expected.availableSizes()) << which;
    for (const int side : {16, 32}) {
      const QImage picture = Picture(icon, side);
      EXPECT_FALSE(picture.isNull()) << which;
      EXPECT_EQ(picture, Picture(expected, side)) << which << " at " << side;
    }
    // A copy made before the first use still reads the icon.
    const QIcon copy = style.standardIcon(which);
    const QIcon copied = copy;
    EXPECT_EQ(Picture(copied, 16), Picture(expected, 16)) << which;
  }
}

}  // namespace
}  // namespace platform
