// The icon page: stepping through frames, loading and exporting a frame, and
// the transparency flag and key on their way into the theme file.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUndoStack>
#include <QtEndian>

#include "theme/app/fit_dialog.h"
#include "theme/app/icon_panel.h"
#include "theme/app/widgets.h"
#include "theme/core/animation.h"
#include "theme/core/picture/picture_loader.h"
#include "window_test_fixture.h"

namespace theme::testing {
namespace {

// Works the icon page on the "Battery" record of a loaded theme, whose three frames are 24 by 24
// pixels in plain greys, and follows each change from the controls into the model and on to the
// saved file. Dialog answers are queued before the click that needs them. In the file the frames
// lie one after another from kBatteryOffset, rows from the top, so pixel x, y is found at (y * 24
// + x) * 3 within its frame, and a frame takes 24 * 24 * 3 = 1728 bytes.
constexpr int kFrameBytes = kBatterySide * kBatterySide * 3;

class IconPageTest : public LoadedThemeTest {
 protected:
  // The grey that fills frame k of the loaded theme: 7, 11 and 15 for frames 1 to 3. A pixel's
  // colour therefore tells which frame it came from.
  static QColor Grey(int k) { return QColor(4 * k + 3, 4 * k + 3, 4 * k + 3); }
};

TEST_F(IconPageTest, StepsThroughTheFramesAndStopsAtBothEnds) {
  struct Step {
    QPushButton* button;
    const char* number;
    int frame;
  };
  // The first row clicks nothing and checks the page as it opens. The repeated Next at frame 3 and
  // Pred at frame 1 hit disabled buttons and must change nothing.
  const Step steps[] = {{nullptr, "1", 1},
                        {form_->ColorPage().Icons->Next, "2", 2},
                        {form_->ColorPage().Icons->Next, "3", 3},
                        {form_->ColorPage().Icons->Next, "3", 3},
                        {form_->ColorPage().Icons->Pred, "2", 2},
                        {form_->ColorPage().Icons->Pred, "1", 1},
                        {form_->ColorPage().Icons->Pred, "1", 1}};
  int i = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(i++);
    if (step.button) Click(step.button);
    EXPECT_EQ(form_->ColorPage().Icons->LabeledEdit1->text(), step.number);
    EXPECT_EQ(form_->ColorPage().Icons->Image2->Picture().pixelColor(0, 0), Grey(step.frame));
    EXPECT_EQ(form_->ColorPage().Icons->NumIcons->text(), "/3");
    EXPECT_EQ(form_->ColorPage().Icons->lWidth->text(), "24");
    EXPECT_EQ(form_->ColorPage().Icons->Pred->isEnabled(), step.frame > 1);
    EXPECT_EQ(form_->ColorPage().Icons->Next->isEnabled(), step.frame < 3);
  }
}

TEST_F(IconPageTest, PageKeysStepThroughTheFramesAndHomeAndEndGoToTheEnds) {
  TIconPanel* icons = form_->ColorPage().Icons;
  // Needed before setFocus, which gives a widget the keyboard only when its window is active.
  form_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  icons->Image2->setFocus();
  // One walk, each key starting from the frame the last one reached: the third Page Down stays at
  // 3, and Page Up after End gives 2.
  const struct {
    Qt::Key Key;
    const char* Number;
  } keys[] = {{Qt::Key_PageDown, "2"}, {Qt::Key_PageDown, "3"}, {Qt::Key_PageDown, "3"},
              {Qt::Key_Home, "1"},     {Qt::Key_End, "3"},      {Qt::Key_PageUp, "2"}};
  for (const auto& k : keys) {
    QTest::keyClick(icons->Image2, k.Key);
    EXPECT_EQ(icons->LabeledEdit1->text(), k.Number) << k.Key;
  }
  EXPECT_EQ(icons->Image2->Picture().pixelColor(0, 0), Grey(2));
  // In the key field Home and End move the cursor, as in any field.
  icons->Transp->setFocus();
  // The new text leaves the cursor behind its last character, so Home has a way to move it.
  icons->Transp->setText("00FF00");
  QTest::keyClick(icons->Transp, Qt::Key_Home);
  EXPECT_EQ(icons->Transp->cursorPosition(), 0);
  // Still frame 2: had the page taken the Home key, it would show frame 1.
  EXPECT_EQ(icons->LabeledEdit1->text(), "2");
}

TEST_F(IconPageTest, LoadIconReplacesTheCurrentFrameBroughtToTheFrameSize) {
  // Wider and lower than the 24 by 24 frame, so one picture tests both the cut at the right and
  // the fill below.
  QImage wide(40, 10, QImage::Format_RGB888);
  // Red counts columns and green counts rows, so a pixel's colour gives its place in the picture.
  // The largest values, 39 * 6 = 234 and 9 * 20 = 180, still fit in a byte.
  for (int y = 0; y < wide.height(); ++y)
    for (int x = 0; x < wide.width(); ++x) wide.setPixelColor(x, y, QColor(x * 6, y * 20, 77));
  ASSERT_TRUE(wide.save(Path("wide.png")));

  Click(form_->ColorPage().Icons->Next);
  dialogs_.AnswerFile(Path("wide.png"));
  // Stands in for the user in the fit dialog, which comes up because the picture does not have the
  // frame's size.
  FitAnswer = [](TFitDialog& dialog) {
    dialog.FitBox->setCurrentIndex(0);  // top left, as it is
    return int{QDialog::Accepted};
  };
  Click(form_->ColorPage().Icons->Button1);
  ASSERT_TRUE(dialogs_.Messages.empty()) << Shown(0);
  EXPECT_EQ(dialogs_.FileRequests.back().Filter, PictureFileFilter());

  TSectionNode& first = Record("Battery");
  const QImage frame2 = first.NextFrame->Image->Picture;
  ASSERT_EQ(frame2.size(), QSize(24, 24));
  EXPECT_EQ(frame2.format(), QImage::Format_RGB888);
  // Column 23, row 9 of the picture: 23 * 6 = 138 and 9 * 20 = 180. It was neither moved nor
  // scaled.
  EXPECT_EQ(frame2.pixelColor(23, 9), QColor(138, 180, 77));
  // The picture ends with row 9; from row 10 down the frame is filled with black.
  EXPECT_EQ(frame2.pixelColor(0, 10), QColor(Qt::black));
  EXPECT_EQ(form_->ColorPage().Icons->Image2->Picture(), frame2);
  EXPECT_EQ(form_->ColorPage().Icons->LabeledEdit1->text(), "2");
  // The frames before and after the replaced one keep their greys.
  EXPECT_EQ(first.Image->Picture.pixelColor(0, 0), Grey(1));
  EXPECT_EQ(first.NextFrame->NextFrame->Image->Picture.pixelColor(0, 0), Grey(3));
  EXPECT_EQ(form_->ColorPage().Icons->lHeight->text(), "24");

  // The save writes 24 rows of 24 pixels for frame 2.
  const QByteArray file = ReadFile(SaveThemeAs("out.ssf"));
  const int frame2At = kBatteryOffset + kFrameBytes;
  // Sent through the same packing as the file, because a packed pixel need not give back the exact
  // colour it was made from.
  const TUnpackedPixel expected = UnpackPixel(PackPixel({138, 180, 77, 0}));
  EXPECT_EQ(PixelAt(file, frame2At + (9 * 24 + 23) * 3), expected);
  // The last pixel of frame 2 lies in the black fill, so the file holds the frame at full size and
  // not just the picture's ten rows.
  EXPECT_EQ(PixelAt(file, frame2At + (23 * 24 + 23) * 3), (TUnpackedPixel{0, 0, 0, 0}));
  // Frame 3 starts straight after frame 2. Its grey 15 shows that the new picture shifted nothing
  // behind it.
  EXPECT_EQ(PixelAt(file, frame2At + kFrameBytes), (TUnpackedPixel{15, 15, 15, 0}));
}

// A picture's transparent pixels make the frame transparent, painted in a
// key that no opaque pixel of it falls on; one undo step takes it all back.
TEST_F(IconPageTest, LoadIconTakesTransparencyFromThePicturesAlpha) {
  // Four pixels for four cases: fully transparent, opaque in a likely key colour, half
  // transparent, and plain opaque.
  QImage alpha(2, 2, QImage::Format_ARGB32);
  alpha.setPixel(0, 0, qRgba(0, 0, 0, 0));
  alpha.setPixel(1, 0, qRgba(0xFF, 0x00, 0xFF, 255));  // magenta is taken
  alpha.setPixel(0, 1, qRgba(200, 100, 50, 128));      // half: over black
  alpha.setPixel(1, 1, qRgba(10, 20, 30, 255));
  ASSERT_TRUE(alpha.save(Path("alpha.png")));
  // A reference into the model, so the checks below see the load and later the undo without
  // fetching the record again.
  TSectionNode& frame = Record("Battery");
  ASSERT_FALSE(frame.Transparent);

  dialogs_.AnswerFile(Path("alpha.png"));
  Click(form_->ColorPage().Icons->Button1);
  ASSERT_TRUE(dialogs_.Messages.empty()) << Shown(0);
  EXPECT_TRUE(frame.Transparent);
  // Magenta is used by an opaque pixel of the picture, so the key has to be another colour, here
  // cyan.
  EXPECT_EQ(frame.TranspKey, "00FFFF");
  const QImage picture = frame.Image->Picture;
  EXPECT_EQ(picture.pixelColor(0, 0), QColor(0x00, 0xFF, 0xFF));
  EXPECT_EQ(picture.pixelColor(1, 0), QColor(0xFF, 0x00, 0xFF));
  // Alpha 128 of 255 over black halves each part: 200, 100, 50 become 100, 50, 25. The pixel
  // counts as opaque from then on.
  EXPECT_EQ(picture.pixelColor(0, 1), QColor(100, 50, 25));
  // Outside the 2 by 2 picture the frame is filled with opaque black, not with the key.
  EXPECT_EQ(picture.pixelColor(5, 5), QColor(Qt::black));
  EXPECT_EQ(form_->ColorPage().Icons->TranspCheck->isChecked(), true);

  // On the phone only the transparent pixel is transparent.
  const QByteArray file = ReadFile(SaveThemeAs("alpha.ssf"));
  EXPECT_NE(PixelAt(file, kBatteryOffset).Transparent, 0);
  // The picture's other three pixels, at 1, 0 and 0, 1 and 1, 1, and the last pixel of the frame,
  // which lies in the fill.
  for (const int pixel : {1, 24, 25, 24 * 24 - 1})
    EXPECT_EQ(PixelAt(file, kBatteryOffset + 3 * pixel).Transparent, 0) << pixel;

  form_->bUndo->trigger();
  EXPECT_FALSE(frame.Transparent);
  EXPECT_EQ(frame.Image->Picture.pixelColor(0, 0), Grey(1));
}

// A picture whose opaque pixels the phone stores in the frame's key asks, in
// one message, to switch the frame to a free key or to keep the key; either
// way the message, the frame preview, the export and the saved file agree,
// and one undo step takes the put back.
TEST_F(IconPageTest, PixelsOnTheFramesKeyAskToSwitchTheKeyOrKeepIt) {
  TIconPanel* icons = form_->ColorPage().Icons;
  icons->TranspCheck->click();
  icons->Transp->setText("000000");
  QImage picture(24, 24, QImage::Format_ARGB32);  // the frame's size: no fit question
  // Opaque grey, well away from the key 000000, so that just the two pixels set below can fall on
  // it.
  picture.fill(qRgb(200, 200, 200));
  for (int i = 0; i < 24; ++i) picture.setPixel(i, 0, qRgba(0, 0, 0, 0));  // a transparent top
  picture.setPixel(2, 4, qRgb(1, 1, 1));  // stored as black on the phone
  picture.setPixel(7, 9, qRgb(0, 0, 0));
  ASSERT_TRUE(picture.save(Path("icon.png")));
  // Taken after the flag and the key were set, so undoing a load must stop here and leave both in
  // place.
  const int undoSteps = form_->UndoStack->index();

  // Keeping the key makes the two black pixels transparent; switching to FF00FF keeps them
  // visible. Both rounds start from the same frame, since each is undone at its end.
  const struct {
    platform::TButton Answer;
    const char* Key;
    bool OnKeyTransparent;
  } cases[] = {{platform::No, "000000", true}, {platform::Yes, "FF00FF", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Key);
    dialogs_.AnswerFile(Path("icon.png"));
    dialogs_.AnswerMessage(c.Answer);
    Click(icons->Button1);
    ASSERT_EQ(dialogs_.Messages.size(), 1u);
    const platform::TMessage& asked = dialogs_.Messages[0];
    // The 24 transparent pixels of the top row are not counted. Of the two opaque ones the first
    // by rows is 2, 4, and it counts though its colour is 1, 1, 1 and not exactly the key.
    EXPECT_EQ(asked.Text,
              "2 opaque pixels of the picture (the first at 2, 4) have the colour of the "
              "transparency key 000000 on the phone: with this key they show as transparent. "
              "Switch the frame to the key FF00FF, which no opaque pixel uses, to keep them?");
    EXPECT_EQ(asked.Buttons, platform::Yes | platform::No | platform::Cancel);
    EXPECT_EQ(asked.YesText, "&Switch to FF00FF");
    EXPECT_EQ(asked.NoText, "&Keep 000000");
    // Lets the next round expect exactly one message again. The reference asked must not be used
    // after this.
    dialogs_.Messages.clear();

    TSectionNode& frame = Record("Battery");
    EXPECT_TRUE(frame.Transparent);
    EXPECT_EQ(frame.TranspKey, c.Key);
    const QImage withAlpha = FrameWithAlpha(frame);  // what the export and phone view take
    const QByteArray file = ReadFile(SaveThemeAs("k.ssf"));
    // Checks the two doubtful pixels in the preview, the picture with alpha and the saved file;
    // all three must agree.
    for (const QPoint at : {QPoint(2, 4), QPoint(7, 9)}) {
      EXPECT_EQ(icons->Image2->ShowsTransparent(at.x(), at.y()), c.OnKeyTransparent);
      EXPECT_EQ(qAlpha(withAlpha.pixel(at)) == 0, c.OnKeyTransparent);
      EXPECT_EQ(PixelAt(file, kBatteryOffset + (at.y() * 24 + at.x()) * 3).Transparent,
                c.OnKeyTransparent ? 1 : 0);
    }
    // The top row was transparent in the picture and stays so under either key, while the grey at
    // 5, 5 is opaque in both rounds.
    EXPECT_TRUE(icons->Image2->ShowsTransparent(5, 0));
    EXPECT_NE(PixelAt(file, kBatteryOffset + 5 * 3).Transparent, 0);
    EXPECT_FALSE(icons->Image2->ShowsTransparent(5, 5));
    EXPECT_EQ(PixelAt(file, kBatteryOffset + (5 * 24 + 5) * 3).Transparent, 0);

    // One step: picture and key as they were.
    EXPECT_EQ(form_->UndoStack->index(), undoSteps + 1);
    form_->bUndo->trigger();
    EXPECT_EQ(frame.TranspKey, "000000");
    EXPECT_EQ(frame.Image->Picture.pixelColor(2, 4), Grey(1));
  }
  // Cancel: the frame stays as it was.
  dialogs_.AnswerFile(Path("icon.png"));
  dialogs_.AnswerMessage(platform::Cancel);
  Click(icons->Button1);
  EXPECT_EQ(dialogs_.Messages.size(), 1u);
  EXPECT_EQ(Record("Battery").Image->Picture.pixelColor(2, 4), Grey(1));
  // Cancel added no undo step.
  EXPECT_EQ(form_->UndoStack->index(), undoSteps);
}

// The status line names the pixel under the pointer and its colour.
TEST_F(IconPageTest, StatusLineShowsThePixelUnderThePointer) {
  TImage* image = form_->ColorPage().Icons->Image2;
  const int zoom = image->Zoom();
  // Half a zoom step further aims at the middle of the enlarged pixel 3, 2, clear of its edges.
  QTest::mouseMove(image, image->Origin() + QPoint(3 * zoom + zoom / 2, 2 * zoom + zoom / 2));
  EXPECT_EQ(form_->StatusPixel->text(), "3, 2: " + Grey(1).name().mid(1).toUpper());
  EXPECT_EQ(form_->StatusPixel->accessibleName(), "Pixel under the pointer");
  // The leave event is sent directly, so the test does not depend on where the real pointer is.
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(image, &leave);
  EXPECT_TRUE(form_->StatusPixel->text().isEmpty());
}

// Three clicks take the three answers in order: a file of unknown type, a file that does not exist
// and a cancelled dialog. The first two are reported, the third is silent.
TEST_F(IconPageTest, AFailedOrCancelledLoadIconKeepsTheFrame) {
  WriteFile("bad.xyz", "no picture here");
  dialogs_.AnswerFile(Path("bad.xyz"));
  dialogs_.AnswerFile(Path("gone.png"));
  dialogs_.AnswerFile(std::nullopt);
  for (int i = 0; i < 3; ++i) Click(form_->ColorPage().Icons->Button1);

  ASSERT_EQ(dialogs_.Messages.size(), 2u);
  EXPECT_EQ(Shown(0), "Unknown picture file extension (.xyz)");
  EXPECT_TRUE(dialogs_.Messages[1].Text.startsWith("Cannot open file \"" + Path("gone.png")))
      << dialogs_.Messages[1].Text.toStdString();
  EXPECT_EQ(Record("Battery").Image->Picture.pixelColor(0, 0), Grey(1));
  EXPECT_EQ(form_->ColorPage().Icons->Image2->Picture().pixelColor(0, 0), Grey(1));
}

TEST_F(IconPageTest, APreviewClickMakesThePixelsColorTheFirstFramesKey) {
  QImage picture = Filled(24, 24, Grey(2));
  picture.setPixelColor(3, 4, QColor(16, 32, 48));
  // Written straight into the model, so the step to frame 2 must come afterwards for the preview
  // to show it.
  Record("Battery").NextFrame->Image->Picture = picture;
  Click(form_->ColorPage().Icons->Next);

  // The frame is drawn zoomed: any screen pixel inside a picture pixel picks it.
  const int zoom = form_->ColorPage().Icons->Image2->Zoom();
  ASSERT_GE(zoom, 2);
  const QPoint o = form_->ColorPage().Icons->Image2->Origin();
  // Hits the last screen column and the first screen row of picture pixel 3, 4. Its colour 16, 32,
  // 48 is 102030 in hex.
  Click(form_->ColorPage().Icons->Image2, Qt::RightButton,
        o + QPoint(3 * zoom + zoom - 1, 4 * zoom));
  EXPECT_EQ(form_->ColorPage().Icons->Transp->text(), "102030");
  EXPECT_EQ(Record("Battery").TranspKey, "102030");
  // Frame 2 is on show, but the key goes to the first frame's record; picking a colour does not
  // tick the transparency box either.
  EXPECT_EQ(Record("Battery").NextFrame->TranspKey, "");
  EXPECT_FALSE(form_->ColorPage().Icons->TranspCheck->isChecked());

  // Beside the frame, which is centred in the room.
  ASSERT_TRUE(o.x() > 0 || o.y() > 0);
  Click(form_->ColorPage().Icons->Image2, Qt::LeftButton,
        o.x() > 0 ? QPoint(o.x() - 1, o.y() + 30) : QPoint(o.x() + 30, o.y() - 1));
  // A click beside the frame gives white, FFFFFF.
  EXPECT_EQ(Record("Battery").TranspKey, "FFFFFF");
  Click(form_->ColorPage().Icons->Image2, Qt::LeftButton, o);
  // Origin is the frame's top left corner, still inside pixel 0, 0, where frame 2 has grey 11, hex
  // 0B.
  EXPECT_EQ(Record("Battery").TranspKey, "0B0B0B");

  // At actual size each screen pixel is a picture pixel.
  form_->bActualSize->trigger();
  ASSERT_EQ(form_->ColorPage().Icons->Image2->Zoom(), 1);
  const QPoint one = form_->ColorPage().Icons->Image2->Origin();
  Click(form_->ColorPage().Icons->Image2, Qt::LeftButton, one + QPoint(3, 4));
  EXPECT_EQ(Record("Battery").TranspKey, "102030");
  Click(form_->ColorPage().Icons->Image2, Qt::LeftButton, one + QPoint(30, 4));
  // Column 30 lies beyond the 24 columns of the frame, so this is a click beside it again.
  EXPECT_EQ(Record("Battery").TranspKey, "FFFFFF");
}

TEST_F(IconPageTest, TheKeyKeepsSevenCharactersAndTheBoxSetsTheFlag) {
  Type(form_->ColorPage().Icons->Transp, "ABCDEF12");
  EXPECT_EQ(form_->ColorPage().Icons->Transp->text(), "ABCDEF12");
  // The field keeps all eight typed characters, but the record takes just the first seven.
  EXPECT_EQ(Record("Battery").TranspKey, "ABCDEF1");

  Click(form_->ColorPage().Icons->TranspCheck);
  EXPECT_TRUE(Record("Battery").Transparent);
  Click(form_->ColorPage().Icons->TranspCheck);
  EXPECT_FALSE(Record("Battery").Transparent);
}

TEST_F(IconPageTest, TheFlagAndKeyDecideWhichPixelsTheSavedFileMarksTransparent) {
  // Frame 1: left half grey 7, right half FB00FB.
  QImage picture = Filled(24, 24, Grey(1));
  for (int y = 0; y < 24; ++y)
    for (int x = 12; x < 24; ++x) picture.setPixelColor(x, y, QColor(251, 0, 251));
  // Replaces the picture in the model, so both halves have a known colour whatever the theme held.
  Record("Battery").Image->Picture = picture;

  struct Case {
    bool checked;
    const char* key;
    bool keyPixelsTransparent;
  };
  // A pixel is marked only with the box ticked and the key equal to its colour written as six
  // capital hex digits. Small letters, an empty key or a seventh character match nothing.
  for (const Case& c :
       {Case{true, "FB00FB", true}, Case{true, "fb00fb", false}, Case{false, "FB00FB", false},
        Case{true, "", false}, Case{true, "FB00FB0", false}}) {
    SCOPED_TRACE(std::string(c.key) + (c.checked ? " checked" : " unchecked"));
    form_->ColorPage().Icons->Transp->setText(c.key);
    form_->ColorPage().Icons->TranspCheck->setChecked(c.checked);
    const QByteArray file = ReadFile(SaveThemeAs("t.ssf"));
    // Row 5, column 20 is in the half with the key colour; column 2 below is in the grey half and
    // stays opaque in all five cases.
    EXPECT_EQ(PixelAt(file, kBatteryOffset + (5 * 24 + 20) * 3).Transparent,
              c.keyPixelsTransparent ? 1 : 0);
    EXPECT_EQ(PixelAt(file, kBatteryOffset + (5 * 24 + 2) * 3).Transparent, 0);
  }
}

TEST_F(IconPageTest, SaveIconWritesA24BitBitmapWhateverTheExtension) {
  Click(form_->ColorPage().Icons->Next);
  const QString path = Path("frame.png");
  dialogs_.AnswerFile(path);
  Click(form_->ColorPage().Icons->Button2);
  ASSERT_TRUE(dialogs_.Messages.empty()) << Shown(0);

  // The last request, since loading the theme had already made one.
  const auto& request = dialogs_.FileRequests.back();
  EXPECT_EQ(request.Mode, platform::TFileMode::Save);
  EXPECT_EQ(request.Filter, "BMP Files|*.bmp|All files (*.*)|*.*");
  EXPECT_EQ(request.DefaultSuffix, "bmp");
  EXPECT_FALSE(request.ConfirmOverwrite);

  const QByteArray bmp = ReadFile(path);
  // The two headers of a bitmap take 14 + 40 = 54 bytes, so this covers the reads at 18, 22 and 28
  // below.
  ASSERT_GE(bmp.size(), 54);
  EXPECT_EQ(bmp.left(2), "BM");
  EXPECT_EQ(qFromLittleEndian<qint32>(bmp.constData() + 18), 24);   // width
  EXPECT_EQ(qFromLittleEndian<qint32>(bmp.constData() + 22), 24);   // height
  EXPECT_EQ(qFromLittleEndian<quint16>(bmp.constData() + 28), 24);  // bits per pixel
  // The format is named because the file is called .png but holds a bitmap.
  const QImage back(path, "BMP");
  EXPECT_EQ(back.pixelColor(5, 5), Grey(2));
}

TEST_F(IconPageTest, SaveIconReportsAFrameWithoutPictureAndAnUnwritableFile) {
  // The folder "missing" does not exist, so the file cannot be created.
  const QString unwritable = Path("missing/frame.bmp");
  dialogs_.AnswerFile(unwritable);
  dialogs_.AnswerFile(std::nullopt);
  Click(form_->ColorPage().Icons->Button2);
  Click(form_->ColorPage().Icons->Button2);  // cancelled

  // A second window beside form_ that shares the scripted dialogs, so its message lands in the
  // same list.
  auto fresh = MakeForm(kWindowLayout);  // nothing loaded: frames without pictures
  fresh->MenuTree->setCurrentItem(
      fresh->MenuTree->findItems("Battery", Qt::MatchExactly | Qt::MatchRecursive).value(0));
  Click(fresh->ColorPage().Icons->Button2);

  // One for the file that could not be created and one for the empty frame; the cancelled dialog
  // adds none.
  ASSERT_EQ(dialogs_.Messages.size(), 2u);
  EXPECT_TRUE(dialogs_.Messages[0].Text.startsWith("Cannot create file \"" + unwritable + "\". "))
      << dialogs_.Messages[0].Text.toStdString();
  EXPECT_EQ(Shown(1), "Frame 1 holds no picture to save.");
  EXPECT_EQ(dialogs_.FileRequests.size(),
            3u);  // theme open + two Save Icon; none for the empty frame
  EXPECT_FALSE(QFile::exists(unwritable));
}

}  // namespace
}  // namespace theme::testing
