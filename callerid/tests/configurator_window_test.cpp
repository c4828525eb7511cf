/*
 * Drives the configurator window with simulated clicks and keys and checks the table, the editors,
 * the document and the bytes it saves. File and message dialogs are scripted: a test queues the
 * answers first, then does what opens the dialog, and afterwards reads the recorded requests and
 * messages. The shared fixture gives a test a shown, active window and an empty directory. Tests
 * that need another font, palette or dialog layer, or a window not yet shown, build their own
 * window.
 */
#include "callerid/app/configurator_window.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QTranslator>
#include <QTreeView>
#include <QUndoStack>
#include <QWindow>
#include <functional>
#include <memory>

#include "callerid/core/rule_document.h"
#include "callerid/core/rule_exchange.h"
#include "callerid/core/rule_record.h"
#include "platform/testing/accessible_event_log.h"
#include "callerid/tests/test_files.h"
#include "platform/qt_dialogs.h"
#include "platform/scripted_dialogs.h"
#include "platform/testing/window_fit.h"
#include "platform/translations.h"

namespace callerid {
namespace {

using platform::TIcon;
using test_support::RuleFile;
using test_support::RuleLines;
using platform::testing::TAccessibleEventLog;

// Compared word for word wherever unsaved changes are at stake: on loading, closing and dropping a
// file.
const QString kSaveQuestion = QStringLiteral("Файл изменен. Сохранить ?");
// Serves both as the end of the window's title and as the title of its message boxes.
const QString kCaption = QStringLiteral("Конфигуратор патча Dial_Vox (c) PhoneThemeToolkit");

// The helpers read the table through its model and the editors through their widgets, so a test
// can compare what is shown with what the document holds. Rules are written as
// "mode|prefix|mask|sound" throughout.
class ConfiguratorWindowTest : public ::testing::Test {
 protected:
  // Key presses and focus checks need an active window, so the set-up waits for it. If the wait
  // fails, the assertion keeps the test body from running.
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    window_ = std::make_unique<ConfiguratorWindow>(dialogs_);
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  }

  // Looks window_ up at each call, so it stays right in the tests that replace the window halfway.
  ConfiguratorWindow& W() { return *window_; }

  QString Path(const QString& name) const { return dir_.filePath(name); }

  QString WriteFile(const QString& name, const QByteArray& bytes) {
    return test_support::WriteTestFile(Path(name), bytes);
  }

  QByteArray ReadFile(const QString& path) { return test_support::ReadTestFile(path); }

  void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

  // Loads the rules through the Load button, as the user does, dropping
  // unsaved changes.
  void Load(const QStringList& rules) {
    // The answer is queued only when the question will come. Otherwise it would stay in the queue
    // and answer a later message of the test.
    if (W().Document().IsModified()) dialogs_.AnswerMessage(platform::No);
    dialogs_.AnswerFile(WriteFile("loaded.cfg", RuleFile(rules)));
    Click(W().LoadButton);
  }

  // Rules "0|1|x|s1", "0|2|x|s2", ...: the prefix is the rule's original number.
  void LoadNumbered(int count) {
    QStringList rules;
    // arg replaces both places of %1, so 2 gives "0|2|x|s2". The prefix then tells where a rule
    // came from after it has been moved.
    for (int i = 1; i <= count; ++i) rules << QStringLiteral("0|%1|x|s%1").arg(i);
    Load(rules);
  }

  // Rule `row` of the model as its line of text.
  QString Text(int row) const { return FormatRule(window_->Document().Rules().Get(row)); }

  int RowCount() const { return window_->RuleTable->model()->rowCount(); }

  // The texts of one column of the table, as it shows them.
  QStringList Column(int column) const {
    const QAbstractItemModel* model = window_->RuleTable->model();
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
      texts << model->index(row, column).data().toString();
    return texts;
  }

  // A selected row gives one index per column. Selection is by single rows, so they share a row
  // and the first is enough; -1 stands for no selection.
  int SelectedRow() const {
    const QModelIndexList selected = window_->RuleTable->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
  }

  void Select(int row) { W().RuleTable->setCurrentIndex(W().RuleTable->model()->index(row, 0)); }

  // A mode without an entry in the box leaves it at index -1, where the box shows the mode's
  // number as its placeholder. Reading the placeholder then gives what the user sees.
  QStringList Editors() const {
    return {window_->ModeBox->currentIndex() >= 0 ? window_->ModeBox->currentText()
                                                  : window_->ModeBox->placeholderText(),
            window_->PrefixEdit->text(), window_->MaskBox->currentText(),
            window_->SoundEdit->text()};
  }

  static QStringList Numbers(int count) {
    QStringList numbers;
    for (int i = 1; i <= count; ++i) numbers << QString::number(i);
    return numbers;
  }

