// The editor window beyond its first design: the unsaved-colours question,
// undo and redo, the grid of swatches, opening from the command line and by
// dropping, the scheme told by the file name, the scheme list's width.
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QMimeData>
#include <QToolTip>
#include <QUndoStack>
#include <QUrl>
#include <functional>

#include "palette/app/drop_down.h"
#include "palette/core/color_code.h"
#include "palette/core/palette_exchange.h"
#include "palette/tests/main_form_fixture.h"
#include "platform/testing/accessible_event_log.h"

namespace palette {
namespace {

const QString kQuestion = "Файл цветов изменен. Сохранить ?";

std::uint16_t PatternCode(int id) {
  const QByteArray bytes = PatternBytes(2 * id + 2);
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[2 * id]) |
                                    (static_cast<unsigned char>(bytes[2 * id + 1]) << 8));
}

class EditingTest : public MainFormTest {
 protected:
  // The Editing state with pure red stored into ID 5.
  void StoreRedInto5() {
    OpenAndChoose(5);
    PickColor(QColor(255, 0, 0));
    Click(form_->btn_save_color_to_tmp);
    ASSERT_TRUE(form_->Document().IsModified());
  }

  void ExpectQuestion(std::size_t index) {
    ASSERT_LT(index, dialogs_.Messages.size());
    const platform::TMessage& message = dialogs_.Messages[index];
    EXPECT_EQ(message.Text, kQuestion);
    EXPECT_EQ(message.Title, "Huebook Editor");
    EXPECT_EQ(message.Icon, TIcon::Question);
    EXPECT_EQ(message.Buttons, platform::Yes | platform::No | platform::Cancel);
  }

  void Drop(const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form_.get(), &enter);
    ASSERT_TRUE(enter.isAccepted()) << path.toStdString();
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form_.get(), &drop);
    QApplication::processEvents();  // the drop is handled once its event returned
  }

  TSwatch* GridSwatch(int id) const { return form_->grd_table_colors->Swatch(id); }
};

TEST_F(EditingTest, UnsavedColoursAreAskedAboutBeforeClosingExitOpenAndDrop) {
  const QString other = dir_.filePath("tables/other.tab");
  WriteFile(other, QByteArray(640, '\x11'));
  const QString saved = dir_.filePath("tables/saved.tab");
  const QString folder = dir_.filePath("tables/folder.tab");
  ASSERT_TRUE(QDir().mkpath(folder));

  struct TTrigger {
    const char* Name;
    std::function<void()> Run;
    std::function<bool()> WentOn;  // the window closed, or the other table is open
  };
  const auto closed = [this] { return !form_->isVisible(); };
  const auto openedOther = [this, other] { return form_->Document().FileName() == other; };
  const TTrigger triggers[] = {
      {"close", [this] { form_->close(); }, closed},
      {"Выход", [this] { form_->MM_Child_exit->trigger(); }, closed},
      {"open", [this] { Click(form_->btn_open_color_tab); }, openedOther},
      {"drop", [this, other] { Drop(other); }, openedOther},
  };

  enum class TAnswer { YesSaved, YesSaveCancelled, YesSaveFailed, No, Cancel };
  for (const TTrigger& trigger : triggers) {
    for (TAnswer answer : {TAnswer::YesSaved, TAnswer::YesSaveCancelled, TAnswer::YesSaveFailed,
                           TAnswer::No, TAnswer::Cancel}) {
      SCOPED_TRACE(std::string(trigger.Name) + " answer " + std::to_string(int(answer)));
      Restart();
      QFile::remove(saved);
      StoreRedInto5();
      const QByteArray edited = TableBytes();
      const std::size_t before = dialogs_.Messages.size();
      const bool goesOn = answer == TAnswer::YesSaved || answer == TAnswer::No;

      switch (answer) {
        case TAnswer::YesSaved:
          dialogs_.AnswerMessage(platform::Yes);
          dialogs_.AnswerFile(saved);
          break;
        case TAnswer::YesSaveCancelled:
          dialogs_.AnswerMessage(platform::Yes);
          dialogs_.AnswerFile(std::nullopt);
          break;
        case TAnswer::YesSaveFailed:
          dialogs_.AnswerMessage(platform::Yes);
          dialogs_.AnswerFile(folder);  // a folder: cannot be created
          break;
        case TAnswer::No:
          dialogs_.AnswerMessage(platform::No);
          break;
        case TAnswer::Cancel:
          dialogs_.AnswerMessage(platform::Cancel);
          break;
      }
      if (goesOn && std::string(trigger.Name) == "open") dialogs_.AnswerFile(other);
      trigger.Run();

      ExpectQuestion(before);
      EXPECT_EQ(trigger.WentOn(), goesOn);
      EXPECT_TRUE(dialogs_.AllAnswersUsed());
      EXPECT_EQ(dialogs_.Unanswered, 0);
      if (answer == TAnswer::YesSaved) {
        EXPECT_EQ(ReadFile(saved), edited);
        EXPECT_EQ(dialogs_.Messages.at(before + 1).Text,
                  "Файл цветов сохранен под именем: `saved.tab`");
      } else {
        EXPECT_FALSE(QFile::exists(saved));
      }
      if (answer == TAnswer::YesSaveFailed) {
        EXPECT_EQ(dialogs_.Messages.back().Icon, TIcon::Error);
      }
      if (!goesOn) {
        // Everything as it was: the table, the selection, the history.
        EXPECT_EQ(TableBytes(), edited);
        EXPECT_EQ(form_->Document().FileName(), tablePath_);
        EXPECT_EQ(form_->cmb_box_color_id->currentIndex(), 5);
        EXPECT_TRUE(form_->Document().IsModified());
        EXPECT_TRUE(form_->MM_Child_Undo->isEnabled());
      }
    }
  }
}

