/*
 * Drives the rule table model through loading, cell edits and row changes, and compares its cells,
 * stored rules and signals with what is expected. Rules are given as lines of rule text, and the
 * same form states what the model should hold afterwards. In the fixture, Qt's model tester
 * follows the model, and its warnings pass through a message handler into a list that must be
 * empty at the end. Two forms of a mask are kept apart: the text as typed, which the cell shows,
 * and the text made from the stored word.
 */
#include "callerid/core/rule_table_model.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <memory>

#include "callerid/core/rule_text.h"
#include "callerid/tests/test_files.h"

namespace callerid {
namespace {

using test_support::RuleLines;
using TColumn = TRuleTableModel::TColumn;

QList<TRule> Rules(const QStringList& lines) {
  // A line is mode|prefix|mask|sound. Bars after the third belong to the sound, so "a|b" needs no
  // escape, while a bar in the prefix is written \x7C.
  return ParseRuleText(lines.join(u'\n').toUtf8());
}

QStringList Numbers(int count) {
  QStringList numbers;
  for (int i = 1; i <= count; ++i) numbers << QString::number(i);
  return numbers;
}

// Qt's model checker watches every signal of the model; what it finds wrong
// it reports as a warning, which fails the test. Its check that the rows
// around an insertion or removal keep their first column's data cannot hold
// for a first column that numbers the rows, and is left out.
QStringList* modelTestWarnings = nullptr;
// The handler that was installed before, kept so that unrelated messages still reach it and it can
// be put back. Qt takes a plain function as its handler, so the state that function needs lives in
// these variables and not in the fixture.
QtMessageHandler otherMessages = nullptr;

void CollectModelTestWarnings(QtMsgType type, const QMessageLogContext& context,
                              const QString& message) {
  if (modelTestWarnings && type != QtDebugMsg &&
      QLatin1String(context.category) == QLatin1String("qt.modeltest")) {
    // The two kinds of message left out end here; they are not passed on to the other handler
    // either.
    if (!message.contains(u"(c.next)") && !message.contains(u"(c.last)"))
      *modelTestWarnings << message;
  } else if (otherMessages) {
    otherMessages(type, context, message);
  }
}

class RuleTableModelTest : public ::testing::Test {
 protected:
  // The list and the handler come first because the tester already checks the model in its
  // constructor, and a warning from there would otherwise miss the list.
  void SetUp() override {
    modelTestWarnings = &warnings_;
    otherMessages = qInstallMessageHandler(CollectModelTestWarnings);
    // In this mode a failed check is logged and the test goes on, which lets the handler collect
    // it; the fatal mode would end the program.
    tester_ = std::make_unique<QAbstractItemModelTester>(
        &model_, QAbstractItemModelTester::FailureReportingMode::Warning);
  }

  void TearDown() override {
    // Model and tester live on until the fixture is destroyed, so the handler is taken out and the
    // pointer cleared while the list still exists.
    qInstallMessageHandler(otherMessages);
    modelTestWarnings = nullptr;
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.join(u'\n').toStdString();
  }

  QStringList Column(int column) const {
    QStringList texts;
    for (int row = 0; row < model_.rowCount(); ++row)
      texts << model_.index(row, column).data().toString();
    return texts;
  }

  TRuleTableModel model_;
  // Declared after the model, so it is destroyed before the model it watches.
  std::unique_ptr<QAbstractItemModelTester> tester_;
  QStringList warnings_;
};

TEST_F(RuleTableModelTest, ShowsEachRuleBehindItsNumber) {
  model_.Assign(Rules({"2|8495|xxx-xx-xx|office", "7|84\\x7C95|-xx|a|b", "0|1||"}));
  ASSERT_EQ(model_.rowCount(), 3);
  ASSERT_EQ(model_.columnCount(), 5);
  // A tree view asks each row for rows of its own.
  EXPECT_EQ(model_.rowCount(model_.index(0, 0)), 0);

  QStringList headers;
  for (int column = 0; column < model_.columnCount(); ++column)
    headers << model_.headerData(column, Qt::Horizontal).toString();
  EXPECT_EQ(headers, QStringList({"N", "Режим", "Префикс", "Маска", "Звук"}));

  // The mask cell shows the short form: "-xx", word 0x0020, appears as "xx". The stored word is
  // unchanged, as the rule lines at the end of the test show.
  const QStringList expected[] = {
      {"1", "Включено", "8495", "xxx-xx-xx", "office"},
      {"2", "7", "84|95", "xx", "a|b"},  // a mode not offered shows its number
      {"3", "Неизвестные", "1", "", ""},
  };
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 5; ++column) {
      SCOPED_TRACE(testing::Message() << "row " << row << " column " << column);
      const QModelIndex index = model_.index(row, column);
      EXPECT_EQ(index.data(Qt::DisplayRole).toString(), expected[row][column]);
      EXPECT_EQ(index.data(Qt::ToolTipRole).toString(), expected[row][column]);
      // Shown, and selectable, but edited only through the window's fields.
      EXPECT_EQ(model_.flags(index) & (Qt::ItemIsSelectable | Qt::ItemIsEditable),
                Qt::ItemIsSelectable);
    }
  }
  // The edit role gives the mode as a number, not as text, so it can be handed back to setData.
  EXPECT_EQ(model_.index(1, TColumn::ModeColumn).data(Qt::EditRole), QVariant(7));
  EXPECT_EQ(model_.index(1, TColumn::PrefixColumn).data(Qt::EditRole), QVariant("84|95"));
  EXPECT_EQ(RuleLines(model_.Rules().Rules()),
            QStringList({"2|8495|xxx-xx-xx|office", "7|84\\x7C95|-xx|a|b", "0|1||"}));
}

