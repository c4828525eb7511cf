// Pictures of another size than their frame (the fit dialog), and animated
// icons in the window: the filmstrip, playing, and all frames loaded or
// saved at once.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QImageReader>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include "theme/app/fit_dialog.h"
#include "theme/app/icon_panel.h"
#include "theme/app/widgets.h"
#include "theme/core/animation.h"
#include "theme/core/theme_package.h"
#include "window_test_fixture.h"

namespace theme::testing {
namespace {

class AnimationPageTest : public LoadedThemeTest {
 protected:
  void SetUp() override {
    LoadedThemeTest::SetUp();
    icons_ = form_->ColorPage().Icons;
  }

  static QColor Grey(int k) { return QColor(4 * k + 3, 4 * k + 3, 4 * k + 3); }

  // Frame k (from 1) of the battery.
  QImage Battery(int k) const { return icons_->FrameAt(k)->Image->Picture; }

  QString SavePicture(const QString& name, const QImage& picture) const {
    EXPECT_TRUE(picture.save(Path(name))) << name.toStdString();
    return Path(name);
  }

  // A picture that shows where it was placed: a colour per quarter.
  static QImage Quarters(int width, int height) {
    QImage picture(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        picture.setPixel(x, y, qRgb(x < width / 2 ? 200 : 100, y < height / 2 ? 200 : 100, 50));
    return picture;
  }

  TIconPanel* icons_ = nullptr;
};

TEST_F(AnimationPageTest, AnotherSizeAsksHowItFitsAndTheAnswerDecidesTheFrame) {
  const QString wide = SavePicture("wide.png", Quarters(48, 12));
  const struct {
    int Placing;  // row of the placing box
    QColor At0;   // pixel (0, 0) of the frame
    QColor At12;  // pixel (12, 12)
  } cases[] = {
      {0, QColor(200, 200, 50), QColor(0, 0, 0)},       // top left, as it is
      {1, QColor(0, 0, 0), QColor(100, 100, 50)},       // centred: rows 6..17, x from 12
      {2, QColor(255, 0, 255), QColor(100, 100, 50)},   // scaled to fit: halved, rows 6..11,
                                                        // transparent bands in the key chosen
      {3, QColor(200, 200, 50), QColor(100, 100, 50)},  // scaled to fill: cropped sides
      {4, QColor(200, 200, 50), QColor(100, 100, 50)},  // stretched
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Placing);
    QImage previewed;
    FitAnswer = [&](TFitDialog& dialog) {
      EXPECT_EQ(dialog.SizeText->text(), "The picture is 48 x 12 pixels, the frame 24 x 24.");
      dialog.FitBox->setCurrentIndex(c.Placing);
      previewed = dialog.Result().Picture;
      return int{QDialog::Accepted};
    };
    dialogs_.AnswerFile(wide);
    Click(icons_->Button1);
    ASSERT_TRUE(dialogs_.Messages.empty()) << Shown(0);
    EXPECT_EQ(Battery(1).pixelColor(0, 0), c.At0);
    EXPECT_EQ(Battery(1).pixelColor(12, 12), c.At12);
    // What the preview showed is what went in.
    EXPECT_EQ(previewed, Battery(1));
  }
  EXPECT_EQ(FitDialogs, 5);
  // The last choice is what the dialog opens with next time.
  FitAnswer = [](TFitDialog& dialog) {
    EXPECT_EQ(dialog.FitBox->currentText(), "Stretched");
    return int{QDialog::Rejected};
  };
  dialogs_.AnswerFile(wide);
  Click(icons_->Button1);
  EXPECT_EQ(FitDialogs, 6);
}

TEST_F(AnimationPageTest, CancelKeepsTheFrameAndASameSizePictureIsNotAsked) {
  FitAnswer = [](TFitDialog&) { return int{QDialog::Rejected}; };
  dialogs_.AnswerFile(SavePicture("wide.png", Quarters(48, 12)));
  Click(icons_->Button1);
  EXPECT_EQ(FitDialogs, 1);
  EXPECT_EQ(Battery(1).pixelColor(0, 0), Grey(1));
  EXPECT_FALSE(form_->UndoStack->canUndo());

  dialogs_.AnswerFile(SavePicture("same.png", Quarters(24, 24)));
  Click(icons_->Button1);
  EXPECT_EQ(FitDialogs, 1);
  EXPECT_EQ(Battery(1).pixelColor(0, 0), QColor(200, 200, 50));
}

// Sharp or smooth, dithering and the colour under half-transparent pixels,
// all remembered; after "Don't ask again" the choice is used silently until
// Edit > Ask how pictures fit is checked again.
TEST_F(AnimationPageTest, TheChoiceIsRememberedAndDontAskAgainUsesItSilently) {
  QImage half(12, 12, QImage::Format_ARGB32);
  half.fill(qRgba(255, 255, 255, 128));
  const QString path = SavePicture("half.png", half);
  dialogs_.AnswerColor(QColor(0, 0, 255));
  FitAnswer = [](TFitDialog& dialog) {
    EXPECT_FALSE(dialog.SmoothCheck->isEnabled());  // top left scales nothing
    dialog.FitBox->setCurrentIndex(4);
    EXPECT_TRUE(dialog.SmoothCheck->isEnabled());
    dialog.SmoothCheck->setChecked(false);
    dialog.DitherBox->setCurrentIndex(1);
    EXPECT_EQ(dialog.BackgroundButton->text(), "#000000");
    dialog.BackgroundButton->click();
    EXPECT_EQ(dialog.BackgroundButton->text(), "#0000ff");
    EXPECT_EQ(dialog.BackgroundButton->accessibleName(), "Half-transparent pixels over");
    dialog.DontAskCheck->setChecked(true);
    return int{QDialog::Accepted};
  };
  ASSERT_TRUE(form_->bAskFit->isChecked());
  dialogs_.AnswerFile(path);
  Click(icons_->Button1);
  ASSERT_EQ(FitDialogs, 1);
  EXPECT_TRUE(dialogs_.AllAnswersUsed());
  // White half over blue, stretched to the whole frame.
  const QColor over = Battery(1).pixelColor(23, 23);
  EXPECT_GT(over.blue(), 250);
  EXPECT_NEAR(over.red(), 128, 8);
  EXPECT_FALSE(form_->bAskFit->isChecked());

  // Silently, with the same choice, also in a new window.
  form_ = MakeForm(kWindowLayout);
  Select("Battery");
  EXPECT_FALSE(form_->bAskFit->isChecked());
  dialogs_.AnswerFile(path);
  Click(form_->ColorPage().Icons->Button1);
  EXPECT_EQ(FitDialogs, 1);
  EXPECT_EQ(Record("Battery").Image->Picture.pixelColor(23, 23), over);

  form_->bAskFit->trigger();
  int opened = 0;
  FitAnswer = [&](TFitDialog& dialog) {
    ++opened;
    EXPECT_EQ(dialog.FitBox->currentText(), "Stretched");
    EXPECT_FALSE(dialog.SmoothCheck->isChecked());
    EXPECT_EQ(dialog.DitherBox->currentText(), "Ordered");
    EXPECT_EQ(dialog.BackgroundButton->text(), "#0000ff");
    EXPECT_FALSE(dialog.DontAskCheck->isChecked());
    return int{QDialog::Rejected};
  };
  dialogs_.AnswerFile(path);
  Click(form_->ColorPage().Icons->Button1);
  EXPECT_EQ(opened, 1);
}

// Until a choice is remembered, a picture larger than its frame is scaled to
// fit (top left would cut it) and a smaller one goes top left; the choice
// made is then remembered for every picture.
TEST_F(AnimationPageTest, ALargerPictureIsFirstScaledToFitThenTheChoiceIsRemembered) {
  const QString smaller = SavePicture("small.png", Quarters(12, 12));
  const QString larger = SavePicture("large.png", Quarters(48, 36));
  QStringList opened;
  int choose = -1;
  FitAnswer = [&](TFitDialog& dialog) {
    opened << dialog.FitBox->currentText();
    if (choose < 0) return int{QDialog::Rejected};
    dialog.FitBox->setCurrentIndex(choose);
    return int{QDialog::Accepted};
  };
  dialogs_.AnswerFile(smaller);
  Click(icons_->Button1);
  dialogs_.AnswerFile(larger);
  Click(icons_->Button1);
  choose = 1;  // centred
  dialogs_.AnswerFile(larger);
  Click(icons_->Button1);
  choose = -1;
  for (const QString& path : {larger, smaller}) {
    dialogs_.AnswerFile(path);
    Click(icons_->Button1);
  }
  EXPECT_EQ(opened, (QStringList{"Top left, as it is", "Scaled to fit (aspect kept)",
                                 "Scaled to fit (aspect kept)", "Centred", "Centred"}));
}

// Load Frames shows its frames in the dialog one by one, each as it will go
// in; the dialog has room for a 128 x 160 wallpaper at twice its size.
TEST_F(AnimationPageTest, TheFitDialogStepsThroughTheFramesGoingIn) {
  QStringList paths;
  for (int k = 1; k <= 3; ++k)
    paths << SavePicture(QString("f%1.png").arg(k), Filled(48, 48, QColor(40 * k, 0, 0)));
  QList<QColor> seen;
  FitAnswer = [&](TFitDialog& dialog) {
    EXPECT_TRUE(dialog.NextFrame->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.FrameShown(), 0);
    EXPECT_FALSE(dialog.PreviousFrame->isEnabled());
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(dialog.FrameText->text(), QString("Frame %1 of 3").arg(k + 1));
      seen << dialog.Result().Picture.pixelColor(5, 5);
      EXPECT_EQ(dialog.Preview->Picture(), dialog.Result().Picture);
      dialog.NextFrame->click();
    }
    EXPECT_EQ(dialog.FrameShown(), 2);  // stays on the last
    EXPECT_FALSE(dialog.NextFrame->isEnabled());
    dialog.PreviousFrame->click();
    EXPECT_EQ(dialog.FrameShown(), 1);
    return int{QDialog::Accepted};
  };
  dialogs_.AnswerFiles(paths);
  Click(icons_->LoadFramesButton);
  EXPECT_EQ(FitDialogs, 1);
  EXPECT_EQ(seen, (QList<QColor>{QColor(40, 0, 0), QColor(80, 0, 0), QColor(120, 0, 0)}));
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(Battery(k).pixelColor(5, 5), QColor(40 * k, 0, 0));