  // Members are destroyed in reverse order: the window goes first, while the dialogs it was built
  // with and the directory of its files still exist. Keep window_ last.
  platform::TScriptedDialogs dialogs_;
  QTemporaryDir dir_;
  std::unique_ptr<ConfiguratorWindow> window_;
};

TEST_F(ConfiguratorWindowTest, StartsEmptyWithItsControlsInPlace) {
  // windowTitle gives the raw title with Qt's "[*]" placeholder in it; the title as displayed is
  // checked in TheTitleNamesTheRuleFileAndMarksChanges.
  EXPECT_EQ(W().windowTitle(), "Без имени[*] - " + kCaption);
  EXPECT_EQ(RowCount(), 0);
  EXPECT_EQ(Editors(), QStringList({"", "", "", ""}));
  // Already false here, because the set-up has shown the window. The unshown state has a test of
  // its own below.
  EXPECT_FALSE(W().IsFirstShow());
  EXPECT_FALSE(W().Document().IsModified());

  QStringList headers;
  for (int column = 0; column < W().RuleTable->model()->columnCount(); ++column)
    headers << W().RuleTable->model()->headerData(column, Qt::Horizontal).toString();
  EXPECT_EQ(headers, QStringList({"N", "Режим", "Префикс", "Маска", "Звук"}));
  EXPECT_EQ(W().RuleTable->selectionMode(), QAbstractItemView::SingleSelection);
  EXPECT_EQ(W().RuleTable->selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_FALSE(W().ModeBox->isEditable());
  EXPECT_TRUE(W().MaskBox->isEditable());
  EXPECT_EQ(W().MaskBox->itemText(2), "x-xx-xx");
  // A control without an accessible name would be announced by its kind alone, so the buttons are
  // checked as well as the fields.
  for (QWidget* control : std::initializer_list<QWidget*>{
           W().RuleTable, W().ModeBox, W().PrefixEdit, W().MaskBox, W().SoundEdit, W().AddButton,
           W().DeleteButton, W().LoadButton, W().SaveButton, W().ExitButton}) {
    EXPECT_FALSE(control->accessibleName().isEmpty()) << control->metaObject()->className();
  }
  // The name comes from the label's text without its mnemonic mark, but with the colon.
  EXPECT_EQ(W().PrefixEdit->accessibleName(), "Префикс:");
}

TEST_F(ConfiguratorWindowTest, OpensInItsDesignedArrangementAndResizes) {
  // The designed size, or larger where the font needs it (wider than the
  // smallest by what a long mask needs: MasksShowWhole... below).
  EXPECT_EQ(W().height(), std::max(281, W().minimumHeight()));
  EXPECT_GE(W().width(), std::max(601, W().minimumWidth()));
  EXPECT_TRUE(W().windowFlags() & Qt::WindowMaximizeButtonHint);
  // QWIDGETSIZE_MAX is Qt's value for no upper limit, so the window can grow freely.
  EXPECT_EQ(W().maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));

  // Finds a box by its object name and reports which one is missing. The assertion on all four
  // below then stops the test before a null pointer is used.
  const auto group = [this](const char* name) {
    auto* found = W().findChild<QGroupBox*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  };
  QGroupBox* rules = group("RulesGroup");
  QGroupBox* params = group("ParamsGroup");
  QGroupBox* numbers = group("NumbersGroup");
  QGroupBox* control = group("ControlGroup");
  ASSERT_TRUE(rules && params && numbers && control);
  EXPECT_EQ(rules->title(), "Номера телефонов");
  EXPECT_EQ(params->title(), "Параметры номера");
  EXPECT_EQ(numbers->title(), "Номера");
  EXPECT_EQ(control->title(), "Управление");
  // The table on the left; the rule's fields above the add and delete
  // buttons on the right; the other buttons in a row below both.
  EXPECT_LT(rules->geometry().right(), params->geometry().left());
  EXPECT_EQ(params->geometry().left(), numbers->geometry().left());
  EXPECT_LT(params->geometry().bottom(), numbers->geometry().top());
  EXPECT_EQ(rules->geometry().top(), params->geometry().top());
  // Compares with the lower of the two columns, so the bottom row has to clear both of them.
  EXPECT_LT(std::max(rules->geometry().bottom(), numbers->geometry().bottom()),
            control->geometry().top());
  EXPECT_EQ(W().RuleTable->parentWidget(), rules);

  const QList<QWidget*> editors = {W().ModeBox, W().PrefixEdit, W().MaskBox, W().SoundEdit};
  for (int i = 0; i < editors.size(); ++i) {
    SCOPED_TRACE(editors[i]->accessibleName().toStdString());
    EXPECT_EQ(editors[i]->parentWidget(), params);
    if (i > 0) {
      EXPECT_GT(editors[i]->y(), editors[i - 1]->y());
    }
  }
  // A label must belong to a field: its buddy takes the focus on the mnemonic, and the field's
  // accessible name has to match the caption. The geometry checks put the label left of the field
  // and on the same middle line.
  for (QLabel* label : params->findChildren<QLabel*>()) {
    SCOPED_TRACE(label->text().toStdString());
    ASSERT_NE(label->buddy(), nullptr);
    EXPECT_EQ(label->buddy()->accessibleName(), label->text().remove(u'&'));
    EXPECT_LT(label->geometry().right(), label->buddy()->x());
    EXPECT_EQ(label->geometry().center().y(), label->buddy()->geometry().center().y());
  }
  // Checks that the buttons lie in the given order from left to right, without overlap and at the
  // same height.
  const auto inRow = [](const QList<QPushButton*>& buttons, QGroupBox* parent) {
    for (int i = 0; i < buttons.size(); ++i) {
      SCOPED_TRACE(buttons[i]->text().toStdString());
      EXPECT_EQ(buttons[i]->parentWidget(), parent);
      if (i == 0) continue;
      EXPECT_GT(buttons[i]->x(), buttons[i - 1]->geometry().right());
      EXPECT_EQ(buttons[i]->y(), buttons[i - 1]->y());
    }
  };
  inRow({W().AddButton, W().DeleteButton}, numbers);
  inRow({W().UndoButton, W().RedoButton, W().LoadButton, W().SaveButton, W().ExitButton,
         W().UpButton, W().DownButton},
        control);

  // The room the window gains goes to the table; the editors keep their size.
  const QSize table = W().RuleTable->size();
  // The sizes are taken before the window grows, so that the table's gain can be compared exactly:
  // 150 wider and 100 higher, the full amount given to the window.
  const QSize editor = W().PrefixEdit->size();
  W().resize(W().size() + QSize(150, 100));
  // The layout follows a resize through events, so the size is polled instead of read at once.
  QTRY_COMPARE(W().RuleTable->size(), table + QSize(150, 100));
  EXPECT_EQ(W().PrefixEdit->size(), editor);
  W().showMaximized();
  QTRY_VERIFY(W().isMaximized());
  // Only growth is checked here, since the maximised size depends on the screen.
  QTRY_VERIFY(W().RuleTable->width() > table.width());
}

// Works without the fixture, whose set-up would already have shown the window. Before the first
// show the boxes stand at their first presets; StartsEmpty above shows that they are empty
// afterwards.
TEST(ConfiguratorWindowUnshown, ShowsTheFirstPresetsUntilFirstShown) {
  platform::TScriptedDialogs dialogs;
  ConfiguratorWindow window(dialogs);
  EXPECT_TRUE(window.IsFirstShow());
  EXPECT_EQ(window.ModeBox->currentText(), "Неизвестные");
  EXPECT_EQ(window.MaskBox->currentText(), "xxx-xx-xx");
}

TEST_F(ConfiguratorWindowTest, AddPutsTheNewRuleBehindTheSelection) {
  // With nothing selected the new rule goes to the top, otherwise right below the selection: row 1
  // of three gives row 2, and the last row gives a new last row.
  const struct {
    int Rows;
    int Selected;
    int NewRow;
  } cases[] = {{0, -1, 0}, {3, 1, 2}, {3, -1, 0}, {3, 2, 3}, {3, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Rows << " rows, selected " << c.Selected);
    // A fresh window for each case keeps the document unmodified at the start. The case with no
    // rows also needs one, as it loads no file that would replace the previous rules.
    window_ = std::make_unique<ConfiguratorWindow>(dialogs_);
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    if (c.Rows > 0) LoadNumbered(c.Rows);
    // Loading selects the first rule, so the case without a selection has to clear it.
    if (c.Selected < 0)
      W().RuleTable->clearSelection();
    else
      Select(c.Selected);
    ASSERT_EQ(SelectedRow(), c.Selected);

    Click(W().AddButton);

    QStringList prefixes;
    for (int i = 1; i <= c.Rows; ++i) prefixes << QString::number(i);
    // Builds the expected column: three rules with row 1 selected give "1", "2", "", "3". The
    // number column has to run from 1 without a gap all the same.
    prefixes.insert(c.NewRow, QString());
    EXPECT_EQ(Column(2), prefixes);
    EXPECT_EQ(Column(0), Numbers(c.Rows + 1));
    EXPECT_EQ(Column(1)[c.NewRow], "Неизвестные");
    EXPECT_EQ(W().Document().Rules().Count(), c.Rows + 1);
    EXPECT_EQ(W().Document().Rules().Get(c.NewRow), TRule{});
    EXPECT_EQ(SelectedRow(), c.NewRow);
    EXPECT_EQ(Editors(), QStringList({"Неизвестные", "", "", ""}));
    // The focus goes to the prefix, so the user can type right after adding.
    EXPECT_EQ(QApplication::focusWidget(), W().PrefixEdit);
    EXPECT_TRUE(W().Document().IsModified());
  }
}

TEST_F(ConfiguratorWindowTest, DeleteSelectsTheRuleThatTakesItsPlace) {
  // The selection stays on the same row, which now holds the next rule. After the last rule is
  // deleted it moves up one, 4 to 3, and with no rule left there is none.
  const struct {
    int Rows;
    int Deleted;
    int Selected;
  } cases[] = {{5, 4, 3}, {5, 1, 1}, {5, 0, 0}, {1, 0, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Rows << " rows, deleting " << c.Deleted);
    // From the second case on the document still carries the deletion before it, and Load answers
    // the question about it with No.
    LoadNumbered(c.Rows);
    Select(c.Deleted);
    Click(W().DeleteButton);

    QStringList prefixes;
    for (int i = 1; i <= c.Rows; ++i) prefixes << QString::number(i);
    // Deleting row 1 of five leaves "1", "3", "4", "5". Row 1 is then the old rule 3, so the
    // editors have to show prefix "3" and sound "s3".
    prefixes.removeAt(c.Deleted);
    EXPECT_EQ(Column(2), prefixes);
    EXPECT_EQ(Column(0), Numbers(c.Rows - 1));
    EXPECT_EQ(W().Document().Rules().Count(), c.Rows - 1);
    EXPECT_EQ(SelectedRow(), c.Selected);
    const QStringList shown = c.Selected < 0
                                  ? QStringList({"", "", "", ""})
                                  : QStringList({"Неизвестные", prefixes[c.Selected], "x",
                                                 QStringLiteral("s") + prefixes[c.Selected]});
    EXPECT_EQ(Editors(), shown);
    // The focus stays in the table, so several rules can be deleted one after another from the
    // keyboard.
    EXPECT_EQ(QApplication::focusWidget(), W().RuleTable);
    EXPECT_TRUE(W().Document().IsModified());
  }
}

TEST_F(ConfiguratorWindowTest, DeleteWithoutSelectionDoesNothing) {
  // Covers both ways to have no selection: an empty table first, then a table with rules whose
  // selection was cleared.
  Click(W().DeleteButton);
  LoadNumbered(2);
  W().RuleTable->clearSelection();
  Click(W().DeleteButton);
  EXPECT_EQ(W().Document().Rules().Count(), 2);
  EXPECT_FALSE(W().Document().IsModified());
  EXPECT_TRUE(dialogs_.Messages.empty());
}

TEST_F(ConfiguratorWindowTest, EditorsChangeOnlyTheSelectedRuleField) {
  Load({"2|8495|xxx-xx-xx|office", "0|903|x-xx-xx|home"});
  // Loading selects the first rule and fills the editors from it without any click.
  EXPECT_EQ(Editors(), QStringList({"Включено", "8495", "xxx-xx-xx", "office"}));
  Select(1);
  // Showing a rule in the editors is not an edit.
  EXPECT_EQ(Editors(), QStringList({"Неизвестные", "903", "x-xx-xx", "home"}));
  // Filling the editors changes their texts just as typing does. If that reached the rule,
  // selecting a row would already mark the file as changed.
  EXPECT_FALSE(W().Document().IsModified());

  // The key is added behind the existing text, "home" to "home2". The document and the table's
  // sound column both have to follow.
  QTest::keyClicks(W().SoundEdit, "2");
  EXPECT_EQ(Text(1), "0|903|x-xx-xx|home2");
  EXPECT_EQ(Column(4)[1], "home2");
  EXPECT_TRUE(W().Document().IsModified());

  // Moves the box from mode 0 to mode 1; the prefix, mask and sound in the line below have to stay
  // as they were.
  QTest::keyClick(W().ModeBox, Qt::Key_Down);
  EXPECT_EQ(Text(1), "1|903|x-xx-xx|home2");
  EXPECT_EQ(Column(1)[1], "Выключено");

  W().MaskBox->lineEdit()->selectAll();
  // The first key replaces the selected text. Each stage, "X", "XX", "XX-" and "XX-x", is itself a
  // mask, so none of the keys is refused on the way.
  QTest::keyClicks(W().MaskBox->lineEdit(), "XX-x");
  EXPECT_EQ(Text(1), "1|903|xx-x|home2");
  EXPECT_EQ(Column(3)[1], "XX-x");  // shown as typed
  // Leaving the rule and coming back fills the mask box from the row's text. The capitals would be
  // lost if it were built from the stored word.
  Select(0);
  Select(1);
  EXPECT_EQ(W().MaskBox->currentText(), "XX-x");

  // A mode read from the file survives an edit of another field.
  Select(0);
  QTest::keyClicks(W().PrefixEdit, "1");
  EXPECT_EQ(Text(0), "2|84951|xxx-xx-xx|office");
  dialogs_.AnswerFile(Path("out.cfg"));
  Click(W().SaveButton);
  const QByteArray saved = ReadFile(Path("out.cfg"));
  // Two records of 32 bytes and the two zero bytes of the terminator, 66 in all.
  ASSERT_EQ(saved.size(), 2 * RecordSize + 2);
  EXPECT_EQ(saved[0], '\x02');
  EXPECT_EQ(saved.mid(1, 5), "84951");
  EXPECT_EQ(saved[RecordSize], '\x01');
  // "XX-x" in the file: the first group, two long, is in the lowest four bits and the second, one
  // long, in the next four, which gives 0x0012.
  EXPECT_EQ(saved.mid(RecordSize + MaskOffset, 2).toHex(), "0012");
}

TEST_F(ConfiguratorWindowTest, EditingWithoutSelectionChangesNoRule) {
  LoadNumbered(1);
  W().RuleTable->clearSelection();
  // The editors keep the rule that lost the selection.
  EXPECT_EQ(W().PrefixEdit->text(), "1");
  // Adds 15 digits to the "1" already there. The 16 that result are more than the 12 that typing
  // into a selected rule allows.
  QTest::keyClicks(W().PrefixEdit, "234567890123456");
  QTest::keyClick(W().ModeBox, Qt::Key_Down);
  EXPECT_EQ(W().PrefixEdit->text(), "1234567890123456");  // no limit without a rule
  // The rule is still in the table, and neither the typed digits nor the mode key may reach it.
  EXPECT_EQ(Text(0), "0|1|x|s1");
  EXPECT_FALSE(W().Document().IsModified());
}

TEST_F(ConfiguratorWindowTest, PrefixAndSoundAreCutToTheirLimits) {
  Click(W().AddButton);
  // The 13th digit is dropped and the caret stays at the end. Typing stops at 12, though a file
  // may carry a prefix of 13 characters, as the next test shows.
  QTest::keyClicks(W().PrefixEdit, "1234567890123");
  EXPECT_EQ(W().PrefixEdit->text(), "123456789012");
  EXPECT_EQ(W().PrefixEdit->cursorPosition(), 12);
  EXPECT_EQ(W().Document().Rules().Get(0).Prefix, "123456789012");

  // Puts in 30 characters in one go, so the cut has to work on a whole text and not just key by
  // key. What stays is "a" to "p", 16 characters.
  W().SoundEdit->insert(QStringLiteral("abcdefghijklmnopqrstuvwxyz0123"));  // a paste
  EXPECT_EQ(W().SoundEdit->text(), "abcdefghijklmnop");
  EXPECT_EQ(W().SoundEdit->cursorPosition(), 16);
  EXPECT_EQ(Text(0), "0|123456789012||abcdefghijklmnop");
  EXPECT_EQ(Column(4)[0], "abcdefghijklmnop");
}

TEST_F(ConfiguratorWindowTest, AFullPrefixFromAFileIsShownWholeAndKept) {
  Load({"0|1234567890123||", "1|5||"});
  EXPECT_EQ(W().PrefixEdit->text(), "1234567890123");
  // Leaving the rule and returning fills the editor again. The limit for typing must not cut the
  // 13 characters then, nor turn the display into a change.
  Select(1);
  Select(0);
  EXPECT_EQ(W().PrefixEdit->text(), "1234567890123");
  EXPECT_EQ(Text(0), "0|1234567890123||");
  EXPECT_FALSE(W().Document().IsModified());
}

TEST_F(ConfiguratorWindowTest, EditorsRefuseWhatTheFileCannotHoldAndSayWhy) {
  Click(W().AddButton);
  // The cases build on each other: the first leaves "1234" in the prefix, so the second ends at
  // "12345". The accepted characters of a text are kept and the refused ones dropped, except in
  // the mask, which is refused whole. The sound takes the bar that the prefix refuses.
  const struct {
    QWidget* Field;
    QString Label;
    QString Typed;
    QString Kept;
    QString Hint;  // a part of the hint shown on the field
  } cases[] = {
      {W().PrefixEdit, "Префикс:", "12|34", "1234", QStringLiteral("Символ «|» нельзя вводить")},
      {W().PrefixEdit, "Префикс:", QStringLiteral("日5"), "12345",
       QStringLiteral("Символ «日» нельзя записать")},
      // A mask that would not be stored as shown is refused whole.
      {W().MaskBox->lineEdit(), "Маска:", "xx|x", "", QStringLiteral("«|»")},
      {W().SoundEdit, "Звук:", QStringLiteral("a|b😀"), "a|b", QStringLiteral("«😀»")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Typed.toStdString());
    // A hint of the case before could still be showing. Once it is gone, the checks below can only
    // see the hint this insertion caused.
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
    // The cast holds because the table lists line edits only; for the mask it names the box's
    // inner line edit.
    auto* edit = static_cast<QLineEdit*>(c.Field);
    // The log starts after the old hint is hidden, so it records the events of this one insertion.
    TAccessibleEventLog log;
    edit->insert(c.Typed);  // typed or pasted
    EXPECT_EQ(edit->text(), c.Kept);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_TRUE(QToolTip::text().contains(c.Hint)) << QToolTip::text().toStdString();
    // Screen readers are told at once, by a notification that shows with
    // the hint as its text, under the field it is about.
    const auto notices = log.OfRole(QAccessible::Notification);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].Type, QAccessible::ObjectShow);
    EXPECT_EQ(notices[0].Name, QToolTip::text());
    EXPECT_EQ(notices[0].ParentName, c.Label);
  }
  EXPECT_TRUE(QToolTip::text().contains("Windows-1251"));
  // The rule holds exactly the accepted characters, the bar in the sound included, and no trace of
  // the mask that was refused.
  EXPECT_EQ(Text(0), "0|12345||a|b");
  // Accepted characters show no hint and tell screen readers nothing.
  QToolTip::hideText();
  QTRY_VERIFY(!QToolTip::isVisible());
  TAccessibleEventLog log;
  QTest::keyClicks(W().PrefixEdit, "6");
  EXPECT_FALSE(QToolTip::isVisible());
  EXPECT_TRUE(log.OfRole(QAccessible::Notification).empty());
}