TEST_F(EditingTest, NoQuestionWithoutUnsavedColours) {
  // Only opened and browsed: nothing to ask.
  OpenAndChoose(5);
  PickColor(QColor(255, 0, 0));  // picking alone stores nothing
  dialogs_.AnswerFile(tablePath_);
  Click(form_->btn_open_color_tab);
  EXPECT_TRUE(dialogs_.Messages.empty());

  // Saved after storing: nothing to ask.
  form_->cmb_box_huebook_type->setCurrentIndex(1);
  form_->cmb_box_color_id->setCurrentIndex(5);
  PickColor(QColor(255, 0, 0));
  Click(form_->btn_save_color_to_tmp);
  dialogs_.AnswerFile(dir_.filePath("tables/saved.tab"));
  Click(form_->btn_save_colorfile);
  EXPECT_FALSE(form_->Document().IsModified());

  // Stored and undone back to the saved table: nothing to ask either.
  Click(form_->btn_save_color_to_tmp);
  form_->MM_Child_Undo->trigger();
  EXPECT_FALSE(form_->Document().IsModified());
  EXPECT_TRUE(form_->close());
  EXPECT_EQ(dialogs_.Messages.size(), 1u);  // only the saved notice
  EXPECT_TRUE(dialogs_.AllAnswersUsed());
}

