// The window's tools over the whole table: the search over the descriptions,
// the marks of changed and differing colours, resetting an ID, copy and
// paste of a colour, descriptions typed in place and saved, and comparing
// with a second table.
#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QUndoStack>

#include "palette/core/color_clipboard.h"
#include "palette/core/color_code.h"
#include "palette/core/palette_exchange.h"
#include "palette/tests/main_form_fixture.h"

namespace palette {
namespace {

const QString kDescriptionsQuestion = "Описания цветов изменены. Сохранить ?";
const QString kTableQuestion = "Файл цветов изменен. Сохранить ?";

std::uint16_t Code(const QByteArray& bytes, int id) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[2 * id]) |
                                    (static_cast<unsigned char>(bytes[2 * id + 1]) << 8));
}

class ToolsTest : public MainFormTest {
 protected:
  void Activate() {
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  }

  // Types text key by key as a keyboard would; QTest's own typing knows
  // Latin keys only.
  static void TypeInto(QWidget* field, const QString& text) {
    for (const QChar ch : text) {
      QTest::sendKeyEvent(QTest::Press, field, Qt::Key_unknown, QString(ch), Qt::NoModifier);
      QTest::sendKeyEvent(QTest::Release, field, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
  }

  QList<int> Marked(bool (TSwatch::*mark)() const) {
    QList<int> ids;
    for (int id = 0; id < form_->grd_table_colors->Count(); ++id) {
      if ((form_->grd_table_colors->Swatch(id)->*mark)()) ids << id;
    }
    return ids;
  }

  QString AccessibleDescription(int id) {
    QAccessibleInterface* node =
        QAccessible::queryAccessibleInterface(form_->grd_table_colors->Swatch(id));
    return node ? node->text(QAccessible::Description) : QString();
  }

  void Paste(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    form_->MM_Child_PasteColor->trigger();
  }

  // Types a description for the chosen ID and presses a key in the memo.
  void TypeDescription(const QString& text, Qt::Key key = Qt::Key_Return) {
    form_->MM_Child_EditDescription->trigger();
    ASSERT_FALSE(form_->memo_color_description->isReadOnly());
    QTest::keyClick(form_->memo_color_description, Qt::Key_Delete);  // the text is selected
    form_->memo_color_description->insertPlainText(text);
    if (key != Qt::Key_unknown) QTest::keyClick(form_->memo_color_description, key);
  }

  QString WhiteDescFile() const { return program_ + "/ColorDescriptions/White.desc"; }
};

TEST_F(ToolsTest, SearchStepsThroughMatchingDescriptionsInAnyLetterCase) {
  WriteDesc("White.desc",
            "[ColorDescription]\r\nID 5=белая пятая\r\nID 6=Белая шестая\r\n"
            "ID 10=Фон ЭКРАНА, Background\r\nID 300=БЕЛАЯ за концом\r\n");
  OpenAndChoose(0);
  Activate();
  EXPECT_EQ(form_->edit_find_description->accessibleName(), "Поиск по описаниям");
  EXPECT_TRUE(form_->edit_find_description->isVisible());

  QTest::keyClick(form_.get(), Qt::Key_F, Qt::ControlModifier);
  ASSERT_EQ(QApplication::focusWidget(), form_->edit_find_description);
  TypeInto(form_->edit_find_description, "бЕлАя");
  EXPECT_EQ(form_->FoundIds(), (QList<int>{5, 6, 300}));
  EXPECT_EQ(Marked(&TSwatch::Found), (QList<int>{5, 6, 300}));
  EXPECT_EQ(form_->cmb_box_color_id->currentIndex(), 5);
  EXPECT_EQ(form_->lbl_find_result->text(), "1 из 3");
  EXPECT_EQ(form_->lbl_find_result->accessibleDescription(), "1 из 3");
  EXPECT_TRUE(AccessibleDescription(6).endsWith("\nНайден поиском"));

  // Enter and F3 forward, round the end; Shift+F3 back, round the start.
  const std::pair<std::function<void()>, int> steps[] = {
      {[&] { QTest::keyClick(form_->edit_find_description, Qt::Key_Return); }, 6},
      {[&] { QTest::keyClick(form_.get(), Qt::Key_F3); }, 300},
      {[&] { QTest::keyClick(form_.get(), Qt::Key_F3); }, 5},
      {[&] { QTest::keyClick(form_.get(), Qt::Key_F3, Qt::ShiftModifier); }, 300},
      {[&] { form_->MM_Child_FindPrevious->trigger(); }, 6},
  };
  for (const auto& [step, id] : steps) {
    step();
    EXPECT_EQ(form_->cmb_box_color_id->currentIndex(), id);
  }
  EXPECT_EQ(form_->lbl_find_result->text(), "2 из 3");
  form_->cmb_box_color_id->setCurrentIndex(100);
  EXPECT_EQ(form_->lbl_find_result->text(), "Найдено: 3");
  form_->MM_Child_FindNext->trigger();
  EXPECT_EQ(form_->cmb_box_color_id->currentIndex(), 300);

  // Latin and Cyrillic letters of another case; nothing found keeps the ID.
  const std::tuple<QString, QList<int>, QString> searches[] = {
      {"background", {10}, "1 из 1"},
      {"фон экрана", {10}, "1 из 1"},
      {"щука", {}, "Не найдено"},
      {"", {}, ""},
  };
  for (const auto& [text, ids, result] : searches) {
    form_->edit_find_description->selectAll();
    if (text.isEmpty())
      QTest::keyClick(form_->edit_find_description, Qt::Key_Delete);
    else
      TypeInto(form_->edit_find_description, text);
    EXPECT_EQ(form_->FoundIds(), ids) << text.toStdString();
    EXPECT_EQ(Marked(&TSwatch::Found), ids);
    EXPECT_EQ(form_->lbl_find_result->text(), result);
  }
  EXPECT_EQ(form_->cmb_box_color_id->currentIndex(), 10);

  // Another scheme searches its own file.
  TypeInto(form_->edit_find_description, "пят");
  EXPECT_EQ(form_->FoundIds(), QList<int>{5});
  WriteDesc("Black.desc", "[ColorDescription]\r\nID 7=черная пятая\r\nID 8=пятно\r\n");
  form_->cmb_box_huebook_type->setCurrentIndex(0);
  EXPECT_EQ(form_->FoundIds(), (QList<int>{7, 8}));
}

TEST_F(ToolsTest, ChangedSwatchesAreMarkedAndResetAsOneStep) {
  const QByteArray original = PatternBytes(641);
  OpenAndChoose(5);
  EXPECT_FALSE(form_->MM_Child_ResetColor->isEnabled());
  PickColor(QColor(255, 0, 0));
  Click(form_->btn_save_color_to_tmp);
  form_->cmb_box_color_id->setCurrentIndex(6);
  Click(form_->btn_save_color_to_tmp);
  // Storing the colour the ID had when opened is no change to mark.
  form_->cmb_box_color_id->setCurrentIndex(7);
  PickColor(ExchangeColor(Code(original, 7)));
  Click(form_->btn_save_color_to_tmp);
  EXPECT_EQ(Marked(&TSwatch::Changed), (QList<int>{5, 6}));
  // The opened table holds a byte behind ID 319: its check finds that too.
  EXPECT_EQ(form_->lbl_table_marks->text(), "Изменено после открытия: 2; Проблемы в файле: 1");
  EXPECT_TRUE(form_->lbl_table_marks->toolTip().contains("offset 640"))
      << qPrintable(form_->lbl_table_marks->toolTip());
  EXPECT_EQ(AccessibleDescription(5), "ID 5\nбелая пятая\nИзменен после открытия");
  EXPECT_FALSE(form_->MM_Child_ResetColor->isEnabled());

  // Saving under a new name leaves the opened file, and the marks, as they are.
  dialogs_.AnswerFile(dir_.filePath("tables/saved.tab"));
  Click(form_->btn_save_colorfile);
  EXPECT_EQ(Marked(&TSwatch::Changed), (QList<int>{5, 6}));

  form_->cmb_box_color_id->setCurrentIndex(5);
  ASSERT_TRUE(form_->MM_Child_ResetColor->isEnabled());
  const int steps = form_->Document().History().count();
  form_->MM_Child_ResetColor->trigger();
  EXPECT_EQ(TableBytes().mid(10, 2), original.mid(10, 2));
  EXPECT_EQ(TableBytes().mid(12, 2), QByteArray("\x00\xF8", 2));
  EXPECT_EQ(form_->edit_current_colorcode->text(), CodeText(Code(original, 5)));
  EXPECT_EQ(Marked(&TSwatch::Changed), QList<int>{6});
  EXPECT_EQ(form_->Document().History().count(), steps + 1);
  EXPECT_TRUE(form_->Document().IsModified());  // differs from the file saved last
  EXPECT_FALSE(form_->MM_Child_ResetColor->isEnabled());

  form_->MM_Child_Undo->trigger();
  EXPECT_EQ(TableBytes().mid(10, 2), QByteArray("\x00\xF8", 2));
  EXPECT_EQ(Marked(&TSwatch::Changed), (QList<int>{5, 6}));
  EXPECT_FALSE(form_->Document().IsModified());

  // The swatch's own menu chooses its ID and offers the reset.
  QWidget* swatch6 = form_->grd_table_colors->Swatch(6);
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                          swatch6->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(swatch6, &event);
  EXPECT_EQ(form_->cmb_box_color_id->currentIndex(), 6);
  EXPECT_TRUE(form_->PM_Swatch->isVisible());
  EXPECT_TRUE(form_->PM_Swatch->actions().contains(form_->MM_Child_ResetColor));
  form_->PM_Swatch->hide();
  form_->MM_Child_ResetColor->trigger();
  EXPECT_EQ(TableBytes().mid(12, 2), original.mid(12, 2));
  EXPECT_EQ(Marked(&TSwatch::Changed), QList<int>{5});
  EXPECT_EQ(form_->lbl_table_marks->text(), "Изменено после открытия: 1; Проблемы в файле: 1");
}

TEST_F(ToolsTest, ResetIsOfferedOnlyForAnIdTheOpenedTableHeld) {
  WriteFile(tablePath_, PatternBytes(12));  // IDs 0 to 5
  OpenAndChoose(8);
  PickColor(QColor(0, 0, 255));
  Click(form_->btn_save_color_to_tmp);
  // IDs 6 and 7 came into the file as zeros when ID 8 was stored.
  EXPECT_EQ(Marked(&TSwatch::Changed), (QList<int>{6, 7, 8}));
  EXPECT_FALSE(form_->MM_Child_ResetColor->isEnabled());
  form_->MM_Child_Undo->trigger();
  EXPECT_EQ(TableBytes(), PatternBytes(12));
  EXPECT_TRUE(Marked(&TSwatch::Changed).isEmpty());
}

TEST_F(ToolsTest, CopyAndPasteAColourAsTextOrCode) {
  const QByteArray original = PatternBytes(641);
  OpenAndChoose(5);
  Activate();
  QTest::mouseClick(form_->grd_table_colors->Swatch(5), Qt::LeftButton);
  ASSERT_EQ(QApplication::focusWidget(), form_->grd_table_colors);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), CopiedColorText(Code(original, 5)));
  form_->MM_Child_CopyCode->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), CodeText(Code(original, 5)));

  // Either form pasted onto another ID gives it the same code, one step each.
  const QString copies[] = {CopiedColorText(Code(original, 5)), CodeText(Code(original, 5))};
  for (const QString& copied : copies) {
    form_->cmb_box_color_id->setCurrentIndex(9);
    const int steps = form_->Document().History().index();
    QGuiApplication::clipboard()->setText(copied);
    QTest::mouseClick(form_->grd_table_colors->Swatch(9), Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Code(TableBytes(), 9), Code(original, 5)) << copied.toStdString();
    EXPECT_EQ(form_->edit_current_colorcode->text(), CodeText(Code(original, 5)));
    EXPECT_EQ(form_->Document().History().index(), steps + 1);
    form_->MM_Child_Undo->trigger();
    EXPECT_EQ(TableBytes(), original);
  }
  Paste("  #00ff00\n");
  EXPECT_EQ(Code(TableBytes(), 9), 0x07E0);
  EXPECT_TRUE(form_->grd_table_colors->Swatch(9)->Changed());

  // Text that is no colour changes nothing and says what is accepted.
  const QByteArray before = TableBytes();
  const int steps = form_->Document().History().count();
  for (const QString& text : {QString("hello"), QString("#F800"), QString()}) {
    dialogs_.Messages.clear();
    Paste(text);
    ASSERT_EQ(dialogs_.Messages.size(), 1u) << text.toStdString();
    ExpectPrompt(0, "В буфере обмена нет цвета: «" + text +
                        "».\nВставить можно цвет #RRGGBB (или RRGGBB) или четырехзначный код "
                        "цвета, например F800.");
  }
  EXPECT_EQ(TableBytes(), before);
  EXPECT_EQ(form_->Document().History().count(), steps);

  // No ID chosen: the window's usual prompt.
  Restart();
  Open(tablePath_);
  form_->cmb_box_huebook_type->setCurrentIndex(1);
  for (QAction* action : {form_->MM_Child_CopyColor, form_->MM_Child_PasteColor}) {
    dialogs_.Messages.clear();
    action->trigger();
    ExpectPrompt(0, kNoId);
  }
  EXPECT_EQ(TableBytes(), original);
}