TEST_F(ConfiguratorWindowTest, MaskBoxRefusesAMaskThatWouldBeSavedAsAnother) {
  Load({"2|8495|xxx-xx-xx|office"});
  QLineEdit* mask = W().MaskBox->lineEdit();
  // Each text breaks the mask rule in another way: letters other than x, a Cyrillic letter that
  // looks like the Latin one, a space, a fifth group and a group of 16. The space is named by its
  // code, as the character itself would be invisible in the hint.
  const struct {
    QString Pasted;
    QString Hint;
  } cases[] = {
      // Before, this was shown as typed and saved as "--xx".
      {"abc-12-xx", QStringLiteral("Символ «a» нельзя вводить в маску")},
      {QStringLiteral("х-хх"), QStringLiteral("Символ «х» нельзя вводить в маску")},  // Cyrillic
      {"xx x", QStringLiteral("Символ «U+0020» нельзя")},
      {"x-x-x-x-x", QStringLiteral("В маске не больше четырех групп цифр")},
      {QString(16, u'x'), QStringLiteral("В группе маски не больше 15 цифр")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Pasted.toStdString());
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
    TAccessibleEventLog log;
    // The insertion replaces the whole selection, so a refusal has to bring back all of the old
    // text, not just leave out the new.
    mask->selectAll();
    mask->insert(c.Pasted);
    // The field, the rule and its row keep the last good mask.
    EXPECT_EQ(mask->text(), "xxx-xx-xx");
    EXPECT_EQ(Text(0), "2|8495|xxx-xx-xx|office");
    EXPECT_EQ(Column(3), QStringList{"xxx-xx-xx"});
    EXPECT_FALSE(W().Document().IsModified());
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_TRUE(QToolTip::text().startsWith(c.Hint)) << QToolTip::text().toStdString();
    const auto notices = log.OfRole(QAccessible::Notification);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].Name, QToolTip::text());
    EXPECT_EQ(notices[0].ParentName, "Маска:");
  }

  // Typed key by key, only the keys that keep a mask are taken.
  mask->end(false);
  // The first '-' opens a fourth group, '1' is refused, 'x' is taken, the second '-' would open a
  // fifth group and is refused, and the last 'x' joins the fourth. That makes "xxx-xx-xx-xx".
  QTest::keyClicks(mask, "-1x-x");
  EXPECT_EQ(mask->text(), "xxx-xx-xx-xx");
  EXPECT_TRUE(QToolTip::text().contains("групп")) << QToolTip::text().toStdString();
  // Capitals stay, shown as typed and saved small.
  mask->selectAll();
  QTest::keyClicks(mask, "XXX-xX");
  EXPECT_EQ(Column(3), QStringList{"XXX-xX"});
  EXPECT_TRUE(W().Document().IsModified());
  dialogs_.AnswerFile(Path("saved.cfg"));
  Click(W().SaveButton);
  // The capitals are a matter of display only: the file gets the same word as for "xxx-xx", and
  // the row still shows what was typed after the save.
  EXPECT_EQ(ReadFile(Path("saved.cfg")), RuleFile({"2|8495|xxx-xx|office"}));
  EXPECT_EQ(Column(3), QStringList{"XXX-xX"});
  // The single message is the save's confirmation. The refusals above appear as hints at the field
  // and never as a message box.
  ASSERT_EQ(dialogs_.Messages.size(), 1u);
  EXPECT_EQ(dialogs_.Messages[0].Icon, TIcon::Information);
}

// Mode 7 has no entry in the box. An edit of another field must not write back the box's index,
// which is -1 here, in place of the mode.
TEST_F(ConfiguratorWindowTest, AnOddModeShowsItsNumberAndIsWrittenBack) {
  Load({"7|903|xx|s"});
  EXPECT_EQ(Column(1), QStringList{"7"});
  EXPECT_EQ(W().ModeBox->currentIndex(), -1);
  EXPECT_EQ(W().ModeBox->placeholderText(), "7");
  QTest::keyClicks(W().SoundEdit, "2");
  dialogs_.AnswerFile(Path("odd.cfg"));
  Click(W().SaveButton);
  EXPECT_EQ(ReadFile(Path("odd.cfg")), RuleFile({"7|903|xx|s2"}));
  EXPECT_EQ(ReadFile(Path("odd.cfg"))[0], '\x07');
}

TEST_F(ConfiguratorWindowTest, LoadingFailuresAreReported) {
  LoadNumbered(2);
  const QString missing = Path("missing.cfg");
  dialogs_.AnswerFile(missing);
  Click(W().LoadButton);
  // A file that cannot be opened is reported before anything is replaced, so the two rules loaded
  // earlier remain.
  ASSERT_EQ(dialogs_.Messages.size(), 1u);
  EXPECT_EQ(dialogs_.Messages[0].Title, kCaption);
  EXPECT_EQ(dialogs_.Messages[0].Text, QStringLiteral("Невозможно открыть файл ") + missing);
  EXPECT_EQ(dialogs_.Messages[0].Icon, TIcon::Error);
  EXPECT_EQ(Column(2), QStringList({"1", "2"}));  // nothing changed

  const QByteArray file = RuleFile({"2|8495|xxx-xx-xx|office", "1|903|x|m"});
  // The second record has 20 of its 32 bytes. The window keeps the complete first rule and warns,
  // where a missing file is an error and changes nothing.
  const QString cut = WriteFile("cut.cfg", file.first(RecordSize + 20));
  dialogs_.AnswerFile(cut);
  Click(W().LoadButton);
  EXPECT_EQ(RuleLines(W().Document().Rules().Rules()), QStringList{"2|8495|xxx-xx-xx|office"});
  EXPECT_EQ(Column(2), QStringList{"8495"});
  ASSERT_EQ(dialogs_.Messages.size(), 2u);
  EXPECT_EQ(dialogs_.Messages[1].Text,
            QStringLiteral("Конец файла %1 поврежден: загружены только правила, записанные до "
                           "повреждения.")
                .arg(cut));
  EXPECT_EQ(dialogs_.Messages[1].Icon, TIcon::Warning);
  // Under the table, the file's problems as dialvox-cli check finds them.
  EXPECT_TRUE(W().MistakesLabel->text().startsWith("Проблемы в файле: 1."))
      << qPrintable(W().MistakesLabel->text());
  EXPECT_TRUE(W().MistakesLabel->toolTip().startsWith(QStringLiteral("cut.cfg: offset %1: ")
                                                          .arg(RecordSize)))
      << qPrintable(W().MistakesLabel->toolTip());
}

TEST_F(ConfiguratorWindowTest, LoadingAsksFirstAboutUnsavedChanges) {
  // The load goes ahead when nothing was changed, after No, and after Yes once the save is
  // confirmed. Cancelling either the question or the save dialog gives it up and keeps the edited
  // rules.
  const struct {
    const char* Name;
    bool Edit;
    std::optional<platform::TButton> Answer;
    bool SaveConfirmed;  // the save dialog's answer after Yes
    bool Saved;
    bool Loaded;
  } cases[] = {
      {"unchanged", false, std::nullopt, false, false, true},
      {"cancel", true, platform::Cancel, false, false, false},
      {"no", true, platform::No, false, false, true},
      {"yes, save dialog cancelled", true, platform::Yes, false, false, false},
      {"yes, saved", true, platform::Yes, true, true, true},
  };
  const QString other = WriteFile("other.cfg", RuleFile({"1|777||"}));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case has its own dialogs and window, so answers and changes of one cannot reach the
    // next.
    platform::TScriptedDialogs dialogs;
    ConfiguratorWindow window(dialogs);
    window.show();
    window.LoadRules(WriteFile("start.cfg", RuleFile({"0|1||"})));
    if (c.Edit) QTest::keyClicks(window.PrefixEdit, "2");
    // Makes sure that the file read below was saved by this case.
    QFile::remove(Path("saved.cfg"));
    if (c.Answer) dialogs.AnswerMessage(*c.Answer);
    // After Yes two file dialogs follow each other, the save and then the open, so the save's
    // answer has to be queued first.
    if (c.Answer == platform::Yes)
      dialogs.AnswerFile(c.SaveConfirmed ? std::optional(Path("saved.cfg")) : std::nullopt);
    if (c.Loaded) dialogs.AnswerFile(other);

    QTest::mouseClick(window.LoadButton, Qt::LeftButton);

    if (c.Edit) {
      ASSERT_FALSE(dialogs.Messages.empty());
      EXPECT_EQ(dialogs.Messages[0].Text, kSaveQuestion);
      EXPECT_EQ(dialogs.Messages[0].Buttons, platform::Yes | platform::No | platform::Cancel);
      EXPECT_EQ(dialogs.Messages[0].Icon, TIcon::Question);
    } else {
      EXPECT_TRUE(dialogs.Messages.empty());
    }
    EXPECT_TRUE(dialogs.AllAnswersUsed());
    // The last dialog is an open dialog exactly when the load went on. A save dialog in that place
    // means that it stopped there.
    EXPECT_EQ(!dialogs.FileRequests.empty() &&
                  dialogs.FileRequests.back().Mode == platform::TFileMode::Open,
              c.Loaded);
    // "0|12||" is the loaded "0|1||" with the typed "2", so it is the edited rule that was saved
    // before the new file replaced it.
    EXPECT_EQ(ReadFile(Path("saved.cfg")), c.Saved ? RuleFile({"0|12||"}) : "<missing>");
    EXPECT_EQ(RuleLines(window.Document().Rules().Rules()),
              QStringList{c.Loaded ? "1|777||" : (c.Edit ? "0|12||" : "0|1||")});
    // A loaded file starts unchanged, with nothing to undo.
    EXPECT_EQ(window.Document().IsModified(), !c.Loaded);
    EXPECT_EQ(window.Document().History().canUndo(), !c.Loaded);
  }
}

TEST_F(ConfiguratorWindowTest, FileDialogsOfferTheLastNameAndSavesStartAtTheRuleFile) {
  // New rules have no file: the save dialog, like the open dialog, offers
  // the name a dialog last confirmed, and a cancel clears it.
  Click(W().AddButton);
  QTest::keyClicks(W().PrefixEdit, "1");
  // First of nine file dialogs whose requests are checked together at the end. A cancelled dialog
  // is recorded too, so a step added here shifts the expected list.
  dialogs_.AnswerFile(std::nullopt);
  Click(W().SaveButton);
  // The added rule was never saved, so opening a file asks about it first. The question stops once
  // a file has been loaded, and the later opens need no answer.
  dialogs_.AnswerMessage(platform::No);
  dialogs_.AnswerFile(std::nullopt);
  Click(W().LoadButton);
  dialogs_.AnswerMessage(platform::No);
  const QString loaded = WriteFile("a.cfg", RuleFile({"0|1||"}));
  dialogs_.AnswerFile(loaded);
  Click(W().LoadButton);
  dialogs_.AnswerFile(std::nullopt);
  Click(W().LoadButton);
  // A save starts in the folder of the rule file, under its name, cancelled
  // or not; after a save elsewhere, there.
  for (int i = 0; i < 2; ++i) {
    dialogs_.AnswerFile(std::nullopt);
    Click(W().SaveButton);
  }
  ASSERT_TRUE(QDir(dir_.path()).mkdir("sub"));
  // A save into another folder makes that the rule file's folder, where the next save dialog has
  // to start.
  dialogs_.AnswerFile(Path("sub/b.cfg"));
  Click(W().SaveButton);
  dialogs_.AnswerFile(std::nullopt);
  Click(W().SaveButton);
  dialogs_.AnswerFile(std::nullopt);
  Click(W().LoadButton);

  const auto& requests = dialogs_.FileRequests;
  ASSERT_EQ(requests.size(), 9u);
  for (const auto& request : requests) {
    EXPECT_EQ(request.Title, "Выберите имя cfg-файла");
    EXPECT_EQ(request.Filter, "Dial_Vox CFG-Files|*.cfg");
    EXPECT_EQ(request.DefaultSuffix, "");
    // The two kinds of dialog differ in what they check themselves: a save asks before it replaces
    // a file, an open insists that the file exists.
    EXPECT_EQ(request.ConfirmOverwrite, request.Mode == platform::TFileMode::Save);
    EXPECT_EQ(request.MustExist, request.Mode == platform::TFileMode::Open);
  }
  // The open dialog gets the last confirmed name as a full path, while the save dialog gets folder
  // and name apart, taken from the rule file. That is why cancelling a save leaves the next save's
  // offer alone but clears the next open's.
  const struct {
    platform::TFileMode Mode;
    QString Directory;
    QString FileName;
  } expected[] = {
      {platform::TFileMode::Save, "", ""},
      {platform::TFileMode::Open, "", ""},
      {platform::TFileMode::Open, "", ""},  // the cancel cleared it
      {platform::TFileMode::Open, "", loaded},
      {platform::TFileMode::Save, dir_.path(), "a.cfg"},
      {platform::TFileMode::Save, dir_.path(), "a.cfg"},
      {platform::TFileMode::Save, dir_.path(), "a.cfg"},
      {platform::TFileMode::Save, Path("sub"), "b.cfg"},
      {platform::TFileMode::Open, "", ""},
  };
  for (size_t i = 0; i < requests.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(requests[i].Mode, expected[i].Mode);
    EXPECT_EQ(requests[i].Directory, expected[i].Directory);
    EXPECT_EQ(requests[i].FileName, expected[i].FileName);
  }
  // The cancelled dialogs at the end leave the document with the file it was last saved to.
  EXPECT_EQ(W().Document().FileName(), Path("sub/b.cfg"));
  EXPECT_EQ(ReadFile(Path("sub/b.cfg")), RuleFile({"0|1||"}));
}