  // One picture: no stepping. A wallpaper frame gets room for 2x.
  TFitDialog single(dialogs_, QImage(400, 500, QImage::Format_ARGB32), QSize(128, 160), QString(),
                    TPutChoice{TFit::Contain}, form_.get());
  EXPECT_FALSE(single.NextFrame->isVisibleTo(&single));
  single.show();
  EXPECT_GE(single.Preview->Zoom(), 2);
  EXPECT_GE(single.Preview->width(), 256);
  EXPECT_GE(single.Preview->height(), 320);
}

TEST_F(AnimationPageTest, TheFilmstripShowsEveryFrameAndFollowsTheFrameShown) {
  QListWidget* strip = icons_->Filmstrip;
  ASSERT_NE(strip, nullptr);
  ASSERT_EQ(strip->count(), 3);
  for (int k = 1; k <= 3; ++k)
    EXPECT_EQ(strip->item(k - 1)->data(Qt::AccessibleTextRole).toString(),
              QString("Frame %1").arg(k));
  EXPECT_EQ(strip->currentRow(), 0);

  strip->setCurrentRow(2);  // a click on frame 3
  EXPECT_EQ(icons_->LabeledEdit1->text(), "3");
  EXPECT_EQ(icons_->Image2->Picture().pixelColor(0, 0), Grey(3));
  Click(icons_->Pred);
  EXPECT_EQ(strip->currentRow(), 1);
  icons_->StepTo(1);
  EXPECT_EQ(strip->currentRow(), 0);

  // A changed frame gets a new thumbnail; an icon of one frame has one.
  const qint64 before = strip->item(1)->data(TIconPanel::kFrameRole).value<QImage>().pixel(0, 0);
  form_->Document().SetPicture(icons_->FrameAt(2)->Id, Filled(24, 24, Qt::red));
  EXPECT_NE(strip->item(1)->data(TIconPanel::kFrameRole).value<QImage>().pixel(0, 0), before);
  EXPECT_EQ(strip->item(1)->data(TIconPanel::kFrameRole).value<QImage>().pixelColor(0, 0),
            QColor(Qt::red));
  Select("Signal");
  EXPECT_EQ(strip->count(), 1);
  EXPECT_FALSE(icons_->PlayButton->isEnabled());
}

// Frames whose opaque pixels fall on their key ask once; a switch gives such
// a frame a free key, the put staying one undo step.
TEST_F(AnimationPageTest, LoadFramesAsksOnceAboutPixelsOnAKeyAndSwitchesIt) {
  icons_->TranspCheck->click();
  icons_->Transp->setText("000000");  // frame 1's key
  QStringList paths;
  for (int k = 1; k <= 3; ++k) {
    QImage picture(24, 24, QImage::Format_ARGB32);
    picture.fill(qRgb(60 * k, 90, 90));
    picture.setPixel(0, 0, qRgba(0, 0, 0, 0));
    picture.setPixel(3, 3, qRgb(2, 2, 2));  // black on the phone
    paths << SavePicture(QString("k%1.png").arg(k), picture);
  }
  const int steps = form_->UndoStack->index();
  dialogs_.AnswerFiles(paths);
  dialogs_.AnswerMessage(platform::Yes);
  Click(icons_->LoadFramesButton);
  ASSERT_EQ(dialogs_.Messages.size(), 1u);
  EXPECT_TRUE(dialogs_.Messages[0].Text.startsWith(
      "1 opaque pixel of the picture (at 3, 3) has the colour of the transparency key 000000"))
      << Shown(0);
  const TSectionNode& first = Record("Battery");
  EXPECT_EQ(first.TranspKey, "FF00FF");
  EXPECT_EQ(Battery(1).pixelColor(3, 3), QColor(2, 2, 2));  // kept opaque
  EXPECT_EQ(Battery(1).pixelColor(0, 0), QColor(255, 0, 255));
  EXPECT_EQ(Battery(2).pixelColor(3, 3), QColor(2, 2, 2));  // no key of its own: free one
  EXPECT_EQ(form_->UndoStack->index(), steps + 1);
  form_->bUndo->trigger();
  EXPECT_EQ(first.TranspKey, "000000");
  EXPECT_EQ(Battery(1).pixelColor(3, 3), Grey(1));
}

// What the strip draws: each frame over the checkerboard at the largest whole
// zoom that fits its height (a 5 x 4 frame in a 24-pixel strip: 6 times), its
// number beside it, and the frame shown marked in the highlight colour.
TEST_F(AnimationPageTest, TheFilmstripDrawsFramesZoomedOnTheCheckerboardNumberedAndMarked) {
  QListWidget* strip = icons_->Filmstrip;
  const auto rendered = [strip] {
    strip->doItemsLayout();
    return strip->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  };
  const auto count = [](const QImage& image, QRect area, QColor c) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) n += image.pixelColor(x, y) == c;
    return n;
  };
  // Where the pixels of colour c lie within the cell of row.
  const auto box = [strip](const QImage& image, int row, QColor c) {
    const QRect cell = strip->visualItemRect(strip->item(row));
    QRect found;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
      for (int x = cell.left(); x <= cell.right(); ++x)
        if (image.pixelColor(x, y) == c) found |= QRect(x, y, 1, 1);
    return found;
  };
  // Frames of colours no text or mark has.
  const QColor tones[] = {QColor(200, 90, 10), QColor(10, 200, 90), QColor(90, 10, 200)};
  for (int k = 1; k <= 3; ++k)
    form_->Document().SetPicture(icons_->FrameAt(k)->Id, Filled(24, 24, tones[k - 1]));
  const QColor mark = strip->palette().color(QPalette::Active, QPalette::Highlight);
  const QColor base = strip->palette().color(QPalette::Base);
  // An unmarked cell has its number left of its frame: pixels other than
  // the strip's background there.
  const auto numbered = [&](const QImage& image, int row) {
    const QRect cell = strip->visualItemRect(strip->item(row));
    const QRect picture = box(image, row, tones[row]);
    EXPECT_EQ(picture.size(), QSize(24, 24)) << row;
    const QRect left(cell.left(), cell.top(), picture.left() - 2 - cell.left(), cell.height());
    return left.width() * left.height() - count(image, left, base);
  };

  // Frame 1 of 3 shown: only its cell has the mark.
  QImage image = rendered();
  EXPECT_GT(count(image, strip->visualItemRect(strip->item(0)), mark), 0);
  EXPECT_EQ(count(image, strip->visualItemRect(strip->item(1)), mark), 0);
  EXPECT_GT(numbered(image, 1), 5);
  strip->setCurrentRow(1);
  image = rendered();
  EXPECT_EQ(count(image, strip->visualItemRect(strip->item(0)), mark), 0);
  EXPECT_GT(count(image, strip->visualItemRect(strip->item(1)), mark), 0);
  EXPECT_GT(numbered(image, 0), 5);

  // Signal: one 5 x 4 frame, its top-left pixel of the key colour.
  Select("Signal");
  QImage signal = Filled(5, 4, QColor(200, 40, 40));
  signal.setPixelColor(0, 0, QColor(255, 0, 255));
  form_->Document().SetPicture(icons_->FrameAt(1)->Id, signal);
  icons_->Transp->setText("FF00FF");
  icons_->TranspCheck->setChecked(true);
  ASSERT_EQ(strip->count(), 1);
  image = rendered();
  const QRect red = box(image, 0, QColor(200, 40, 40));
  EXPECT_EQ(red.size(), QSize(30, 24));
  EXPECT_EQ(count(image, red, QColor(200, 40, 40)), 30 * 24 - 6 * 6);
  // The transparent pixel shows the checkerboard, as the preview does.
  const QRect transparent(red.topLeft(), QSize(6, 6));
  EXPECT_EQ(count(image, transparent, TImage::CheckerColor(0, 0)) +
                count(image, transparent, TImage::CheckerColor(TImage::kCheckerCell, 0)),
            36);
}

