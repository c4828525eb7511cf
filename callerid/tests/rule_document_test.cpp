/*
 * Exercises an editable rule list against real files in a temporary directory, checking undo
 * history, modified state, damaged input, failed I/O and recovery, then the text search over plain
 * rule lists. The document tests load or recover rules, change them through the document or its
 * undo stack, and compare the result as lines of four fields separated by bars. Each test gets a
 * fresh fixture, so history and files never carry over. The saving tests also read the bytes on
 * disk, since the state in memory and the file can differ.
 */
#include "callerid/core/rule_document.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "callerid/core/rule_commands.h"
#include "callerid/core/rule_file.h"
#include "callerid/core/rule_record.h"
#include "callerid/core/rule_text.h"
#include "callerid/tests/test_files.h"

namespace callerid {
namespace {

using test_support::ReadTestFile;
using test_support::RuleFile;
using test_support::RuleLines;
using test_support::WriteTestFile;
using TColumn = TRuleTableModel::TColumn;

class RuleDocumentTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so no test goes on without a usable
  // directory.
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  QString Path(const QString& name) const { return dir_.filePath(name); }

  // A document holding the file of these rules, as loaded.
  void Open(const QStringList& rules) {
    document_.Load(WriteTestFile(Path("rules.cfg"), RuleFile(rules)));
  }

  QStringList Lines() const { return RuleLines(document_.Rules().Rules()); }

