#pragma once
// The language a window speaks: the user's choice in its Language menu, or
// the desktop's, and the translations that make it so (the program's own and
// Qt's standard texts).
//
// Each program writes its texts in its own language ("en" for Tintwell, "ru"
// for the others) and ships a translation into the other one, plus one into
// its own language that holds only the plural forms of texts with a count.

#include <QList>
#include <QString>
#include <QStringList>

class QCoreApplication;
class QMenu;
class QTranslator;
class QWidget;

namespace platform {

class TDialogs;

// Installs Qt's translation of its standard texts for `language` ("ru") on
// `app`, from the folder Qt keeps its translations in, or from `folder` when
// one is given. A missing translation is no error: the texts stay English.
// Returns the installed translator (owned by `app`), or null when none was.
QTranslator* InstallQtTranslation(QCoreApplication& app, const QString& language,
                                  const QString& folder = QString());

enum class TLanguageChoice { System, English, Russian };

// The choice kept in the program's settings (QSettings, ini format, user
// scope, organisation and application both `program`); System when none.
TLanguageChoice StoredLanguageChoice(const QString& program);
void StoreLanguageChoice(const QString& program, TLanguageChoice choice);

// The messages locale as the C library picks it: LC_ALL, else LC_MESSAGES,
// else LANG. Empty where the system has no such variables.
QString MessagesLocale();

// The language to show, "en" or "ru". System follows the desktop: the first
// of `uiLanguages` (QLocale::uiLanguages order) that the toolkit ships. Under
// the C or POSIX messages locale, or when none is shipped, it is `own`: the
// program speaks as written. Like the C library, LANGUAGE does not override
// a C locale.
QString ResolveLanguage(TLanguageChoice choice, const QStringList& uiLanguages,
                        const QString& messagesLocale, const QString& own);

// The language asked for `program`: its stored choice, else the desktop's
// when the toolkit ships it; empty when nothing asked (the C locale, an
// unshipped language), and the program speaks as written. A text written in
// another language than the program's own is translated only when asked.
QString AskedLanguage(const QString& program);

// The language `program` shows now: the one asked for, else `own`.
QString ChosenLanguage(const QString& program, const QString& own);

// Where the programs' .qm files are: translations/ beside the program.
QString TranslationsFolder();

struct TTranslation {
  QString Language;
  QList<QTranslator*> Installed;  // owned by the application
};

// Installs `<base>_<language>.qm` for each of `bases` from `folder`
// (TranslationsFolder() when empty) and, for a language other than English,
// Qt's own translation. Missing files are no error; those texts stay as
// written.
TTranslation InstallTranslations(QCoreApplication& app, const QStringList& bases,
                                 const QString& language, const QString& folder = QString());
// Takes the translators out again (a window built afterwards speaks as
// written); for tests that switch languages.
void RemoveTranslations(TTranslation& translation);

// The texts of the Language menu in the program's language. The languages'
// own names ("English", "Русский") are the same everywhere.
struct TLanguageMenuTexts {
  QString Title;   // "&Language"
  QString System;  // "As the system"
  QString Note;    // told after a change: it applies at the next start
  QString MessageTitle;

  // The same in Russian, for the programs written in Russian, through their
  // translation (texts_russian.cpp).
  static TLanguageMenuTexts Russian(const QString& messageTitle);
};

// Adds the Language submenu to `parent`: the system's, English and Russian,
// the stored one checked. A new choice is stored and `texts.Note` shown; the
// window speaks it from the next start. Actions are named LanguageSystem,
// LanguageEnglish and LanguageRussian.
QMenu* AddLanguageMenu(QWidget* window, QMenu* parent, TDialogs& dialogs, const QString& program,
                       const TLanguageMenuTexts& texts);

}  // namespace platform
