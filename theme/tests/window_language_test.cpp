// The window's language: its own English with the plural forms of texts
// with a count (for every test in this program), Russian read back from a
// window built under its translation, and the Language menu.
#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>

#include "platform/testing/window_fit.h"
#include "platform/translations.h"
#include "theme/app/about_page.h"
#include "theme/app/app_style.h"
#include "theme/app/fit_dialog.h"
#include "theme/app/icon_panel.h"
#include "theme/app/widgets.h"
#include "window_test_fixture.h"

namespace theme::testing {
namespace {

// As main loads them when no language was asked for.
const QStringList kBases = TranslationBases(false);

// As main does under the C locale: the texts as written, "1 problem" and
// "2 problems" from the English plural forms.
class OwnLanguage : public ::testing::Environment {
 public:
  void SetUp() override {
    translation_ = platform::InstallTranslations(*qApp, kBases, QStringLiteral("en"));
  }
  void TearDown() override { platform::RemoveTranslations(translation_); }

 private:
  platform::TTranslation translation_;
};

[[maybe_unused]] ::testing::Environment* const kOwnLanguage =
    ::testing::AddGlobalTestEnvironment(new OwnLanguage);

// A window built with the Russian translation installed over the English
// one; taken out again afterwards, so later tests see English.
class RussianWindowTest : public LoadedThemeTest {
 protected:
  void SetUp() override {
    russian_ = platform::InstallTranslations(*qApp, kBases, QStringLiteral("ru"),
                                             platform::TranslationsFolder());
    ASSERT_FALSE(russian_.Installed.isEmpty());
    LoadedThemeTest::SetUp();
  }
  void TearDown() override {
    form_.reset();
    platform::RemoveTranslations(russian_);
  }

  platform::TTranslation russian_;
};

TEST_F(RussianWindowTest, MenusControlsMessagesAndQtsOwnTextsSpeakRussian) {
  EXPECT_EQ(form_->mView->title().toStdString(), "&Вид");
  EXPECT_EQ(form_->PageTab->tabText(0).toStdString(), "Цветовая тема");
  EXPECT_EQ(form_->windowTitle().toStdString(), "theme.ssf[*] - Tintwell - версия 1.0 RC1");
  TIconPanel* icons = form_->ColorPage().Icons;
  EXPECT_EQ(icons->Button1->text().toStdString(), "Загрузить значок");
  EXPECT_EQ(icons->Image2->accessibleName().toStdString(), "Просмотр кадра");

  // A count with its noun in Russian's form for 2 to 4; the dialog titles
  // are translated, the message box keeps the program's name.
  const QString first = Path("a1.png");
  const QString second = Path("a2.png");
  ASSERT_TRUE(Filled(kBatterySide, kBatterySide, Qt::red).save(first));
  ASSERT_TRUE(Filled(kBatterySide, kBatterySide, Qt::blue).save(second));
  dialogs_.AnswerFiles(QStringList{first, second});
  dialogs_.AnswerMessage(platform::Cancel);
  Click(icons->LoadFramesButton);
  ASSERT_EQ(dialogs_.FileRequests.size(), 2u);  // the theme, then the frames
  EXPECT_EQ(dialogs_.FileRequests[1].Title.toStdString(), "Загрузка кадров");
  ASSERT_EQ(dialogs_.Messages.size(), 1u);
  EXPECT_EQ(Shown(0), "В картинках 2 кадра, в значке — 3. Заполнить только 2 первых кадра?");
  EXPECT_EQ(dialogs_.Messages[0].Title, "Tintwell");

  TFitDialog fit(dialogs_, Filled(48, 12, Qt::red), QSize(kBatterySide, kBatterySide), QString(),
                 TPutChoice{}, form_.get());
  EXPECT_EQ(fit.windowTitle().toStdString(), "Вписать картинку в кадр");
  if (QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath)).exists("qtbase_ru.qm")) {
    auto* buttons = fit.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text().toStdString(), "Отмена");
  }
}

TEST_F(RussianWindowTest, AStartThemeThatCannotBeOpenedIsNamedInRussian) {
  dialogs_.Messages.clear();
  form_->OpenAtStart(Path("missing.ssf"));
  QCoreApplication::processEvents();
  ASSERT_EQ(dialogs_.Messages.size(), 1u);
  EXPECT_EQ(Shown(0), "Не удалось открыть файл «" +
                          QDir::toNativeSeparators(Path("missing.ssf")).toStdString() +
                          "». Файл не найден.");
}

