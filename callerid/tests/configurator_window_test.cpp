#include "callerid/app/configurator_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "callerid/core/rule_file.h"
#include "callerid/tests/test_files.h"
#include "platform/scripted_dialogs.h"

namespace callerid {
namespace {

using platform::TIcon;

const QString kSaveQuestion = QStringLiteral("Файл изменен. Сохранить ?");

class ConfiguratorWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    window_ = std::make_unique<ConfiguratorWindow>(dialogs_);
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  }

  ConfiguratorWindow& W() { return *window_; }

  QString Path(const QString& name) const { return dir_.filePath(name); }

  QString WriteFile(const QString& name, const QByteArray& bytes) {
    return test_support::WriteTestFile(Path(name), bytes);
  }

  QByteArray ReadFile(const QString& path) { return test_support::ReadTestFile(path); }

  void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

  // Loads the rules through the Load button, as the user does.
  void Load(const QStringList& rules) {
    dialogs_.AnswerFile(WriteFile("loaded.cfg", EncodeRules(rules)));
    Click(W().LoadButton);
  }

  // Rules "0|1|x|s1", "0|2|x|s2", ...: the prefix is the rule's original number.
  void LoadNumbered(int count) {
    QStringList rules;
    for (int i = 1; i <= count; ++i) rules << QStringLiteral("0|%1|x|s%1").arg(i);
    Load(rules);
  }

  QStringList Column(int column) const {
    QStringList texts;
    for (int row = 0; row < window_->RuleTable->topLevelItemCount(); ++row)
      texts << window_->RuleTable->topLevelItem(row)->text(column);
    return texts;
  }

  int SelectedRow() const {
    const auto selected = window_->RuleTable->selectedItems();
    return selected.isEmpty() ? -1 : window_->RuleTable->indexOfTopLevelItem(selected.first());
  }

  void Select(int row) { W().RuleTable->setCurrentItem(W().RuleTable->topLevelItem(row)); }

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

  platform::TScriptedDialogs dialogs_;
  QTemporaryDir dir_;
  std::unique_ptr<ConfiguratorWindow> window_;
};

