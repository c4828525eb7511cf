/*
 * Picks the language a program speaks, keeps the user's choice and installs the matching
 * translators. The stored choice comes first, then the locale and the desktop's languages, and
 * last the language the texts are written in. The caller passes the result to the installing
 * functions, which give the translators to the application. The menu only stores a new choice and
 * shows a note; the running program's translators stay as they are.
 */
#include "platform/translations.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QTranslator>

#include "platform/dialogs.h"
#include "platform/program_settings.h"

namespace platform {

namespace {

const QString LanguageKey = QStringLiteral("language");

// The names serve both as the stored values and, for English and Russian, as the language codes in
// file names, so changing one would lose stored choices and miss the translation files.
QString ChoiceName(TLanguageChoice choice) {
  switch (choice) {
    case TLanguageChoice::English:
      return QStringLiteral("en");
    case TLanguageChoice::Russian:
      return QStringLiteral("ru");
    case TLanguageChoice::System:
      break;
  }
  return QStringLiteral("system");
}

// Drops the encoding and the modifier before comparing, so "C.UTF-8" counts as "C". An empty
// locale does not count.
bool IsPlainCLocale(const QString& locale) {
  const QString name = locale.section(u'.', 0, 0).section(u'@', 0, 0);
  return name == u"C" || name == u"POSIX";
}

// Returns null when the file cannot be loaded, leaving nothing installed and nothing to free.
QTranslator* LoadInto(QCoreApplication& app, const QString& name, const QString& folder) {
  auto* translator = new QTranslator(&app);
  if (!translator->load(name, folder)) {
    delete translator;
    return nullptr;
  }
  QCoreApplication::installTranslator(translator);
  return translator;
}

}  // namespace

// "ru" loads "qtbase_ru"; an empty folder stands for the one Qt itself was installed with.
QTranslator* InstallQtTranslation(QCoreApplication& app, const QString& language,
                                  const QString& folder) {
  // The application owns the translator, so it lives exactly as long as the
  // texts it translates.
  return LoadInto(app, QStringLiteral("qtbase_") + language,
                  folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder);
}

// A missing or unknown value reads as System, so an odd settings file cannot leave the program
// without a language.
TLanguageChoice StoredLanguageChoice(const QString& program) {
  const QString stored = OpenProgramSettings(program)->value(LanguageKey).toString();
  if (stored == ChoiceName(TLanguageChoice::English)) return TLanguageChoice::English;
  if (stored == ChoiceName(TLanguageChoice::Russian)) return TLanguageChoice::Russian;
  return TLanguageChoice::System;
}

void StoreLanguageChoice(const QString& program, TLanguageChoice choice) {
  OpenProgramSettings(program)->setValue(LanguageKey, ChoiceName(choice));
}

// The first variable that is not empty wins, in the order POSIX gives them. With LC_ALL empty and
// LANG set to ru_RU.UTF-8, the answer is the latter.
QString MessagesLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const QString value = qEnvironmentVariable(name);
    if (!value.isEmpty()) return value;
  }
  return {};
}

QString ResolveLanguage(TLanguageChoice choice, const QStringList& uiLanguages,
                        const QString& messagesLocale, const QString& own) {
  if (choice != TLanguageChoice::System) return ChoiceName(choice);
  // Tested before the list, because LANGUAGE may still name languages there while the locale is C.
  if (IsPlainCLocale(messagesLocale)) return own;
  for (const QString& entry : uiLanguages) {
    // Reduces an entry to its bare language: "ru-RU" and "ru_RU" both become "ru".
    const QString language = entry.section(u'-', 0, 0).section(u'_', 0, 0).toLower();
    if (language == u"c" || language == u"posix") return own;
    if (language == u"en" || language == u"ru") return language;
  }
  // Reached when no entry is a language the programs have, as with "de-DE", "de".
  return own;
}

// Empty also for a desktop that lists only other languages, such as German.
QString AskedLanguage(const QString& program) {
  // With no language of its own to fall back on, the resolution is empty
  // exactly when nothing named one.
  return ResolveLanguage(StoredLanguageChoice(program), QLocale().uiLanguages(), MessagesLocale(),
                         QString());
}

QString ChosenLanguage(const QString& program, const QString& own) {
  const QString asked = AskedLanguage(program);
  return asked.isEmpty() ? own : asked;
}

// The folder beside the executable; the application object must exist before its path can be asked
// for.
QString TranslationsFolder() {
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations"));
}

// A base without a file for this language is skipped, so Installed may be shorter than the list of
// bases. Qt asks the translator installed last first, so a later base wins where two translate the
// same text.
TTranslation InstallTranslations(QCoreApplication& app, const QStringList& bases,
                                 const QString& language, const QString& folder) {
  TTranslation translation{language, {}};
  const QString from = folder.isEmpty() ? TranslationsFolder() : folder;
  for (const QString& base : bases) {
    if (QTranslator* own = LoadInto(app, base + u'_' + language, from))
      translation.Installed.append(own);
  }
  // Qt's texts are written in English; other languages need its translation.
  if (language != u"en") {
    if (QTranslator* qt = InstallQtTranslation(app, language)) translation.Installed.append(qt);
  }
  return translation;
}

// Must run while the application still exists, since it owns the translators and deletes them at
// its own end. The list is cleared so that no dangling pointers stay behind and a second call does
// nothing.
void RemoveTranslations(TTranslation& translation) {
  for (QTranslator* translator : translation.Installed) {
    QCoreApplication::removeTranslator(translator);
    delete translator;
  }
  translation.Installed.clear();
}

// The handlers keep copies of the program's name and the texts, but only a reference to the
// dialogs and a pointer to the window, so these two must outlive the menu.
QMenu* AddLanguageMenu(QWidget* window, QMenu* parent, TDialogs& dialogs, const QString& program,
                       const TLanguageMenuTexts& texts) {
  QMenu* menu = parent->addMenu(texts.Title);
  menu->setObjectName(QStringLiteral("LanguageMenu"));
  // An action group is exclusive by default, so checking one language unchecks the others; the
  // menu owns it.
  auto* group = new QActionGroup(menu);
  const TLanguageChoice stored = StoredLanguageChoice(program);
  const struct {
    TLanguageChoice Choice;
    const char* Name;
    QString Text;
  } entries[] = {{TLanguageChoice::System, "LanguageSystem", texts.System},
                 {TLanguageChoice::English, "LanguageEnglish", QStringLiteral("English")},
                 {TLanguageChoice::Russian, "LanguageRussian", QStringLiteral("Русский")}};
  for (const auto& entry : entries) {
    QAction* action = menu->addAction(entry.Text);
    action->setObjectName(QString::fromLatin1(entry.Name));
    action->setCheckable(true);
    // Setting the mark from code does not emit triggered, so building the menu neither stores
    // anything nor shows the note.
    action->setChecked(entry.Choice == stored);
    group->addAction(action);
    const TLanguageChoice choice = entry.Choice;
    QObject::connect(action, &QAction::triggered, menu, [=, &dialogs] {
      // A click on the entry already checked still emits triggered; this keeps it from showing the
      // note again.
      if (StoredLanguageChoice(program) == choice) return;
      // Stored before the message is shown, so the choice is already kept while the user reads the
      // note.
      StoreLanguageChoice(program, choice);
      dialogs.ShowMessage(window, TMessage{texts.MessageTitle, texts.Note, TIcon::Information});
    });
  }
  return menu;
}

}  // namespace platform
