/*
 * Drives TThemeDocument through its edits, its undo history and its file operations, and watches
 * the signals it sends. Each edit goes through a setter that changes the model and puts a step on
 * the QUndoStack; undo and redo change the model back and forth and signal as well. Frames are
 * addressed by Id and colours by index. Whether the document counts as modified follows the
 * history's clean point, except after a load that broke off halfway.
 */
#include "theme/core/theme_document.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUndoStack>

#include "theme/core/theme_error.h"

namespace theme {
namespace {

// The colour table is child 0 of the root and Battery child 1. Its frames are two pixels wide and
// one high, so the tests can look at single pixels.
constexpr char kLayout[] = R"(<l><t type="colors" count="2"/>
  <i name="Battery" type="icon" width="2" height="1" count="2" ofs="0x2000"/></l>)";

// The layout has to be read before New, so that the frames exist when the document is set up.
// frame2_ points into the model's tree and is not owned here; reading another layout would leave
// it dangling.
class ThemeDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    document_.Model().ReadLayout(kLayout);
    document_.New();
    frame2_ = document_.Model().RootNode()->Children[1]->Record->NextFrame;
  }
  QUndoStack& History() { return document_.History(); }

  TThemeDocument document_;
  TSectionNode* frame2_ = nullptr;
};

TEST_F(ThemeDocumentTest, EachEditIsOneStepThatUndoesAndRedoesThroughTheSignals) {
  QSignalSpy header(&document_, &TThemeDocument::HeaderChanged);
  QSignalSpy color(&document_, &TThemeDocument::ColorChanged);
  QSignalSpy frame(&document_, &TThemeDocument::FrameChanged);

  // Typing merges into one step per field; typed back, it leaves none.
  for (const char* text : {"N", "Ne", "New"}) document_.SetHeader(TThemeText::ThemeName, text);
  document_.SetHeader(TThemeText::Author, "Me");
  document_.SetHeader(TThemeText::Author, "");
  EXPECT_EQ(History().count(), 1);
  EXPECT_EQ(History().undoText(), "Edit theme name");
  // Every call signals, including those that were merged or cancelled out: three for the name and
  // two for the author, though one step is left.
  EXPECT_EQ(header.count(), 5);

  document_.StoreColor(1, {0, 0, 0});  // as it is: no step
  document_.StoreColor(1, {255, 3, 7});
  // The layout has two colours, so index 9 is ignored: no step, no signal and no error.
  document_.StoreColor(9, {1, 2, 3});  // no such colour
  QImage picture(2, 1, QImage::Format_RGB888);
  picture.fill(Qt::red);
  document_.SetPicture(frame2_->Id, picture);
  document_.SetTransparent(frame2_->Id, true);
  document_.SetKey(frame2_->Id, "FF");
  document_.SetKey(frame2_->Id, "FF0000");
  // Name, colour, picture, transparency and key; the two key edits merged like typed text. The
  // frame signal still came four times, once per call.
  EXPECT_EQ(History().count(), 5);
  EXPECT_EQ(History().text(1), "Store colour 1");
  EXPECT_EQ(History().text(2), "Load frame 2 of Battery");
  EXPECT_EQ(History().text(3), "Transparency on for Battery");
  EXPECT_EQ(History().text(4), "Set transparency key of Battery");
  EXPECT_EQ(color.count(), 1);
  EXPECT_EQ(frame.count(), 4);
  EXPECT_EQ(frame.last().at(0).toInt(), frame2_->Id);
  EXPECT_TRUE(document_.IsModified());

  while (History().canUndo()) History().undo();
  EXPECT_EQ(document_.Model().ThemeName, "");
  EXPECT_EQ(document_.Model().ThemeColors[1].Red, 0);
  EXPECT_FALSE(frame2_->Transparent);
  EXPECT_EQ(frame2_->TranspKey, "");
  EXPECT_EQ(frame2_->Image->Picture.pixelColor(0, 0), QColor(Qt::black));
  EXPECT_FALSE(document_.IsModified());
  EXPECT_EQ(color.last().at(0).toInt(), 1);

  while (History().canRedo()) History().redo();
  EXPECT_EQ(document_.Model().ThemeName, "New");
  // The redo goes to the last value of the merged step; the "FF" in between is not a state of its
  // own.
  EXPECT_EQ(frame2_->TranspKey, "FF0000");
  EXPECT_EQ(frame2_->Image->Picture.pixelColor(1, 0), QColor(Qt::red));
}