TEST_F(AnimationPageTest, PlayLoopsAtTheChosenRateAndStopsOnAnEditOrAnotherIcon) {
  QSpinBox* rate = icons_->FramesPerSecond;
  ASSERT_NE(rate, nullptr);
  EXPECT_EQ(rate->accessibleName(), "Frames per second");
  EXPECT_EQ(icons_->PlayButton->accessibleName(), "Play");
  EXPECT_EQ(rate->value(), 10);  // at first
  rate->setValue(20);

  icons_->PlayButton->click();
  ASSERT_TRUE(icons_->IsPlaying());
  EXPECT_EQ(icons_->PlayTimer->interval(), 50);
  EXPECT_EQ(icons_->PlayButton->text(), "Pause");
  // The timer steps the preview on its own...
  EXPECT_TRUE(QTest::qWaitFor([&] { return icons_->LabeledEdit1->text() == "2"; }, 2000));
  // ...and each step goes on from the frame shown, from the last to the first.
  icons_->StepTo(1);
  std::vector<QString> shown;
  for (int i = 0; i < 4; ++i) {
    icons_->PlayTick();
    shown.push_back(icons_->LabeledEdit1->text());
  }
  EXPECT_EQ(shown, (std::vector<QString>{"2", "3", "1", "2"}));
  EXPECT_EQ(icons_->Filmstrip->currentRow(), 1);
  rate->setValue(4);
  EXPECT_EQ(icons_->PlayTimer->interval(), 250);

  icons_->TranspCheck->click();  // an edit
  EXPECT_FALSE(icons_->IsPlaying());
  EXPECT_EQ(icons_->PlayButton->text(), "Play");
  icons_->PlayButton->click();
  Select("Signal");
  EXPECT_FALSE(icons_->IsPlaying());

  // The rate is remembered.
  form_ = MakeForm(kWindowLayout);
  Select("Battery");
  EXPECT_EQ(form_->ColorPage().Icons->FramesPerSecond->value(), 4);
}