TEST_F(EditingTest, UndoAndRedoEveryStoredColour) {
  OpenAndChoose(5);
  const QByteArray original = TableBytes();
  EXPECT_FALSE(form_->MM_Child_Undo->isEnabled());
  EXPECT_FALSE(form_->MM_Child_Redo->isEnabled());
  EXPECT_EQ(form_->MM_Main_Edit->title(), "Правка");
  EXPECT_EQ(form_->MM_Child_Undo->text(), "Отменить");
  EXPECT_EQ(form_->MM_Child_Redo->text(), "Повторить");
  EXPECT_EQ(form_->MM_Child_Undo->shortcuts(), QList<QKeySequence>{QKeySequence("Ctrl+Z")});
  EXPECT_EQ(form_->MM_Child_Redo->shortcuts(),
            (QList<QKeySequence>{QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")}));

  PickColor(QColor(255, 0, 0));
  Click(form_->btn_save_color_to_tmp);  // ID 5: F800
  QByteArray red = original;
  red[10] = '\x00';
  red[11] = '\xF8';
  form_->cmb_box_color_id->setCurrentIndex(9);
  PickColor(QColor(0, 0, 255));
  Click(form_->btn_save_color_to_tmp);  // ID 9: 001F
  QByteArray both = red;
  both[18] = '\x1F';
  both[19] = '\x00';
  ASSERT_EQ(TableBytes(), both);

  // Each step: the table, the selected ID, its code and swatch, its grid
  // swatch, which of undo and redo can be done.
  struct TStep {
    QAction* Action;
    QByteArray Bytes;
    int Id;
    std::uint16_t Code;
    bool CanUndo;
    bool CanRedo;
    bool Modified;  // back at the opened table: not
  };
  const TStep steps[] = {
      {form_->MM_Child_Undo, red, 9, PatternCode(9), true, true, true},
      {form_->MM_Child_Undo, original, 5, PatternCode(5), false, true, false},
      {form_->MM_Child_Redo, red, 5, 0xF800, true, true, true},
      {form_->MM_Child_Redo, both, 9, 0x001F, true, false, true},
      {form_->MM_Child_Undo, red, 9, PatternCode(9), true, true, true},
  };
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.Action->text().toStdString() + " to ID " + std::to_string(step.Id));
    step.Action->trigger();
    EXPECT_EQ(TableBytes(), step.Bytes);
    EXPECT_EQ(form_->cmb_box_color_id->currentIndex(), step.Id);
    EXPECT_EQ(form_->edit_current_colorcode->text(), CodeText(step.Code));
    EXPECT_EQ(form_->shp_color_in_file->Color(), CodeToColor(step.Code));
    EXPECT_EQ(GridSwatch(step.Id)->Color(), CodeToColor(step.Code));
    EXPECT_TRUE(GridSwatch(step.Id)->Framed());
    EXPECT_EQ(form_->MM_Child_Undo->isEnabled(), step.CanUndo);
    EXPECT_EQ(form_->MM_Child_Redo->isEnabled(), step.CanRedo);
    EXPECT_EQ(form_->Document().IsModified(), step.Modified);
  }

  // A new store drops what could be redone.
  PickColor(QColor(0, 255, 0));
  Click(form_->btn_save_color_to_tmp);
  EXPECT_FALSE(form_->MM_Child_Redo->isEnabled());
  EXPECT_EQ(TableBytes().mid(18, 2), QByteArray("\xE0\x07", 2));

  // A save marks the clean point; undo leaves it and redo comes back to it.
  dialogs_.AnswerFile(dir_.filePath("tables/saved.tab"));
  Click(form_->btn_save_colorfile);
  EXPECT_FALSE(form_->Document().IsModified());
  form_->MM_Child_Undo->trigger();
  EXPECT_TRUE(form_->Document().IsModified());
  form_->MM_Child_Redo->trigger();
  EXPECT_FALSE(form_->Document().IsModified());
  EXPECT_EQ(TableBytes(), ReadFile(dir_.filePath("tables/saved.tab")));

  // Opening a table starts a fresh history.
  dialogs_.AnswerFile(tablePath_);
  Click(form_->btn_open_color_tab);
  EXPECT_EQ(form_->Document().History().count(), 0);
  EXPECT_FALSE(form_->MM_Child_Undo->isEnabled());
  EXPECT_FALSE(form_->Document().IsModified());
  EXPECT_TRUE(dialogs_.AllAnswersUsed());
}

TEST_F(EditingTest, UndoingAStoreThatGrewTheTableCutsItBack) {
  const QString shortTable = dir_.filePath("tables/short.tab");
  WriteFile(shortTable, PatternBytes(601));  // ID 300 has one byte of its two
  Open(shortTable);
  form_->cmb_box_huebook_type->setCurrentIndex(1);
  form_->cmb_box_color_id->setCurrentIndex(301);  // not held: a read error
  ASSERT_EQ(dialogs_.Messages.size(), 1u);
  PickColor(QColor(255, 0, 0));
  Click(form_->btn_save_color_to_tmp);
  ASSERT_EQ(TableBytes().size(), 604);
  EXPECT_EQ(GridSwatch(301)->Code(), std::optional<std::uint16_t>(0xF800));

  form_->MM_Child_Undo->trigger();
  EXPECT_EQ(TableBytes(), PatternBytes(601));
  EXPECT_EQ(form_->cmb_box_color_id->currentIndex(), 301);
  EXPECT_TRUE(form_->edit_current_colorcode->text().isEmpty());
  EXPECT_FALSE(GridSwatch(301)->Code().has_value());
  EXPECT_EQ(dialogs_.Messages.size(), 1u);  // undoing read nothing it lacked

  form_->MM_Child_Redo->trigger();
  EXPECT_EQ(TableBytes().size(), 604);
  EXPECT_EQ(form_->edit_current_colorcode->text(), "F800");
  EXPECT_EQ(dialogs_.Messages.size(), 1u);
}

TEST_F(EditingTest, UndoAndRedoKeys) {
  OpenAndChoose(5);
  PickColor(QColor(255, 0, 0));
  Click(form_->btn_save_color_to_tmp);
  form_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  // Even with the ID box's edit field focused, the keys act on the table.
  form_->cmb_box_color_id->lineEdit()->setFocus();

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(form_->edit_current_colorcode->text(), CodeText(PatternCode(5)));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(form_->edit_current_colorcode->text(), "F800");
  form_->MM_Child_Undo->trigger();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(form_->edit_current_colorcode->text(), "F800");
  EXPECT_EQ(form_->cmb_box_color_id->currentText(), "ID 5");
}

TEST_F(EditingTest, GridShowsEveryEntryAndSelectsByClick) {
  Open(tablePath_);
  EXPECT_FALSE(form_->grd_table_colors->isVisible());  // until a scheme is chosen
  form_->cmb_box_huebook_type->setCurrentIndex(1);
  ASSERT_TRUE(form_->grd_table_colors->isVisible());

  // 20 to a row, 16 rows, in ID order, right of the controls.
  ASSERT_EQ(form_->grd_table_colors->Count(), 320);
  const auto rightOf = [this](QWidget* control) {
    return control->mapTo(form_->centralWidget(), QPoint(control->width(), 0)).x();
  };
  for (QWidget* control : {static_cast<QWidget*>(form_->grp_box_color_desc),
                           static_cast<QWidget*>(form_->cmb_box_color_id),
                           static_cast<QWidget*>(form_->btn_save_color_to_tmp)}) {
    EXPECT_GT(form_->scr_table_colors->x(), rightOf(control))
        << control->objectName().toStdString();
  }
  EXPECT_EQ(GridSwatch(1)->y(), GridSwatch(0)->y());
  EXPECT_GT(GridSwatch(1)->x(), GridSwatch(0)->x());
  EXPECT_EQ(GridSwatch(20)->x(), GridSwatch(0)->x());
  EXPECT_GT(GridSwatch(20)->y(), GridSwatch(0)->y());
  EXPECT_EQ(GridSwatch(319)->y(), GridSwatch(300)->y());
  ExpectGridReachable();
  for (int id = 0; id < 320; ++id) {
    ASSERT_EQ(GridSwatch(id)->Code(), std::optional(PatternCode(id))) << id;
    ASSERT_EQ(GridSwatch(id)->Color(), CodeToColor(PatternCode(id))) << id;
  }

  // Tooltips: the ID and the first line of its description in the chosen
  // scheme's file.
  EXPECT_EQ(ToolTipOf(GridSwatch(5)), "ID 5\nбелая пятая");
  EXPECT_EQ(ToolTipOf(GridSwatch(7)), "ID 7");
  form_->cmb_box_huebook_type->setCurrentIndex(0);
  EXPECT_EQ(ToolTipOf(GridSwatch(5)), "ID 5\nчёрная пятая");

  // A click selects the ID in the ID box, as choosing it there does.
  QTest::mouseClick(GridSwatch(6), Qt::LeftButton);
  EXPECT_EQ(form_->cmb_box_color_id->currentIndex(), 6);
  EXPECT_EQ(form_->memo_color_description->toPlainText(), "чёрная шестая");
  EXPECT_EQ(form_->edit_current_colorcode->text(), CodeText(PatternCode(6)));
  EXPECT_TRUE(GridSwatch(6)->Framed());

  form_->cmb_box_color_id->setCurrentIndex(40);
  EXPECT_FALSE(GridSwatch(6)->Framed());
  EXPECT_TRUE(GridSwatch(40)->Framed());
  Type(form_->cmb_box_color_id, "q");  // no item: no frame
  for (int id : {6, 40}) EXPECT_FALSE(GridSwatch(id)->Framed());

  // Follows every stored colour, in the colour its code gives.
  QTest::mouseClick(GridSwatch(6), Qt::LeftButton);
  PickColor(QColor(255, 0, 0));
  Click(form_->btn_save_color_to_tmp);
  EXPECT_EQ(GridSwatch(6)->Color(), QColor(248, 0, 0));
  EXPECT_EQ(form_->shp_color_in_file->Color(), QColor(255, 0, 0));

  // A new open shows the new table and hides the grid again.
  dialogs_.AnswerMessage(platform::No);
  Open(tablePath_);
  EXPECT_EQ(GridSwatch(6)->Color(), CodeToColor(PatternCode(6)));
  EXPECT_FALSE(GridSwatch(6)->Framed());
  EXPECT_FALSE(form_->grd_table_colors->isVisible());
  EXPECT_TRUE(dialogs_.AllAnswersUsed());
}

TEST_F(EditingTest, GridOfAShortTableCrossesOutWhatItLacks) {
  const QString shortTable = dir_.filePath("tables/short.tab");
  WriteFile(shortTable, PatternBytes(600));
  Open(shortTable);
  form_->cmb_box_huebook_type->setCurrentIndex(1);
  EXPECT_TRUE(GridSwatch(299)->Code().has_value());
  EXPECT_FALSE(GridSwatch(300)->Code().has_value());
  EXPECT_EQ(GridSwatch(300)->ValueText(), "Нет в файле цветов");
  // Clicking it runs the ID handler: its read error, and its description.
  QTest::mouseClick(GridSwatch(300), Qt::LeftButton);
  ASSERT_EQ(dialogs_.Messages.size(), 1u);
  EXPECT_EQ(dialogs_.Messages[0].Text, "Stream read error.");
  EXPECT_EQ(form_->memo_color_description->toPlainText(), "за концом таблицы");
}

TEST_F(EditingTest, SchemeToldByTheFileNameIsChosenAtOnce) {
  const std::pair<const char*, int> cases[] = {
      {"colors_black.tab", 0}, {"COLORS_White.TAB", 1}, {"Colors_Black.tab", 0},
      {"colors_white.tab", 1}, {"colors_grey.tab", -1}, {"my_colors_black.tab", -1},
  };
  for (const auto& [name, scheme] : cases) {
    SCOPED_TRACE(name);
    const QString path = dir_.filePath(QString("tables/") + name);
    WriteFile(path, PatternBytes(640));
    Open(path);
    EXPECT_EQ(form_->cmb_box_huebook_type->currentIndex(), scheme);
    ExpectEditingControlsVisible(scheme >= 0);
  }
  // As if the user had chosen it: choosing an ID reads that scheme's file.
  Open(dir_.filePath("tables/colors_black.tab"));
  form_->cmb_box_color_id->setCurrentIndex(5);
  EXPECT_EQ(form_->memo_color_description->toPlainText(), "чёрная пятая");
}

TEST_F(EditingTest, StartFileAndDroppedFileOpen) {
  const QString white = dir_.filePath("tables/colors_white.tab");
  WriteFile(white, PatternBytes(640));
  form_->OpenStartFile(white);
  EXPECT_TRUE(form_->Document().FileName().isEmpty());  // once the event loop runs
  QApplication::processEvents();
  EXPECT_EQ(form_->Document().FileName(), white);
  EXPECT_EQ(form_->windowTitle(), "colors_white.tab[*] - Huebook Editor");
  EXPECT_EQ(TableBytes(), PatternBytes(640));
  EXPECT_EQ(form_->cmb_box_huebook_type->currentIndex(), 1);
  ExpectEditingControlsVisible(true);

  // A dropped .tab opens as Open does, the scheme box back to its prompt.
  Drop(tablePath_);
  EXPECT_EQ(form_->Document().FileName(), tablePath_);
  EXPECT_EQ(TableBytes(), PatternBytes(641));
  EXPECT_EQ(form_->cmb_box_huebook_type->currentIndex(), -1);
  EXPECT_TRUE(dialogs_.Messages.empty());

  // Any other file is not taken.
  const QString text = dir_.filePath("tables/notes.txt");
  WriteFile(text, "x");
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(text)});
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(form_.get(), &enter);
  EXPECT_FALSE(enter.isAccepted());

  // A start file that cannot be read: the error box, and the window stays empty.
  Restart();
  form_->OpenStartFile(dir_.filePath("missing.tab"));
  QApplication::processEvents();
  ASSERT_EQ(dialogs_.Messages.size(), 1u);
  EXPECT_EQ(dialogs_.Messages[0].Icon, TIcon::Error);
  EXPECT_EQ(dialogs_.Messages[0].Text, "Cannot open file \"" +
                                           QDir::toNativeSeparators(dir_.filePath("missing.tab")) +
                                           "\". No such file or directory.");
  EXPECT_FALSE(form_->Document().Table().has_value());
  EXPECT_FALSE(form_->cmb_box_huebook_type->isVisible());
}

