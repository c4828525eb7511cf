/*
 * Drives the main window through its widgets and menu actions, then checks what it shows and which
 * bytes the table in memory and the saved files hold. A test queues the answers to file, colour
 * and message dialogs on dialogs_ before the click that needs them, and afterwards reads the
 * recorded requests and messages in order. The usual path is to open a table, choose a scheme,
 * choose an ID, pick a colour, store it and save. ID n owns the two bytes at 2n, low byte first,
 * so a test can work out the expected bytes without asking the form.
 */
#include <QMenuBar>
#include <QScreen>

#include "palette/core/color_code.h"
#include "palette/tests/main_form_fixture.h"

namespace palette {
namespace {

// Walks one window through its three states in order: empty, loaded, editing. The later checks
// compare with places and sizes taken in the earlier states, so the blocks cannot be reordered.
TEST_F(MainFormTest, ThreeStatesShowExactlyTheirControls) {
  // Empty. The window opens at the design's height (its width grown for the
  // grid, and for texts wider than the design's), on the screen.
  EXPECT_EQ(form_->windowTitle(), "Huebook Editor[*]");
  // The menu bar's height varies with style and font, so it is read from the window and added to
  // the design's 372.
  EXPECT_EQ(form_->DesignSize(), QSize(831, 372 + form_->menuBar()->height()));
  EXPECT_EQ(form_->height(), form_->DesignSize().height());
  EXPECT_TRUE(form_->screen()->availableGeometry().contains(form_->frameGeometry()));
  // Kept to prove below that neither loading a table nor starting to edit resizes the window.
  const QSize startSize = form_->size();
  // The open button alone, at the top left: where the scheme box will be.
  QPushButton* open = form_->btn_open_color_tab;
  QComboBox* type = form_->cmb_box_huebook_type;
  EXPECT_TRUE(open->isVisible());
  EXPECT_EQ(open->x(), type->x());
  // The two edges must not meet: the button's last row of pixels lies above the box's first.
  EXPECT_LT(open->geometry().bottom(), type->y());
  EXPECT_FALSE(form_->cmb_box_huebook_type->isVisible());
  ExpectEditingControlsVisible(false);
  EXPECT_TRUE(form_->MM_Main_File->menuAction()->isEnabled());
  EXPECT_TRUE(form_->MM_Main_Help->menuAction()->isEnabled());
  EXPECT_TRUE(form_->MM_Child_About_programm->isChecked());

  // Cancelling the open dialog changes nothing.
  dialogs_.AnswerFile(std::nullopt);
  Click(form_->btn_open_color_tab);
  // Fatal on failure, because the next lines index the first request.
  ASSERT_EQ(dialogs_.FileRequests.size(), 1u);
  EXPECT_EQ(dialogs_.FileRequests[0].Mode, platform::TFileMode::Open);
  EXPECT_EQ(dialogs_.FileRequests[0].Filter, "Файл цветов (*.tab)|*.tab");
  EXPECT_FALSE(form_->Document().Table().has_value());
  EXPECT_FALSE(form_->cmb_box_huebook_type->isVisible());

  // Loaded.
  Open(tablePath_);
  // All 641 bytes must be held, including the odd last one, which belongs to no ID: 320 IDs take
  // 640 bytes.
  EXPECT_EQ(TableBytes(), PatternBytes(641));
  // The open button moves over the scheme box, centred.
  EXPECT_NEAR(open->geometry().center().x(), type->geometry().center().x(), 1);
  EXPECT_LT(open->geometry().bottom(), type->y());
  // Taken only now because loading has just moved the button; from here on it must stay put.
  const QRect openPlace = open->geometry();
  EXPECT_TRUE(form_->cmb_box_huebook_type->isVisible());
  // No item is selected, so the prompt is text in the box and not an entry. Code that needs a
  // scheme or an ID has to test the index, not whether the text is empty.
  EXPECT_EQ(form_->cmb_box_huebook_type->currentIndex(), -1);
  EXPECT_EQ(form_->cmb_box_huebook_type->currentText(), "Выберите тип файла цветов");
  EXPECT_EQ(form_->cmb_box_color_id->currentIndex(), -1);
  EXPECT_EQ(form_->cmb_box_color_id->currentText(), "Выберите ID цвета");
  ExpectEditingControlsVisible(false);
  EXPECT_EQ(form_->size(), startSize);

  // A typed character in the type box selects nothing and changes nothing.
  Type(form_->cmb_box_huebook_type, "z");
  // Typing leaves the index at -1, and the editing controls stay hidden: they depend on a chosen
  // item, not on the box having text.
  EXPECT_EQ(form_->cmb_box_huebook_type->currentIndex(), -1);
  EXPECT_EQ(form_->cmb_box_huebook_type->currentText(), "z");
  ExpectEditingControlsVisible(false);

  // Editing: the controls come in without moving the open button; the save
  // button stands beside it, the ID box beside the scheme box.
  form_->cmb_box_huebook_type->setCurrentIndex(0);
  // Choosing a scheme is enough to start editing; no ID has been chosen at this point.
  ExpectEditingControlsVisible(true);
  EXPECT_TRUE(form_->cmb_box_huebook_type->isVisible());
  EXPECT_EQ(open->geometry(), openPlace);
  EXPECT_EQ(form_->size(), startSize);
  EXPECT_GT(form_->btn_save_colorfile->x(), open->geometry().right());
  EXPECT_EQ(form_->btn_save_colorfile->y(), open->y());
  EXPECT_GT(form_->cmb_box_color_id->x(), type->geometry().right());
  EXPECT_EQ(form_->cmb_box_color_id->y(), type->y());
  // The list runs from ID 0 to ID 319 whatever the table's size: with the 600-byte table used
  // further down, ID 300 can still be chosen although the table ends before it.
  EXPECT_EQ(form_->cmb_box_color_id->count(), 320);
  EXPECT_EQ(form_->cmb_box_color_id->itemText(319), "ID 319");
  EXPECT_TRUE(dialogs_.Messages.empty());
  // An answer left in the queue would mean that an expected dialog never came up.
  EXPECT_TRUE(dialogs_.AllAnswersUsed());
}

// Pins the texts and object names that users and other code rely on. A reworded text or a renamed
// control has to be changed here as well.
TEST_F(MainFormTest, ControlsCarryTheirTextsNamesAndHints) {
  struct TControl {
    QWidget* Widget;
    const char* Name;
    // An empty hint is a check too: that control must have no tooltip.
    QString Hint;
  };
  const TControl controls[] = {
      {form_->btn_open_color_tab, "btn_open_color_tab",
       "Открыть файл цветов для дальнейшей работы с ним"},
      {form_->btn_save_colorfile, "btn_save_colorfile",
       "Сохранить измененный файл цветов в отдельный файл"},
      {form_->cmb_box_huebook_type, "cmb_box_huebook_type",
       "Тип файла цветов. От этого зависит, из какого файла будет читаться описание цвета"},
      {form_->cmb_box_color_id, "cmb_box_color_id", "ID цвета в файле цветов"},
      {form_->btn_choose_color, "btn_choose_color", ""},
      {form_->btn_save_color_to_tmp, "btn_save_color_to_tmp", ""},
      {form_->lbl_cur_color_in_file, "lbl_cur_color_in_file", ""},
      {form_->shp_color_in_file, "shp_color_in_file", "Текущий цвет в файле цветов"},
      {form_->edit_current_colorcode, "edit_current_colorcode", ""},
      {form_->shp_precolor_clrdlg, "shp_precolor_clrdlg", "Текущий цвет, выбранный в палитре"},
      {form_->edit_currentcolor_in_colordialog, "edit_currentcolor_in_colordialog", ""},
      {form_->grp_box_color_desc, "grp_box_color_desc", ""},
      {form_->memo_color_description, "memo_color_description",
       "Подробное описание цвета, читающееся из файлов Black.desc / White.desc"},
      {form_->edit_tmp_for_save, "edit_tmp_for_save", ""},
      {form_->edit_24_bites_color_in_clrdlg, "edit_24_bites_color_in_clrdlg", ""},
  };
  for (const TControl& c : controls) {
    // Adds the control's name to a failure message, since the same three checks run for each row.
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(c.Widget->objectName(), c.Name);
    EXPECT_EQ(c.Widget->toolTip(), c.Hint);
    // Checked on the widget itself, so a name that Qt would derive from a button's text is not
    // enough.
    EXPECT_FALSE(c.Widget->accessibleName().isEmpty());
  }
  EXPECT_EQ(form_->btn_open_color_tab->text(), "Открыть файл цветов");
  EXPECT_EQ(form_->btn_save_colorfile->text(), "Сохранить файл цветов");
  EXPECT_EQ(form_->btn_choose_color->text(), "Выбрать цвет");
  EXPECT_EQ(form_->btn_save_color_to_tmp->text(), "Сохранить цвет");
  EXPECT_EQ(form_->lbl_cur_color_in_file->text(), "Текущий цвет в файле:");
  EXPECT_EQ(form_->grp_box_color_desc->title(), "Описание цвета");
  EXPECT_EQ(form_->cmb_box_huebook_type->itemText(0), "Черная цветовая схема (colors_black.tab)");
  EXPECT_EQ(form_->cmb_box_huebook_type->itemText(1), "Белая цветовая схема (colors_white.tab)");
  EXPECT_TRUE(form_->edit_current_colorcode->isReadOnly());
  // Four characters hold one 16-bit code in hexadecimal, such as F800.
  EXPECT_EQ(form_->edit_current_colorcode->maxLength(), 4);
  EXPECT_TRUE(form_->memo_color_description->isReadOnly());
  // The Tab key must pass over the ID box; other ways of giving it focus are not ruled out here.
  EXPECT_FALSE(form_->cmb_box_color_id->focusPolicy() & Qt::TabFocus);

  // A menu's title belongs to its menuAction, which lets menus and plain items share one list.
  const std::pair<QAction*, QString> items[] = {
      {form_->MM_Main_File->menuAction(), "Файл"},
      {form_->MM_Child_OpenHuebookFile, "Открыть файл цветов"},
      {form_->MM_Child_SaveHuebookFile, "Сохранить файл цветов"},
      {form_->MM_Child_exit, "Выход"},
      {form_->MM_Main_Color->menuAction(), "Цвет"},
      {form_->MM_Child_ChooseColor, "Выбрать цвет"},
      {form_->MM_SaveColorToTemp, "Сохранить цвет"},
      {form_->MM_Main_Help->menuAction(), "Помощь"},
      {form_->MM_Child_About_programm, "О программе"},
  };
  for (const auto& [action, text] : items) EXPECT_EQ(action->text(), text);
  EXPECT_TRUE(form_->MM_Child_spr1->isSeparator());
  // Compares the whole list, so an item added to, removed from or moved within the File menu fails
  // here.
  EXPECT_EQ(form_->MM_Main_File->actions(),
            (QList<QAction*>{form_->MM_Child_OpenHuebookFile, form_->MM_Child_SaveHuebookFile,
                             form_->MM_Child_spr1, form_->MM_Child_exit}));
}

// Follows one colour through every place that shows it. Pure red is 255, 0, 0; with 5 bits for
// red, 6 for green and 5 for blue it becomes F800, stored as the bytes 00 F8 at offsets 10 and 11.
TEST_F(MainFormTest, StoringPureRedIntoId5) {
  OpenAndChoose(5);
  EXPECT_EQ(form_->memo_color_description->toPlainText(), "белая пятая");
  const QByteArray original = PatternBytes(641);
  // Joins the entry's bytes by hand, low byte first: 5 * 2 = 10. The casts matter where char is
  // signed, as a byte of 0x80 or more would otherwise be sign-extended and spoil the other half.
  const std::uint16_t before =
      static_cast<unsigned char>(original[10]) | (static_cast<unsigned char>(original[11]) << 8);
  // Pads to four digits with zeros, so a code of 1F is expected as 001F.
  EXPECT_EQ(form_->edit_current_colorcode->text(),
            QStringLiteral("%1").arg(before, 4, 16, QChar('0')).toUpper());

  PickColor(QColor(255, 0, 0));
  ASSERT_EQ(dialogs_.ColorRequests.size(), 1u);
  EXPECT_EQ(dialogs_.ColorRequests[0].Initial, CodeToColor(before));  // the ID's colour
  EXPECT_EQ(form_->shp_precolor_clrdlg->Color(), QColor(255, 0, 0));
  // The same pick in three forms: 24-bit RGB here, then the two bytes in file order, then the code
  // with its high byte first. 00F8 and F800 are therefore the same value.
  EXPECT_EQ(form_->edit_24_bites_color_in_clrdlg->text(), "FF0000");
  EXPECT_EQ(form_->edit_tmp_for_save->text(), "00F8");
  EXPECT_EQ(form_->edit_currentcolor_in_colordialog->text(), "F800");
  EXPECT_EQ(TableBytes(), original);  // picking writes nothing

  // Storing changes only the two bytes of the chosen ID; comparing the whole table proves that its
  // neighbours and the odd last byte are untouched.
  Click(form_->btn_save_color_to_tmp);
  QByteArray expected = original;
  expected[10] = '\x00';
  expected[11] = '\xF8';
  EXPECT_EQ(TableBytes(), expected);
  EXPECT_EQ(form_->edit_current_colorcode->text(), "F800");
  // Right after storing, the swatch shows the colour exactly as picked. Once the ID is chosen
  // again it is decoded from the table, and 255 comes back as 248 because the low three bits of
  // red are not kept.
  EXPECT_EQ(form_->shp_color_in_file->Color(), QColor(255, 0, 0));

  form_->cmb_box_color_id->setCurrentIndex(6);
  EXPECT_EQ(form_->memo_color_description->toPlainText(), "белая шестая");
  form_->cmb_box_color_id->setCurrentIndex(5);
  EXPECT_EQ(form_->edit_current_colorcode->text(), "F800");
  EXPECT_EQ(form_->shp_color_in_file->Color(), QColor(248, 0, 0));

  // The pending colour stays for the next ID.
  form_->cmb_box_color_id->setCurrentIndex(6);
  // Stores red a second time without a new pick; ID 6 starts at byte 12.
  Click(form_->btn_save_color_to_tmp);
  expected[12] = '\x00';
  expected[13] = '\xF8';
  EXPECT_EQ(TableBytes(), expected);

  // The colour dialog starts at the ID's colour as the table now holds it,
  // not at the colour picked last; a cancel keeps it all.
  PickColor(QColor(0, 0, 255));
  dialogs_.AnswerColor(std::nullopt);
  Click(form_->btn_choose_color);
  // ID 6 holds F800, which decodes to 248, 0, 0, although blue was the last pick.
  EXPECT_EQ(dialogs_.ColorRequests.back().Initial, QColor(248, 0, 0));
  EXPECT_EQ(form_->shp_precolor_clrdlg->Color(), QColor(0, 0, 255));
  EXPECT_EQ(form_->edit_currentcolor_in_colordialog->text(), "001F");
  EXPECT_TRUE(dialogs_.Messages.empty());

  // White shows again as (248, 252, 248).
  PickColor(QColor(255, 255, 255));
  EXPECT_EQ(form_->edit_currentcolor_in_colordialog->text(), "FFFF");
  Click(form_->btn_save_color_to_tmp);
  // Leaving ID 6 and coming back forces the swatch to be read from the table again. Green keeps
  // six bits and so returns as 252, while red and blue keep five and return as 248.
  form_->cmb_box_color_id->setCurrentIndex(5);
  form_->cmb_box_color_id->setCurrentIndex(6);
  EXPECT_EQ(form_->shp_color_in_file->Color(), QColor(248, 252, 248));
}

// Uses only menu actions for opening, picking, storing and saving, so an item connected to the
// wrong handler shows up as wrong bytes or an unused answer.
TEST_F(MainFormTest, MenuItemsRunTheButtonsHandlers) {
  dialogs_.AnswerFile(tablePath_);
  form_->MM_Child_OpenHuebookFile->trigger();
  ASSERT_TRUE(form_->Document().Table().has_value());
  form_->cmb_box_huebook_type->setCurrentIndex(0);
  form_->cmb_box_color_id->setCurrentIndex(2);
  dialogs_.AnswerColor(QColor(0, 0, 255));
  form_->MM_Child_ChooseColor->trigger();
  form_->MM_SaveColorToTemp->trigger();
  // Blue is 001F, and ID 2 starts at byte 4. The explicit length keeps the zero byte, at which a
  // plain string literal would end.
  EXPECT_EQ(TableBytes().mid(4, 2), QByteArray("\x1F\x00", 2));
  dialogs_.AnswerFile(dir_.filePath("tables/menu"));
  form_->MM_Child_SaveHuebookFile->trigger();
  EXPECT_EQ(ReadFile(dir_.filePath("tables/menu.tab")), TableBytes());
  EXPECT_TRUE(dialogs_.AllAnswersUsed());

  // Comes last because it closes the window.
  form_->MM_Child_exit->trigger();
  EXPECT_FALSE(form_->isVisible());
}

// Tries storing and saving too early, in the order a new user might. The number passed to
// ExpectPrompt is the message's place in the recorded list, so the steps must keep their order.
TEST_F(MainFormTest, PromptsAndNothingChanges) {
  Open(tablePath_);
  form_->cmb_box_huebook_type->setCurrentIndex(1);
  const QByteArray original = TableBytes();

  Click(form_->btn_save_color_to_tmp);  // no ID chosen yet
  ExpectPrompt(0, kNoId);
  Click(form_->btn_save_colorfile);
  ExpectPrompt(1, kNotChanged);
  EXPECT_TRUE(dialogs_.FileRequests.size() == 1u);  // only the open dialog

  form_->cmb_box_color_id->setCurrentIndex(5);
  Click(form_->btn_save_color_to_tmp);  // no colour picked yet
  ExpectPrompt(2, kNoColor);
  EXPECT_EQ(TableBytes(), original);
  // Three refused actions give three messages and no more.
  EXPECT_EQ(dialogs_.Messages.size(), 3u);
}

TEST_F(MainFormTest, TypedCharacterInIdBoxLooksItUpAndReadsNothing) {
  OpenAndChoose(5);
  PickColor(QColor(0, 255, 0));
  const QString code = form_->edit_current_colorcode->text();
  const QColor swatch = form_->shp_color_in_file->Color();

  Type(form_->cmb_box_color_id, "q");
  // The typed text is looked up as a description key, but with no index there is no table entry to
  // read. The code and the swatch therefore keep what ID 5 showed.
  EXPECT_EQ(form_->cmb_box_color_id->currentIndex(), -1);
  EXPECT_EQ(form_->cmb_box_color_id->currentText(), "q");
  EXPECT_EQ(form_->memo_color_description->toPlainText(), "набранный ключ");
  EXPECT_EQ(form_->edit_current_colorcode->text(), code);
  EXPECT_EQ(form_->shp_color_in_file->Color(), swatch);

  const QByteArray before = TableBytes();
  Click(form_->btn_save_color_to_tmp);
  Click(form_->btn_save_colorfile);
  // Both actions are refused because no ID is chosen. It does not matter for saving whether the
  // table was altered: the save test below writes an unchanged table once an ID is selected.
  EXPECT_EQ(MessageTexts(), (QStringList{kNoId, kNotChanged}));
  EXPECT_EQ(TableBytes(), before);

  // The black scheme has no such key: blank.
  form_->cmb_box_huebook_type->setCurrentIndex(0);
  Type(form_->cmb_box_color_id, "Q");
  EXPECT_EQ(form_->memo_color_description->toPlainText(), "");
  // Only one character goes in; a longer text the program set can shrink
  // but never grow.
  QLineEdit* edit = form_->cmb_box_color_id->lineEdit();
  QTest::keyClicks(edit, "ab");
  EXPECT_EQ(form_->cmb_box_color_id->currentText(), "Q");
  form_->cmb_box_color_id->setCurrentIndex(12);
  // Puts the cursor at the end with nothing selected, so the next key would append and not
  // replace.
  edit->end(false);
  QTest::keyClicks(edit, "5");
  EXPECT_EQ(form_->cmb_box_color_id->currentText(), "ID 12");
  EXPECT_EQ(form_->cmb_box_color_id->currentIndex(), 12);
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(form_->cmb_box_color_id->currentText(), "ID 1");
  // The remaining text reads like an entry, yet editing it has dropped the selection and does not
  // pick an item by its text.
  EXPECT_EQ(form_->cmb_box_color_id->currentIndex(), -1);
  QTest::keyClicks(edit, "5");
  EXPECT_EQ(form_->cmb_box_color_id->currentText(), "ID 1");
  QGuiApplication::clipboard()->setText("77");
  // The paste would replace all four characters with two and so make the text shorter, yet it is
  // refused, since more than one character would go in.
  edit->selectAll();
  QTest::keySequence(edit, QKeySequence::Paste);
  EXPECT_EQ(form_->cmb_box_color_id->currentText(), "ID 1");
}

// The scheme decides which description file is read, but the lookup runs when the ID changes.
// After a switch of scheme the old description therefore stays until another ID is chosen.
TEST_F(MainFormTest, SwitchingTheTypeRefreshesTheDescriptionOnlyAtTheNextId) {
  OpenAndChoose(5, 0);
  EXPECT_EQ(form_->memo_color_description->toPlainText(), "чёрная пятая");
  form_->cmb_box_huebook_type->setCurrentIndex(1);
  EXPECT_EQ(form_->memo_color_description->toPlainText(), "чёрная пятая");
  form_->cmb_box_color_id->setCurrentIndex(6);
  EXPECT_EQ(form_->memo_color_description->toPlainText(), "белая шестая");

  // Description files are read at each lookup.
  WriteDesc("White.desc", "[ColorDescription]\r\nID 5=новая\r\n");
  form_->cmb_box_color_id->setCurrentIndex(5);
  EXPECT_EQ(form_->memo_color_description->toPlainText(), "новая");
}

TEST_F(MainFormTest, SaveWritesTheTableUnderTheChosenName) {
  OpenAndChoose(5);
  // Saving without storing anything writes an unchanged copy.
  dialogs_.AnswerFile(dir_.filePath("out/copy"));
  // The folder has to exist before the click below, which uses the answer already queued.
  ASSERT_TRUE(QDir().mkpath(dir_.filePath("out")));
  Click(form_->btn_save_colorfile);
  const platform::TFileRequest& request = dialogs_.FileRequests.back();
  EXPECT_EQ(request.Mode, platform::TFileMode::Save);
  EXPECT_EQ(request.Filter, "ThemeColorFile (*.tab)|*.tab");
  EXPECT_EQ(request.Directory, dir_.filePath("tables"));
  EXPECT_EQ(request.FileName, "my_theme.tab");  // the table's own name, offered
  EXPECT_FALSE(request.ConfirmOverwrite);
  // The chosen name has no ending, so .tab is added, and the message names the file without its
  // folder.
  EXPECT_EQ(ReadFile(dir_.filePath("out/copy.tab")), PatternBytes(641));
  ExpectPrompt(0, "Файл цветов сохранен под именем: `copy.tab`");

  // Saving does not end editing; a name ending in "tab" is used as given,
  // and an existing file is replaced without a question.
  PickColor(QColor(255, 0, 0));
  Click(form_->btn_save_color_to_tmp);
  // The second name is the copy written above, which still holds the unchanged table, so matching
  // bytes prove that it was replaced.
  for (const QString name : {"out/bluetab", "out/copy.tab"}) {
    dialogs_.AnswerFile(dir_.filePath(name));
    Click(form_->btn_save_colorfile);
    EXPECT_EQ(ReadFile(dir_.filePath(name)), TableBytes()) << name.toStdString();
  }
  EXPECT_EQ(TableBytes().mid(10, 2), QByteArray("\x00\xF8", 2));
  // Skips the message of the first save, which was checked above.
  EXPECT_EQ(MessageTexts().mid(1), (QStringList{"Файл цветов сохранен под именем: `bluetab`",
                                                "Файл цветов сохранен под именем: `copy.tab`"}));
  EXPECT_EQ(ReadFile(tablePath_), PatternBytes(641));  // the opened file is never written

  // Cancelling the save dialog writes nothing and says nothing.
  dialogs_.AnswerFile(std::nullopt);
  Click(form_->btn_save_colorfile);
  // One message for each of the three completed saves; the cancelled one adds none.
  EXPECT_EQ(dialogs_.Messages.size(), 3u);
}

TEST_F(MainFormTest, FailedSaveShowsTheErrorAndKeepsTheTable) {
  OpenAndChoose(5);
  PickColor(QColor(0, 0, 255));
  Click(form_->btn_save_color_to_tmp);
  const QByteArray edited = TableBytes();
  // A folder stands where the file should go, which makes the save fail on any system. Its name
  // already ends in tab, so nothing is added and the error quotes this very path.
  const QString folder = dir_.filePath("out.tab");
  ASSERT_TRUE(QDir().mkpath(folder));
  dialogs_.AnswerFile(folder);
  Click(form_->btn_save_colorfile);
  ASSERT_EQ(dialogs_.Messages.size(), 1u);  // no confirmation follows
  const platform::TMessage& error = dialogs_.Messages[0];
  EXPECT_EQ(error.Title, "Huebook Editor");
  EXPECT_EQ(error.Icon, TIcon::Error);
  // Only the start is compared, because the reason that follows comes from the system and varies.
  EXPECT_TRUE(
      error.Text.startsWith("Cannot create file \"" + QDir::toNativeSeparators(folder) + "\". "))
      << error.Text.toStdString();
  EXPECT_TRUE(QFileInfo(folder).isDir());
  EXPECT_EQ(TableBytes(), edited);
  ExpectEditingControlsVisible(true);
}

// A failed open must leave the old document whole: bytes, modified flag, file name, selections and
// visible controls. The new file must therefore be read successfully before anything of the old
// one is given up.
TEST_F(MainFormTest, FailedOpenKeepsTableStateAndSelection) {
  OpenAndChoose(5);
  PickColor(QColor(255, 0, 0));
  Click(form_->btn_save_color_to_tmp);
  const QByteArray edited = TableBytes();

  // Two different failures: a path that does not exist, and one that exists but is a folder.
  for (const QString& bad : {dir_.filePath("missing.tab"), dir_.filePath("tables")}) {
    // The question about the unsaved colour comes before the file dialog; answering No lets the
    // open go on.
    dialogs_.AnswerMessage(platform::No);  // the stored colour is not to be saved
    dialogs_.AnswerFile(bad);
    Click(form_->btn_open_color_tab);
    // The last message is the error, since the question was recorded before it.
    const platform::TMessage& error = dialogs_.Messages.back();
    EXPECT_EQ(error.Icon, TIcon::Error);
    EXPECT_EQ(error.Title, "Huebook Editor");
    EXPECT_TRUE(
        error.Text.startsWith("Cannot open file \"" + QDir::toNativeSeparators(bad) + "\". "))
        << error.Text.toStdString();
    EXPECT_TRUE(error.Text.endsWith('.'));
  }
  EXPECT_EQ(dialogs_.Messages.size(), 4u);  // each open: the question, then the error
  EXPECT_EQ(TableBytes(), edited);
  // Answering No does not clear the flag by itself. The edit is still unsaved, which is why the
  // second pass is asked again.
  EXPECT_TRUE(form_->Document().IsModified());
  EXPECT_EQ(form_->Document().FileName(), tablePath_);
  EXPECT_EQ(form_->cmb_box_huebook_type->currentIndex(), 1);
  EXPECT_EQ(form_->cmb_box_color_id->currentIndex(), 5);
  EXPECT_EQ(form_->edit_current_colorcode->text(), "F800");
  ExpectEditingControlsVisible(true);
}

// A table may be shorter than the ID list. 600 bytes hold IDs 0 to 299, so ID 299 reads the last
// two bytes and ID 300 would start at byte 600, just past the end.
TEST_F(MainFormTest, EntryBeyondTheTableIsAStreamReadError) {
  const QString shortTable = dir_.filePath("tables/short.tab");
  WriteFile(shortTable, PatternBytes(600));
  Open(shortTable);
  form_->cmb_box_huebook_type->setCurrentIndex(1);
  form_->cmb_box_color_id->setCurrentIndex(299);
  const QString code = form_->edit_current_colorcode->text();
  // Makes sure there is a real code to compare with, so that the later check cannot pass on two
  // empty texts.
  ASSERT_EQ(code.size(), 4);
  EXPECT_TRUE(dialogs_.Messages.empty());

  form_->cmb_box_color_id->setCurrentIndex(300);
  ASSERT_EQ(dialogs_.Messages.size(), 1u);
  EXPECT_EQ(dialogs_.Messages[0].Text, "Stream read error.");
  EXPECT_EQ(dialogs_.Messages[0].Icon, TIcon::Error);
  // The description is found by key and does not depend on the table, so it changes even though
  // the read fails. The code field keeps the value of ID 299.
  EXPECT_EQ(form_->memo_color_description->toPlainText(), "за концом таблицы");
  EXPECT_EQ(form_->edit_current_colorcode->text(), code);

  // The colour dialog cannot start at a colour the table lacks: it starts
  // at the colour picked last.
  form_->cmb_box_color_id->setCurrentIndex(299);
  PickColor(QColor(0, 0, 255));
  EXPECT_EQ(dialogs_.ColorRequests.back().Initial, CodeToColor(code));
  form_->cmb_box_color_id->setCurrentIndex(300);
  ASSERT_EQ(dialogs_.Messages.size(), 2u);  // the read error again

  // Storing into that ID grows the table with zeros to hold it.
  PickColor(QColor(255, 0, 0));
  EXPECT_EQ(dialogs_.ColorRequests.back().Initial, QColor(0, 0, 255));
  Click(form_->btn_save_color_to_tmp);
  // ID 300 needs (300 + 1) * 2 = 602 bytes.
  ASSERT_EQ(TableBytes().size(), 602);
  EXPECT_EQ(TableBytes().mid(600), QByteArray("\x00\xF8", 2));
}

// Picking alone does not modify the table, so the second open asks no question and the only
// message in this test is the later refusal to store.
TEST_F(MainFormTest, SecondOpenGoesBackToLoadedAndNeedsANewColour) {
  OpenAndChoose(5);
  PickColor(QColor(255, 0, 0));
  const QString description = form_->memo_color_description->toPlainText();

  Open(tablePath_);
  ExpectEditingControlsVisible(false);
  EXPECT_TRUE(form_->cmb_box_huebook_type->isVisible());
  EXPECT_EQ(form_->cmb_box_huebook_type->currentIndex(), -1);
  EXPECT_EQ(form_->cmb_box_color_id->currentIndex(), -1);
  EXPECT_TRUE(form_->edit_current_colorcode->text().isEmpty());
  EXPECT_TRUE(form_->edit_currentcolor_in_colordialog->text().isEmpty());
  // Empty is a state of its own, distinct from showing white or any other colour.
  EXPECT_TRUE(form_->shp_color_in_file->IsEmpty());
  EXPECT_TRUE(form_->shp_precolor_clrdlg->IsEmpty());
  // Left as they were.
  EXPECT_EQ(form_->edit_tmp_for_save->text(), "00F8");
  EXPECT_EQ(form_->edit_24_bites_color_in_clrdlg->text(), "FF0000");
  EXPECT_EQ(form_->memo_color_description->toPlainText(), description);

  form_->cmb_box_huebook_type->setCurrentIndex(0);
  form_->cmb_box_color_id->setCurrentIndex(7);
  Click(form_->btn_save_color_to_tmp);
  // The leftover texts FF0000 and 00F8 do not count as a picked colour: the refusal shows that the
  // pending colour itself was dropped by the open.
  EXPECT_EQ(MessageTexts(), QStringList{kNoColor});
  EXPECT_EQ(TableBytes(), PatternBytes(641));
  dialogs_.AnswerColor(std::nullopt);
  Click(form_->btn_choose_color);
  const QByteArray bytes = PatternBytes(641);
  EXPECT_EQ(dialogs_.ColorRequests.back().Initial,
            CodeToColor(static_cast<unsigned char>(bytes[14]) |
                        (static_cast<unsigned char>(bytes[15]) << 8)));  // ID 7's colour
}

// Missing description files are reported but do not stop the open. The folder is removed first, so
// both files are missing when the table is opened.
TEST_F(MainFormTest, MissingDescriptionFilesAreToldAtEveryOpen) {
  QDir(program_ + "/ColorDescriptions").removeRecursively();
  Open(tablePath_);
  const QStringList messages = MissingDescriptionMessages(program_);
  ASSERT_EQ(messages.size(), 2);
  EXPECT_TRUE(messages[0].contains("`Black.desc`"));
  EXPECT_EQ(MessageTexts(), messages);
  ExpectPrompt(0, messages[0]);
  ExpectPrompt(1, messages[1]);

  // Editing goes on with blank descriptions.
  form_->cmb_box_huebook_type->setCurrentIndex(1);
  form_->cmb_box_color_id->setCurrentIndex(5);
  EXPECT_EQ(form_->memo_color_description->toPlainText(), "");
  EXPECT_EQ(form_->edit_current_colorcode->text().size(), 4);

  Open(tablePath_);
  // The second open gives the same two messages again, four in all; they are not held back after
  // the first time.
  EXPECT_EQ(MessageTexts(), messages + messages);
}

TEST_F(MainFormTest, AboutDialogBesideTheWindow) {
  // The dialog is modal, yet trigger returns while it is still showing. If the handler ran the
  // dialog to its end, the checks below would never be reached.
  form_->MM_Child_About_programm->trigger();
  TChild_form_about_programm* about = form_->Child_form_about_programm;
  ASSERT_TRUE(about->isVisible());
  EXPECT_TRUE(about->isModal());
  EXPECT_EQ(about->windowTitle(), "О программе");
  EXPECT_EQ(about->size(), QSize(344, 264));
  // Measured between the window frames: 481 to the right of the main window's left edge, with the
  // tops level.
  EXPECT_EQ(about->frameGeometry().topLeft(), form_->frameGeometry().topLeft() + QPoint(481, 0));
  // These are the Cyrillic letters О and К, which look like Latin ones but do not compare equal to
  // them; the escapes make the difference visible.
  EXPECT_EQ(about->btn_exit_modal_form->text(), "\u041E\u041A");
  // Triggering a checkable action normally flips its mark, so the mark has to be on again after
  // the dialog opens.
  EXPECT_TRUE(form_->MM_Child_About_programm->isChecked());
  QTest::mouseClick(about->btn_exit_modal_form, Qt::LeftButton);
  EXPECT_FALSE(about->isVisible());
  EXPECT_EQ(about->result(), QDialog::Accepted);
  EXPECT_TRUE(dialogs_.Messages.empty());
}

}  // namespace
}  // namespace palette