TEST_F(AnimationPageTest, LoadFramesFillsEveryFrameAsOneStep) {
  const auto tone = [](int t) {
    return Filled(24, 24, QColor(t, 0, 0)).convertToFormat(QImage::Format_ARGB32);
  };
  QFile gif(Path("walk.gif"));
  ASSERT_TRUE(gif.open(QIODevice::WriteOnly));
  gif.write(AnimatedGif({tone(40), tone(80), tone(120)}, 10));
  gif.close();
  const QString strip = SavePicture("strip.png", JoinStrip({tone(44), tone(84), tone(124)}));
  QStringList numbered;
  for (int k : {10, 2, 1}) numbered << SavePicture(QString("frame%1.png").arg(k), tone(k * 8));

  const struct {
    QStringList Paths;
    int Red[3];
  } cases[] = {
      {{gif.fileName()}, {40, 80, 120}}, {{strip}, {44, 84, 124}}, {numbered, {8, 16, 80}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Paths.front().toStdString());
    dialogs_.AnswerFiles(c.Paths);
    Click(icons_->LoadFramesButton);
    ASSERT_TRUE(dialogs_.Messages.empty()) << Shown(0);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(Battery(k).pixelColor(5, 5), QColor(c.Red[k - 1], 0, 0));
    EXPECT_EQ(
        icons_->Filmstrip->item(2)->data(TIconPanel::kFrameRole).value<QImage>().pixelColor(0, 0),
        QColor(c.Red[2], 0, 0));
  }
  EXPECT_EQ(FitDialogs, 0);
  EXPECT_EQ(form_->UndoStack->count(), 3);
  EXPECT_EQ(form_->UndoStack->undoText(), "Load frames of Battery");
  form_->bUndo->trigger();
  form_->bUndo->trigger();
  form_->bUndo->trigger();
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(Battery(k).pixelColor(5, 5), Grey(k));
}

