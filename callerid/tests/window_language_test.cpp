// The configurator in English, as a desktop in English starts it, and the
// Language menu that chooses the language of the next start.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeView>

#include "callerid/app/configurator_window.h"
#include "callerid/tests/test_files.h"
#include "platform/scripted_dialogs.h"
#include "platform/translations.h"

namespace callerid {
namespace {

using test_support::RuleFile;
using test_support::WriteTestFile;

const QString kEnglishCaption = QStringLiteral("Dial_Vox patch configurator (c) PhoneThemeToolkit");

// The translation is installed before the window is built, so that texts set during construction
// already come out in English.
TEST(ConfiguratorWindowEnglish, ControlsCountsAndMessagesSpeakEnglish) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  platform::TTranslation english =
      platform::InstallTranslations(*qApp, {QStringLiteral("dial_vox")}, QStringLiteral("en"),
                                    platform::TranslationsFolder());
  // Stops here when no translation was found, since every later check would only fail on the
  // untranslated texts.
  ASSERT_FALSE(english.Installed.isEmpty()) << "dial_vox_en.qm is not built";
  {
    // The dialogs are made before the window and so outlive it. The inner block destroys both
    // while the translation is still installed.
    platform::TScriptedDialogs dialogs;
    ConfiguratorWindow window(dialogs);
    window.show();
    // Qt shows its mark for unsaved changes in place of [*]; windowTitle() returns the placeholder
    // as it was set.
    EXPECT_EQ(window.windowTitle(), "Untitled[*] - " + kEnglishCaption);
    EXPECT_EQ(window.LoadButton->text(), "&Load...");
    EXPECT_EQ(window.PrefixEdit->accessibleName(), "Prefix:");
    EXPECT_EQ(window.FindEdit->accessibleName(), "Find:");
    EXPECT_EQ(window.RuleTable->model()->headerData(1, Qt::Horizontal).toString(), "Mode");
    EXPECT_EQ(window.ModeBox->itemText(2), "On");
    EXPECT_EQ(window.LanguageMenu->title(), "&Language");

    // Every caption keeps a letter of its own in English too.
    QStringList captions;
    for (const QPushButton* button : window.findChildren<QPushButton*>())
      captions << button->text();
    // A label's letter only moves the focus to its buddy, so labels without one need no letter.
    for (const QLabel* label : window.findChildren<QLabel*>())
      if (label->buddy()) captions << label->text();
    QSet<int> keys;
    for (const QString& caption : captions) {
      // "&Load..." gives Alt+L as one number. A caption with no marked letter gives an empty
      // sequence and so 0, which the next check refuses.
      const int key = QKeySequence::mnemonic(caption)[0].toCombined();
      EXPECT_NE(key, 0) << caption.toStdString();
      EXPECT_FALSE(keys.contains(key)) << caption.toStdString();
      keys.insert(key);
    }

    // Rules from a file: modes by their English names, counts in the plural.
    window.LoadRules(WriteTestFile(dir.filePath("rules.cfg"),
                                   RuleFile({"2|8495|x|office", "1|8812|x|home"})));
    EXPECT_EQ(window.RuleTable->model()->index(1, 1).data().toString(), "Off");
    // Only the first rule holds 8495, while both prefixes, 8495 and 8812, hold an 8. The two
    // searches thus cover the singular and the plural wording.
    window.FindEdit->setText("8495");
    EXPECT_EQ(window.FindResult->text(), "1 match");
    window.FindEdit->setText("8");
    EXPECT_EQ(window.FindResult->text(), "2 matches");

    // Messages: titled with the English caption; the core's too.
    window.LoadRules(dir.filePath("missing.cfg"));
    // A count of one also shows that the successful load above raised no message.
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(dialogs.Messages[0].Title, kEnglishCaption);
    EXPECT_TRUE(dialogs.Messages[0].Text.startsWith("Cannot open file "))
        << dialogs.Messages[0].Text.toStdString();
    // The answer must be ready before trigger(), which runs the export and its file dialog before
    // it returns.
    dialogs.AnswerFile(std::nullopt);
    window.ExportCsvAction->trigger();
    ASSERT_EQ(dialogs.FileRequests.size(), 1u);
    EXPECT_EQ(dialogs.FileRequests[0].Title, "Choose a CSV file name");
    EXPECT_EQ(dialogs.FileRequests[0].Filter, "CSV files|*.csv");
  }
  platform::RemoveTranslations(english);  // later windows speak as written
}

TEST(ConfiguratorWindowLanguage, MenuInTheRulesMenuKeepsTheChoiceForTheNextStart) {
  QTemporaryDir settings;
  ASSERT_TRUE(settings.isValid());
  // Set before the window is made, because Qt applies a new path only to QSettings objects created
  // later. The folder starts empty, so no earlier choice is found there and the system's language
  // is the one checked below.
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
  platform::TScriptedDialogs dialogs;
  ConfiguratorWindow window(dialogs);

  QMenu* menu = window.LanguageMenu;
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->title(), "&Язык");
  EXPECT_EQ(window.RulesMenu->actions().last(), menu->menuAction());
  // The entries are found by object name, which does not change with the language of their texts.
  auto* system = menu->findChild<QAction*>("LanguageSystem");
  auto* english = menu->findChild<QAction*>("LanguageEnglish");
  ASSERT_TRUE(system && english);
  EXPECT_EQ(system->text(), "Как в системе");
  EXPECT_TRUE(system->isChecked());

  english->trigger();
  EXPECT_EQ(platform::StoredLanguageChoice("Dial_Vox"), platform::TLanguageChoice::English);
  // The stored choice wins over the "ru" passed in.
  EXPECT_EQ(platform::ChosenLanguage("Dial_Vox", "ru"), "en");
  ASSERT_EQ(dialogs.Messages.size(), 1u);
  // The title and text are still Russian after the choice of English: the running window keeps its
  // language, and the message says that the new one comes with the next start.
  EXPECT_EQ(dialogs.Messages[0].Title, "Конфигуратор патча Dial_Vox (c) PhoneThemeToolkit");
  EXPECT_EQ(dialogs.Messages[0].Text,
            "Новый язык будет использован при следующем запуске программы.");
}

}  // namespace
}  // namespace callerid
