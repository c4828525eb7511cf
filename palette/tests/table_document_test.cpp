// The colour table document: which file each step of the one history
// changes, and what the commands say changed, since the window repaints
// from that alone.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUndoStack>
#include <vector>

#include "palette/core/palette_error.h"
#include "palette/core/table_document.h"
#include "palette/tests/test_support.h"

namespace palette {
namespace {

using testing::PatternBytes;
using testing::ReadFile;
using testing::WriteFile;

class TableDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    tablePath_ = dir_.filePath("table.tab");
    WriteFile(tablePath_, QByteArray(640, '\0'));
    document_.Load(tablePath_);
  }

  void Expect(bool table, bool descriptions) {
    EXPECT_EQ(document_.IsModified(), table);
    EXPECT_EQ(document_.DescriptionsModified(), descriptions);
  }

  QTemporaryDir dir_;
  QString tablePath_;
  TTableDocument document_{dir_.filePath("program")};
  QUndoStack& history_ = document_.History();
};

TEST_F(TableDocumentTest, EachFileCountsOnlyItsOwnSteps) {
  Expect(false, false);
  document_.EditDescription(TSchemeType::White, 5, "a");
  Expect(false, true);
  EXPECT_EQ(document_.DescriptionOf(TSchemeType::White, 5), "a");
  EXPECT_EQ(document_.DescriptionOf(TSchemeType::Black, 5), "");
  document_.StoreColor(5, 0xF800);
  Expect(true, true);
  EXPECT_EQ(document_.SaveDescriptions(), QStringList{"White.desc"});
  Expect(true, false);
  EXPECT_FALSE(history_.isClean());
  history_.undo();  // the colour
  Expect(false, false);
  EXPECT_TRUE(history_.isClean());
  history_.undo();  // the description: the file holds "a" now
  Expect(false, true);
  EXPECT_EQ(document_.DescriptionOf(TSchemeType::White, 5), "");
  history_.redo();
  const QString saved = dir_.filePath("saved.tab");
  document_.Save(saved);
  EXPECT_EQ(ReadFile(saved), QByteArray(640, '\0'));
  EXPECT_EQ(document_.FileName(), QFileInfo(tablePath_).absoluteFilePath());  // saved as a copy
  Expect(false, false);
  history_.redo();
  Expect(true, false);
  // A description the same as shown is no step.
  const int steps = history_.count();
  document_.EditDescription(TSchemeType::White, 5, "a");
  EXPECT_EQ(history_.count(), steps);
}

TEST_F(TableDocumentTest, APointLostToNewStepsNeverComesBack) {
  document_.EditDescription(TSchemeType::White, 1, "a");
  document_.StoreColor(1, 0xF800);
  document_.SaveDescriptions();
  document_.Save(tablePath_);
  history_.undo();
  history_.undo();
  Expect(true, true);
  document_.StoreColor(2, 0xF800);  // drops both saved steps
  history_.undo();
  Expect(true, true);
  // A new table starts a new history; descriptions typed in stay, unsaved,
  // until dropped.
  document_.Load(tablePath_);
  Expect(false, true);
  document_.DropDescriptions();
  document_.Load(tablePath_);
  Expect(false, false);
  EXPECT_EQ(document_.DescriptionOf(TSchemeType::White, 1), "a");  // as saved to the file
  // A recovered copy differs from its file until saved.
  document_.Recover(PatternBytes(10), tablePath_);
  Expect(true, false);
  EXPECT_FALSE(history_.isClean());
  EXPECT_EQ(document_.Snapshot(), PatternBytes(10));
  EXPECT_EQ(document_.FileName(), QFileInfo(tablePath_).absoluteFilePath());
  EXPECT_FALSE(document_.Problems().isEmpty());  // 10 bytes: IDs missing
}