TEST_F(ToolsTest, DescriptionsAreTypedInPlaceUndoneAndSavedInWindows1251) {
  const QByteArray blackBefore = ReadFile(program_ + "/ColorDescriptions/Black.desc");
  OpenAndChoose(5);
  EXPECT_TRUE(form_->memo_color_description->isReadOnly());
  TypeDescription("Фон «меню» №1");
  EXPECT_TRUE(form_->memo_color_description->isReadOnly());
  EXPECT_FALSE(form_->lbl_description_keys->isVisible());
  EXPECT_EQ(form_->memo_color_description->toPlainText(), "Фон «меню» №1");
  EXPECT_TRUE(form_->Document().DescriptionsModified());
  EXPECT_FALSE(form_->Document().IsModified());
  EXPECT_TRUE(form_->isWindowModified());
  EXPECT_TRUE(form_->MM_Child_SaveDescriptions->isEnabled());
  EXPECT_EQ(form_->grd_table_colors->Swatch(5)->HintText(), "ID 5\nФон «меню» №1");

  // The other scheme and other IDs still read their files.
  form_->cmb_box_color_id->setCurrentIndex(6);
  EXPECT_EQ(form_->memo_color_description->toPlainText(), "белая шестая");
  form_->MM_Child_Undo->trigger();
  EXPECT_EQ(form_->cmb_box_color_id->currentIndex(), 5);
  EXPECT_EQ(form_->memo_color_description->toPlainText(), "белая пятая");
  EXPECT_FALSE(form_->isWindowModified());
  form_->MM_Child_Redo->trigger();
  EXPECT_EQ(form_->memo_color_description->toPlainText(), "Фон «меню» №1");

  // A double click on the description starts typing too; Esc drops it.
  QTest::mouseDClick(form_->memo_color_description->viewport(), Qt::LeftButton);
  ASSERT_TRUE(form_->EditingDescription());
  EXPECT_TRUE(form_->lbl_description_keys->isVisible());
  form_->memo_color_description->insertPlainText("забытое");
  QTest::keyClick(form_->memo_color_description, Qt::Key_Escape);
  EXPECT_FALSE(form_->EditingDescription());
  EXPECT_EQ(form_->memo_color_description->toPlainText(), "Фон «меню» №1");

  form_->cmb_box_color_id->setCurrentIndex(200);  // an ID without a line
  TypeDescription("  с пробелами  ");
  const int steps = form_->Document().History().count();
  form_->MM_Child_SaveDescriptions->trigger();
  // Reported in the status line, not in a box.
  EXPECT_TRUE(dialogs_.Messages.empty());
  EXPECT_EQ(form_->lbl_status->text(), "Описания цветов сохранены: «White.desc».");
  EXPECT_EQ(StatusHeard(), "Описания цветов сохранены: «White.desc».");
  EXPECT_EQ(ReadFile(WhiteDescFile()),
            platform::ToAnsi("[ColorDescription]\r\nID 5=Фон «меню» №1\r\nID 6=белая шестая\r\n"
                             "ID 300=за концом таблицы\r\nq=набранный ключ\r\n"
                             "ID 200=\"  с пробелами  \"\r\n"));
  EXPECT_EQ(ReadFile(program_ + "/ColorDescriptions/Black.desc"), blackBefore);
  EXPECT_FALSE(form_->Document().DescriptionsModified());
  EXPECT_FALSE(form_->isWindowModified());
  EXPECT_FALSE(form_->MM_Child_SaveDescriptions->isEnabled());
  EXPECT_EQ(form_->Document().History().count(), steps);
  EXPECT_EQ(Description(program_, TSchemeType::White, "ID 200"), "  с пробелами  ");

  // Undoing past the save differs from the file again.
  form_->MM_Child_Undo->trigger();
  EXPECT_FALSE(form_->lbl_status->isVisible());
  EXPECT_TRUE(form_->Document().DescriptionsModified());
  EXPECT_EQ(form_->memo_color_description->toPlainText(), "");
}