TEST_F(EditingTest, SchemeBoxAndListShowWholeItemsAndTheBoxKeepsItsPlace) {
  Open(tablePath_);
  auto* box = static_cast<TDropDown*>(form_->cmb_box_huebook_type);
  const QRect place = box->geometry();
  const QFontMetrics metrics(box->view()->font());
  int longest = 0;
  for (int i = 0; i < box->count(); ++i)
    longest = std::max(longest, metrics.horizontalAdvance(box->itemText(i)));
  // The field shows a chosen scheme whole (the design's box cut it).
  EXPECT_GE(box->lineEdit()->width(), longest + 4);  // and the field's own 2-pixel margins

  box->showPopup();
  EXPECT_TRUE(box->view()->isVisible());
  EXPECT_GE(box->view()->viewport()->width(), longest);
  box->hidePopup();
  EXPECT_EQ(box->geometry(), place);
}

TEST_F(EditingTest, ColourDialogCarriesItsHelp) {
  OpenAndChoose(5);
  PickColor(QColor(10, 20, 30));
  ASSERT_EQ(dialogs_.ColorRequests.size(), 1u);
  const platform::TColorRequest& request = dialogs_.ColorRequests[0];
  EXPECT_EQ(request.HelpButton, "Справка");
  EXPECT_TRUE(request.HelpText.contains("16-битным")) << request.HelpText.toStdString();
  EXPECT_TRUE(request.HelpText.contains("65 536"));
  EXPECT_TRUE(request.HelpText.contains("ближайший"));
}

}  // namespace