TEST_F(ConfiguratorWindowTest, StartsEmptyWithItsControlsInPlace) {
  EXPECT_TRUE(W().windowTitle().startsWith(QStringLiteral("Конфигуратор патча Dial_Vox")));
  EXPECT_EQ(W().size(), QSize(601, 281));
  EXPECT_EQ(W().minimumSize(), W().maximumSize());
  EXPECT_FALSE(W().windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(W().RuleTable->topLevelItemCount(), 0);
  EXPECT_EQ(Editors(), QStringList({"", "", "", ""}));
  EXPECT_FALSE(W().IsFirstShow());
  EXPECT_FALSE(W().IsModified());

  QStringList headers;
  for (int column = 0; column < W().RuleTable->columnCount(); ++column)
    headers << W().RuleTable->headerItem()->text(column);
  EXPECT_EQ(headers, QStringList({"N", "Режим", "Префикс", "Маска", "Звук"}));
  EXPECT_EQ(W().RuleTable->selectionMode(), QAbstractItemView::SingleSelection);
  EXPECT_EQ(W().RuleTable->selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_FALSE(W().ModeBox->isEditable());
  EXPECT_TRUE(W().MaskBox->isEditable());
  EXPECT_EQ(W().MaskBox->itemText(2), "x-xx-xx");
  for (QWidget* control : std::initializer_list<QWidget*>{
           W().RuleTable, W().ModeBox, W().PrefixEdit, W().MaskBox, W().SoundEdit, W().AddButton,
           W().DeleteButton, W().LoadButton, W().SaveButton, W().ExitButton}) {
    EXPECT_FALSE(control->accessibleName().isEmpty()) << control->metaObject()->className();
  }
  EXPECT_EQ(W().PrefixEdit->accessibleName(), "Префикс:");
}

TEST(ConfiguratorWindowUnshown, ShowsTheFirstPresetsUntilFirstShown) {
  platform::TScriptedDialogs dialogs;
  ConfiguratorWindow window(dialogs);
  EXPECT_TRUE(window.IsFirstShow());
  EXPECT_EQ(window.ModeBox->currentText(), "Неизвестные");
  EXPECT_EQ(window.MaskBox->currentText(), "xxx-xx-xx");
}

TEST_F(ConfiguratorWindowTest, AddPutsTheNewRuleBehindTheSelection) {
  const struct {
    int Rows;
    int Selected;
    int NewRow;
  } cases[] = {{0, -1, 0}, {3, 1, 2}, {3, -1, 0}, {3, 2, 3}, {3, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Rows << " rows, selected " << c.Selected);
    window_ = std::make_unique<ConfiguratorWindow>(dialogs_);
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    if (c.Rows > 0) LoadNumbered(c.Rows);
    if (c.Selected < 0)
      W().RuleTable->clearSelection();
    else
      Select(c.Selected);
    ASSERT_EQ(SelectedRow(), c.Selected);

    Click(W().AddButton);

    QStringList prefixes;
    for (int i = 1; i <= c.Rows; ++i) prefixes << QString::number(i);
    prefixes.insert(c.NewRow, QString());
    EXPECT_EQ(Column(2), prefixes);
    EXPECT_EQ(Column(0), Numbers(c.Rows + 1));
    EXPECT_EQ(Column(1)[c.NewRow], "Неизвестные");
    EXPECT_EQ(W().Rules().Count(), c.Rows + 1);
    EXPECT_EQ(W().Rules().Get(c.NewRow), "");
    EXPECT_EQ(SelectedRow(), c.NewRow);
    EXPECT_EQ(Editors(), QStringList({"Неизвестные", "", "", ""}));
    EXPECT_EQ(QApplication::focusWidget(), W().PrefixEdit);
    EXPECT_TRUE(W().IsModified());
  }
}

TEST_F(ConfiguratorWindowTest, DeleteSelectsTheRuleThatTakesItsPlace) {
  const struct {
    int Rows;
    int Deleted;
    int Selected;
  } cases[] = {{5, 4, 3}, {5, 1, 1}, {5, 0, 0}, {1, 0, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Rows << " rows, deleting " << c.Deleted);
    LoadNumbered(c.Rows);
    Select(c.Deleted);
    Click(W().DeleteButton);

    QStringList prefixes;
    for (int i = 1; i <= c.Rows; ++i) prefixes << QString::number(i);
    prefixes.removeAt(c.Deleted);
    EXPECT_EQ(Column(2), prefixes);
    EXPECT_EQ(Column(0), Numbers(c.Rows - 1));
    EXPECT_EQ(W().Rules().Count(), c.Rows - 1);
    EXPECT_EQ(SelectedRow(), c.Selected);
    const QStringList shown = c.Selected < 0
                                  ? QStringList({"", "", "", ""})
                                  : QStringList({"Неизвестные", prefixes[c.Selected], "x",
                                                 QStringLiteral("s") + prefixes[c.Selected]});
    EXPECT_EQ(Editors(), shown);
    EXPECT_EQ(QApplication::focusWidget(), W().RuleTable);
    EXPECT_TRUE(W().IsModified());
  }
}

TEST_F(ConfiguratorWindowTest, DeleteWithoutSelectionDoesNothing) {
  Click(W().DeleteButton);
  LoadNumbered(2);
  W().RuleTable->clearSelection();
  Click(W().DeleteButton);
  EXPECT_EQ(W().Rules().Count(), 2);
  EXPECT_FALSE(W().IsModified());
  EXPECT_TRUE(dialogs_.Messages.empty());
}

TEST_F(ConfiguratorWindowTest, EditorsChangeOnlyTheSelectedRuleField) {
  Load({"2|8495|xxx-xx-xx|office", "0|903|x-xx-xx|home"});
  EXPECT_EQ(Editors(), QStringList({"Включено", "8495", "xxx-xx-xx", "office"}));
  Select(1);
  // Showing a rule in the editors is not an edit.
  EXPECT_EQ(Editors(), QStringList({"Неизвестные", "903", "x-xx-xx", "home"}));
  EXPECT_FALSE(W().IsModified());

  QTest::keyClicks(W().SoundEdit, "2");
  EXPECT_EQ(W().Rules().Get(1), "0|903|x-xx-xx|home2");
  EXPECT_EQ(Column(4)[1], "home2");
  EXPECT_TRUE(W().IsModified());

  QTest::keyClick(W().ModeBox, Qt::Key_Down);
  EXPECT_EQ(W().Rules().Get(1), "1|903|x-xx-xx|home2");
  EXPECT_EQ(Column(1)[1], "Выключено");

  W().MaskBox->lineEdit()->selectAll();
  QTest::keyClicks(W().MaskBox->lineEdit(), "XX-x");
  EXPECT_EQ(W().Rules().Get(1), "1|903|XX-x|home2");
  EXPECT_EQ(Column(3)[1], "XX-x");

  // A mode read from the file survives an edit of another field.
  Select(0);
  QTest::keyClicks(W().PrefixEdit, "1");
  EXPECT_EQ(W().Rules().Get(0), "2|84951|xxx-xx-xx|office");
  dialogs_.AnswerFile(Path("out.cfg"));
  Click(W().SaveButton);
  const QByteArray saved = ReadFile(Path("out.cfg"));
  ASSERT_EQ(saved.size(), 2 * RecordSize + 2);
  EXPECT_EQ(saved[0], '\x02');
  EXPECT_EQ(saved.mid(1, 5), "84951");
  EXPECT_EQ(saved[RecordSize], '\x01');
  EXPECT_EQ(saved.mid(RecordSize + MaskOffset, 2).toHex(), "0012");
}

TEST_F(ConfiguratorWindowTest, EditingWithoutSelectionChangesNoRule) {
  LoadNumbered(1);
  W().RuleTable->clearSelection();
  // The editors keep the rule that lost the selection.
  EXPECT_EQ(W().PrefixEdit->text(), "1");
  QTest::keyClicks(W().PrefixEdit, "234567890123456");
  QTest::keyClick(W().ModeBox, Qt::Key_Down);
  EXPECT_EQ(W().PrefixEdit->text(), "1234567890123456");  // no limit without a rule
  EXPECT_EQ(W().Rules().Get(0), "0|1|x|s1");
  EXPECT_FALSE(W().IsModified());
}

TEST_F(ConfiguratorWindowTest, PrefixAndSoundAreCutToTheirLimits) {
  Click(W().AddButton);
  QTest::keyClicks(W().PrefixEdit, "1234567890123");
  EXPECT_EQ(W().PrefixEdit->text(), "123456789012");
  EXPECT_EQ(W().PrefixEdit->cursorPosition(), 12);
  EXPECT_EQ(W().Rules().Fields(0).Prefix, "123456789012");

  W().SoundEdit->insert(QStringLiteral("abcdefghijklmnopqrstuvwxyz0123"));  // a paste
  EXPECT_EQ(W().SoundEdit->text(), "abcdefghijklmnop");
  EXPECT_EQ(W().SoundEdit->cursorPosition(), 16);
  EXPECT_EQ(W().Rules().Get(0), "0|123456789012||abcdefghijklmnop");
  EXPECT_EQ(Column(4)[0], "abcdefghijklmnop");
}

TEST_F(ConfiguratorWindowTest, AFullPrefixFromAFileIsShownWholeAndKept) {
  Load({"0|1234567890123||", "1|5||"});
  EXPECT_EQ(W().PrefixEdit->text(), "1234567890123");
  Select(1);
  Select(0);
  EXPECT_EQ(W().PrefixEdit->text(), "1234567890123");
  EXPECT_EQ(W().Rules().Get(0), "0|1234567890123||");
  EXPECT_FALSE(W().IsModified());
}

TEST_F(ConfiguratorWindowTest, EditorsRefuseWhatWouldBreakTheRuleText) {
  Click(W().AddButton);
  QTest::keyClicks(W().PrefixEdit, "12|34");
  W().PrefixEdit->insert(QStringLiteral("日5"));
  QTest::keyClicks(W().MaskBox->lineEdit(), "xx|x");
  QTest::keyClicks(W().SoundEdit, "a|b");
  EXPECT_EQ(W().PrefixEdit->text(), "12345");
  EXPECT_EQ(W().MaskBox->currentText(), "xxx");
  EXPECT_EQ(W().Rules().Get(0), "0|12345|xxx|a|b");
  EXPECT_EQ(W().Rules().Fields(0).Sound, "a|b");
}

TEST_F(ConfiguratorWindowTest, AnOddModeShowsItsNumberAndIsWrittenBack) {
  Load({"7|903|xx|s"});
  EXPECT_EQ(Column(1), QStringList{"7"});
  EXPECT_EQ(W().ModeBox->currentIndex(), -1);
  EXPECT_EQ(W().ModeBox->placeholderText(), "7");
  QTest::keyClicks(W().SoundEdit, "2");
  dialogs_.AnswerFile(Path("odd.cfg"));
  Click(W().SaveButton);
  EXPECT_EQ(ReadFile(Path("odd.cfg")), EncodeRules({"7|903|xx|s2"}));
  EXPECT_EQ(ReadFile(Path("odd.cfg"))[0], '\x07');
}

TEST_F(ConfiguratorWindowTest, LoadingFailuresAreReported) {
  LoadNumbered(2);
  const QString missing = Path("missing.cfg");
  dialogs_.AnswerFile(missing);
  Click(W().LoadButton);
  ASSERT_EQ(dialogs_.Messages.size(), 1u);
  EXPECT_EQ(dialogs_.Messages[0].Title, W().windowTitle());
  EXPECT_EQ(dialogs_.Messages[0].Text, QStringLiteral("Невозможно открыть файл ") + missing);
  EXPECT_EQ(dialogs_.Messages[0].Icon, TIcon::Error);
  EXPECT_EQ(Column(2), QStringList({"1", "2"}));  // nothing changed

  const QByteArray file = EncodeRules({"2|8495|xxx-xx-xx|office", "1|903|x|m"});
  const QString cut = WriteFile("cut.cfg", file.first(RecordSize + 20));
  dialogs_.AnswerFile(cut);
  Click(W().LoadButton);
  EXPECT_EQ(W().Rules().Texts(), QStringList{"2|8495|xxx-xx-xx|office"});
  EXPECT_EQ(Column(2), QStringList{"8495"});
  ASSERT_EQ(dialogs_.Messages.size(), 2u);
  EXPECT_EQ(dialogs_.Messages[1].Text,
            QStringLiteral("Конец файла %1 поврежден: загружены только правила, записанные до "
                           "повреждения.")
                .arg(cut));
  EXPECT_EQ(dialogs_.Messages[1].Icon, TIcon::Warning);
}

TEST_F(ConfiguratorWindowTest, LoadingLeavesModifiedAsItWas) {
  Click(W().AddButton);
  LoadNumbered(1);
  EXPECT_TRUE(W().IsModified());
  QTest::keyClicks(W().PrefixEdit, "0");
  dialogs_.AnswerFile(Path("saved.cfg"));
  Click(W().SaveButton);
  ASSERT_FALSE(W().IsModified());
  LoadNumbered(3);
  EXPECT_FALSE(W().IsModified());
  EXPECT_EQ(W().Rules().Count(), 3);
}

TEST_F(ConfiguratorWindowTest, FileDialogOffersTheLastConfirmedName) {
  dialogs_.AnswerFile(std::nullopt);
  Click(W().LoadButton);
  const QString loaded = WriteFile("a.cfg", EncodeRules({"0|1||"}));
  dialogs_.AnswerFile(loaded);
  Click(W().LoadButton);
  dialogs_.AnswerFile(std::nullopt);
  Click(W().SaveButton);
  dialogs_.AnswerFile(std::nullopt);
  Click(W().SaveButton);

  const auto& requests = dialogs_.FileRequests;
  ASSERT_EQ(requests.size(), 4u);
  for (const auto& request : requests) {
    EXPECT_EQ(request.Title, "Выберите имя cfg-файла");
    EXPECT_EQ(request.Filter, "Dial_Vox CFG-Files|*.cfg");
    EXPECT_EQ(request.DefaultSuffix, "");
  }
  EXPECT_EQ(requests[0].Mode, platform::TFileMode::Open);
  EXPECT_TRUE(requests[0].MustExist);
  EXPECT_EQ(requests[0].FileName, "");
  EXPECT_EQ(requests[1].FileName, "");
  EXPECT_EQ(requests[2].Mode, platform::TFileMode::Save);
  EXPECT_TRUE(requests[2].ConfirmOverwrite);
  EXPECT_EQ(requests[2].FileName, loaded);
  EXPECT_EQ(requests[3].FileName, "");  // the cancel cleared it
  EXPECT_EQ(W().Rules().Count(), 1);
}

TEST_F(ConfiguratorWindowTest, SaveWritesTheRulesAndConfirms) {
  Load({"2|8495|xxx-xx-xx|office"});
  Click(W().AddButton);
  QTest::keyClicks(W().PrefixEdit, "903");
  dialogs_.AnswerFile(Path("rules"));  // typed without an extension
  Click(W().SaveButton);

  const QString saved = Path("rules.cfg");
  EXPECT_EQ(ReadFile(saved), EncodeRules({"2|8495|xxx-xx-xx|office", "0|903||"}));
  EXPECT_FALSE(QFileInfo::exists(Path("rules")));
  ASSERT_EQ(dialogs_.Messages.size(), 1u);
  EXPECT_EQ(dialogs_.Messages[0].Text,
            QStringLiteral("Настройки успешно сохранены в файл ") + saved);
  EXPECT_EQ(dialogs_.Messages[0].Icon, TIcon::Information);
  EXPECT_EQ(dialogs_.Messages[0].Title, W().windowTitle());
  EXPECT_FALSE(W().IsModified());
  EXPECT_EQ(W().OfferedFileName(), saved);
}

TEST_F(ConfiguratorWindowTest, AnAddedExtensionDoesNotReplaceAFileUnasked) {
  const QString existing = WriteFile("rules.cfg", "keep");
  LoadNumbered(1);
  dialogs_.AnswerFile(Path("rules"));
  dialogs_.AnswerMessage(platform::No);
  Click(W().SaveButton);
  ASSERT_EQ(dialogs_.Messages.size(), 1u);
  EXPECT_EQ(dialogs_.Messages[0].Text,
            QStringLiteral("Файл %1 уже существует.\nЗаменить его?").arg(existing));
  EXPECT_EQ(dialogs_.Messages[0].Buttons, platform::Yes | platform::No);
  EXPECT_EQ(ReadFile(existing), "keep");
  EXPECT_EQ(W().OfferedFileName(), "");

  dialogs_.AnswerFile(Path("rules"));
  dialogs_.AnswerMessage(platform::Yes);
  Click(W().SaveButton);
  EXPECT_EQ(ReadFile(existing), EncodeRules({"0|1|x|s1"}));
}

TEST_F(ConfiguratorWindowTest, AFailedSaveKeepsModifiedAndTheDisk) {
  Click(W().AddButton);
  QTest::keyClicks(W().PrefixEdit, "1");
  ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.cfg"));
  for (const QString& path : {Path("no/such/dir/rules.cfg"), Path("folder.cfg")}) {
    SCOPED_TRACE(path.toStdString());
    dialogs_.Messages.clear();
    dialogs_.AnswerFile(path);
    Click(W().SaveButton);
    ASSERT_EQ(dialogs_.Messages.size(), 1u);
    EXPECT_EQ(dialogs_.Messages[0].Text, QStringLiteral("Невозможно сохранить файл в ") + path);
    EXPECT_EQ(dialogs_.Messages[0].Icon, TIcon::Error);
    EXPECT_TRUE(W().IsModified());
  }
  EXPECT_TRUE(QFileInfo(Path("folder.cfg")).isDir());
  EXPECT_FALSE(QFileInfo::exists(Path("no")));
}

TEST_F(ConfiguratorWindowTest, ARuleWithoutPrefixIsNotSaved) {
  LoadNumbered(3);
  Select(1);
  Click(W().AddButton);  // row 3, empty prefix
  Select(0);
  const size_t asked = dialogs_.FileRequests.size();
  Click(W().SaveButton);

  ASSERT_EQ(dialogs_.Messages.size(), 1u);
  EXPECT_EQ(dialogs_.Messages[0].Text,
            "Файл не сохранен: у правила в строке 3 пустой префикс. "
            "Укажите префикс или удалите правило.");
  EXPECT_EQ(dialogs_.Messages[0].Icon, TIcon::Warning);
  EXPECT_EQ(dialogs_.FileRequests.size(), asked);  // no name asked for
  EXPECT_EQ(SelectedRow(), 2);
  EXPECT_TRUE(W().IsModified());

  // Called directly, the save refuses as well and writes nothing.
  W().SaveRules(Path("direct.cfg"));
  EXPECT_FALSE(QFileInfo::exists(Path("direct.cfg")));
  EXPECT_EQ(dialogs_.Messages.size(), 2u);

  // Given a prefix, the rule is saved.
  QTest::keyClicks(W().PrefixEdit, "9");
  dialogs_.AnswerFile(Path("fixed.cfg"));
  Click(W().SaveButton);
  EXPECT_EQ(ParseRules(ReadFile(Path("fixed.cfg"))).Rules,
            QStringList({"0|1|x|s1", "0|2|x|s2", "0|9||", "0|3|x|s3"}));
}

TEST_F(ConfiguratorWindowTest, CloseAsksOnlyAboutUnsavedChanges) {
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
    WriteFile("start.cfg", EncodeRules({"0|1||"}));
    ConfiguratorWindow window(dialogs);
    window.show();
    window.LoadRules(Path("start.cfg"));
    if (c.Edit) QTest::keyClicks(window.PrefixEdit, "2");
    if (c.Answer) dialogs.AnswerMessage(*c.Answer);
    if (c.Answer == platform::Yes)
      dialogs.AnswerFile(c.SaveAs ? std::optional(Path(c.SaveAs)) : std::nullopt);
    QFile::remove(Path("closing.cfg"));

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
    EXPECT_TRUE(dialogs.AllAnswersUsed());
  }
}

TEST_F(ConfiguratorWindowTest, ExitButtonClosesOnceTheRequestArrives) {
  Click(W().AddButton);
  QTest::keyClicks(W().PrefixEdit, "1");
  dialogs_.AnswerFile(Path("saved.cfg"));
  Click(W().SaveButton);
  Click(W().ExitButton);
  EXPECT_TRUE(W().isVisible());  // posted, not yet handled
  QTRY_VERIFY(!W().isVisible());
  EXPECT_EQ(dialogs_.Messages.size(), 1u);  // the save's confirmation only
}

TEST_F(ConfiguratorWindowTest, TabMovesAlongTheEditorsOnly) {
  LoadNumbered(1);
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
    QTest::keyClick(QApplication::focusWidget(), c.Key, c.Modifiers);
    EXPECT_TRUE(c.To->hasFocus()) << QApplication::focusWidget()->metaObject()->className();
  }
  EXPECT_EQ(W().Rules().Get(0), "0|1|x|s1");  // no key reached a rule
}

}  // namespace
}  // namespace callerid