TEST_F(ToolsTest, DescriptionsRefuseWhatWindows1251CannotHold) {
  OpenAndChoose(5);
  const int steps = form_->Document().History().count();
  TypeDescription("цвет 日本 и 😀");
  ExpectPrompt(0,
               "Файл описаний хранит текст в кодировке Windows-1251, и в нем нет символов "
               "«日本😀». Уберите их из описания или замените.");
  // Still typing, so the text can be mended.
  EXPECT_TRUE(form_->EditingDescription());
  EXPECT_EQ(form_->Document().History().count(), steps);
  EXPECT_FALSE(form_->Document().DescriptionsModified());
  form_->memo_color_description->setPlainText("цвет\nв две строки");
  QTest::keyClick(form_->memo_color_description, Qt::Key_Enter);
  EXPECT_FALSE(form_->EditingDescription());
  EXPECT_EQ(form_->memo_color_description->toPlainText(), "цвет в две строки");

  // A UTF-8 file takes any character.
  WriteFile(WhiteDescFile(), "\xEF\xBB\xBF[ColorDescription]\r\nID 5=x\r\n");
  TypeDescription("日本");
  EXPECT_FALSE(form_->EditingDescription());
  form_->MM_Child_SaveDescriptions->trigger();
  EXPECT_EQ(ReadFile(WhiteDescFile()), "\xEF\xBB\xBF[ColorDescription]\r\nID 5=日本\r\n");

  // Choosing another ID while typing keeps what can be written.
  TypeDescription("третье", Qt::Key_unknown);
  ASSERT_TRUE(form_->EditingDescription());
  form_->cmb_box_color_id->setCurrentIndex(6);
  EXPECT_FALSE(form_->EditingDescription());
  EXPECT_EQ(form_->Document().DescriptionOf(TSchemeType::White, 5), "третье");
}