// A stored colour not yet saved outlives a window that goes without the
// question; a save over a table another program changed asks first.
TEST_F(EditingTest, UnsavedColoursAreRecoveredAndAChangedTableIsNotOverwrittenUnasked) {
  StoreRedInto5();
  const QByteArray edited = TableBytes();
  Restart();  // the window went without the question: the copy was written on the way out

  dialogs_.AnswerMessage(platform::Yes);
  form_->OfferRecovery();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs_.Messages.empty(); }, 5000));
  EXPECT_TRUE(dialogs_.Messages[0].Text.startsWith(
      "Восстановить несохраненные изменения файла my_theme.tab от "))
      << dialogs_.Messages[0].Text.toStdString();
  EXPECT_EQ(TableBytes(), edited);
  EXPECT_EQ(form_->Document().FileName(), tablePath_);
  EXPECT_TRUE(form_->Document().IsModified());

  const QByteArray theirs(640, '\x22');
  WriteFile(tablePath_, theirs);
  dialogs_.Messages.clear();
  dialogs_.AnswerFile(tablePath_);
  dialogs_.AnswerMessage(platform::No);
  Click(form_->btn_save_colorfile);
  ASSERT_FALSE(dialogs_.Messages.empty());
  EXPECT_EQ(dialogs_.Messages[0].Text, "Файл изменен другой программой. Перезаписать его?");
  EXPECT_EQ(ReadFile(tablePath_), theirs);
  EXPECT_TRUE(form_->Document().IsModified());
  dialogs_.AnswerFile(tablePath_);
  dialogs_.AnswerMessage(platform::Yes);
  Click(form_->btn_save_colorfile);
  EXPECT_EQ(ReadFile(tablePath_), edited);
  EXPECT_FALSE(form_->Document().IsModified());
}

}  // namespace palette