TEST_F(TableDocumentTest, EachStepSaysWhatItChanged) {
  document_.Recover(PatternBytes(5), {});
  QSignalSpy entries(&document_, &TTableDocument::EntryChanged);
  QSignalSpy tables(&document_, &TTableDocument::TableChanged);
  QSignalSpy descriptions(&document_, &TTableDocument::DescriptionChanged);
  // std::vector: Qt 6.4's QList<int> == hands memcmp a null pointer when empty.
  const auto expectSignals = [&](std::vector<int> entryIds, int wholeTables,
                                 std::vector<int> descriptionIds) {
    std::vector<int> seen;
    for (const QList<QVariant>& args : entries) seen.push_back(args[0].toInt());
    EXPECT_EQ(seen, entryIds);
    EXPECT_EQ(tables.size(), wholeTables);
    seen.clear();
    for (const QList<QVariant>& args : descriptions) seen.push_back(args[1].toInt());
    EXPECT_EQ(seen, descriptionIds);
    entries.clear(), tables.clear(), descriptions.clear();
  };

  // A store beyond the end grows the table; its undo cuts it back, odd byte and all.
  document_.StoreColor(4, 0x07E0);
  EXPECT_EQ(document_.Table()->Bytes().size(), 10);
  history_.undo();
  EXPECT_EQ(document_.Table()->Bytes(), PatternBytes(5));
  expectSignals({4, 4}, 0, {});

  // A reset goes back to the colour as opened; none for an ID it did not hold.
  document_.StoreColor(1, 0x1234);
  EXPECT_TRUE(document_.CanResetColor(1));
  document_.ResetColor(1);
  EXPECT_EQ(document_.Table()->Bytes(), PatternBytes(5));
  EXPECT_FALSE(document_.CanResetColor(1));
  EXPECT_FALSE(document_.CanResetColor(2));
  const int steps = history_.count();
  document_.ResetColor(2);
  EXPECT_EQ(history_.count(), steps);
  expectSignals({1, 1}, 0, {});

  // A paste: a colour or a code, nothing for other text.
  EXPECT_TRUE(document_.PasteColor(0, " #FF0000\n"));
  EXPECT_EQ(document_.Table()->ReadEntry(0), 0xF800);
  EXPECT_FALSE(document_.PasteColor(0, "red"));
  EXPECT_EQ(history_.count(), steps + 1);
  expectSignals({0}, 0, {});

  // An import is one step over the whole table, and gives back every byte.
  const QString palette = dir_.filePath("three.gpl");
  WriteFile(palette, "GIMP Palette\n255 0 0\n0 255 0\n0 0 255\n");
  const QByteArray before = document_.Table()->Bytes();
  const TPaletteImport plan = document_.ImportPalette(palette);
  EXPECT_EQ(plan.Changes, (QList<TColorChange>{{0, 0xF800}, {1, 0x07E0}, {2, 0x001F}}));
  EXPECT_EQ(document_.Table()->Bytes().size(), 6);
  EXPECT_EQ(document_.Table()->ReadEntry(2), 0x001F);
  history_.undo();
  EXPECT_EQ(document_.Table()->Bytes(), before);
  expectSignals({}, 2, {});
  // A palette that does not read changes nothing.
  WriteFile(palette, "GIMP Palette\n");
  EXPECT_THROW(document_.ImportPalette(palette), EPaletteError);
  EXPECT_EQ(document_.Table()->Bytes(), before);

  document_.EditDescription(TSchemeType::Black, 7, "seven");
  history_.undo();
  expectSignals({}, 0, {7, 7});
}

TEST_F(TableDocumentTest, ComparisonMarksDifferingIdsAndKeepsItOnAFailedRead) {
  const QString other = dir_.filePath("other.tab");
  QByteArray bytes(640, '\0');
  bytes[2 * 9] = 1;
  WriteFile(other, bytes);
  document_.StoreColor(3, 0x0001);
  EXPECT_EQ(document_.ChangedIds(), QList<int>{3});
  EXPECT_TRUE(document_.Differences().isEmpty());
  document_.Compare(other);
  const QList<TTableDifference> differences = document_.Differences();
  ASSERT_EQ(differences.size(), 2);
  EXPECT_EQ(differences[0], (TTableDifference{3, 0x0001, 0x0000}));
  EXPECT_EQ(differences[1], (TTableDifference{9, 0x0000, 0x0001}));
  EXPECT_THROW(document_.Compare(dir_.filePath("missing.tab")), EPaletteError);
  EXPECT_EQ(document_.ComparedFileName(), QFileInfo(other).absoluteFilePath());
  document_.EndCompare();
  EXPECT_TRUE(document_.ComparedFileName().isEmpty());
  EXPECT_TRUE(document_.Differences().isEmpty());
}

}  // namespace
}  // namespace palette