TEST_F(ConfiguratorWindowTest, SaveWritesTheRulesAndConfirms) {
  Load({"2|8495|xxx-xx-xx|office"});
  Click(W().AddButton);
  QTest::keyClicks(W().PrefixEdit, "903");
  // The dialog is asked for no default suffix, so it is the window that adds ".cfg". The written
  // file, the message and the name offered next all have to carry it.
  dialogs_.AnswerFile(Path("rules"));  // typed without an extension
  Click(W().SaveButton);

  const QString saved = Path("rules.cfg");
  EXPECT_EQ(ReadFile(saved), RuleFile({"2|8495|xxx-xx-xx|office", "0|903||"}));
  EXPECT_FALSE(QFileInfo::exists(Path("rules")));
  ASSERT_EQ(dialogs_.Messages.size(), 1u);
  EXPECT_EQ(dialogs_.Messages[0].Text,
            QStringLiteral("Настройки успешно сохранены в файл ") + saved);
  EXPECT_EQ(dialogs_.Messages[0].Icon, TIcon::Information);
  EXPECT_EQ(dialogs_.Messages[0].Title, kCaption);
  EXPECT_FALSE(W().Document().IsModified());
  EXPECT_EQ(W().OfferedFileName(), saved);
}

TEST_F(ConfiguratorWindowTest, AnAddedExtensionDoesNotReplaceAFileUnasked) {
  // The dialog has only seen "rules", a name that is free, and cannot warn about "rules.cfg". The
  // window has to ask about the completed name itself.
  const QString existing = WriteFile("rules.cfg", "keep");
  LoadNumbered(1);
  dialogs_.AnswerFile(Path("rules"));
  dialogs_.AnswerMessage(platform::No);
  Click(W().SaveButton);
  ASSERT_EQ(dialogs_.Messages.size(), 1u);
  EXPECT_EQ(dialogs_.Messages[0].Text,
            QStringLiteral("Файл %1 уже существует.\nЗаменить его?").arg(existing));
  EXPECT_EQ(dialogs_.Messages[0].Buttons, platform::Yes | platform::No);
  // After No the file's content is untouched and no name is offered next time, just as after a
  // cancelled dialog.
  EXPECT_EQ(ReadFile(existing), "keep");
  EXPECT_EQ(W().OfferedFileName(), "");

  dialogs_.AnswerFile(Path("rules"));
  dialogs_.AnswerMessage(platform::Yes);
  Click(W().SaveButton);
  EXPECT_EQ(ReadFile(existing), RuleFile({"0|1|x|s1"}));
}

TEST_F(ConfiguratorWindowTest, AFailedSaveKeepsModifiedAndTheDisk) {
  Click(W().AddButton);
  QTest::keyClicks(W().PrefixEdit, "1");
  // A directory with the name of a rule file is the second way to fail: the place exists but
  // cannot be replaced by a file.
  ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.cfg"));
  for (const QString& path : {Path("no/such/dir/rules.cfg"), Path("folder.cfg")}) {
    SCOPED_TRACE(path.toStdString());
    dialogs_.Messages.clear();
    dialogs_.AnswerFile(path);
    Click(W().SaveButton);
    ASSERT_EQ(dialogs_.Messages.size(), 1u);
    EXPECT_EQ(dialogs_.Messages[0].Text, QStringLiteral("Невозможно сохранить файл в ") + path);
    EXPECT_EQ(dialogs_.Messages[0].Icon, TIcon::Error);
    EXPECT_TRUE(W().Document().IsModified());
  }
  EXPECT_TRUE(QFileInfo(Path("folder.cfg")).isDir());
  // A failed save must not create the missing folders on its way.
  EXPECT_FALSE(QFileInfo::exists(Path("no")));
}

TEST_F(ConfiguratorWindowTest, ARuleWithoutPrefixIsNotSaved) {
  LoadNumbered(3);
  Select(1);
  // The rule goes behind row 1, so it has index 2 and is row 3 in the message, which counts from
  // 1.
  Click(W().AddButton);  // row 3, empty prefix
  // Another row is selected before the save, so the check that row 2 is selected afterwards proves
  // the window jumped to the faulty rule.
  Select(0);
  // Loading has already asked for a file, so the number of requests is compared with this count
  // and not with zero.
  const size_t asked = dialogs_.FileRequests.size();
  Click(W().SaveButton);

  ASSERT_EQ(dialogs_.Messages.size(), 1u);
  EXPECT_EQ(dialogs_.Messages[0].Text,
            "Файл не сохранен: у правила в строке 3 пустой префикс. "
            "Укажите префикс или удалите правило.");
  EXPECT_EQ(dialogs_.Messages[0].Icon, TIcon::Warning);
  EXPECT_EQ(dialogs_.FileRequests.size(), asked);  // no name asked for
  EXPECT_EQ(SelectedRow(), 2);
  EXPECT_TRUE(W().Document().IsModified());

  // Called directly, the save refuses as well and writes nothing.
  W().SaveRules(Path("direct.cfg"));
  EXPECT_FALSE(QFileInfo::exists(Path("direct.cfg")));
  EXPECT_EQ(dialogs_.Messages.size(), 2u);

  // Given a prefix, the rule is saved.
  QTest::keyClicks(W().PrefixEdit, "9");
  dialogs_.AnswerFile(Path("fixed.cfg"));
  Click(W().SaveButton);
  EXPECT_EQ(RuleLines(ParseRules(ReadFile(Path("fixed.cfg"))).Rules),
            QStringList({"0|1|x|s1", "0|2|x|s2", "0|9||", "0|3|x|s3"}));
}

