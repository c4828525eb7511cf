// A theme opened and saved without changes comes back byte for byte, also
// after an edit and its undo; the checkerboard shows what a save will write.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "theme/app/icon_panel.h"
#include "theme/app/info_panel.h"
#include "theme/app/widgets.h"
#include "window_test_fixture.h"

namespace theme::testing {
namespace {

class LosslessTest : public WindowTest {
 protected:
  void Open(const QString& path) {
    dialogs_.AnswerFile(path);
    form_->bOpen->trigger();
    ASSERT_TRUE(dialogs_.Messages.empty()) << Shown(0);
  }

  // Every pixel the view shows as transparent is one the file marks so, and
  // the other way round.
  static void ExpectCheckerboardMatches(const TImage& view, const QByteArray& file, int offset,
                                        int width, int height) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        ASSERT_EQ(view.ShowsTransparent(x, y),
                  PixelAt(file, offset + 3 * (y * width + x)).Transparent != 0)
            << x << ", " << y;
  }

  // The test theme with battery frame 1 holding transparent pixels of two
  // colours (the last one 132333) and opaque pixels of that colour, and a
  // preview with transparent pixels of two colours.
  QString MixedTheme() {
    QByteArray bytes = ReadFile(MakeTheme("mixed.ssf", "Mixed", "Test"));
    const auto put = [&](int offset, QColor color, bool transparent) {
      const TBytes3 p = PackPixel(
          {static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
           static_cast<std::uint8_t>(color.blue()), static_cast<std::uint8_t>(transparent)});
      for (int i = 0; i < 3; ++i) bytes[offset + i] = static_cast<char>(p[i]);
    };
    for (int x = 0; x < kBatterySide; ++x) {
      put(kBatteryOffset + 3 * x, QColor(251, 0, 251), true);                        // row 0
      put(kBatteryOffset + 3 * (kBatterySide + x), QColor(19, 35, 51), x % 2 == 0);  // row 1
    }
    put(kBatteryOffset + 3 * (5 * kBatterySide + 5), QColor(19, 35, 51), false);
    put(kBatteryOffset + 3 * (2 * kBatterySide + 22), QColor(19, 35, 51), true);  // the last
    put(60 + 3 * 10, QColor(0, 255, 0), true);
    put(60 + 3 * 50, QColor(0, 0, 255), true);
    return WriteFile("mixed.ssf", bytes);
  }
};

TEST_F(LosslessTest, TheDemoThemeComesBackByteForByte) {
  QFile layout(QStringLiteral(THEME_SOURCE_DIR "/Tintwell.xml"));
  ASSERT_TRUE(layout.open(QIODevice::ReadOnly));
  form_ = MakeForm(layout.readAll());
  const QString demo = QStringLiteral(THEME_SOURCE_DIR "/../examples/demo.ssf");
  const QByteArray original = ReadFile(demo);
  Open(demo);
  EXPECT_EQ(ReadFile(SaveThemeAs("plain.ssf")), original);

  // An edit and its undo leave nothing behind.
  const QString name = form_->ColorPage().Info->lThemeName->text();
  form_->ColorPage().Info->lThemeName->setText("Changed");
  form_->UndoClick();
  EXPECT_EQ(form_->ColorPage().Info->lThemeName->text(), name);
  EXPECT_EQ(ReadFile(SaveThemeAs("undone.ssf")), original);
}

TEST_F(LosslessTest, EveryPixelKeepsItsTransparencyUntilItsFrameChanges) {
  const QString path = MixedTheme();
  const QByteArray original = ReadFile(path);
  Open(path);
  Select("Battery");
  EXPECT_TRUE(form_->ColorPage().Icons->TranspCheck->isChecked());
  EXPECT_EQ(form_->ColorPage().Icons->Transp->text(),
            "132333");  // the colour of the last transparent pixel
  EXPECT_EQ(ReadFile(SaveThemeAs("same.ssf")), original);
  ExpectCheckerboardMatches(*form_->ColorPage().Icons->Image2, original, kBatteryOffset,
                            kBatterySide, kBatterySide);
  ExpectCheckerboardMatches(*form_->ColorPage().Info->ThemeIcon, original, 60, 42, 42);
  EXPECT_TRUE(form_->ColorPage().Info->ThemeIcon->ShowsTransparent(10, 0));

  // A new key: every pixel of that colour is transparent, no other.
  form_->ColorPage().Icons->Transp->selectAll();
  Type(form_->ColorPage().Icons->Transp, "FB00FB");
  const QByteArray keyed = ReadFile(SaveThemeAs("keyed.ssf"));
  for (int x = 0; x < kBatterySide; ++x) {
    EXPECT_EQ(PixelAt(keyed, kBatteryOffset + 3 * x).Transparent, 1) << x;
    EXPECT_EQ(PixelAt(keyed, kBatteryOffset + 3 * (kBatterySide + x)).Transparent, 0) << x;
  }
  ExpectCheckerboardMatches(*form_->ColorPage().Icons->Image2, keyed, kBatteryOffset, kBatterySide,
                            kBatterySide);
  EXPECT_EQ(keyed.mid(kBatteryOffset + 3 * kBatterySide * kBatterySide),
            original.mid(kBatteryOffset + 3 * kBatterySide * kBatterySide));  // other frames

  // Undone, the frame is as read again.
  form_->UndoClick();
  EXPECT_EQ(form_->ColorPage().Icons->Transp->text(), "132333");
  EXPECT_EQ(ReadFile(SaveThemeAs("undone.ssf")), original);
  ExpectCheckerboardMatches(*form_->ColorPage().Icons->Image2, original, kBatteryOffset,
                            kBatterySide, kBatterySide);

  // The flag off: nothing transparent; undone: as read.
  Click(form_->ColorPage().Icons->TranspCheck);
  const QByteArray off = ReadFile(SaveThemeAs("off.ssf"));
  for (int i = 0; i < kBatterySide * kBatterySide; ++i)
    ASSERT_EQ(PixelAt(off, kBatteryOffset + 3 * i).Transparent, 0) << i;
  ExpectCheckerboardMatches(*form_->ColorPage().Icons->Image2, off, kBatteryOffset, kBatterySide,
                            kBatterySide);
  form_->UndoClick();
  EXPECT_EQ(ReadFile(SaveThemeAs("on.ssf")), original);

  // A picture put in follows the key when asked to keep it: its pixels of
  // 132333 turn transparent.
  QImage picture = Filled(kBatterySide, kBatterySide, QColor(19, 35, 51));
  picture.setPixelColor(0, 0, Qt::white);
  ASSERT_TRUE(picture.save(Path("frame.png")));
  dialogs_.AnswerFile(Path("frame.png"));
  dialogs_.AnswerMessage(platform::No);  // keep the key
  Click(form_->ColorPage().Icons->Button1);
  ASSERT_EQ(dialogs_.Messages.size(), 1u);
  EXPECT_EQ(dialogs_.Messages[0].NoText, "&Keep 132333");
  dialogs_.Messages.clear();
  const QByteArray replaced = ReadFile(SaveThemeAs("replaced.ssf"));
  EXPECT_EQ(PixelAt(replaced, kBatteryOffset).Transparent, 0);
  EXPECT_EQ(PixelAt(replaced, kBatteryOffset + 3).Transparent, 1);
  ExpectCheckerboardMatches(*form_->ColorPage().Icons->Image2, replaced, kBatteryOffset,
                            kBatterySide, kBatterySide);
  form_->UndoClick();
  EXPECT_EQ(ReadFile(SaveThemeAs("picture-undone.ssf")), original);
  ExpectCheckerboardMatches(*form_->ColorPage().Icons->Image2, original, kBatteryOffset,
                            kBatterySide, kBatterySide);

  // A new theme keeps nothing of the file.
  form_->bNew->trigger();
  Select("Battery");
  EXPECT_FALSE(form_->ColorPage().Icons->Image2->ShowsTransparent(0, 0));
  EXPECT_FALSE(form_->ColorPage().Info->ThemeIcon->ShowsTransparent(10, 0));
}

}  // namespace
}  // namespace theme::testing