TEST_F(ToolsTest, UnsavedDescriptionsHaveTheirOwnQuestionBeforeTheTables) {
  OpenAndChoose(5);
  TypeDescription("новое");
  const QString other = dir_.filePath("tables/other.tab");
  WriteFile(other, PatternBytes(640));

  // Cancel: nothing happens, not even the file dialog.
  dialogs_.AnswerMessage(platform::Cancel);
  Click(form_->btn_open_color_tab);
  EXPECT_EQ(dialogs_.FileRequests.size(), 1u);
  ASSERT_EQ(dialogs_.Messages.size(), 1u);
  EXPECT_EQ(dialogs_.Messages[0].Text, kDescriptionsQuestion);
  EXPECT_EQ(dialogs_.Messages[0].Icon, TIcon::Question);
  EXPECT_EQ(dialogs_.Messages[0].Buttons, platform::Yes | platform::No | platform::Cancel);
  EXPECT_EQ(form_->Document().FileName(), QFileInfo(tablePath_).absoluteFilePath());
  EXPECT_TRUE(form_->Document().DescriptionsModified());

  // With a stored colour too, each is asked about; No to both loses both.
  PickColor(QColor(255, 0, 0));
  Click(form_->btn_save_color_to_tmp);
  dialogs_.Messages.clear();
  dialogs_.AnswerMessage(platform::No);
  dialogs_.AnswerMessage(platform::No);
  Open(other);
  EXPECT_EQ(MessageTexts(), (QStringList{kDescriptionsQuestion, kTableQuestion}));
  EXPECT_EQ(form_->Document().FileName(), QFileInfo(other).absoluteFilePath());
  EXPECT_FALSE(form_->Document().DescriptionsModified());
  EXPECT_EQ(form_->Document().DescriptionOf(TSchemeType::White, 5), "белая пятая");

  // Yes saves the descriptions, then the question about the table follows
  // only when it has changes.
  form_->cmb_box_huebook_type->setCurrentIndex(1);
  form_->cmb_box_color_id->setCurrentIndex(6);
  TypeDescription("сохраненное");
  dialogs_.Messages.clear();
  dialogs_.AnswerMessage(platform::Yes);
  Open(tablePath_);
  EXPECT_EQ(MessageTexts(), QStringList{kDescriptionsQuestion});
  EXPECT_EQ(Description(program_, TSchemeType::White, "ID 6"), "сохраненное");
  EXPECT_EQ(form_->Document().FileName(), QFileInfo(tablePath_).absoluteFilePath());

  // Closing asks too; Cancel keeps the window and the typed text.
  form_->cmb_box_huebook_type->setCurrentIndex(1);
  form_->cmb_box_color_id->setCurrentIndex(6);
  TypeDescription("при закрытии");
  dialogs_.Messages.clear();
  dialogs_.AnswerMessage(platform::Cancel);
  EXPECT_FALSE(form_->close());
  EXPECT_EQ(MessageTexts(), QStringList{kDescriptionsQuestion});
  EXPECT_TRUE(form_->isWindowModified());
  dialogs_.AnswerMessage(platform::No);
  EXPECT_TRUE(form_->close());
  EXPECT_EQ(Description(program_, TSchemeType::White, "ID 6"), "сохраненное");
}