TEST_F(ConfiguratorWindowTest, CloseAsksOnlyAboutUnsavedChanges) {
  // A window with unsaved rules closes after No, or after Yes with a finished save. When either
  // dialog is cancelled it stays open.
  const struct {
    const char* Name;
    bool Edit;
    std::optional<platform::TButton> Answer;
    const char* SaveAs;  // the save dialog's answer after Yes; null: cancelled
    bool Closes;
    bool Saved;
  } cases[] = {
      {"loaded only", false, std::nullopt, nullptr, true, false},
      {"cancel", true, platform::Cancel, nullptr, false, false},
      {"no", true, platform::No, nullptr, true, false},
      {"yes, dialog cancelled", true, platform::Yes, nullptr, false, false},
      {"yes, saved", true, platform::Yes, "closing.cfg", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    platform::TScriptedDialogs dialogs;
    WriteFile("start.cfg", RuleFile({"0|1||"}));
    ConfiguratorWindow window(dialogs);
    window.show();
    window.LoadRules(Path("start.cfg"));
    if (c.Edit) QTest::keyClicks(window.PrefixEdit, "2");
    if (c.Answer) dialogs.AnswerMessage(*c.Answer);
    if (c.Answer == platform::Yes)
      dialogs.AnswerFile(c.SaveAs ? std::optional(Path(c.SaveAs)) : std::nullopt);
    // Removes what an earlier case may have saved, so the existence check below speaks for this
    // case alone.
    QFile::remove(Path("closing.cfg"));

    // close() gives false when the window refuses the close event, so the return value and the
    // visibility have to agree.
    EXPECT_EQ(window.close(), c.Closes);
    EXPECT_EQ(window.isVisible(), !c.Closes);
    if (c.Edit) {
      ASSERT_FALSE(dialogs.Messages.empty());
      EXPECT_EQ(dialogs.Messages[0].Text, kSaveQuestion);
      EXPECT_EQ(dialogs.Messages[0].Buttons, platform::Yes | platform::No | platform::Cancel);
      EXPECT_EQ(dialogs.Messages[0].Icon, TIcon::Question);
    } else {
      EXPECT_TRUE(dialogs.Messages.empty());
    }
    EXPECT_EQ(QFileInfo::exists(Path("closing.cfg")), c.Saved);
    // An answer left over would mean that an expected dialog never came up.
    EXPECT_TRUE(dialogs.AllAnswersUsed());
  }
}

TEST_F(ConfiguratorWindowTest, ExitAndCtrlQCloseThroughTheQuestion) {
  // The button and the shortcut have to take the same way through the question. The shortcut is
  // tried in an edit field and in the table, which handle keys of their own.
  const struct {
    const char* Name;
    std::function<void(ConfiguratorWindow&)> Quit;
  } ways[] = {
      {"Выход", [](ConfiguratorWindow& w) { QTest::mouseClick(w.ExitButton, Qt::LeftButton); }},
      {"Ctrl+Q in a field",
       [](ConfiguratorWindow& w) {
         QTest::keyClick(w.PrefixEdit, Qt::Key_Q, Qt::ControlModifier);
       }},
      {"Ctrl+Q in the table",
       [](ConfiguratorWindow& w) { QTest::keyClick(w.RuleTable, Qt::Key_Q, Qt::ControlModifier); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.Name);
    platform::TScriptedDialogs dialogs;
    ConfiguratorWindow window(dialogs);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::mouseClick(window.AddButton, Qt::LeftButton);
    QTest::keyClicks(window.PrefixEdit, "1");

    // Cancel keeps the window with its rule, so the same window can be closed again further down,
    // after a save.
    dialogs.AnswerMessage(platform::Cancel);
    way.Quit(window);
    EXPECT_TRUE(window.isVisible());
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(dialogs.Messages[0].Text, kSaveQuestion);
    EXPECT_EQ(dialogs.Messages[0].Title, kCaption);
    EXPECT_EQ(FormatRule(window.Document().Rules().Get(0)), "0|1||");

    // Once saved, it closes without asking.
    dialogs.AnswerFile(Path("saved.cfg"));
    QTest::mouseClick(window.SaveButton, Qt::LeftButton);
    way.Quit(window);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(dialogs.Messages.size(), 2u);  // the save's confirmation only
    EXPECT_TRUE(dialogs.AllAnswersUsed());
  }
}

TEST_F(ConfiguratorWindowTest, TabMovesAlongTheEditorsOnly) {
  LoadNumbered(1);
  // Where From and To are the same, the key must not move the focus: backwards from the table,
  // with Ctrl or Alt held, and on the buttons.
  const struct {
    QWidget* From;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    QWidget* To;
  } cases[] = {
      {W().RuleTable, Qt::Key_Tab, Qt::NoModifier, W().ModeBox},
      {W().ModeBox, Qt::Key_Tab, Qt::NoModifier, W().PrefixEdit},
      {W().PrefixEdit, Qt::Key_Tab, Qt::NoModifier, W().MaskBox},
      {W().MaskBox, Qt::Key_Tab, Qt::NoModifier, W().SoundEdit},
      {W().SoundEdit, Qt::Key_Tab, Qt::NoModifier, W().AddButton},
      {W().RuleTable, Qt::Key_Backtab, Qt::ShiftModifier, W().RuleTable},
      {W().ModeBox, Qt::Key_Backtab, Qt::ShiftModifier, W().RuleTable},
      {W().PrefixEdit, Qt::Key_Backtab, Qt::ShiftModifier, W().ModeBox},
      {W().MaskBox, Qt::Key_Backtab, Qt::ShiftModifier, W().PrefixEdit},
      {W().SoundEdit, Qt::Key_Backtab, Qt::ShiftModifier, W().MaskBox},
      {W().PrefixEdit, Qt::Key_Tab, Qt::ControlModifier, W().PrefixEdit},
      {W().PrefixEdit, Qt::Key_Tab, Qt::AltModifier, W().PrefixEdit},
      {W().AddButton, Qt::Key_Tab, Qt::NoModifier, W().AddButton},
      {W().AddButton, Qt::Key_Backtab, Qt::ShiftModifier, W().AddButton},
      {W().LoadButton, Qt::Key_Tab, Qt::NoModifier, W().LoadButton},
      {W().ExitButton, Qt::Key_Right, Qt::NoModifier, W().ExitButton},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.From->accessibleName().toStdString() << " key " << c.Key
                                    << " modifiers " << c.Modifiers);
    c.From->setFocus();
    ASSERT_TRUE(c.From->hasFocus());
    // Sends the key to the widget that has the focus, as the window system would, not to the one
    // named in the table.
    QTest::keyClick(QApplication::focusWidget(), c.Key, c.Modifiers);
    EXPECT_TRUE(c.To->hasFocus()) << QApplication::focusWidget()->metaObject()->className();
  }
  EXPECT_EQ(Text(0), "0|1|x|s1");  // no key reached a rule
}

// A record built byte by byte, as another tool may write it.
QByteArray Record(char mode, QByteArray prefix, quint16 mask, QByteArray sound) {
  // Zero bytes fill the field up to its width; a value as long as the field is stored without a
  // closing zero.
  prefix.resize(PrefixFieldSize, '\0');
  sound.resize(SoundFieldSize, '\0');
  // The mask goes in with its high byte first, as the saved records have it.
  return mode + prefix + static_cast<char>(mask >> 8) + static_cast<char>(mask & 0xFF) + sound;
}

// Two zero bytes close a rule file behind its last record.
const QByteArray kTerminator(2, '\0');

// The second record's mask, 0x0020, has an empty first group that the table leaves out, showing
// "xx". The saved file still has to match to the byte, so the word must not be rebuilt from the
// text on display.
TEST_F(ConfiguratorWindowTest, ABarInsideAFieldComesBackByteForByte) {
  const QByteArray file =
      Record(2, "84|95", 0x0223, "office") + Record(7, "|", 0x0020, "a|b") + kTerminator;
  dialogs_.AnswerFile(WriteFile("bar.cfg", file));
  Click(W().LoadButton);
  EXPECT_EQ(Column(1), QStringList({"Включено", "7"}));
  EXPECT_EQ(Column(2), QStringList({"84|95", "|"}));
  EXPECT_EQ(Column(3), QStringList({"xxx-xx-xx", "xx"}));
  EXPECT_EQ(Column(4), QStringList({"office", "a|b"}));
  EXPECT_EQ(W().PrefixEdit->text(), "84|95");
  dialogs_.AnswerFile(Path("same.cfg"));
  Click(W().SaveButton);
  EXPECT_EQ(ReadFile(Path("same.cfg")).toHex(), file.toHex());

  // Editing another field keeps the rest of the record; typing into the
  // prefix keeps the bar that is there and refuses a new one.
  Select(1);
  QTest::keyClicks(W().SoundEdit, "c");
  Select(0);
  // The "1" is taken and the new bar refused, while the bar loaded with the file stays: "84|95"
  // becomes "84|951".
  QTest::keyClicks(W().PrefixEdit, "1|");
  EXPECT_EQ(W().PrefixEdit->text(), "84|951");
  dialogs_.AnswerFile(Path("edited.cfg"));
  Click(W().SaveButton);
  EXPECT_EQ(ReadFile(Path("edited.cfg")).toHex(),
            (Record(2, "84|951", 0x0223, "office") + Record(7, "|", 0x0020, "a|bc") + kTerminator)
                .toHex());
}

TEST_F(ConfiguratorWindowTest, AFileEndingInHalfATerminatorLoadsWithoutAWarning) {
  // Takes away one of the two zero bytes at the end. Both rules are complete, so there is nothing
  // to warn about.
  dialogs_.AnswerFile(WriteFile("half.cfg", RuleFile({"2|8495||", "1|903||"}).chopped(1)));
  Click(W().LoadButton);
  EXPECT_EQ(Column(2), QStringList({"8495", "903"}));
  EXPECT_TRUE(dialogs_.Messages.empty());
}

TEST_F(ConfiguratorWindowTest, UndoAndRedoEveryKindOfChange) {
  LoadNumbered(3);
  EXPECT_FALSE(W().UndoButton->isEnabled());
  EXPECT_FALSE(W().RedoButton->isEnabled());
  // The table, the model, the selection and the editors, as one text.
  const auto state = [this] {
    QStringList parts;
    for (int row = 0; row < RowCount(); ++row) {
      QStringList cells;
      for (int column = 0; column < 5; ++column) cells << Column(column)[row];
      parts << cells.join(u' ');
    }
    parts << QStringLiteral("model ") + RuleLines(W().Document().Rules().Rules()).join(u' ');
    parts << QStringLiteral("selected %1, editors ").arg(SelectedRow()) + Editors().join(u' ');
    return parts.join(u'\n').toStdString();
  };
  // Each step starts from the result of the one before, so their order matters. The loop leaves
  // every change redone, which is what the next step's row number relies on.
  const struct {
    const char* Name;
    int Selected;  // the row selected before the change
    std::function<void()> Change;
    QStringList Prefixes;  // after it
  } steps[] = {
      {"add", 0, [&] { Click(W().AddButton); }, {"1", "", "2", "3"}},
      {"edit, typed as one step",
       1,
       [&] { QTest::keyClicks(W().PrefixEdit, "77"); },
       {"1", "77", "2", "3"}},
      {"mode", 1, [&] { QTest::keyClick(W().ModeBox, Qt::Key_Down); }, {"1", "77", "2", "3"}},
      {"mask, typed as one step",
       1,
       [&] { QTest::keyClicks(W().MaskBox->lineEdit(), "x-x"); },
       {"1", "77", "2", "3"}},
      {"delete", 2, [&] { Click(W().DeleteButton); }, {"1", "77", "3"}},
      {"move", 2, [&] { Click(W().UpButton); }, {"1", "3", "77"}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.Name);
    // The selection is set before the state is recorded, so that undoing has to return to exactly
    // this row.
    Select(step.Selected);
    const std::string before = state();
    step.Change();
    const std::string after = state();
    EXPECT_EQ(Column(2), step.Prefixes);
    EXPECT_TRUE(W().Document().IsModified());
    // Undo from wherever the focus is, even an edit field with its own undo.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(state(), before);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(state(), after);
    Click(W().UndoButton);
    EXPECT_EQ(state(), before);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z,
                    Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(state(), after);
  }
  // The rule built up by the steps: mode 1, prefix "77" and mask "x-x", moved to the last row by
  // the final step.
  EXPECT_EQ(Text(2), "1|77|x-x|");

  // A save is the clean point: undone past it, the rules are changed again.
  dialogs_.AnswerFile(Path("saved.cfg"));
  Click(W().SaveButton);
  EXPECT_FALSE(W().Document().IsModified());
  // Takes back the move, which was made before the save, so the rules now differ from the file
  // even though nothing was typed since.
  Click(W().UndoButton);
  EXPECT_TRUE(W().Document().IsModified());
  EXPECT_EQ(Column(2), QStringList({"1", "77", "3"}));
  // Redoing returns to the saved state, and the document counts as unchanged again without another
  // save.
  Click(W().RedoButton);
  EXPECT_FALSE(W().Document().IsModified());
  EXPECT_FALSE(W().RedoButton->isEnabled());
  // Typing and then erasing it is no change.
  QTest::keyClicks(W().SoundEdit, "z");
  QTest::keyClick(W().SoundEdit, Qt::Key_Backspace);
  EXPECT_FALSE(W().Document().IsModified());
}

TEST_F(ConfiguratorWindowTest, UndoingTheOnlyRuleEmptiesTheTableAndTheEditors) {
  Click(W().AddButton);
  QTest::keyClicks(W().PrefixEdit, "5");
  // The first undo takes back the typed prefix, the second the added rule. The redos below bring
  // them back one at a time in the opposite order.
  Click(W().UndoButton);
  Click(W().UndoButton);
  EXPECT_EQ(RowCount(), 0);
  EXPECT_EQ(SelectedRow(), -1);
  EXPECT_EQ(Editors(), QStringList({"", "", "", ""}));
  EXPECT_FALSE(W().Document().IsModified());

  Click(W().RedoButton);
  EXPECT_EQ(SelectedRow(), 0);
  EXPECT_EQ(Editors(), QStringList({"Неизвестные", "", "", ""}));
  Click(W().RedoButton);
  EXPECT_EQ(Column(2), QStringList{"5"});
  EXPECT_EQ(Editors(), QStringList({"Неизвестные", "5", "", ""}));
}

TEST_F(ConfiguratorWindowTest, UpAndDownMoveTheSelectedRule) {
  LoadNumbered(3);
  // One rule, number 1, is moved throughout: down from the top, to the bottom by key, and up
  // again. The first and the fourth press meet an end of the table and change nothing.
  const struct {
    std::function<void()> Press;
    QStringList Prefixes;
    int Selected;
  } steps[] = {
      {[&] { Click(W().UpButton); }, {"1", "2", "3"}, 0},  // already at the top
      {[&] { Click(W().DownButton); }, {"2", "1", "3"}, 1},
      {[&] { QTest::keyClick(W().RuleTable, Qt::Key_Down, Qt::AltModifier); }, {"2", "3", "1"}, 2},
      {[&] { QTest::keyClick(W().RuleTable, Qt::Key_Down, Qt::AltModifier); }, {"2", "3", "1"}, 2},
      {[&] { QTest::keyClick(W().RuleTable, Qt::Key_Up, Qt::AltModifier); }, {"2", "1", "3"}, 1},
  };
  for (const auto& step : steps) {
    step.Press();
    EXPECT_EQ(Column(2), step.Prefixes);
    EXPECT_EQ(Column(0), Numbers(3));
    EXPECT_EQ(SelectedRow(), step.Selected);
    // The prefix at the selected row is "1" after each step, so this shows that the editors stay
    // with the rule that moves.
    EXPECT_EQ(W().PrefixEdit->text(), step.Prefixes[step.Selected]);
  }
  EXPECT_TRUE(W().Document().IsModified());
  // Alt+Down in a drop-down box opens its list and moves no rule.
  W().ModeBox->setFocus();
  QTest::keyClick(W().ModeBox, Qt::Key_Down, Qt::AltModifier);
  // Closes the list that the key has opened, so that it does not take the input of the steps
  // below.
  W().ModeBox->hidePopup();
  EXPECT_EQ(Column(2), QStringList({"2", "1", "3"}));

  dialogs_.AnswerFile(Path("moved.cfg"));
  Click(W().SaveButton);
  EXPECT_EQ(ReadFile(Path("moved.cfg")), RuleFile({"0|2|x|s2", "0|1|x|s1", "0|3|x|s3"}));
}

TEST_F(ConfiguratorWindowTest, EveryButtonHasAKey) {
  dialogs_.AnswerFile(std::nullopt);
  QTest::keyClick(&W(), Qt::Key_O, Qt::ControlModifier);
  ASSERT_EQ(dialogs_.FileRequests.size(), 1u);
  EXPECT_EQ(dialogs_.FileRequests[0].Mode, platform::TFileMode::Open);

  LoadNumbered(2);
  W().RuleTable->setFocus();
  // The first rule is selected after loading, so the new one goes to row 1. The focus moves to the
  // prefix, ready for the next keys.
  QTest::keyClick(W().RuleTable, Qt::Key_Insert);
  EXPECT_EQ(Column(2), QStringList({"1", "", "2"}));
  EXPECT_TRUE(W().PrefixEdit->hasFocus());
  QTest::keyClicks(W().PrefixEdit, "9");
  QTest::keyClick(W().PrefixEdit, Qt::Key_Home);
  // In the field, Delete removes the typed "9". Only with the focus in the table does the same
  // key, further down, delete the rule.
  QTest::keyClick(W().PrefixEdit, Qt::Key_Delete);  // deletes a character, not the rule
  EXPECT_EQ(Column(2), QStringList({"1", "", "2"}));
  W().RuleTable->setFocus();
  QTest::keyClick(W().RuleTable, Qt::Key_Delete);
  EXPECT_EQ(Column(2), QStringList({"1", "2"}));

  dialogs_.AnswerFile(std::nullopt);
  QTest::keyClick(W().RuleTable, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(dialogs_.FileRequests.back().Mode, platform::TFileMode::Save);

  // Mnemonics: Alt with the underlined letter of a caption.
  const struct {
    QString Caption;
    std::function<bool()> Done;
  } mnemonics[] = {
      {W().AddButton->text(), [&] { return W().Document().Rules().Count() == 3; }},
      {W().DeleteButton->text(), [&] { return W().Document().Rules().Count() == 2; }},
      {QStringLiteral("&Префикс:"), [&] { return W().PrefixEdit->hasFocus(); }},
      {QStringLiteral("З&вук:"), [&] { return W().SoundEdit->hasFocus(); }},
  };
  for (const auto& m : mnemonics) {
    SCOPED_TRACE(m.Caption.toStdString());
    // Reads the key from the caption itself: "&Префикс:" gives Alt with the letter behind the
    // mark. A renamed caption needs no change in this loop.
    const QKeyCombination key = QKeySequence::mnemonic(m.Caption)[0];
    ASSERT_EQ(key.keyboardModifiers(), Qt::AltModifier);
    // The entry before may have moved the focus, so each one starts from the table with the first
    // rule selected.
    W().RuleTable->setFocus();
    Select(0);
    QTest::sendKeyEvent(QTest::Click, W().RuleTable, key.key(), QChar(key.key()).toLower(),
                        Qt::AltModifier);
    QTRY_VERIFY(m.Done());  // a button's mnemonic clicks it after its press is shown
  }
  // Every caption has its own letter (the labels that show a result are no captions).
  QStringList captions;
  for (const QPushButton* button : W().findChildren<QPushButton*>()) captions << button->text();
  for (const QLabel* label : W().findChildren<QLabel*>())
    if (label->buddy()) captions << label->text();
  QSet<int> keys;
  for (const QString& caption : captions) {
    // A caption without a mark gives no key and the value 0, which the first check refuses. The
    // second finds two captions that share a letter.
    const int key = QKeySequence::mnemonic(caption)[0].toCombined();
    EXPECT_NE(key, 0) << caption.toStdString();
    EXPECT_FALSE(keys.contains(key)) << caption.toStdString();
    keys.insert(key);
  }
}

TEST_F(ConfiguratorWindowTest, OpensTheFileNamedAtStartOnceTheEventLoopRuns) {
  const QString start = WriteFile("start.cfg", RuleFile({"2|8495|xxx-xx-xx|office"}));
  // The call only arranges the load. Nothing is read before processEvents runs, which is what the
  // count of 0 below proves.
  W().OpenStartFile(start);
  EXPECT_EQ(W().Document().Rules().Count(), 0);  // not yet: the window is shown first
  QCoreApplication::processEvents();
  EXPECT_EQ(Column(2), QStringList{"8495"});
  EXPECT_EQ(Editors(), QStringList({"Включено", "8495", "xxx-xx-xx", "office"}));
  EXPECT_FALSE(W().Document().IsModified());
  EXPECT_EQ(W().windowTitle(), "start.cfg[*] - " + kCaption);
  EXPECT_TRUE(dialogs_.Messages.empty());

  // A missing start file is reported as one from the Load button is, and the rules already loaded
  // stay.
  W().OpenStartFile(Path("missing.cfg"));
  QCoreApplication::processEvents();
  ASSERT_EQ(dialogs_.Messages.size(), 1u);
  EXPECT_EQ(dialogs_.Messages[0].Text,
            QStringLiteral("Невозможно открыть файл ") + Path("missing.cfg"));
  EXPECT_EQ(Column(2), QStringList{"8495"});
}

TEST_F(ConfiguratorWindowTest, TheTitleNamesTheRuleFileAndMarksChanges) {
  // The title as the window system shows it: Qt puts the mark in place of "[*]".
  const auto shown = [this] { return W().windowHandle()->title(); };
  // Rules without a file are named, the mark after the name.
  EXPECT_EQ(shown(), "Без имени - " + kCaption);
  Click(W().AddButton);
  EXPECT_TRUE(W().isWindowModified());
  EXPECT_EQ(shown(), "Без имени* - " + kCaption);

  dialogs_.AnswerMessage(platform::No);
  dialogs_.AnswerFile(WriteFile("a.cfg", RuleFile({"0|1||"})));
  Click(W().LoadButton);
  EXPECT_EQ(W().windowTitle(), "a.cfg[*] - " + kCaption);
  EXPECT_FALSE(W().isWindowModified());
  EXPECT_EQ(shown(), "a.cfg - " + kCaption);
  QTest::keyClicks(W().PrefixEdit, "2");
  EXPECT_EQ(shown(), "a.cfg* - " + kCaption);

  dialogs_.AnswerFile(Path("b.cfg"));
  Click(W().SaveButton);
  EXPECT_EQ(shown(), "b.cfg - " + kCaption);
  // The undo leaves the name of the saved file in place and only sets the mark, since the rules
  // now differ from that file.
  Click(W().UndoButton);  // away from the saved rules
  EXPECT_EQ(shown(), "b.cfg* - " + kCaption);
  Click(W().RedoButton);
  EXPECT_EQ(shown(), "b.cfg - " + kCaption);

  // A file that cannot be read leaves the rules and their name.
  dialogs_.AnswerFile(Path("missing.cfg"));
  Click(W().LoadButton);
  EXPECT_EQ(shown(), "b.cfg - " + kCaption);
}

TEST_F(ConfiguratorWindowTest, RulesGoToCsvAndComeBackAsOneUndoStep) {
  Load({"2|8495|xxx-xx-xx|office", "1|903|-xx|mobile"});
  const QString csv = Path("rules.csv");
  dialogs_.AnswerFile(csv);
  W().ExportCsvAction->trigger();
  // The first request belongs to loading the rules, the second to the export. Its suggested name
  // is the loaded file's with the suffix changed.
  ASSERT_EQ(dialogs_.FileRequests.size(), 2u);
  const platform::TFileRequest& asked = dialogs_.FileRequests[1];
  EXPECT_EQ(asked.Mode, platform::TFileMode::Save);
  EXPECT_EQ(asked.FileName, "loaded.csv");
  EXPECT_EQ(asked.DefaultSuffix, "csv");
  EXPECT_TRUE(asked.ConfirmOverwrite);
  const QByteArray exported = ReadFile(csv);
  EXPECT_EQ(exported, FormatRulesCsv(W().Document().Rules().Rules()));
  EXPECT_TRUE(exported.contains("1,903,-xx,mobile"));  // the mask keeps its empty group
  EXPECT_EQ(dialogs_.Messages.back().Text, "Правила сохранены в файл " + csv);
  // An export is no save: it must neither change the document nor give it the CSV as its file.
  EXPECT_FALSE(W().Document().IsModified());

  // A spreadsheet's edit: columns in another order, a mode by name, ';'.
  WriteFile("edited.csv",
            "sound;mask;prefix;mode\nhome;xx-xx;8812;Включено\nfax;x;0044;0\nnew;xxx;7;1\n");
  // The import selects row 0. With row 1 selected before it, the undo further down can show that
  // the selection comes back as well.
  Select(1);
  dialogs_.AnswerFile(Path("edited.csv"));
  W().ImportCsvAction->trigger();
  EXPECT_EQ(dialogs_.FileRequests.back().Mode, platform::TFileMode::Open);
  EXPECT_EQ(Column(2), QStringList({"8812", "0044", "7"}));
  EXPECT_EQ(Text(0), "2|8812|xx-xx|home");
  EXPECT_EQ(SelectedRow(), 0);
  EXPECT_EQ(Editors(), QStringList({"Включено", "8812", "xx-xx", "home"}));
  EXPECT_TRUE(W().Document().IsModified());
  // Three rules replace two, yet the history has grown by one, so a single undo takes the whole
  // import back.
  EXPECT_EQ(W().Document().History().count(), 1);
  EXPECT_EQ(dialogs_.Messages.back().Text,
            QStringLiteral("Из файла %1 загружено правил: 3").arg(Path("edited.csv")));

  Click(W().UndoButton);
  EXPECT_EQ(Column(2), QStringList({"8495", "903"}));
  EXPECT_EQ(SelectedRow(), 1);  // as it was before the import
  EXPECT_FALSE(W().Document().IsModified());
  Click(W().RedoButton);
  EXPECT_EQ(Column(2), QStringList({"8812", "0044", "7"}));

  // Importing the export gives the rules back, so saving gives the file back.
  dialogs_.AnswerFile(csv);
  W().ImportCsvAction->trigger();
  dialogs_.AnswerFile(Path("again.cfg"));
  Click(W().SaveButton);
  // The window held the other rules just before, so equal files mean that the import replaced them
  // completely and lost no part of a record.
  EXPECT_EQ(ReadFile(Path("again.cfg")), ReadFile(Path("loaded.cfg")));
}

TEST_F(ConfiguratorWindowTest, AnImportRefusesWhatTheWindowWouldAndNamesTheLine) {
  Load({"2|8495|xxx-xx-xx|office"});
  const struct {
    const char* Csv;
    const char* Why;
  } cases[] = {
      {"mode,prefix,mask,sound\n2,,x,a\n", "строка 2: пустой префикс"},
      {"mode,prefix,mask,sound\n2,1,x,a\n2,12345678901234,x,a\n",
       "строка 3: префикс длиннее 13 символов"},
      {"mode,prefix,mask,sound\n2,8\xE2\x82\xAC\xE2\x80\xA0\xE2\x98\x83,x,a\n",
       "строка 2: символы, которые нельзя записать в файл"},
      {"mode,prefix,mask,sound\n2,1,x,abcdefghijklmnopq\n",
       "строка 2: имя звука длиннее 16 символов"},
      {"mode,prefix,mask,sound\n\n7,1,x-9,a\n",
       "строка 3: \"x-9\" не маска (до четырех групп по 15 x, через \"-\")"},
      {"mode,prefix,mask,sound\n256,1,x,a\n",
       "строка 2: \"256\" не режим (число от 0 до 255 или название режима)"},
      {"prefix,mask,sound\n1,x,a\n",
       "строка 1: нет строки заголовка с колонками mode, prefix, mask и sound"},
      {"mode,prefix,mask,sound\n2,\"1,x,a\n",
       "строка 2: текст не читается как CSV в кодировке UTF-8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Csv);
    const QString csv = WriteFile("bad.csv", c.Csv);
    dialogs_.Messages.clear();
    dialogs_.AnswerFile(csv);
    W().ImportCsvAction->trigger();
    ASSERT_EQ(dialogs_.Messages.size(), 1u);
    EXPECT_EQ(
        dialogs_.Messages[0].Text,
        QStringLiteral("Правила не загружены из файла %1: %2.").arg(csv, QString::fromUtf8(c.Why)));
    EXPECT_EQ(dialogs_.Messages[0].Icon, TIcon::Warning);
    // A good rule before a bad one, as in the second text, must not get into the table either.
    EXPECT_EQ(Column(2), QStringList({"8495"}));
    EXPECT_FALSE(W().Document().IsModified());
  }

  // Not a regular file: refused before reading, as a rule file is.
  QDir(dir_.path()).mkdir("folder.csv");
  dialogs_.Messages.clear();
  dialogs_.AnswerFile(Path("folder.csv"));
  W().ImportCsvAction->trigger();
  ASSERT_EQ(dialogs_.Messages.size(), 1u);
  EXPECT_TRUE(
      dialogs_.Messages[0].Text.startsWith("Невозможно открыть файл " + Path("folder.csv")));
  // None of the refused imports may leave a step to undo.
  EXPECT_EQ(W().Document().History().count(), 0);

  // An export that cannot be written says so, and a rule that cannot be
  // saved is not exported at all.
  dialogs_.Messages.clear();
  dialogs_.AnswerFile(Path("missing/out.csv"));
  W().ExportCsvAction->trigger();
  ASSERT_EQ(dialogs_.Messages.size(), 1u);
  EXPECT_TRUE(dialogs_.Messages[0].Text.startsWith("Невозможно сохранить файл в "));
  EXPECT_EQ(dialogs_.Messages[0].Icon, TIcon::Error);
  // The new rule has an empty prefix, so the export has to refuse before it asks for a file name,
  // the same as the save does.
  Click(W().AddButton);
  dialogs_.Messages.clear();
  const size_t asked = dialogs_.FileRequests.size();
  W().ExportCsvAction->trigger();
  EXPECT_EQ(dialogs_.FileRequests.size(), asked);
  ASSERT_EQ(dialogs_.Messages.size(), 1u);
  EXPECT_TRUE(dialogs_.Messages[0].Text.contains("пустой префикс"));
}

TEST_F(ConfiguratorWindowTest, SortingIsAskedForAndUndoneAsOneStep) {
  Load({"0|903|x|b", "0|8495|x|C", "0|812|x|a", "0|8495|x|A"});
  Select(2);  // 812
  // Prefixes are compared as text, which puts "8495" before "903"; by their value as numbers it
  // would be the other way round.
  W().SortByPrefixAction->trigger();
  EXPECT_EQ(Column(2), QStringList({"812", "8495", "8495", "903"}));
  EXPECT_EQ(Column(4), QStringList({"a", "C", "A", "b"}));  // equal prefixes keep their order
  EXPECT_EQ(Column(0), Numbers(4));
  EXPECT_EQ(SelectedRow(), 0);  // the selected rule stays selected
  EXPECT_EQ(W().PrefixEdit->text(), "812");

  W().SortBySoundAction->trigger();  // letter case aside
  // "a" and "A" count as equal and keep the order they had, and "b" comes before "C". An order by
  // character codes would put both capitals first.
  EXPECT_EQ(Column(4), QStringList({"a", "A", "b", "C"}));
  EXPECT_EQ(W().Document().History().count(), 2);
  W().SortBySoundAction->trigger();  // already in order: no step
  // A sort that changes nothing leaves the history alone; otherwise the user would need an undo
  // without any visible effect.
  EXPECT_EQ(W().Document().History().count(), 2);

  Click(W().UndoButton);
  // The first undo returns to the order by prefix, the second to the file's order, with the rule
  // that was selected at the start selected again on row 2.
  Click(W().UndoButton);
  EXPECT_EQ(Column(2), QStringList({"903", "8495", "812", "8495"}));
  EXPECT_EQ(SelectedRow(), 2);
  EXPECT_FALSE(W().Document().IsModified());
}

TEST_F(ConfiguratorWindowTest, FindStepsThroughPrefixesAndSounds) {
  Load({"0|903|x|Мобильный", "0|8495|x|office", "0|8812|x|мобильный дом", "0|7|x|x"});
  // Starts on the last rule, which does not match, so the search has to go round the end to reach
  // the first match.
  Select(3);
  QTest::keyClick(&W(), Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(W().FindEdit->hasFocus());
  W().FindEdit->insert(QStringLiteral("МОБ"));  // either letter case, Cyrillic too
  EXPECT_EQ(SelectedRow(), 0);                  // round the end from the selected rule
  EXPECT_EQ(W().FindResult->text(), "Совпадений: 2");
  // Enter and F3 go forward and Shift+F3 back. The matches are rows 0 and 2, so going on from row
  // 2 and going back from row 0 both lead round an end.
  QTest::keyClick(W().FindEdit, Qt::Key_Return);
  EXPECT_EQ(SelectedRow(), 2);
  QTest::keyClick(&W(), Qt::Key_F3);
  EXPECT_EQ(SelectedRow(), 0);
  QTest::keyClick(&W(), Qt::Key_F3, Qt::ShiftModifier);
  EXPECT_EQ(SelectedRow(), 2);
  EXPECT_EQ(W().PrefixEdit->text(), "8812");  // the editors show the rule found

  // The search starts at the selected rule itself, so typing on does not leave a rule that still
  // matches.
  W().FindEdit->setText("88");  // prefixes too; the rule found still counts
  EXPECT_EQ(SelectedRow(), 2);
  W().FindEdit->setText("nothing");
  EXPECT_EQ(W().FindResult->text(), "Не найдено");
  EXPECT_EQ(W().FindResult->accessibleName(), "Результат поиска");
  EXPECT_EQ(W().FindResult->accessibleDescription(), "Не найдено");
  // A search without a result keeps the selection where it was.
  EXPECT_EQ(SelectedRow(), 2);
  EXPECT_EQ(W().FindEdit->accessibleName(), "Поиск:");
  EXPECT_FALSE(W().Document().IsModified());
}

TEST_F(ConfiguratorWindowTest, RulesThatAreSurelyMistakesAreNamedUnderTheTable) {
  Load({"2|8495|xxx-xx-xx|office"});
  EXPECT_TRUE(W().MistakesLabel->isHidden());

  Load({"2|8495|xxx-xx-xx|office", "1|8495|xx|a", "2|8495|xx|b", "0|7||c", "0|8||"});
  // Rule 3 repeats both the mode and the prefix of rule 1. Rule 2 shares only the prefix and is
  // not named. Three warnings are written out and any further ones counted in the last line.
  EXPECT_FALSE(W().MistakesLabel->isHidden());
  EXPECT_EQ(W().MistakesLabel->text(),
            "Правило 3 повторяет режим и префикс правила 1.\n"
            "В маске правила 4 нет ни одной цифры.\n"
            "В маске правила 5 нет ни одной цифры.\n"
            "И еще предупреждений: 1.");
  EXPECT_EQ(W().MistakesLabel->accessibleName(), "Предупреждения");
  EXPECT_EQ(W().MistakesLabel->accessibleDescription(), W().MistakesLabel->text());

  // Edits, deletions and undo bring them up to date.
  Select(2);
  // Takes the causes away one by one: rule 3 gets another prefix, rule 5 goes and rule 4 gets a
  // mask. The undo takes back the mask, so the warning for rule 4 returns alone.
  QTest::keyClicks(W().PrefixEdit, "1");
  Select(4);
  Click(W().DeleteButton);
  Select(3);
  W().MaskBox->setEditText("x");
  EXPECT_TRUE(W().MistakesLabel->isHidden());
  Click(W().UndoButton);
  EXPECT_EQ(W().MistakesLabel->text(), "В маске правила 4 нет ни одной цифры.");
}

TEST(DroppedRuleFile, OneLocalCfgFileOnly) {
  // The ending counts in either letter case, while another ending, two files at once and an
  // address that is not a local file are refused.
  const struct {
    QList<QUrl> Urls;
    QString Path;
  } cases[] = {
      {{QUrl::fromLocalFile("/r/rules.cfg")}, "/r/rules.cfg"},
      {{QUrl::fromLocalFile("/r/RULES.CFG")}, "/r/RULES.CFG"},
      {{QUrl::fromLocalFile("/r/rules.txt")}, ""},
      {{QUrl::fromLocalFile("/r/a.cfg"), QUrl::fromLocalFile("/r/b.cfg")}, ""},
      {{QUrl("https://example.org/rules.cfg")}, ""},
      {{}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Path.toStdString());
    QMimeData mime;
    mime.setUrls(c.Urls);
    EXPECT_EQ(DroppedRuleFile(&mime), c.Path);
  }
}

TEST_F(ConfiguratorWindowTest, DroppingACfgFileOpensItAfterAsking) {
  const QString dropped = WriteFile("dropped.cfg", RuleFile({"1|555||"}));
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(dropped)});
  // The drop has to ask as the Load button does. After Cancel the loaded rule and the added one
  // stay, after No the dropped file replaces them.
  for (const platform::TButton answer : {platform::Cancel, platform::No}) {
    SCOPED_TRACE(answer);
    LoadNumbered(1);
    // Makes the rules unsaved, since without a change the drop would have nothing to ask about.
    Click(W().AddButton);
    dialogs_.Messages.clear();
    dialogs_.AnswerMessage(answer);

    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&W(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&W(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    // Nothing is asked while the program the file came from waits on the drop.
    EXPECT_TRUE(dialogs_.Messages.empty());
    // The question comes from the event loop, after the drop event has already been answered.
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogs_.AllAnswersUsed());

    ASSERT_EQ(dialogs_.Messages.size(), 1u);
    EXPECT_EQ(dialogs_.Messages[0].Text, kSaveQuestion);
    EXPECT_EQ(Column(2), answer == platform::No ? QStringList{"555"} : QStringList({"1", ""}));
  }
  QMimeData text;
  // A text that merely reads like a file name is not a file, so the window must not accept the
  // drag.
  text.setText("rules.cfg");
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&W(), &enter);
  EXPECT_FALSE(enter.isAccepted());
}

// Walks the accessible tree below `root`, as a screen reader does.
void CollectAccessible(QAccessibleInterface* root, QList<QAccessibleInterface*>& found) {
  // Adds the element itself before its children, so the window is part of the list. A child that
  // returns no interface is passed over.
  found << root;
  for (int i = 0; i < root->childCount(); ++i)
    if (QAccessibleInterface* child = root->child(i)) CollectAccessible(child, found);
}

TEST_F(ConfiguratorWindowTest, ScreenReadersFindEveryControlByItsLabelWithItsValue) {
  Load({"2|8495|xxx-xx-xx|office"});
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&W());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->role(), QAccessible::Window);
  // The accessible name has to equal the title as displayed, where the "[*]" placeholder is
  // already resolved.
  EXPECT_EQ(window->text(QAccessible::Name), W().windowHandle()->title());

  // Walks the tree again on each call, so it also finds elements that changed since the last one.
  // Name and role have to match together, since a label may carry the same name as its field.
  const auto find = [window](const QString& name, QAccessible::Role role) {
    QList<QAccessibleInterface*> all;
    CollectAccessible(window, all);
    for (QAccessibleInterface* item : all)
      if (item->role() == role && item->text(QAccessible::Name) == name) return item;
    // The cast gives both returns the same type; a plain nullptr would not fit the lambda's
    // deduced return type.
    return static_cast<QAccessibleInterface*>(nullptr);
  };
  const struct {
    const char* Name;
    QAccessible::Role Role;
    const char* Value;  // null: the control has no value
  } controls[] = {
      {"Режим:", QAccessible::ComboBox, "Включено"},
      {"Префикс:", QAccessible::EditableText, "8495"},
      {"Маска:", QAccessible::ComboBox, "xxx-xx-xx"},
      {"Звук:", QAccessible::EditableText, "office"},
      {"Номера телефонов", QAccessible::Tree, nullptr},
      {"8495", QAccessible::TreeItem, nullptr},
      {"Добавить", QAccessible::Button, nullptr},
      {"Удалить", QAccessible::Button, nullptr},
      {"Выше", QAccessible::Button, nullptr},
      {"Ниже", QAccessible::Button, nullptr},
      {"Отменить", QAccessible::Button, nullptr},
      {"Повторить", QAccessible::Button, nullptr},
      {"Загрузить", QAccessible::Button, nullptr},
      {"Сохранить", QAccessible::Button, nullptr},
      {"Выход", QAccessible::Button, nullptr},
  };
  for (const auto& c : controls) {
    SCOPED_TRACE(c.Name);
    QAccessibleInterface* control = find(QString::fromUtf8(c.Name), c.Role);
    ASSERT_NE(control, nullptr);
    // A null Value means the control is only looked for, as buttons and table rows have no value
    // to compare.
    if (c.Value) {
      EXPECT_EQ(control->text(QAccessible::Value), QString::fromUtf8(c.Value));
    }
  }

  // A new mode changes the box's value and selected item, never its name.
  QTest::keyClick(W().ModeBox, Qt::Key_Up);
  // Looks the box up again by the old name, which by itself proves that the new mode has not
  // become its name.
  QAccessibleInterface* mode = find("Режим:", QAccessible::ComboBox);
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(mode->text(QAccessible::Value), "Выключено");
  QAccessibleInterface* list = mode->child(0);
  ASSERT_TRUE(list && list->tableInterface());
  // The list inside the box has to mark the new mode as its one selected item, or a screen reader
  // would announce the wrong entry.
  const QList<QAccessibleInterface*> selected = list->tableInterface()->selectedCells();
  ASSERT_EQ(selected.size(), 1);
  EXPECT_EQ(selected[0]->text(QAccessible::Name), "Выключено");
  EXPECT_EQ(find("Маска:", QAccessible::ComboBox)->child(1)->object(), W().MaskBox->lineEdit());
}

