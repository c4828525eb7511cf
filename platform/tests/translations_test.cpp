/*
 * Checks how the programs pick their language, remember it and load its texts. The choice is made
 * from a stored setting, the desktop's languages and the messages locale, and the tests feed these
 * in as a table, through a temporary settings folder or through the environment. The translators
 * and the environment belong to the whole process, so each test that changes them puts them back
 * for the tests that follow.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QMenu>
#include <QSettings>
#include <QTranslator>
#include <QWidget>

#include "platform/scripted_dialogs.h"
#include "platform/translations.h"
#include "platform/version.h"

namespace platform {
namespace {

TEST(QtTranslation, RussianTurnsQtsStandardButtonsRussian) {
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (!QDir(folder).exists(QStringLiteral("qtbase_ru.qm")))
    GTEST_SKIP() << "Qt's Russian translation is not installed";
  // The application owns the translator, but a caller may end it early, as below, by removing and
  // then deleting it.
  QTranslator* russian = InstallQtTranslation(*QCoreApplication::instance(), QStringLiteral("ru"));
  ASSERT_NE(russian, nullptr);
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8("Отмена"));
  // Later tests in this process expect Qt's English texts.
  QCoreApplication::removeTranslator(russian);
  delete russian;
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

// A missing file gives a null pointer and installs nothing, so the program runs on with the texts
// as written.
TEST(QtTranslation, MissingTranslationIsNoError) {
  QTemporaryDir empty;
  ASSERT_TRUE(empty.isValid());
  EXPECT_EQ(nullptr, InstallQtTranslation(*QCoreApplication::instance(), QStringLiteral("ru"),
                                          empty.path()));
}

TEST(Language, FollowsTheChoiceThenTheDesktopThenSpeaksAsWritten) {
  const QStringList russianDesktop{QStringLiteral("ru-RU"), QStringLiteral("ru")};
  const QStringList germanFirst{QStringLiteral("de-DE"), QStringLiteral("de"),
                                QStringLiteral("ru")};
  const QStringList german{QStringLiteral("de-DE"), QStringLiteral("de")};
  const QString utf8Russian = QStringLiteral("ru_RU.UTF-8");
  const struct {
    // Desktop is the ordered list of the user's languages, Messages the locale that message texts
    // follow, and Own the language the program's texts are written in, which is the fallback.
    TLanguageChoice Choice;
    QStringList Desktop;
    QString Messages;
    QString Own;
    QString Wanted;
  } cases[] = {
      {TLanguageChoice::System, russianDesktop, utf8Russian, QStringLiteral("en"), QStringLiteral("ru")},
      {TLanguageChoice::System, {QStringLiteral("en-GB")}, QStringLiteral("en_GB.UTF-8"),
       QStringLiteral("ru"), QStringLiteral("en")},
      // LANGUAGE=de:ru: the first language shipped wins.
      {TLanguageChoice::System, germanFirst, QStringLiteral("de_DE.UTF-8"), QStringLiteral("en"),
       QStringLiteral("ru")},
      {TLanguageChoice::System, german, QStringLiteral("de_DE.UTF-8"), QStringLiteral("ru"),
       QStringLiteral("ru")},
      // A C locale speaks as written, even with LANGUAGE set.
      {TLanguageChoice::System, russianDesktop, QStringLiteral("C.UTF-8"), QStringLiteral("en"),
       QStringLiteral("en")},
      {TLanguageChoice::System, {QStringLiteral("C")}, QString(), QStringLiteral("ru"),
       QStringLiteral("ru")},
      {TLanguageChoice::System, russianDesktop, QStringLiteral("POSIX"), QStringLiteral("en"),
       QStringLiteral("en")},
      // The user's choice wins over everything.
      {TLanguageChoice::English, russianDesktop, utf8Russian, QStringLiteral("ru"),
       QStringLiteral("en")},
      {TLanguageChoice::Russian, {QStringLiteral("C")}, QStringLiteral("C"), QStringLiteral("en"),
       QStringLiteral("ru")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ResolveLanguage(c.Choice, c.Desktop, c.Messages, c.Own), c.Wanted)
        << c.Desktop.join(u',').toStdString() << " / " << c.Messages.toStdString();
  }
}

TEST(Language, MenuStoresTheChoiceAndSaysWhenItApplies) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The path counts only for settings objects made afterwards, so it is set before the first read;
  // it keeps the test away from the user's real settings.
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
  const QString program = QStringLiteral("LanguageProbe");
  // Nothing is stored yet, and that reads as following the system.
  EXPECT_EQ(StoredLanguageChoice(program), TLanguageChoice::System);

  QWidget window;
  QMenu parent;
  TScriptedDialogs dialogs;
  const TLanguageMenuTexts texts{QStringLiteral("&Language"), QStringLiteral("As the system"),
                                 QStringLiteral("Applies at the next start."),
                                 QStringLiteral("Probe")};
  QMenu* menu = AddLanguageMenu(&window, &parent, dialogs, program, texts);
  // The actions are found by object name, which stays the same in whatever language the menu is
  // shown.
  auto* system = menu->findChild<QAction*>(QStringLiteral("LanguageSystem"));
  auto* russian = menu->findChild<QAction*>(QStringLiteral("LanguageRussian"));
  ASSERT_NE(system, nullptr);
  ASSERT_NE(russian, nullptr);
  EXPECT_TRUE(system->isChecked());
  // Each language is listed under its own name, so a user can find it in a menu they cannot read;
  // it does not come from the texts passed in.
  EXPECT_EQ(russian->text(), QStringLiteral("Русский"));

  // Triggering acts as a click: the group moves the check mark, then the handler stores the choice
  // and shows the note.
  russian->trigger();
  EXPECT_EQ(StoredLanguageChoice(program), TLanguageChoice::Russian);
  EXPECT_TRUE(russian->isChecked());
  ASSERT_EQ(dialogs.Messages.size(), 1u);
  EXPECT_EQ(dialogs.Messages[0].Text, texts.Note);
  // Choosing what is already chosen says nothing more.
  russian->trigger();
  // The second trigger still reaches the handler, which finds the choice already stored and
  // returns before the message.
  EXPECT_EQ(dialogs.Messages.size(), 1u);

  // A window built later shows the stored choice.
  QMenu again;
  QMenu* rebuilt = AddLanguageMenu(&window, &again, dialogs, program, texts);
  EXPECT_TRUE(rebuilt->findChild<QAction*>(QStringLiteral("LanguageRussian"))->isChecked());
  StoreLanguageChoice(program, TLanguageChoice::System);
  EXPECT_EQ(StoredLanguageChoice(program), TLanguageChoice::System);
}

// A C locale asks for no language, a choice in the menu does; the desktop's
// languages are the table above.
TEST(Language, AskedForByAChoiceNotByACLocale) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
  const QString program = QStringLiteral("AskedProbe");
  const QByteArray before = qgetenv("LC_ALL");
  // LC_ALL is looked at before LC_MESSAGES and LANG, so setting it alone decides the locale
  // whatever the machine has.
  qputenv("LC_ALL", "C.UTF-8");
  EXPECT_EQ(AskedLanguage(program), QString());
  // Nothing was asked for, so the program's own language is the answer.
  EXPECT_EQ(ChosenLanguage(program, QStringLiteral("ru")), "ru");
  StoreLanguageChoice(program, TLanguageChoice::English);
  // A stored choice is looked at before the locale, so the C locale still in force no longer
  // matters.
  EXPECT_EQ(AskedLanguage(program), "en");
  StoreLanguageChoice(program, TLanguageChoice::Russian);
  EXPECT_EQ(AskedLanguage(program), "ru");
  EXPECT_EQ(ChosenLanguage(program, QStringLiteral("en")), "ru");
  // Null means the variable was not set at all, which differs from set but empty; each state is
  // restored as it was.
  if (before.isNull()) {
    qunsetenv("LC_ALL");
  } else {
    qputenv("LC_ALL", before);
  }
}

TEST(Language, MissingTranslationsLeaveTheTextsAsWritten) {
  QTemporaryDir empty;
  ASSERT_TRUE(empty.isValid());
  TTranslation english = InstallTranslations(*QCoreApplication::instance(),
                                             {QStringLiteral("nothing")}, QStringLiteral("en"),
                                             empty.path());
  // For English Qt's own translation is not tried, so with an empty folder nothing can have been
  // installed.
  EXPECT_TRUE(english.Installed.isEmpty());
  TTranslation russian = InstallTranslations(*QCoreApplication::instance(),
                                             {QStringLiteral("nothing")}, QStringLiteral("ru"),
                                             empty.path());
  // Qt's Russian file is looked for in Qt's own folder, not in the empty one, so whether anything
  // was installed depends on the machine. The list is therefore checked only after removal.
  RemoveTranslations(russian);
  EXPECT_TRUE(russian.Installed.isEmpty());
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

TEST(ToolkitVersion, ComesFromTheBuild) {
  EXPECT_STREQ(ToolkitVersion(), "1.0");
}

}  // namespace
}  // namespace platform