// Russian words are longer than English ones: the window still shows every
// text whole at its least size, and each menu keeps one letter per item.
TEST_F(RussianWindowTest, TextsStayWholeAndMenuLettersUnique) {
  const QSize least = form_->minimumSizeHint();
  EXPECT_LE(least.width(), 800);
  EXPECT_LE(least.height(), 500);
  form_->resize(least);
  for (QWidget* page : {form_->ColorTab, form_->InfoTab}) {
    SCOPED_TRACE(page->objectName().toStdString());
    form_->PageTab->setCurrentWidget(page);
    QCoreApplication::processEvents();
    EXPECT_EQ(platform::testing::ClippedTexts(*form_).join('\n').toStdString(), "");
  }

  const auto letter = [](const QString& text) {
    const qsizetype at = text.indexOf(u'&');
    return at >= 0 && at + 1 < text.size() ? text.at(at + 1).toLower() : QChar();
  };
  for (QMenu* menu : {static_cast<QMenu*>(nullptr), form_->mFile, form_->mEdit, form_->mView}) {
    const QList<QAction*> actions = menu ? menu->actions() : form_->menuBar()->actions();
    QList<QChar> letters;
    for (QAction* action : actions) {
      if (action->isSeparator()) continue;
      SCOPED_TRACE(action->text().toStdString());
      const QChar item = letter(action->text());
      EXPECT_FALSE(item.isNull());
      EXPECT_FALSE(letters.contains(item));
      letters << item;
    }
  }
}

// Tintwell's notes written in Russian stay so as written, and read in
// English once English is asked for (chosen, or the desktop's).
TEST_F(WindowTest, RussianWrittenNotesReadInEnglishOnlyWhenEnglishIsAskedFor) {
  const auto notes = [](TMainForm& form) {
    return form.About->Memo1->toPlainText() + u'\n' + form.About->Memo2->toPlainText();
  };
  const auto missingLayout = [this] {
    platform::TScriptedDialogs dialogs;
    EXPECT_FALSE(TMainForm::CheckLayoutFile(dialogs, Path("none.xml")));
    return dialogs.Messages.empty() ? QString() : dialogs.Messages[0].Text;
  };
  EXPECT_TRUE(notes(*form_).startsWith(u"Tintwell — свободный редактор тем"))
      << notes(*form_).toStdString();
  EXPECT_EQ(missingLayout(), Path("none.xml") + " не найден !");

  EXPECT_TRUE(TranslationBases(true).contains(QStringLiteral("tintwell_notes")));
  platform::TTranslation english = platform::InstallTranslations(
      *qApp, TranslationBases(true), QStringLiteral("en"), platform::TranslationsFolder());
  const auto englishForm = MakeForm(kWindowLayout);
  const QString shown = notes(*englishForm);
  const QString missing = missingLayout();
  platform::RemoveTranslations(english);

  EXPECT_TRUE(shown.startsWith(u"Tintwell is a free theme editor")) << shown.toStdString();
  EXPECT_TRUE(shown.contains(u"Open a theme through the File menu")) << shown.toStdString();
  EXPECT_FALSE(shown.contains(QRegularExpression(QStringLiteral("[а-яё]")))) << shown.toStdString();
  EXPECT_EQ(missing, Path("none.xml") + " was not found.");
}

TEST_F(WindowTest, TheViewMenuChoosesTheLanguageOfTheNextStart) {
  ASSERT_NE(form_->mLanguage, nullptr);
  EXPECT_TRUE(form_->mView->actions().contains(form_->mLanguage->menuAction()));
  EXPECT_EQ(form_->mLanguage->title(), "&Language");
  auto* system = form_->mLanguage->findChild<QAction*>("LanguageSystem");
  auto* russian = form_->mLanguage->findChild<QAction*>("LanguageRussian");
  ASSERT_NE(system, nullptr);
  ASSERT_NE(russian, nullptr);
  EXPECT_EQ(system->text(), "As the system");
  EXPECT_TRUE(system->isChecked());

  russian->trigger();
  EXPECT_TRUE(russian->isChecked());
  ASSERT_EQ(dialogs_.Messages.size(), 1u);
  EXPECT_EQ(Shown(0), "The new language is used the next time Tintwell starts.");
  EXPECT_EQ(dialogs_.Messages[0].Title, "Tintwell");
  // Stored where main looks at the next start, whatever the desktop speaks.
  EXPECT_EQ(platform::ChosenLanguage(TMainForm::AppTitle, QStringLiteral("en")), "ru");
}

}  // namespace
}  // namespace theme::testing