using platform::testing::DarkPalette;
using platform::testing::TAppLook;

// Visible, enabled edit fields and tables whose text stands out from their
// base by less than 3:1. The window gives them a base of its own colour, so
// a palette change has to reach them (the shared check reads labels,
// buttons and group titles only).
QStringList FaintFieldTexts(const QWidget& window) {
  QStringList faint;
  for (const QWidget* widget : window.findChildren<QWidget*>()) {
    // Hidden fields cannot be read anyway, and disabled ones are meant to look faint.
    if (!widget->isVisible() || !widget->isEnabled()) continue;
    // Lets through line edits and item views. A header is an item view too as far as Qt's classes
    // go, so it has to be taken out by name.
    if (!qobject_cast<const QLineEdit*>(widget) &&
        (!qobject_cast<const QAbstractItemView*>(widget) ||
         qobject_cast<const QHeaderView*>(widget)))
      continue;
    const QColor text = widget->palette().color(QPalette::Text);
    const QColor base = widget->palette().color(QPalette::Base);
    if (platform::testing::ContrastRatio(text, base) < 3.0) {
      // Names the widget and both colours, so that a failure can be traced without running the
      // window.
      faint << QStringLiteral("%1 (%2): %3 on %4")
                   .arg(widget->objectName(), widget->metaObject()->className(), text.name(),
                        base.name());
    }
  }
  return faint;
}