TEST_F(ToolsTest, ASecondTableMarksTheIdsThatDifferUntilTheComparisonEnds) {
  QByteArray otherBytes = PatternBytes(641);
  otherBytes[6] = 0x11;   // ID 3
  otherBytes[14] = 0x00;  // ID 7: F800, pure red
  otherBytes[15] = char(0xF8);
  const QString other = dir_.filePath("tables/reference.tab");
  WriteFile(other, otherBytes);
  OpenAndChoose(3);
  EXPECT_FALSE(form_->MM_Child_EndCompare->isEnabled());

  dialogs_.AnswerFile(other);
  form_->MM_Child_Compare->trigger();
  ASSERT_EQ(dialogs_.FileRequests.size(), 2u);
  EXPECT_EQ(dialogs_.FileRequests[1].Filter, "Файл цветов (*.tab)|*.tab");
  EXPECT_EQ(form_->Document().ComparedFileName(), QFileInfo(other).absoluteFilePath());
  EXPECT_EQ(Marked(&TSwatch::Differs), (QList<int>{3, 7}));
  EXPECT_TRUE(Marked(&TSwatch::Changed).isEmpty());
  EXPECT_EQ(form_->lbl_table_marks->text(), "Отличий от «reference.tab»: 2; Проблемы в файле: 1");
  // The pointer and screen readers learn what the other table holds there,
  // its colour as Copy colour gives it.
  const QString redThere = "ID 7\nОтличается от сравниваемого файла: там код F800, цвет #FF0000";
  EXPECT_EQ(ToolTipOf(form_->grd_table_colors->Swatch(7)), redThere);
  EXPECT_EQ(AccessibleDescription(7), redThere);
  EXPECT_EQ(AccessibleDescription(3),
            "ID 3\nОтличается от сравниваемого файла: там код 3411, цвет #31828C");

  // The marks follow every change: ID 3 takes the other table's colour.
  QGuiApplication::clipboard()->setText(CodeText(Code(otherBytes, 3)));
  form_->MM_Child_PasteColor->trigger();
  EXPECT_EQ(Marked(&TSwatch::Differs), QList<int>{7});
  EXPECT_EQ(Marked(&TSwatch::Changed), QList<int>{3});
  EXPECT_EQ(form_->lbl_table_marks->text(),
            "Изменено после открытия: 1; Отличий от «reference.tab»: 1; Проблемы в файле: 1");
  EXPECT_EQ(ToolTipOf(form_->grd_table_colors->Swatch(3)), "ID 3\nИзменен после открытия");
  form_->MM_Child_Undo->trigger();
  EXPECT_EQ(Marked(&TSwatch::Differs), (QList<int>{3, 7}));

  // A shorter table: the IDs it does not hold differ, and say so.
  const QString shorter = dir_.filePath("tables/shorter.tab");
  WriteFile(shorter, otherBytes.left(16));  // IDs 0 to 7
  dialogs_.AnswerFile(shorter);
  form_->MM_Child_Compare->trigger();
  EXPECT_EQ(Marked(&TSwatch::Differs).size(), 2 + 312);
  EXPECT_EQ(ToolTipOf(form_->grd_table_colors->Swatch(7)), redThere);
  EXPECT_EQ(ToolTipOf(form_->grd_table_colors->Swatch(8)),
            "ID 8\nОтличается от сравниваемого файла: там нет этого ID");
  dialogs_.AnswerFile(other);
  form_->MM_Child_Compare->trigger();
  EXPECT_EQ(Marked(&TSwatch::Differs), (QList<int>{3, 7}));

  // A table that does not read leaves the comparison as it was.
  dialogs_.AnswerFile(dir_.filePath("tables/missing.tab"));
  form_->MM_Child_Compare->trigger();
  EXPECT_EQ(dialogs_.Messages.back().Icon, TIcon::Error);
  EXPECT_TRUE(dialogs_.Messages.back().Text.startsWith("Cannot open file"));
  EXPECT_EQ(form_->Document().ComparedFileName(), QFileInfo(other).absoluteFilePath());

  form_->MM_Child_EndCompare->trigger();
  EXPECT_TRUE(form_->Document().ComparedFileName().isEmpty());
  EXPECT_TRUE(Marked(&TSwatch::Differs).isEmpty());
  EXPECT_EQ(form_->lbl_table_marks->text(), "Проблемы в файле: 1");
  EXPECT_FALSE(form_->MM_Child_EndCompare->isEnabled());
}

}  // namespace
}  // namespace palette
