#pragma once
// The editor window in a folder of its own: a program folder with both
// description files, a 641-byte table, scripted dialogs, the window shown.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <memory>

#include "palette/app/about_form.h"
#include "palette/app/main_form.h"
#include "palette/app/swatch.h"
#include "palette/app/swatch_grid.h"
#include "palette/core/descriptions.h"
#include "palette/tests/test_support.h"
#include "platform/ansi_codec.h"
#include "platform/scripted_dialogs.h"

namespace palette {

using platform::TIcon;
using testing::PatternBytes;
using testing::ReadFile;
using testing::WriteFile;

inline const QString kNoId = "Выберите ID цвета!";
inline const QString kNoColor = "Введите цвет для сохранения!";
inline const QString kNotChanged =
    "Вы не изменяли файл цветов. Измените его и потом уже сохраняйте!";

class MainFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    program_ = dir_.filePath("program");
    ASSERT_TRUE(QDir().mkpath(program_ + "/ColorDescriptions"));
    ASSERT_TRUE(QDir().mkpath(dir_.filePath("tables")));
    WriteDesc("Black.desc", "[ColorDescription]\r\nID 5=чёрная пятая\r\nID 6=чёрная шестая\r\n");
    WriteDesc("White.desc",
              "[ColorDescription]\r\nID 5=белая пятая\r\nID 6=белая шестая\r\n"
              "ID 300=за концом таблицы\r\nq=набранный ключ\r\n");
    // Named so that the scheme is not guessed from the name.
    tablePath_ = dir_.filePath("tables/my_theme.tab");
    WriteFile(tablePath_, PatternBytes(641));
    form_ = std::make_unique<TMainForm>(dialogs_, program_);
    form_->show();
  }

  // A new window with fresh dialogs, for tests that walk through several cases.
  void Restart() {
    form_.reset();
    dialogs_ = platform::TScriptedDialogs();
    form_ = std::make_unique<TMainForm>(dialogs_, program_);
    form_->show();
  }

  void WriteDesc(const char* name, const QString& text) {
    WriteFile(program_ + "/ColorDescriptions/" + name, platform::ToAnsi(text));
  }

  void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

  void Open(const QString& path) {
    dialogs_.AnswerFile(path);
    Click(form_->btn_open_color_tab);
  }

  // Types one character into a drop-down box the way a user does: select the
  // box's text and type over it.
  void Type(QComboBox* box, const QString& character) {
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), character);
  }

  void PickColor(const QColor& color) {
    dialogs_.AnswerColor(color);
    Click(form_->btn_choose_color);
  }

  // Open the table, choose the white scheme and an ID: the Editing state.
  void OpenAndChoose(int id, int type = 1) {
    Open(tablePath_);
    form_->cmb_box_huebook_type->setCurrentIndex(type);
    form_->cmb_box_color_id->setCurrentIndex(id);
  }

  QByteArray TableBytes() const {
    return form_->Document().Table() ? form_->Document().Table()->Bytes() : QByteArray();
  }

  QStringList MessageTexts() const {
    QStringList texts;
    for (const auto& message : dialogs_.Messages) texts << message.Text;
    return texts;
  }

  // Plain prompt: the application title, no icon, OK.
  void ExpectPrompt(std::size_t index, const QString& text) {
    ASSERT_LT(index, dialogs_.Messages.size());
    const platform::TMessage& message = dialogs_.Messages[index];
    EXPECT_EQ(message.Text, text);
    EXPECT_EQ(message.Title, "Huebook Editor");
    EXPECT_EQ(message.Icon, TIcon::None);
    EXPECT_EQ(message.Buttons, platform::TButtons{platform::Ok});
  }

  // The tooltip a pointer resting on the widget shows.
  QString ToolTipOf(QWidget* widget) {
    QToolTip::hideText();
    const QPoint at = widget->rect().center();
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  }

  // What a screen reader hears of the status line besides its name.
  QString StatusHeard() const {
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(form_->lbl_status);
    return node ? node->text(QAccessible::Description) : QString();
  }

  QList<QWidget*> EditingControls() const {
    return {form_->btn_save_colorfile,
            form_->cmb_box_color_id,
            form_->btn_choose_color,
            form_->btn_save_color_to_tmp,
            form_->lbl_cur_color_in_file,
            form_->shp_color_in_file,
            form_->edit_current_colorcode,
            form_->shp_precolor_clrdlg,
            form_->edit_currentcolor_in_colordialog,
            form_->grp_box_color_desc,
            form_->grd_table_colors};
  }

  void ExpectEditingControlsVisible(bool visible) {
    for (QWidget* control : EditingControls()) {
      EXPECT_EQ(control->isVisible(), visible) << control->objectName().toStdString();
    }
    EXPECT_EQ(form_->MM_Child_SaveHuebookFile->isEnabled(), visible);
    EXPECT_EQ(form_->MM_Main_Color->menuAction()->isEnabled(), visible);
    EXPECT_FALSE(form_->edit_tmp_for_save->isVisible());
    EXPECT_FALSE(form_->edit_24_bites_color_in_clrdlg->isVisible());
  }

  // The grid holds every swatch whole, and what the window cannot show of
  // it the scroll bars reach.
  void ExpectGridReachable() {
    QScrollArea* area = form_->scr_table_colors;
    TSwatchGrid* grid = form_->grd_table_colors;
    ASSERT_EQ(area->widget(), grid);
    ASSERT_TRUE(grid->isVisible());
    EXPECT_TRUE(form_->centralWidget()->rect().contains(area->geometry()));
    for (int id = 0; id < grid->Count(); ++id) {
      ASSERT_TRUE(grid->rect().contains(grid->Swatch(id)->geometry())) << id;
    }
    const QSize view = area->viewport()->size();
    const std::pair<QScrollBar*, int> bars[] = {
        {area->horizontalScrollBar(), grid->width() - view.width()},
        {area->verticalScrollBar(), grid->height() - view.height()},
    };
    for (const auto& [bar, hidden] : bars) {
      SCOPED_TRACE(bar->orientation() == Qt::Horizontal ? "across" : "down");
      EXPECT_GE(bar->maximum() - bar->minimum(), hidden);
      if (hidden > 0) {
        EXPECT_TRUE(bar->isVisible());
      }
    }
  }

  QTemporaryDir dir_;
  QString program_;
  QString tablePath_;
  platform::TScriptedDialogs dialogs_;
  std::unique_ptr<TMainForm> form_;
};

}  // namespace palette