TEST(ConfiguratorWindowFit, WholeAndReadableAtTwelvePointsOnADarkPalette) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString rules = test_support::WriteTestFile(
      dir.filePath("rules.cfg"), RuleFile({"0|1234567890123|xxx-xx-xx|abcdefghijklmnop"}));
  // The font and palette are set once before the window is built and once after it is shown. The
  // second pass catches sizes and colours that are worked out only at the start.
  for (const bool whileShown : {false, true}) {
    SCOPED_TRACE(whileShown ? "changed while the window is shown" : "set before it starts");
    TAppLook look;
    if (!whileShown) look.Apply(12, DarkPalette());
    platform::TScriptedDialogs dialogs;
    ConfiguratorWindow window(dialogs);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    if (whileShown) look.Apply(12, DarkPalette());
    // The rule has a prefix of 13 and a sound of 16 characters, the longest the file holds, so the
    // checks for cut texts meet the widest values.
    window.LoadRules(rules);
    ASSERT_EQ(window.ModeBox->currentText(), "Неизвестные");
    QCoreApplication::processEvents();

    // Twice its smallest size still fits 1600 x 1000 (scale 2).
    EXPECT_LE(window.minimumSize().width(), 800);
    EXPECT_LE(window.minimumSize().height(), 500);
    // All checks that follow are made at the smallest size the window allows, where texts and
    // controls are most likely to be cut.
    window.resize(window.minimumSize());
    QTRY_COMPARE(window.size(), window.minimumSize());
    EXPECT_EQ(platform::testing::ClippedTexts(window), QStringList());
    EXPECT_EQ(platform::testing::FaintTexts(window), QStringList());
    EXPECT_EQ(FaintFieldTexts(window), QStringList());
    EXPECT_EQ(platform::testing::CutOffControls(window), QStringList());
    EXPECT_EQ(platform::testing::OverlappingControls(window), QStringList());
    // Every column of the table in sight, each as wide as its header.
    EXPECT_EQ(window.RuleTable->horizontalScrollBar()->maximum(), 0);
    // A column narrower than its size hint would cut its own heading, even though no scroll bar
    // appears.
    for (int column = 0; column < window.RuleTable->model()->columnCount(); ++column) {
      SCOPED_TRACE(column);
      EXPECT_GE(window.RuleTable->header()->sectionSize(column),
                window.RuleTable->header()->sectionSizeHint(column));
    }

    // The room the window gains goes to the table.
    const QSize table = window.RuleTable->size();
    window.resize(window.size() + QSize(120, 80));
    QTRY_COMPARE(window.RuleTable->size(), table + QSize(120, 80));
  }
}

