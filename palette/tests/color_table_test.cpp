/*
 * Loads, edits and saves colour tables through TColorTable and checks the resulting bytes and the
 * failure messages. A table is a run of two-byte entries, low byte first, with entry N at bytes 2N
 * and 2N+1. Edits change only the bytes in memory until Save writes them to a path. Failures
 * arrive as EPaletteError, so tests that check the text put a failure mark behind the call that
 * must throw.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "palette/core/color_code.h"
#include "palette/core/color_table.h"
#include "palette/core/palette_error.h"
#include "palette/tests/test_support.h"
#include "platform/testing/run_program.h"

namespace palette {
namespace {

using testing::PatternBytes;
using testing::ReadFile;
using testing::WriteFile;

QString NativeFull(const QString& path) {
  return QDir::toNativeSeparators(path);
}

// Table lengths around the 640 bytes that IDs 0..319 need.
struct TLengthCase {
  // LastHeldId follows from Size: whole entries, capped at 320, less one. 601 bytes hold 300
  // entries, so the last is 299; one byte holds none, which gives -1.
  qsizetype Size;
  int LastHeldId;  // -1: none
};

TEST(ColorTable, ReadsWhatItHoldsAndSavesEveryByteBack) {
  const TLengthCase cases[] = {{640, 319}, {641, 319}, {700, 319}, {600, 299},
                               {601, 299}, {1, -1},    {0, -1}};
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const TLengthCase& c : cases) {
    SCOPED_TRACE(c.Size);
    const QByteArray original = PatternBytes(c.Size);
    WriteFile(dir.filePath("in.tab"), original);
    const TColorTable table = TColorTable::Load(dir.filePath("in.tab"));
    ASSERT_EQ(table.Bytes(), original);
    for (int id = 0; id <= c.LastHeldId; ++id) {
      const auto low = static_cast<unsigned char>(original[2 * id]);
      const auto high = static_cast<unsigned char>(original[2 * id + 1]);
      ASSERT_EQ(table.ReadEntry(id), low | (high << 8)) << id;
    }
    // Skipped for full tables, where the next ID would be 320 and out of range for another reason.
    // The one-byte table tries ID 0, whose high byte is absent.
    if (c.LastHeldId < kColorIdCount - 1) {
      try {
        table.ReadEntry(c.LastHeldId + 1);
        ADD_FAILURE() << "read beyond the table";
      } catch (const EPaletteError& e) {
        EXPECT_EQ(e.Message(), "Stream read error");
      }
    }
    table.Save(dir.filePath("out.tab"));
    EXPECT_EQ(ReadFile(dir.filePath("out.tab")), original);
  }
}

TEST(ColorTable, WritingRedToId5ChangesOnlyBytes10And11) {
  const QByteArray original = PatternBytes(641);
  TColorTable table(original);
  // WriteEntry takes text in file byte order, so red arrives as "00F8" and is stored in that
  // order.
  table.WriteEntry(5, FileOrderText(ColorToCode(255, 0, 0)));
  QByteArray expected = original;
  expected[10] = '\x00';
  expected[11] = '\xF8';
  EXPECT_EQ(table.Bytes(), expected);
  EXPECT_EQ(CodeText(table.ReadEntry(5)), "F800");
}

TEST(ColorTable, WritingBeyondTheEndGrowsWithZeros) {
  TColorTable odd(QByteArray("\x11\x22\x33", 3));
  odd.WriteCode(1, 0xABCD);  // the odd byte is the entry's low byte
  EXPECT_EQ(odd.Bytes(), QByteArray("\x11\x22\xCD\xAB", 4));

  TColorTable table(QByteArray("\x11", 1));
  // Entry 3 ends at byte 7, so the table grows from one byte to eight. Bytes 1 to 5 are filler;
  // the zero at byte 6 is the entry's own low byte.
  table.WriteEntry(3, "00F8");
  EXPECT_EQ(table.Bytes(), QByteArray("\x11\0\0\0\0\0\x00\xF8", 8));

  TColorTable empty;
  empty.WriteCode(319, 0x1234);
  ASSERT_EQ(empty.Bytes().size(), 640);
  // Neither byte of 0x1234 is zero, so 640 - 2 = 638 zeros remain.
  EXPECT_EQ(empty.Bytes().count('\0'), 638);
  EXPECT_EQ(empty.ReadEntry(319), 0x1234);
}

TEST(ColorTable, RejectsIdsOutsideTheEditorsRange) {
  // With 700 bytes, the place of ID 320 at 640 and 641 exists. The refusal must therefore come
  // from the ID range and not from the table's length.
  TColorTable table(PatternBytes(700));
  for (int id : {-1, 320}) EXPECT_THROW(table.WriteCode(id, 1), EPaletteError) << id;
  EXPECT_THROW(table.ReadEntry(-1), EPaletteError);
  EXPECT_EQ(table.Bytes(), PatternBytes(700));
}

TEST(ColorTable, LoadFailureNamesTheFileAndTheReason) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString missing = dir.filePath("missing.tab");
  const QString folder = dir.filePath("folder.tab");
  ASSERT_TRUE(QDir().mkdir(folder));
  const QString pipe = dir.filePath("pipe.tab");
  ASSERT_EQ(platform::testing::RunProgram("mkfifo", {pipe}).Status, 0);
  const QString huge = dir.filePath("huge.tab");
  // One byte over the limit, the smallest size that must be refused.
  WriteFile(huge, QByteArray(kColorTableMaxSize + 1, '\0'));
  const std::pair<QString, QString> cases[] = {
      {missing, "No such file or directory"},
      {folder, "Is a directory"},
      // Never read: a pipe would wait for a writer, /dev/zero never end.
      {pipe, "Not a regular file"},
      {"/dev/zero", "Not a regular file"},
      {huge, "File too large (1048577 bytes; this kind of file holds at most 1048576)"},
  };
  for (const auto& [path, reason] : cases) {
    try {
      TColorTable::Load(path);
      ADD_FAILURE() << "loaded " << path.toStdString();
    } catch (const EPaletteError& e) {
      EXPECT_EQ(e.Message(), "Cannot open file \"" + NativeFull(path) + "\". " + reason);
    }
  }
}

TEST(ColorTable, FailedSaveLeavesTheOldFileAndNoStrayFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const TColorTable table(PatternBytes(640));
  const QString inMissingFolder = dir.filePath("no/such/folder/out.tab");
  const QString folder = dir.filePath("taken.tab");
  ASSERT_TRUE(QDir().mkdir(folder));
  // 304 characters exceed the 255 bytes that common file systems allow for one name.
  const QString tooLong = dir.filePath(QString(300, u'x') + ".tab");
  for (const QString& path : {inMissingFolder, folder, tooLong}) {
    try {
      table.Save(path);
      ADD_FAILURE() << "saved " << path.toStdString();
    } catch (const EPaletteError& e) {
      const QString lead = "Cannot create file \"" + NativeFull(path) + "\". ";
      EXPECT_TRUE(e.Message().startsWith(lead)) << e.Message().toStdString();
      // The reason depends on the system, so only its presence is checked.
      EXPECT_GT(e.Message().size(), lead.size()) << "no reason given";
    }
  }
  EXPECT_TRUE(QFileInfo(folder).isDir());
  // Files and folders are both listed, so the three refused saves may leave nothing new beside the
  // folder made above.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
            QStringList{"taken.tab"});

  // Replacing an existing file: all or nothing.
  const QString existing = dir.filePath("existing.tab");
  WriteFile(existing, "old");
  table.Save(existing);
  EXPECT_EQ(ReadFile(existing), PatternBytes(640));
}

// Only the last three letters count, in either case and without a dot: "bluetab" stays as it is,
// while "blue.tab.bak" gets a second ending. "ab" is shorter than the ending itself.
TEST(SaveFileName, TabAppendedUnlessTheNameEndsInTab) {
  const std::pair<QString, QString> cases[] = {
      {"/d/blue", "/d/blue.tab"},
      {"/d/blue.TAB", "/d/blue.TAB"},
      {"/d/bluetab", "/d/bluetab"},
      {"/d/blue.tab", "/d/blue.tab"},
      {"/d/blue.Tab", "/d/blue.Tab"},
      {"/d/blue.ta", "/d/blue.ta.tab"},
      {"/d/blue.tab.bak", "/d/blue.tab.bak.tab"},
      {"ab", "ab.tab"},
  };
  for (const auto& [chosen, saved] : cases) EXPECT_EQ(SaveFileName(chosen), saved);
}

}  // namespace
}  // namespace palette