TEST_F(AnimationPageTest, AnotherFrameCountAsksAndTheFitChoiceAppliesToEachFrame) {
  const QString a = SavePicture("a1.png", Quarters(48, 48));
  const QString b = SavePicture("a2.png", Quarters(48, 48));
  // Cancel: nothing changes.
  dialogs_.AnswerFiles(QStringList{a, b});
  dialogs_.AnswerMessage(platform::Cancel);
  Click(icons_->LoadFramesButton);
  ASSERT_EQ(dialogs_.Messages.size(), 1u);
  EXPECT_EQ(Shown(0), "The pictures hold 2 frames, the icon 3. Fill the first 2 frames only?");
  EXPECT_EQ(dialogs_.Messages[0].Icon, platform::TIcon::Question);
  EXPECT_EQ(dialogs_.Messages[0].Buttons, platform::Yes | platform::Cancel);
  EXPECT_EQ(FitDialogs, 0);
  EXPECT_EQ(Battery(1).pixelColor(0, 0), Grey(1));

  // Yes: the first two, scaled to fit as asked once; the third as it was.
  dialogs_.AnswerFiles(QStringList{b, a});
  dialogs_.AnswerMessage(platform::Yes);
  FitAnswer = [](TFitDialog& dialog) {
    dialog.FitBox->setCurrentIndex(2);
    return int{QDialog::Accepted};
  };
  Click(icons_->LoadFramesButton);
  EXPECT_EQ(FitDialogs, 1);
  for (int k : {1, 2}) {
    EXPECT_EQ(Battery(k).pixelColor(0, 0), QColor(200, 200, 50)) << k;
    EXPECT_EQ(Battery(k).pixelColor(23, 23), QColor(100, 100, 50)) << k;
  }
  EXPECT_EQ(Battery(3).pixelColor(0, 0), Grey(3));
  EXPECT_EQ(form_->UndoStack->count(), 1);

  // A cancelled fit dialog leaves the frames too.
  FitAnswer = [](TFitDialog&) { return int{QDialog::Rejected}; };
  dialogs_.AnswerFiles(QStringList{a});
  Click(icons_->LoadFramesButton);
  EXPECT_EQ(FitDialogs, 2);
  EXPECT_EQ(form_->UndoStack->count(), 1);
}