// The caret at the end of the field's text, the text's start still in sight.
bool ShowsWhole(QLineEdit* edit, const QString& text) {
  edit->setText(text);
  edit->end(false);
  const QRect contents = edit->contentsRect();
  // The text is whole when both ends are in sight. The caret behind the last character has to be
  // inside the field, and the position just inside the left edge has to be 0, as it would be
  // higher if the text had scrolled.
  return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().right() <= contents.right() &&
         edit->cursorPositionAt(QPoint(contents.left() + 1, contents.center().y())) == 0;
}

TEST(ConfiguratorWindowFit, MasksShowWholeAndTheirColumnGrowsWithTheWindow) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString rules = test_support::WriteTestFile(
      dir.filePath("rules.cfg"),
      RuleFile({"2|89|xxx-xxx-xx-xx|mobile", "2|8495|xxx-xx-xx|office"}));
  const QString longMask = QStringLiteral("xxx-xxx-xx-xx");
  // The large font makes the same 13-character mask wider, so widths that were fixed for one font
  // would fail in the second pass.
  for (const int points : {0, 16}) {
    SCOPED_TRACE(points == 0 ? "the desktop's font" : "16 pt");
    TAppLook look;
    look.Apply(points);
    platform::TScriptedDialogs dialogs;
    ConfiguratorWindow window(dialogs);
    // The size it opens at on a screen that holds it: the test screen is
    // smaller than the window at 16 pt, and the window is shrunk onto it.
    const QSize opensAt = window.size();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.resize(opensAt);
    window.LoadRules(rules);
    QCoreApplication::processEvents();
    QAbstractItemView* table = window.RuleTable;
    const int mask = TRuleTableModel::MaskColumn;
    // What the table needs to draw every mask unelided.
    const int needed = table->sizeHintForColumn(mask);
    EXPECT_GE(window.RuleTable->columnWidth(mask), needed);
    EXPECT_TRUE(ShowsWhole(window.MaskBox->lineEdit(), longMask));

    // The widths are kept so that growing can be checked against them, and the mask column again
    // after shrinking back.
    const int before = window.RuleTable->columnWidth(mask);
    const int sound = window.RuleTable->columnWidth(TRuleTableModel::SoundColumn);
    window.resize(window.size() + QSize(400, 0));
    QTRY_VERIFY(window.RuleTable->columnWidth(mask) > before);
    // The sound column gains too, and nothing runs out of sight.
    EXPECT_GT(window.RuleTable->columnWidth(TRuleTableModel::SoundColumn), sound);
    EXPECT_EQ(window.RuleTable->horizontalScrollBar()->maximum(), 0);
    // Back at its size, the columns are as they were.
    window.resize(window.size() - QSize(400, 0));
    // A column that only ever grew would pass the checks above and fail here.
    QTRY_COMPARE(window.RuleTable->columnWidth(mask), before);
  }
}

// Dial_Vox's own message boxes, shown through the real dialog layer with
// Qt's Russian texts installed as the program installs them.
TEST(ConfiguratorWindowRussian, MessageBoxButtonsAreRussian) {
  // The button texts come from Qt's own translation file. Where it is not installed the test is
  // skipped, as it could only fail.
  if (!QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath)).exists("qtbase_ru.qm"))
    GTEST_SKIP() << "Qt's Russian translation is not installed";
  QTranslator* russian = platform::InstallQtTranslation(*qApp, QStringLiteral("ru"));
  ASSERT_NE(russian, nullptr);
  platform::TQtDialogs dialogs;
  ConfiguratorWindow window(dialogs);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // The added rule is the unsaved change that makes close() ask its question.
  QTest::mouseClick(window.AddButton, Qt::LeftButton);

  // Reads the question's buttons once it is up, then presses Отмена.
  QStringList buttons;
  QString text;
  QTimer answer;
  answer.setInterval(10);
  // close() does not return while the question is open, so nothing behind it could press a button.
  // The timer fires from the event loop that the box itself runs.
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // The box may not be up at the first tick; the timer then simply tries again 10 ms later.
    if (!box) return;
    answer.stop();
    text = box->text();
    for (QAbstractButton* button : box->buttons()) buttons << button->text().remove(u'&');
    if (QAbstractButton* cancel = box->button(QMessageBox::Cancel))
      cancel->click();
    else
      box->reject();
  });
  answer.start();
  EXPECT_FALSE(window.close());  // Отмена keeps the window open
  // Needed for the case that no box ever appeared and the timer is still running.
  answer.stop();
  // The translator is installed for the whole application. Left in place, it would change Qt's
  // texts in the tests that run afterwards.
  QCoreApplication::removeTranslator(russian);
  delete russian;

  EXPECT_EQ(text, kSaveQuestion);
  // The order of the buttons depends on the platform's style, so the names are sorted before the
  // comparison.
  buttons.sort();
  EXPECT_EQ(buttons, QStringList({"Да", "Нет", "Отмена"}));
}

// Rules added but not saved outlive a window that goes without the question;
// a save over a file another program changed asks first.
TEST_F(ConfiguratorWindowTest, UnsavedRulesAreRecoveredAndAChangedFileIsNotOverwrittenUnasked) {
  LoadNumbered(2);
  const QString file = Path("loaded.cfg");
  Select(1);
  Click(W().AddButton);
  W().PrefixEdit->setFocus();
  QTest::keyClicks(W().PrefixEdit, "903");
  // The rules are kept as file bytes before the window goes, and both the recovery and the final
  // save are measured against them.
  const QByteArray edited = EncodeRules(W().Document().Rules().Rules());
  // Destroys the window without close(), so the question about unsaved changes has no chance to
  // come up.
  window_.reset();  // gone without the question: the copy is written on the way out

  window_ = std::make_unique<ConfiguratorWindow>(dialogs_);
  window_->show();
  // Queued before the offer is asked for, because the question may come at any moment once the
  // event loop runs.
  dialogs_.AnswerMessage(platform::Yes);
  W().OfferRecovery();
  // The offer does not have to come at once, so the test waits up to 5 seconds for it instead of
  // reading the messages directly.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs_.Messages.empty(); }, 5000));
  const platform::TMessage asked = dialogs_.Messages.back();
  // Only the start is compared, since the text goes on with when the copy was made, which differs
  // from run to run.
  EXPECT_TRUE(asked.Text.startsWith("Восстановить несохраненные изменения файла loaded.cfg от "))
      << asked.Text.toStdString();
  EXPECT_EQ(asked.YesText, "Восстановить");
  EXPECT_EQ(asked.NoText, "Удалить");
  EXPECT_EQ(asked.CancelText, "Позже");
  EXPECT_EQ(EncodeRules(W().Document().Rules().Rules()), edited);
  // Recovered rules are not in the file yet, so they count as changed, and the title names the
  // file they belong to.
  EXPECT_TRUE(W().Document().IsModified());
  EXPECT_TRUE(W().windowTitle().startsWith("loaded.cfg[*]"));

  // Another program writes the file meanwhile: the save asks, and No keeps theirs.
  const QByteArray theirs = RuleFile({"1|8|x|theirs"});
  // Written behind the window's back after the recovery, so the file on disk is no longer the one
  // the rules came from.
  test_support::WriteTestFile(file, theirs);
  dialogs_.Messages.clear();
  dialogs_.AnswerMessage(platform::No);
  // SaveRules gives false when the user declines, and the other program's bytes stay in the file.
  EXPECT_FALSE(W().SaveRules(file));
  ASSERT_FALSE(dialogs_.Messages.empty());
  EXPECT_EQ(dialogs_.Messages[0].Text, "Файл изменен другой программой. Перезаписать его?");
  EXPECT_EQ(ReadFile(file), theirs);
  dialogs_.AnswerMessage(platform::Yes);
  // After Yes the same call writes the recovered rules over the other program's file and reports
  // success, and the document counts as saved.
  EXPECT_TRUE(W().SaveRules(file));
  EXPECT_EQ(ReadFile(file), edited);
  EXPECT_FALSE(W().Document().IsModified());
}

}  // namespace
}  // namespace callerid
