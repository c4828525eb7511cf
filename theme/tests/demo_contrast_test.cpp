// The demo theme reads well on the phone screens the bundled layout
// describes: every text stands out from whatever is drawn behind it by a
// WCAG 2 contrast ratio of at least 4.5:1.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <cmath>

#include "theme/core/phone_screen.h"
#include "theme/core/theme_file.h"

namespace theme {
namespace {

// WCAG 2 relative luminance of an sRGB colour.
double Luminance(QColor c) {
  const auto linear = [](int component) {
    const double v = component / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

double Contrast(QColor a, QColor b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(DemoContrastTest, TheRatioIsWcags) {
  EXPECT_NEAR(Contrast(Qt::white, Qt::black), 21.0, 1e-9);
  EXPECT_NEAR(Contrast(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
  EXPECT_NEAR(Contrast(QColor(0xFF, 0x00, 0x2B), QColor(0xFF, 0x0B, 0x2B)), 1.0, 0.02);
}

// Each text is drawn on the screen as the phone shows it, and compared
// pixel by pixel with the same screen drawn without any text: where its
// glyphs change a pixel, the text's colour against what was there before
// must reach 4.5:1, at every step of the screen's animations.
TEST(DemoContrastTest, EveryTextOfTheBundledLayoutStandsOutOnTheDemoTheme) {
  TThemeModel model;
  model.ReadLayoutFile(QStringLiteral(THEME_SOURCE_DIR "/Tintwell.xml"));
  model.LoadTheme(QStringLiteral(THEME_SOURCE_DIR "/../examples/demo.ssf"));
  const std::vector<TPhoneScreen> screens = PhoneScreens(model);
  ASSERT_FALSE(screens.empty());

  int texts = 0;
  for (const TPhoneScreen& screen : screens) {
    TPhoneScreen bare = screen;
    std::erase_if(bare.Items,
                  [](const TScreenItem& item) { return item.Kind == TScreenItem::Text; });
    for (const TScreenItem& text : screen.Items) {
      if (text.Kind != TScreenItem::Text) continue;
      ++texts;
      SCOPED_TRACE(QStringLiteral("%1: \"%2\"").arg(screen.Name, text.Words).toStdString());
      ASSERT_GE(text.Color, 0);
      const TColorEntry& entry = model.ThemeColors.at(static_cast<std::size_t>(text.Color));
      const QColor ink(entry.Red, entry.Green, entry.Blue);
      TPhoneScreen one = bare;
      one.Items.push_back(text);
      double worst = 21.0;
      QString where;
      for (int tick = 0; tick < 12; ++tick) {
        const QImage behind = DrawPhoneScreen(model, bare, tick);
        const QImage drawn = DrawPhoneScreen(model, one, tick);
        int glyphPixels = 0;
        for (int y = 0; y < drawn.height(); ++y)
          for (int x = 0; x < drawn.width(); ++x) {
            if (drawn.pixel(x, y) == behind.pixel(x, y)) continue;
            ++glyphPixels;
            const double ratio = Contrast(ink, behind.pixelColor(x, y));
            if (ratio < worst) {
              worst = ratio;
              where = QStringLiteral("%1 on %2 at %3, %4, tick %5")
                          .arg(ink.name(), behind.pixelColor(x, y).name())
                          .arg(x)
                          .arg(y)
                          .arg(tick);
            }
          }
        // A text of the colour behind it would change no pixel at all.
        EXPECT_GT(glyphPixels, 0) << "tick " << tick;
      }
      EXPECT_GE(worst, 4.5) << where.toStdString();
    }
  }
  EXPECT_GT(texts, 0);
}

}  // namespace
}  // namespace theme