namespace palette {
namespace {

class PaletteExchangeWindowTest : public EditingTest {};

TEST_F(PaletteExchangeWindowTest, ExportWritesThePaletteWithTheSchemesDescriptions) {
  OpenAndChoose(5);  // the white scheme
  const struct {
    const char* Name;
    TPaletteFormat Format;
  } formats[] = {{"out.gpl", TPaletteFormat::Gimp},
                 {"out.pal", TPaletteFormat::Jasc},
                 {"out.hex", TPaletteFormat::Hex},
                 {"out.csv", TPaletteFormat::Csv}};
  for (const auto& f : formats) {
    SCOPED_TRACE(f.Name);
    const QString path = dir_.filePath(f.Name);
    dialogs_.Messages.clear();
    dialogs_.AnswerFile(path);
    form_->MM_Child_ExportPalette->trigger();
    const QByteArray expected = WritePalette(*form_->Document().Table(), f.Format, [](int id) {
      switch (id) {
        case 5:
          return QStringLiteral("белая пятая");
        case 6:
          return QStringLiteral("белая шестая");
        case 300:
          return QStringLiteral("за концом таблицы");
        default:
          return QString();
      }
    });
    EXPECT_EQ(ReadFile(path), expected);
    // Reported in the status line, not in a box; the 641-byte table's last
    // byte is no whole ID.
    EXPECT_TRUE(dialogs_.Messages.empty());
    const QString report = QStringLiteral(
                               "Палитра сохранена под именем «%1». "
                               "Байты за последним целым ID в палитру не попали.")
                               .arg(f.Name);
    EXPECT_EQ(form_->lbl_status->text(), report);
    EXPECT_TRUE(form_->lbl_status->isVisible());
    EXPECT_EQ(StatusHeard(), report);
    EXPECT_EQ(form_->lbl_table_marks->text(), "Проблемы в файле: 1");
  }
  EXPECT_TRUE(ReadFile(dir_.filePath("out.gpl")).contains("ID 5: белая пятая"));
  {
    // A screen reader is told of a report once, also of one worded as the last.
    platform::testing::TAccessibleEventLog log;
    dialogs_.AnswerFile(dir_.filePath("out.csv"));
    form_->MM_Child_ExportPalette->trigger();
    int told = 0;
    for (const auto& event : log.OfRole(QAccessible::StaticText))
      told += event.Type == QAccessible::DescriptionChanged && event.Name == "Строка состояния";
    EXPECT_EQ(told, 1);
  }
  const platform::TFileRequest& asked = dialogs_.FileRequests.back();
  EXPECT_EQ(asked.Mode, platform::TFileMode::Save);
  EXPECT_EQ(asked.FileName, "my_theme.gpl");
  EXPECT_TRUE(asked.ConfirmOverwrite);
  EXPECT_FALSE(form_->Document().IsModified());

  // A name of no palette format is refused; a write that fails says why.
  dialogs_.Messages.clear();
  dialogs_.AnswerFile(dir_.filePath("out.txt"));
  form_->MM_Child_ExportPalette->trigger();
  ExpectPrompt(0, "Укажите имя палитры с расширением .gpl, .pal, .hex или .csv.");
  EXPECT_FALSE(QFileInfo::exists(dir_.filePath("out.txt")));
  EXPECT_TRUE(form_->lbl_status->text().startsWith("Палитра сохранена под именем «out.csv»."));
  dialogs_.AnswerFile(dir_.filePath("missing/out.gpl"));
  form_->MM_Child_ExportPalette->trigger();
  ASSERT_EQ(dialogs_.Messages.size(), 2u);
  EXPECT_TRUE(dialogs_.Messages[1].Text.startsWith(
      QStringLiteral("Cannot create file \"%1\".").arg(dir_.filePath("missing/out.gpl"))));
  EXPECT_EQ(dialogs_.Messages[1].Icon, TIcon::Error);
}

TEST_F(PaletteExchangeWindowTest, ImportReplacesColoursIdByIdAsOneUndoStep) {
  // Only in the Editing state.
  EXPECT_FALSE(form_->MM_Child_ImportPalette->isEnabled());
  OpenAndChoose(1);
  ASSERT_TRUE(form_->MM_Child_ImportPalette->isEnabled());
  const QByteArray before = TableBytes();
  const QString palette = dir_.filePath("colours.txt");  // found by content, not name
  WriteFile(palette, "#FF0000\n#123456\n#00ff00\n");
  dialogs_.AnswerFile(palette);
  form_->MM_Child_ImportPalette->trigger();

  const std::uint16_t odd = ColorToCode(0x12, 0x34, 0x56);
  const QByteArray after = TableBytes();
  EXPECT_EQ(after.mid(0, 6), QByteArray("\x00\xF8", 2) + QByteArray(1, char(odd & 0xFF)) +
                                 char(odd >> 8) + QByteArray("\xE0\x07", 2));
  EXPECT_EQ(after.mid(6), before.mid(6));  // other IDs and the last byte stay
  EXPECT_EQ(GridSwatch(1)->Color(), CodeToColor(odd));
  EXPECT_EQ(form_->edit_current_colorcode->text(), CodeText(odd));  // the chosen ID
  EXPECT_EQ(form_->Document().History().count(), 1);
  EXPECT_TRUE(form_->Document().IsModified());
  EXPECT_TRUE(dialogs_.Messages.empty());
  // Only #123456 is no code's colour exactly: 86 of its blue becomes 82.
  EXPECT_EQ(form_->lbl_status->text(),
            "Из палитры «colours.txt» взято цветов: 3. Округление до 16-битного кода сдвинуло "
            "цвет не более чем на 4 в одной составляющей (ID 1).");
  EXPECT_TRUE(form_->lbl_status->isVisible());

  // Undone, the report is over.
  form_->MM_Child_Undo->trigger();
  EXPECT_FALSE(form_->lbl_status->isVisible());
  EXPECT_EQ(form_->lbl_status->text(), "");
  EXPECT_EQ(TableBytes(), before);
  EXPECT_EQ(GridSwatch(0)->Color(), CodeToColor(PatternCode(0)));
  EXPECT_EQ(form_->edit_current_colorcode->text(), CodeText(PatternCode(1)));
  EXPECT_FALSE(form_->Document().IsModified());
  form_->MM_Child_Redo->trigger();
  EXPECT_EQ(TableBytes(), after);

  // The table's own export comes back exact, and a palette that does not read
  // changes nothing.
  dialogs_.AnswerFile(dir_.filePath("own.pal"));
  form_->MM_Child_ExportPalette->trigger();
  dialogs_.AnswerFile(dir_.filePath("own.pal"));
  form_->MM_Child_ImportPalette->trigger();
  EXPECT_EQ(TableBytes(), after);
  EXPECT_TRUE(dialogs_.Messages.empty());
  EXPECT_EQ(form_->lbl_status->text(),
            "Из палитры «own.pal» взято цветов: 320. Все цвета записаны точно.");

  // Many rounded IDs: the line names ten, its tooltip and description all.
  QByteArray many;
  for (int i = 0; i < 12; ++i) many += "#123456\n";
  WriteFile(palette, many);
  dialogs_.AnswerFile(palette);
  form_->MM_Child_ImportPalette->trigger();
  const QString head =
      "Из палитры «colours.txt» взято цветов: 12. Округление до 16-битного кода "
      "сдвинуло цвет не более чем на 4 в одной составляющей ";
  EXPECT_EQ(form_->lbl_status->text(), head + "(ID 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, …).");
  const QString all = head + "(ID 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11).";
  EXPECT_EQ(ToolTipOf(form_->lbl_status), all);
  EXPECT_EQ(StatusHeard(), all);
  // At the window's usual size the line shows its whole report, and the grid
  // stays reachable above it.
  QApplication::processEvents();
  QLabel* status = form_->lbl_status;
  EXPECT_GE(status->height(), status->heightForWidth(status->width()));
  EXPECT_TRUE(form_->centralWidget()->rect().contains(status->geometry()));
  EXPECT_GE(status->width(), form_->centralWidget()->width() - 16);  // across the window
  ExpectGridReachable();
  EXPECT_TRUE(dialogs_.Messages.empty());
  form_->MM_Child_Undo->trigger();

  const int steps = form_->Document().History().count();
  WriteFile(palette, "#FF0000\nnot a colour\n");
  dialogs_.Messages.clear();
  dialogs_.AnswerFile(palette);
  form_->MM_Child_ImportPalette->trigger();
  ASSERT_EQ(dialogs_.Messages.size(), 1u);
  EXPECT_EQ(dialogs_.Messages[0].Icon, TIcon::Error);
  EXPECT_TRUE(dialogs_.Messages[0].Text.contains("line 2"))
      << dialogs_.Messages[0].Text.toStdString();
  EXPECT_EQ(TableBytes(), after);
  EXPECT_EQ(form_->Document().History().count(), steps);
}

}  // namespace
}  // namespace palette