  QTemporaryDir dir_;
  // Declared after the directory, so it is destroyed first, while its files still exist.
  TRuleDocument document_;
};

TEST_F(RuleDocumentTest, AnEditCommandDoesItsWorkInRedo) {
  Open({"2|8495|xxx-xx-xx|office"});
  QSignalSpy touched(&document_, &TRuleDocument::RowTouched);
  const TRuleTableModel& model = document_.Model();
  // Only works out the new value; the rule keeps prefix 8495 until the command is pushed.
  const auto after = model.Edited(0, TColumn::PrefixColumn, QStringLiteral("903"));
  ASSERT_TRUE(after);

  // Pushed as it is, the command is what changes the rule.
  document_.History().push(
      new TEditRuleCommand(document_, 0, TColumn::PrefixColumn, model.Shown(0), *after));
  EXPECT_EQ(Lines(), QStringList{"2|903|xxx-xx-xx|office"});
  EXPECT_TRUE(document_.IsModified());
  document_.History().undo();
  EXPECT_EQ(Lines(), QStringList{"2|8495|xxx-xx-xx|office"});
  EXPECT_FALSE(document_.IsModified());
  document_.History().redo();
  EXPECT_EQ(Lines(), QStringList{"2|903|xxx-xx-xx|office"});
  // One signal each for the push, which calls redo itself, the undo and the redo.
  EXPECT_EQ(touched.size(), 3);

  // An edit made in a field names no row when it is done (the field's row is
  // shown already); undone and redone, it names its row.
  touched.clear();
  document_.EditField(0, TColumn::SoundColumn, QStringLiteral("home"));
  EXPECT_EQ(Lines(), QStringList{"2|903|xxx-xx-xx|home"});
  EXPECT_TRUE(touched.isEmpty());
  document_.History().undo();
  document_.History().redo();
  // Entry 0 comes from the undo and entry 1 from the redo, whose first argument is the row.
  ASSERT_EQ(touched.size(), 2);
  EXPECT_EQ(touched[1][0].toInt(), 0);
}

TEST_F(RuleDocumentTest, EditsOfOneFieldMergeAndAMaskKeepsItsTypedForm) {
  Open({"0|1|x|a", "0|2|x|b"});
  // Typing a prefix is one step; typed back to where it began, none.
  document_.EditField(1, TColumn::PrefixColumn, QStringLiteral("23"));
  document_.EditField(1, TColumn::PrefixColumn, QStringLiteral("234"));
  EXPECT_EQ(document_.History().count(), 1);
  // The merged step would now go from 2 to 2, so it leaves the history altogether and the document
  // counts as unmodified again.
  document_.EditField(1, TColumn::PrefixColumn, QStringLiteral("2"));
  EXPECT_EQ(document_.History().count(), 0);
  EXPECT_FALSE(document_.IsModified());

  // Another field or another rule is a step of its own.
  document_.EditField(1, TColumn::PrefixColumn, QStringLiteral("23"));
  // This edit and the next share a column but not a row, so merging needs both to match.
  document_.EditField(1, TColumn::SoundColumn, QStringLiteral("c"));
  document_.EditField(0, TColumn::SoundColumn, QStringLiteral("d"));
  EXPECT_EQ(document_.History().count(), 3);

  // A mask is shown as typed, through undo and redo; the same mask in
  // another form records nothing; one the model refuses changes nothing.
  document_.EditField(0, TColumn::MaskColumn, QStringLiteral("XX-x"));
  EXPECT_EQ(document_.Model().MaskText(0), "XX-x");
  EXPECT_EQ(document_.History().count(), 4);
  document_.History().undo();
  EXPECT_EQ(document_.Model().MaskText(0), "x");
  document_.History().redo();
  EXPECT_EQ(document_.Model().MaskText(0), "XX-x");
  // Differs from XX-x only in letter case, so the shown text follows the typing while the count
  // stays at 4.
  document_.EditField(0, TColumn::MaskColumn, QStringLiteral("xx-X"));
  EXPECT_EQ(document_.Model().MaskText(0), "xx-X");
  document_.EditField(0, TColumn::MaskColumn, QStringLiteral("x1"));
  EXPECT_EQ(document_.Model().MaskText(0), "xx-X");
  EXPECT_EQ(document_.History().count(), 4);
  // The rules hold the mask in lower case; the typed form is kept apart from them, for display.
  EXPECT_EQ(Lines(), QStringList({"0|1|xx-x|d", "0|23|x|c"}));
}

// The two literals that end the bytes stay separate because a hex escape takes in every hex digit
// after it: joined, they would give the single byte 0x19 instead of 0x01 and the character 9.
TEST_F(RuleDocumentTest, LoadsAFileWithItsProblemsAndSavesThemAway) {
  // Two whole rules and a third cut short.
  const QByteArray bytes = RuleFile({"0|1|x|a", "0|2|x|b"}).left(2 * RecordSize) +
                           "\x01"
                           "9";
  const QString file = WriteTestFile(Path("cut.cfg"), bytes);
  document_.Load(file);
  EXPECT_EQ(Lines(), QStringList({"0|1|x|a", "0|2|x|b"}));
  EXPECT_EQ(document_.FileName(), RuleFilePath(file));
  // The offset is where the incomplete record starts, just past the two whole ones, not where the
  // bytes run out.
  EXPECT_EQ(document_.DamagedAt(), std::optional<qsizetype>(2 * RecordSize));
  // Fatal when empty, as the loop below would otherwise pass without checking anything.
  ASSERT_FALSE(document_.Problems().isEmpty());
  for (const platform::TFinding& problem : document_.Problems())
    EXPECT_EQ(problem.Kind, platform::TFindingKind::Problem);
  // Dropping the cut tail on load does not count as a change by the user.
  EXPECT_FALSE(document_.IsModified());
  EXPECT_EQ(document_.History().count(), 0);

  const QString saved = Path("saved.cfg");
  document_.Save(saved);
  EXPECT_EQ(ReadTestFile(saved), RuleFile({"0|1|x|a", "0|2|x|b"}));
  EXPECT_EQ(document_.FileName(), RuleFilePath(saved));
  EXPECT_TRUE(document_.Problems().isEmpty());
}

TEST_F(RuleDocumentTest, FailedLoadsAndSavesChangeNothing) {
  Open({"0|1|x|a"});
  const QString opened = document_.FileName();
  // Leaves an unsaved edit, so a failed load that replaced the rules or reset the modified state
  // would show up below.
  document_.EditField(0, TColumn::SoundColumn, QStringLiteral("b"));

  ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.cfg"));
  // The first case has nothing to read and no directory to write into; the second puts a directory
  // where the file should be, for both calls.
  const struct {
    QString Load;
    QString Save;
  } cases[] = {{Path("missing.cfg"), Path("no/such/dir/rules.cfg")},
               {Path("folder.cfg"), Path("folder.cfg")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Load.toStdString());
    EXPECT_THROW(document_.Load(c.Load), ERuleFileError);
    EXPECT_THROW(document_.Save(c.Save), ERuleFileError);
    EXPECT_EQ(Lines(), QStringList{"0|1|x|b"});
    EXPECT_EQ(document_.FileName(), opened);
    EXPECT_TRUE(document_.IsModified());
  }
  // A failed save must not leave behind the directories it lacked.
  EXPECT_FALSE(QFileInfo::exists(Path("no")));
  EXPECT_TRUE(QFileInfo(Path("folder.cfg")).isDir());

  // A rule the file cannot hold is neither saved nor copied.
  document_.AddRule(1);
  EXPECT_THROW(document_.Snapshot(), ERuleFileError);
  EXPECT_THROW(document_.Save(opened), ERuleFileError);
  // Still sound a, not the edited b: no save succeeded, and the refused one left the old contents
  // whole.
  EXPECT_EQ(ReadTestFile(opened), RuleFile({"0|1|x|a"}));
}

TEST_F(RuleDocumentTest, RecoveredRulesDifferFromTheirFileUntilSaved) {
  Open({"0|1|x|a"});
  const QByteArray copy = EncodeRules(ParseRuleText("1|5|xx|b\n2|6||c"));
  // The file on disk still holds 0|1|x|a, so the recovered rules differ from it from the start.
  document_.Recover(copy, Path("rules.cfg"));
  EXPECT_EQ(Lines(), QStringList({"1|5|xx|b", "2|6||c"}));
  EXPECT_EQ(document_.FileName(), Path("rules.cfg"));
  EXPECT_EQ(document_.Snapshot(), copy);
  EXPECT_EQ(document_.History().count(), 0);
  // True with an empty history, so the modified state cannot rest on the undo position alone.
  EXPECT_TRUE(document_.IsModified());
  // An edit undone leaves it as recovered: still not its file.
  document_.EditField(0, TColumn::SoundColumn, QStringLiteral("z"));
  document_.History().undo();
  EXPECT_TRUE(document_.IsModified());

  document_.Save(Path("rules.cfg"));
  EXPECT_FALSE(document_.IsModified());
  EXPECT_EQ(ReadTestFile(Path("rules.cfg")), copy);
  document_.Load(Path("rules.cfg"));
  EXPECT_FALSE(document_.IsModified());
}

// Rows 0 and 2 match mos by sound and 495 by prefix, the latter because 4951 contains it; only row
// 1 matches 81.
TEST(RuleFind, FindsRoundTheEndEitherWay) {
  const QList<TRule> rules = ParseRuleText("0|495|x|Moscow\n0|812|x|piter\n0|4951|x|mos2");
  // The search includes the starting row and wraps at both ends: From 3 is one past the last row
  // and goes on at 0, while -1 going backwards goes on at row 2. For 81 from row 2, it passes rows
  // 2 and 0 before finding 1. With no match it gives -1.
  const struct {
    const char* Text;
    qsizetype From;
    int Step;
    qsizetype Found;
  } cases[] = {
      {"mos", 0, 1, 0},   {"mos", 1, 1, 2}, {"mos", 3, 1, 0},  {"MOS", 1, -1, 0},
      {"495", -1, -1, 2}, {"81", 2, 1, 1},  {"spb", 0, 1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Text) + " from " + std::to_string(c.From));
    EXPECT_EQ(FindRule(rules, QString::fromUtf8(c.Text), c.From, c.Step), c.Found);
  }
  EXPECT_EQ(CountMatches(rules, QStringLiteral("MoS")), 2);
  // An empty list has no row to wrap to, so the result is -1 even from row 0.
  EXPECT_EQ(FindRule({}, QStringLiteral("x"), 0, 1), -1);
}

}  // namespace
}  // namespace callerid