TEST_F(AnimationPageTest, SaveFramesWritesAStripOrAnAnimatedGif) {
  // Frame 1's key colour pixels are transparent in what is written.
  QImage first = Filled(24, 24, Grey(1));
  first.setPixelColor(3, 4, QColor(0xFF, 0, 0xFF));
  form_->Document().SetKeyedPicture(icons_->FrameAt(1)->Id, first, "FF00FF");
  icons_->FramesPerSecond->setValue(4);

  dialogs_.AnswerFile(Path("frames.png"));
  Click(icons_->SaveFramesButton);
  ASSERT_TRUE(dialogs_.Messages.empty()) << Shown(0);
  EXPECT_EQ(dialogs_.FileRequests.back().Filter,
            "PNG strip (*.png)|*.png|Animated GIF (*.gif)|*.gif");
  const QImage strip(Path("frames.png"));
  ASSERT_EQ(strip.size(), QSize(72, 24));
  EXPECT_EQ(strip.pixelColor(0, 0), Grey(1));
  EXPECT_EQ(strip.pixelColor(24, 0), Grey(2));
  EXPECT_EQ(qAlpha(strip.pixel(3, 4)), 0);
  EXPECT_EQ(qAlpha(strip.pixel(24 + 3, 4)), 255);
  EXPECT_EQ(strip.pixelColor(48, 23), Grey(3));

  dialogs_.AnswerFile(Path("frames.gif"));
  Click(icons_->SaveFramesButton);
  ASSERT_TRUE(dialogs_.Messages.empty()) << Shown(0);
  const std::vector<QImage> frames = ReadPictureFrames(Path("frames.gif"));
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[2].pixelColor(5, 5), Grey(3));
  EXPECT_EQ(qAlpha(frames[0].pixel(3, 4)), 0);
  QImageReader reader(Path("frames.gif"));
  reader.read();
  EXPECT_EQ(reader.nextImageDelay(), 250);
}

}  // namespace
}  // namespace theme::testing