TEST_F(RuleTableModelTest, SetDataChangesOneFieldAndKeepsTheMaskAsTyped) {
  model_.Assign(Rules({"2|8495|xxx-xx-xx|office", "0|1||"}));
  QSignalSpy changed(&model_, &QAbstractItemModel::dataChanged);
  // The steps run in order on row 0, each starting from what the one before left. That is why the
  // refused masks still find "xx-X" in the cell.
  const struct {
    int Column;
    QVariant Value;
    int Role;
    // Mode 256 is beyond the one byte a mode has, and "one" is no number. A write in the display
    // role or to the number column is refused whatever the value.
    bool Accepted;
    const char* Shown;  // the cell after the call
    const char* Rule;   // rule 0 after the call
    // Not the same as Accepted: setting the text already there is taken but sends nothing. "xx-X"
    // after "XX-x" does send a signal, because the cell changes even though the word stays 0x0012.
    bool Signalled;
  } steps[] = {
      {TColumn::MaskColumn, "XX-x", Qt::EditRole, true, "XX-x", "2|8495|xx-x|office", true},
      // The same word typed differently still shows as typed.
      {TColumn::MaskColumn, "xx-X", Qt::EditRole, true, "xx-X", "2|8495|xx-x|office", true},
      {TColumn::MaskColumn, "xx-X", Qt::EditRole, true, "xx-X", "2|8495|xx-x|office", false},
      // A mask that would be saved as another is not taken; the last one stays.
      {TColumn::MaskColumn, "abc-12-xx", Qt::EditRole, false, "xx-X", "2|8495|xx-x|office", false},
      {TColumn::MaskColumn, "x-x-x-x-x", Qt::EditRole, false, "xx-X", "2|8495|xx-x|office", false},
      {TColumn::ModeColumn, 1, Qt::EditRole, true, "Выключено", "1|8495|xx-x|office", true},
      {TColumn::ModeColumn, 7, Qt::EditRole, true, "7", "7|8495|xx-x|office", true},
      {TColumn::ModeColumn, 256, Qt::EditRole, false, "7", "7|8495|xx-x|office", false},
      {TColumn::ModeColumn, "one", Qt::EditRole, false, "7", "7|8495|xx-x|office", false},
      {TColumn::PrefixColumn, "84|951", Qt::EditRole, true, "84|951", "7|84\\x7C951|xx-x|office",
       true},
      {TColumn::SoundColumn, "", Qt::EditRole, true, "", "7|84\\x7C951|xx-x|", true},
      {TColumn::SoundColumn, "home", Qt::DisplayRole, false, "", "7|84\\x7C951|xx-x|", false},
      {TColumn::NumberColumn, 5, Qt::EditRole, false, "1", "7|84\\x7C951|xx-x|", false},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(testing::Message()
                 << "column " << step.Column << " set to " << step.Value.toString().toStdString());
    changed.clear();
    const QModelIndex index = model_.index(0, step.Column);
    EXPECT_EQ(model_.setData(index, step.Value, step.Role), step.Accepted);
    EXPECT_EQ(index.data().toString(), QString::fromUtf8(step.Shown));
    EXPECT_EQ(FormatRule(model_.Rule(0)), QString::fromUtf8(step.Rule));
    if (step.Signalled) {
      // Asserted because the next lines read the first signal, which must name this one cell as
      // both corners of its range.
      ASSERT_EQ(changed.size(), 1);
      EXPECT_EQ(changed[0][0].toModelIndex(), index);
      EXPECT_EQ(changed[0][1].toModelIndex(), index);
    } else {
      EXPECT_EQ(changed.size(), 0);
    }
  }
  EXPECT_EQ(FormatRule(model_.Rule(1)), "0|1||");

  // A whole rule put back shows its mask in the plain form of its word.
  model_.SetRule(0, model_.Rule(0));
  // Setting a whole rule drops the typed "xx-X", even when the rule is the one already there.
  EXPECT_EQ(model_.MaskText(0), "xx-x");
  EXPECT_EQ(model_.index(0, TColumn::MaskColumn).data().toString(), "xx-x");
}

