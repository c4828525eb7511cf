// Phone screens described by a layout's optional places, drawn from the
// theme as it stands, and what a click on them selects.
#include <gtest/gtest.h>

#include "theme/core/phone_screen.h"
#include "theme/core/theme_file.h"

namespace theme {
namespace {

constexpr char kLayout[] = R"(<layout>
  <t name="Colours" type="colors" count="3">
    <c name="Back" type="color" count="0"/>
    <c name="Bar" type="color" count="1" screen="Home" fill="0,0,8,2"/>
    <c name="Words" type="color" count="2" screen="Home" text="WW" at="0,10" size="9"/>
    <c name="Elsewhere" type="color" count="2" screen="Nowhere" fill="0,0,1,1"/>
  </t>
  <g name="Home" type="screen" screen="8x20" fill="0">
    <i name="Wall" type="icon" width="8" height="20" count="1" ofs="0x0" at="0,0"/>
    <i name="Dots" type="icon" width="2" height="2" count="3" ofs="0x0" at="1,3 5,3" show="3"/>
    <i name="Bad" type="icon" width="2" height="2" count="1" ofs="0x0" at="1;3 x" show="9"/>
  </g>
  <g name="Plain" type="grp">
    <i name="Off" type="icon" width="2" height="2" count="1" ofs="0x0" at="0,0"/>
  </g>
</layout>)";

QImage Solid(int w, int h, QRgb c) {
  QImage image(w, h, QImage::Format_RGB888);
  image.fill(QColor(c));
  return image;
}

TEST(PhoneScreenTest, ALayoutsPlacesBecomeAScreenDrawnFromTheTheme) {
  TThemeModel model;
  model.ReadLayout(kLayout);
  model.ThemeColors[0] = {0x0B, 0x0B, 0x0B, {}};
  model.ThemeColors[1] = {0xFF, 0x00, 0x00, {}};
  model.ThemeColors[2] = {0xFF, 0xFF, 0xFF, {}};
  const auto& home = model.RootNode()->Children.at(1);
  TSectionNode* wall = home->Children.at(0)->Record;
  wall->Image->Picture = Solid(8, 20, 0x0000FF);
  wall->Image->Picture.setPixelColor(7, 9, QColor(0x00FF00));
  wall->Transparent = true;
  wall->TranspKey = QStringLiteral("00FF00");  // lets the background through there
  TSectionNode* dots = home->Children.at(1)->Record;
  dots->Image->Picture = Solid(2, 2, 0x111111);
  dots->NextFrame->Image->Picture = Solid(2, 2, 0x222222);
  dots->NextFrame->NextFrame->Image->Picture = Solid(2, 2, 0x333333);

  const std::vector<TPhoneScreen> screens = PhoneScreens(model);
  ASSERT_EQ(screens.size(), 1u);  // "Plain" is no screen; "Nowhere" names none
  const TPhoneScreen& screen = screens[0];
  EXPECT_EQ(screen.Name, "Home");
  EXPECT_EQ(screen.Size, QSize(8, 20));
  // Wallpaper, the bar, two places of Dots (the bad ones left out), the text.
  ASSERT_EQ(screen.Items.size(), 5u);

  const QImage first = DrawPhoneScreen(model, screen, 0);
  ASSERT_EQ(first.size(), QSize(8, 20));
  EXPECT_EQ(first.pixelColor(3, 0), QColor(0xFF0000));  // the bar over the wallpaper
  EXPECT_EQ(first.pixelColor(3, 2), QColor(0x0000FF));  // the wallpaper
  EXPECT_EQ(first.pixelColor(7, 9), QColor(0x0B0B0B));  // through its key: the background
  EXPECT_EQ(first.pixelColor(1, 3), QColor(0x333333));  // shown: frame 3
  EXPECT_EQ(first.pixelColor(5, 3), QColor(0x111111));  // plays: frame 1 at tick 0 ...
  EXPECT_EQ(DrawPhoneScreen(model, screen, 4).pixelColor(5, 3), QColor(0x222222));  // ... 2 at 4
  // The text is drawn in its colour: in the wallpaper's it would not show.
  model.ThemeColors[2] = {0x00, 0x00, 0xFF, {}};
  EXPECT_NE(DrawPhoneScreen(model, screen, 0), first);
  model.ThemeColors[2] = {0xFF, 0xFF, 0xFF, {}};

  // An edit shows at once: the screen is drawn from the model.
  model.ThemeColors[1] = {0x00, 0xFF, 0x00, {}};
  EXPECT_EQ(DrawPhoneScreen(model, screen, 0).pixelColor(3, 0), QColor(0x00FF00));

  // Clicks select what is on top.
  EXPECT_EQ(ScreenItemAt(screen, QPoint(3, 0))->Node->Caption, "Bar");
  EXPECT_EQ(ScreenItemAt(screen, QPoint(5, 4))->Node->Caption, "Dots");
  EXPECT_EQ(ScreenItemAt(screen, QPoint(3, 4))->Node->Caption, "Wall");
  EXPECT_EQ(ScreenItemAt(screen, QPoint(20, 4)), nullptr);
}

TEST(PhoneScreenTest, ALayoutWithoutPlacesHasNoScreens) {
  TThemeModel model;
  model.ReadLayout(R"(<layout><g name="G" type="g"><i name="I" type="icon" width="2" height="2"
    count="1" ofs="0x0"/></g></layout>)");
  EXPECT_TRUE(PhoneScreens(model).empty());
}

}  // namespace
}  // namespace theme