TEST_F(ThemeDocumentTest, PicturesForSeveralFramesAreOneStep) {
  TSectionNode* frame1 = frame2_->PrevFrame;
  QImage red(2, 1, QImage::Format_RGB888);
  red.fill(Qt::red);
  QImage green = red;
  green.fill(Qt::green);
  QSignalSpy changed(&document_, &TThemeDocument::FrameChanged);
  // Each entry holds a frame's Id, its picture and its key. An empty key leaves the frame opaque,
  // a given one also switches transparency on, so there is no separate step for it.
  document_.SetFramePictures({{frame1->Id, red, QString()}, {frame2_->Id, green, "00FF00"}});
  ASSERT_EQ(History().count(), 1);
  EXPECT_EQ(History().undoText(), "Load frames of Battery");
  EXPECT_EQ(frame1->Image->Picture, red);
  EXPECT_FALSE(frame1->Transparent);
  EXPECT_EQ(frame2_->Image->Picture, green);
  EXPECT_TRUE(frame2_->Transparent);
  EXPECT_EQ(frame2_->TranspKey, "00FF00");
  EXPECT_GE(changed.count(), 2);

  // One undo has to restore picture, transparency and key in both frames.
  History().undo();
  EXPECT_EQ(frame1->Image->Picture.pixelColor(0, 0), QColor(Qt::black));
  EXPECT_EQ(frame2_->Image->Picture.pixelColor(0, 0), QColor(Qt::black));
  EXPECT_FALSE(frame2_->Transparent);
  EXPECT_EQ(frame2_->TranspKey, "");
  EXPECT_FALSE(document_.IsModified());
  History().redo();
  EXPECT_EQ(frame2_->TranspKey, "00FF00");
  EXPECT_EQ(frame1->Image->Picture, red);

  document_.SetFramePictures({});  // nothing: no step
  EXPECT_EQ(History().count(), 1);
}

TEST_F(ThemeDocumentTest, SaveMarksTheCleanPointAndAFailedLoadLeavesAThemeNoFileHolds) {
  QTemporaryDir dir;
  const QString path = dir.filePath("t.ssf");
  document_.SetHeader(TThemeText::ThemeName, "Saved");
  document_.Save(path);
  EXPECT_FALSE(document_.IsModified());
  EXPECT_EQ(document_.FileName(), path);

  // A file that cannot be read changes nothing; one cut short leaves what
  // was read, modified and without a file.
  QSignalSpy reset(&document_, &TThemeDocument::Reset);
  // This load fails before the document is touched, so file name and clean state survive.
  EXPECT_THROW(document_.Load(dir.filePath("missing.ssf")), EThemeError);
  EXPECT_EQ(document_.FileName(), path);
  EXPECT_FALSE(document_.IsModified());
  QFile cut(dir.filePath("cut.ssf"));
  ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
  QFile whole(path);
  ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
  // 100 bytes are enough to start reading but not to finish, so the model has already been
  // overwritten when the error comes.
  cut.write(whole.readAll().left(100));
  cut.close();
  EXPECT_THROW(document_.Load(cut.fileName()), EThemeError);
  EXPECT_TRUE(document_.FileName().isEmpty());
  // Modified although the history is empty, so the state cannot be read from the undo stack alone.
  // The old file name is dropped because that file no longer matches what is in memory.
  EXPECT_TRUE(document_.IsModified());
  EXPECT_EQ(document_.Model().ThemeName, "Saved");
  EXPECT_EQ(History().count(), 0);
  EXPECT_EQ(reset.count(), 2);

  // A full load ends the state left by the broken one: the document has a file again and counts as
  // unmodified.
  document_.Load(path);
  EXPECT_FALSE(document_.IsModified());
  EXPECT_EQ(document_.FileName(), path);
}

}  // namespace
}  // namespace theme