TEST_F(RuleTableModelTest, RowsComingAndGoingKeepTheNumbersAndTheTypedMasks) {
  model_.Assign(Rules({"0|1|x|s1", "0|2|x|s2", "0|3|x|s3", "0|4|x|s4"}));
  ASSERT_TRUE(model_.setData(model_.index(1, TColumn::MaskColumn), "X-X"));
  // A persistent index follows its row only if the model announces insertions, moves and removals
  // correctly, so its row number tests those announcements.
  const QPersistentModelIndex typed(model_.index(1, TColumn::MaskColumn));
  QSignalSpy inserted(&model_, &QAbstractItemModel::rowsInserted);
  QSignalSpy removed(&model_, &QAbstractItemModel::rowsRemoved);
  QSignalSpy moved(&model_, &QAbstractItemModel::rowsMoved);
  QSignalSpy changed(&model_, &QAbstractItemModel::dataChanged);
  // Equals none of the spies, so a step that names it expects no row signal at all.
  QSignalSpy* const none = nullptr;
  const TRule nine = Rules({"0|9||"})[0];

  enum TChange { Insert, Move, Remove };
  const struct {
    const char* Name;
    TChange Change;
    int Row;
    // The index the rule has after the move, not a gap counted before it: 2 to 4 turns 9,1,2,3,4
    // into 9,1,3,4,2.
    int To;                // for a move
    const char* Prefixes;  // after the change, joined by commas
    const char* Masks;
    int TypedRow;       // the row of rule 2, whose mask was typed
    QSignalSpy* Rows;   // the one row signal sent, if any
    // An insertion at 0 shifts the four old rows to 1 to 4, and the new row is announced by the
    // insertion itself. A move from 2 to 4 touches rows 2 to 4. A change at the end shifts no
    // other row, so no new numbers are announced.
    int Renumbered[2];  // the rows that show new numbers; -1: none
  } steps[] = {
      {"insert at the top", Insert, 0, 0, "9,1,2,3,4", ",x,X-X,x,x", 2, &inserted, {1, 4}},
      {"move down", Move, 2, 4, "9,1,3,4,2", ",x,x,x,X-X", 4, &moved, {2, 4}},
      {"move to the top", Move, 4, 0, "2,9,1,3,4", "X-X,,x,x,x", 0, &moved, {0, 4}},
      {"move nowhere", Move, 1, 1, "2,9,1,3,4", "X-X,,x,x,x", 0, none, {-1, -1}},
      {"remove", Remove, 1, 0, "2,1,3,4", "X-X,x,x,x", 0, &removed, {1, 3}},
      {"remove the last", Remove, 3, 0, "2,1,3", "X-X,x,x", 0, &removed, {-1, -1}},
      {"insert at the end", Insert, 3, 0, "2,1,3,9", "X-X,x,x,", 0, &inserted, {-1, -1}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.Name);
    // The counts below are per step; signals of earlier steps would otherwise add up.
    for (QSignalSpy* spy : {&inserted, &removed, &moved, &changed}) spy->clear();
    switch (step.Change) {
      case Insert:
        model_.InsertRule(step.Row, nine);
        break;
      case Move:
        model_.MoveRule(step.Row, step.To);
        break;
      case Remove:
        model_.RemoveRule(step.Row);
        break;
    }
    const QStringList prefixes = QString::fromUtf8(step.Prefixes).split(u',');
    EXPECT_EQ(Column(TColumn::NumberColumn), Numbers(static_cast<int>(prefixes.size())));
    EXPECT_EQ(Column(TColumn::PrefixColumn), prefixes);
    EXPECT_EQ(Column(TColumn::MaskColumn).join(u','), QString::fromUtf8(step.Masks));
    EXPECT_EQ(model_.Rules().Count(), prefixes.size());
    // The rule holds only the word, so it is formatted as "x-x" while its cell goes on showing
    // "X-X". Both must be found at the rule's new row.
    EXPECT_EQ(FormatRule(model_.Rule(step.TypedRow)), "0|2|x-x|s2");
    EXPECT_EQ(typed.row(), step.TypedRow);  // a view's selection follows the rule
    for (QSignalSpy* spy : {&inserted, &removed, &moved})
      EXPECT_EQ(spy->size(), spy == step.Rows ? 1 : 0) << spy->signal().toStdString();
    if (step.Renumbered[0] < 0) {
      EXPECT_EQ(changed.size(), 0);
    } else {
      ASSERT_EQ(changed.size(), 1);
      // The range covers the number column alone, because the other cells keep their contents and
      // move with their rows.
      EXPECT_EQ(changed[0][0].toModelIndex(),
                model_.index(step.Renumbered[0], TColumn::NumberColumn));
      EXPECT_EQ(changed[0][1].toModelIndex(),
                model_.index(step.Renumbered[1], TColumn::NumberColumn));
    }
  }
}

}  // namespace
}  // namespace callerid
