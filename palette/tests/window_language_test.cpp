// The window in English, as a desktop in English starts it, and the Language
// menu that chooses the language of the next start.
#include <QSettings>

#include "palette/tests/main_form_fixture.h"
#include "platform/translations.h"

namespace palette {
namespace {

// The window is built while the English translation is installed.
class EnglishWindowTest : public MainFormTest {
 protected:
  void SetUp() override {
    english_ = platform::InstallTranslations(*qApp, {QStringLiteral("huebook_editor")},
                                             QStringLiteral("en"), platform::TranslationsFolder());
    ASSERT_FALSE(english_.Installed.isEmpty()) << "huebook_editor_en.qm is not built";
    MainFormTest::SetUp();
  }
  void TearDown() override {
    form_.reset();
    platform::RemoveTranslations(english_);  // later windows speak as written
  }

  platform::TTranslation english_;
};

TEST_F(EnglishWindowTest, MenusControlsCountsAndMessagesSpeakEnglish) {
  EXPECT_EQ(form_->MM_Main_File->title(), "File");
  EXPECT_EQ(form_->MM_Child_OpenHuebookFile->text(), "Open colour table...");
  EXPECT_EQ(form_->MM_Main_Palette->title(), "&Palette");
  EXPECT_EQ(form_->MM_Child_Language->title(), "&Language");
  EXPECT_EQ(form_->btn_open_color_tab->text(), "Open colour table...");
  EXPECT_EQ(form_->btn_open_color_tab->accessibleName(), "Open colour table...");
  EXPECT_EQ(form_->cmb_box_huebook_type->accessibleName(), "Colour table type");
  EXPECT_EQ(form_->cmb_box_huebook_type->itemText(0), "Black colour scheme (colors_black.tab)");
  EXPECT_EQ(form_->grp_box_color_desc->title(), "Colour description");
  // The program's name is the same in every language.
  EXPECT_EQ(form_->windowTitle(), "Huebook Editor[*]");

  // Counts take the English plural; swatches tell screen readers in English.
  OpenAndChoose(5);
  EXPECT_EQ(form_->cmb_box_color_id->accessibleName(), "Colour ID");
  PickColor(QColor(255, 0, 0));
  Click(form_->btn_save_color_to_tmp);
  // The table's 641st byte is a problem of the file.
  EXPECT_EQ(form_->lbl_table_marks->text(),
            "1 colour changed since opening; 1 problem in the file");
  form_->cmb_box_color_id->setCurrentIndex(6);
  Click(form_->btn_save_color_to_tmp);
  EXPECT_EQ(form_->lbl_table_marks->text(),
            "2 colours changed since opening; 1 problem in the file");
  const TSwatch* swatch = form_->grd_table_colors->Swatch(6);
  EXPECT_EQ(swatch->ValueText(), "Code F800, colour RGB(248, 0, 0)");
  EXPECT_EQ(swatch->MarksText(), "Changed since opening");

  // Reports under the grid and the compared table's entry, in English
  // quotation marks.
  dialogs_.AnswerFile(dir_.filePath("out.gpl"));
  form_->MM_Child_ExportPalette->trigger();
  EXPECT_TRUE(dialogs_.Messages.empty());
  EXPECT_EQ(form_->lbl_status->text(),
            "Palette saved as “out.gpl”. The bytes behind the last whole ID are not in the "
            "palette.");
  EXPECT_EQ(form_->lbl_status->accessibleName(), "Status line");
  QByteArray blueSix = PatternBytes(641);
  blueSix[12] = 0x1F;  // ID 6: 001F
  blueSix[13] = 0x00;
  WriteFile(dir_.filePath("blue.tab"), blueSix);
  dialogs_.AnswerFile(dir_.filePath("blue.tab"));
  form_->MM_Child_Compare->trigger();
  EXPECT_EQ(ToolTipOf(form_->grd_table_colors->Swatch(6)),
            "ID 6\nбелая шестая\nChanged since opening\n"
            "Differs from the compared table, which has code 001F, colour #0000FF");
  EXPECT_EQ(form_->lbl_table_marks->text(),
            "2 colours changed since opening; 2 differences from “blue.tab”; 1 problem in the "
            "file");
  form_->edit_find_description->setText("white");  // no description holds it
  form_->MM_Child_FindNext->trigger();
  EXPECT_EQ(form_->lbl_find_result->text(), "Not found");

  // File dialogs: their titles and the filters' names, the patterns as they are.
  dialogs_.AnswerFile(std::nullopt);
  form_->MM_Child_ImportPalette->trigger();
  ASSERT_FALSE(dialogs_.FileRequests.empty());
  EXPECT_EQ(dialogs_.FileRequests.back().Title, "Import palette");
  EXPECT_EQ(dialogs_.FileRequests.back().Filter,
            "Palettes (*.gpl *.pal *.hex *.txt *.csv)|*.gpl;*.pal;*.hex;*.txt;*.csv|"
            "All files (*.*)|*.*");

  // The question before closing, through the shared editor session.
  dialogs_.AnswerMessage(platform::Cancel);
  EXPECT_FALSE(form_->close());
  ASSERT_FALSE(dialogs_.Messages.empty());
  EXPECT_EQ(dialogs_.Messages.back().Title, "Huebook Editor");
  EXPECT_EQ(dialogs_.Messages.back().Text, "The colour table has changed. Save it?");

  // The core's message about a missing description file.
  QDir(program_ + "/ColorDescriptions").removeRecursively();
  const QStringList missing = MissingDescriptionMessages(program_);
  ASSERT_EQ(missing.size(), 2);
  EXPECT_TRUE(missing[0].startsWith(
      "Warning! The description file of the black colour scheme was not found!\r\n"
      "Copy it into the folder "))
      << missing[0].toStdString();
  EXPECT_TRUE(missing[0].endsWith(" under the name “Black.desc”"));
}

TEST_F(MainFormTest, LanguageMenuUnderHelpKeepsTheChoiceForTheNextStart) {
  QTemporaryDir settings;
  ASSERT_TRUE(settings.isValid());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
  Restart();  // a window that reads these settings

  QMenu* menu = form_->MM_Child_Language;
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->title(), "&Язык");
  EXPECT_TRUE(form_->MM_Main_Help->actions().contains(menu->menuAction()));
  auto* system = menu->findChild<QAction*>("LanguageSystem");
  auto* english = menu->findChild<QAction*>("LanguageEnglish");
  ASSERT_TRUE(system && english);
  EXPECT_EQ(system->text(), "Как в системе");
  EXPECT_TRUE(system->isChecked());

  english->trigger();
  EXPECT_EQ(platform::StoredLanguageChoice("Huebook_Editor"), platform::TLanguageChoice::English);
  EXPECT_EQ(platform::ChosenLanguage("Huebook_Editor", "ru"), "en");
  ASSERT_EQ(dialogs_.Messages.size(), 1u);
  EXPECT_EQ(dialogs_.Messages[0].Title, "Huebook Editor");
  EXPECT_EQ(dialogs_.Messages[0].Text,
            "Новый язык будет использован при следующем запуске программы.");
  // This window keeps speaking as it was built.
  EXPECT_EQ(form_->MM_Main_File->title(), "Файл");
}

}  // namespace
}  // namespace palette
