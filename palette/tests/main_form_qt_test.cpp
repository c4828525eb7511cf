// The editor with Qt's real dialogs and Russian texts, answered by a script
// that acts on each modal window as it comes up (so nothing blocks), and the
// window as screen readers see it.
#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QTimer>
#include <deque>
#include <functional>
#include <map>

#include "palette/app/application.h"
#include "palette/core/color_code.h"
#include "palette/tests/main_form_fixture.h"
#include "platform/qt_dialogs.h"
#include "platform/translations.h"

namespace palette {
namespace {

// Acts on modal windows in turn: each step waits until the active modal
// window is of its kind, then runs. Whatever is still open after the time
// limit is closed, so a test that goes wrong fails instead of hanging.
class TModalScript {
 public:
  template <class TWindow>
  void Then(std::function<void(TWindow*)> step) {
    steps_.push_back([step](QWidget* modal) {
      auto* window = qobject_cast<TWindow*>(modal);
      if (!window) return false;
      step(window);
      return true;
    });
  }

  void Start() {
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      if (steps_.empty()) return;
      if (QWidget* modal = QApplication::activeModalWidget(); modal && steps_.front()(modal))
        steps_.pop_front();
    });
    poll_.start(10);
    QObject::connect(&limit_, &QTimer::timeout, [this] {
      TimedOut = true;
      steps_.clear();
      if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    limit_.start(10000);
  }

  bool Done() const { return steps_.empty() && !TimedOut; }
  bool TimedOut = false;

 private:
  std::deque<std::function<bool(QWidget*)>> steps_;
  QTimer poll_;
  QTimer limit_;
};

class RealDialogsTest : public MainFormTest {
 protected:
  void TearDown() override {
    platform::RemoveTranslations(translation_);  // later tests expect Qt's English
  }

  platform::TTranslation translation_;
};

TEST_F(RealDialogsTest, RussianDialogsHelpNoteAndCancelKeepsTheWindow) {
  if (!QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath)).exists("qtbase_ru.qm"))
    GTEST_SKIP() << "Qt's Russian translation is not installed";
  // As the program's main does, where no language was chosen and the locale
  // is C: the window speaks as written.
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.path());
  const bool localeSet = qEnvironmentVariableIsSet("LC_ALL");
  const QByteArray locale = qgetenv("LC_ALL");
  qputenv("LC_ALL", "C");
  translation_ = PrepareApplication(*qApp);
  if (localeSet)
    qputenv("LC_ALL", locale);
  else
    qunsetenv("LC_ALL");
  ASSERT_EQ(translation_.Language, "ru");
  ASSERT_FALSE(translation_.Installed.isEmpty());

  platform::TQtDialogs real;
  TMainForm form(real, program_);
  form.show();
  WriteFile(dir_.filePath("tables/colors_white.tab"), PatternBytes(640));

  TModalScript script;
  QStringList errorButtons;
  script.Then<QMessageBox>([&](QMessageBox* box) {
    for (QAbstractButton* button : box->buttons()) errorButtons << button->text();
    box->button(QMessageBox::Ok)->click();
  });
  QString helpText;
  QStringList colourButtons;
  script.Then<QColorDialog>([&](QColorDialog* dialog) {
    auto* row = dialog->findChild<QDialogButtonBox*>();
    for (QAbstractButton* button : row->buttons()) colourButtons << button->text();
    for (QAbstractButton* button : row->buttons())
      if (row->buttonRole(button) == QDialogButtonBox::HelpRole)
        QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
  });
  script.Then<QMessageBox>([&](QMessageBox* box) {
    helpText = box->text();
    box->button(QMessageBox::Ok)->click();
  });
  script.Then<QColorDialog>([&](QColorDialog* dialog) {
    EXPECT_FALSE(dialog->testOption(QColorDialog::ShowAlphaChannel));
    dialog->setCurrentColor(QColor(255, 0, 0));
    dialog->accept();
  });
  QStringList questionButtons;
  QMessageBox::Icon questionIcon = QMessageBox::NoIcon;
  script.Then<QMessageBox>([&](QMessageBox* box) {
    for (QAbstractButton* button : box->buttons())
      questionButtons << button->text().remove(u'&');  // mnemonics aside
    questionIcon = box->icon();
    box->button(QMessageBox::Cancel)->click();
  });
  script.Start();

  form.OpenStartFile(dir_.filePath("tables/missing.tab"));
  form.OpenStartFile(dir_.filePath("tables/colors_white.tab"));
  QApplication::processEvents();
  ASSERT_EQ(form.cmb_box_huebook_type->currentIndex(), 1);
  form.cmb_box_color_id->setCurrentIndex(5);
  form.btn_choose_color->click();
  form.btn_save_color_to_tmp->click();
  EXPECT_EQ(form.edit_current_colorcode->text(), "F800");
  EXPECT_FALSE(form.close());

  EXPECT_TRUE(script.Done());
  EXPECT_EQ(errorButtons, QStringList{"OK"});
  EXPECT_TRUE(colourButtons.contains("Отмена")) << colourButtons.join('|').toStdString();
  EXPECT_TRUE(colourButtons.contains("Справка"));
  EXPECT_TRUE(helpText.contains("65 536")) << helpText.toStdString();
  EXPECT_TRUE(questionButtons.contains("Отмена")) << questionButtons.join('|').toStdString();
  EXPECT_TRUE(questionButtons.contains("Да"));
  EXPECT_TRUE(questionButtons.contains("Нет"));
  EXPECT_EQ(questionIcon, QMessageBox::Question);
  EXPECT_TRUE(form.isVisible());  // Отмена keeps the window and the colour
  EXPECT_TRUE(form.Document().IsModified());
}

// Every accessible object below root, by the object behind it.
void Walk(QAccessibleInterface* node, std::map<QObject*, QAccessibleInterface*>& found,
          int depth = 0) {
  ASSERT_LT(depth, 30);
  for (int i = 0; i < node->childCount(); ++i) {
    QAccessibleInterface* child = node->child(i);
    ASSERT_NE(child, nullptr);
    if (child->object()) found[child->object()] = child;
    Walk(child, found, depth + 1);
  }
}

TEST_F(MainFormTest, ScreenReadersHearLabelsValuesAndSwatchColours) {
  OpenAndChoose(5);
  PickColor(QColor(255, 0, 0));
  Click(form_->btn_save_color_to_tmp);

  QAccessibleInterface* root = QAccessible::queryAccessibleInterface(form_.get());
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->role(), QAccessible::Window);
  std::map<QObject*, QAccessibleInterface*> found;
  Walk(root, found);

  // Drop-down boxes: named by their label whatever they show; the text shown
  // is their value.
  const auto expectBox = [&](QComboBox* box, const QString& name, const QString& value) {
    ASSERT_TRUE(found.count(box)) << name.toStdString();
    QAccessibleInterface* node = found[box];
    EXPECT_EQ(node->role(), QAccessible::ComboBox);
    EXPECT_EQ(node->text(QAccessible::Name), name);
    EXPECT_EQ(node->text(QAccessible::Value), value);
    ASSERT_NE(node->actionInterface(), nullptr);
    EXPECT_TRUE(node->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::showMenuAction()));
  };
  expectBox(form_->cmb_box_huebook_type, "Тип файла цветов",
            "Белая цветовая схема (colors_white.tab)");
  expectBox(form_->cmb_box_color_id, "ID цвета", "ID 5");
  form_->cmb_box_color_id->setCurrentIndex(9);
  expectBox(form_->cmb_box_color_id, "ID цвета", "ID 9");

  // Swatches: their code and colour; the grid's can be pressed.
  QAccessibleInterface* swatch5 = found[form_->grd_table_colors->Swatch(5)];
  ASSERT_NE(swatch5, nullptr);
  EXPECT_EQ(swatch5->role(), QAccessible::Button);
  EXPECT_EQ(swatch5->text(QAccessible::Name), "ID 5");
  EXPECT_EQ(swatch5->text(QAccessible::Value), "Код F800, цвет RGB(248, 0, 0)");
  EXPECT_EQ(swatch5->text(QAccessible::Description), "ID 5\nбелая пятая\nИзменен после открытия");
  EXPECT_FALSE(swatch5->state().selected);
  swatch5->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(form_->cmb_box_color_id->currentIndex(), 5);
  EXPECT_TRUE(swatch5->state().selected);

  QAccessibleInterface* inFile = found[form_->shp_color_in_file];
  ASSERT_NE(inFile, nullptr);
  EXPECT_EQ(inFile->role(), QAccessible::Graphic);
  EXPECT_EQ(inFile->text(QAccessible::Name), "Текущий цвет в файле цветов");
  EXPECT_EQ(inFile->text(QAccessible::Value), "Цвет RGB(248, 0, 0)");

  // Every control a user reads or works has a name, and it is never the
  // value it shows.
  for (const auto& [object, node] : found) {
    const QAccessible::Role role = node->role();
    if (role != QAccessible::PushButton && role != QAccessible::Button &&
        role != QAccessible::ComboBox && role != QAccessible::EditableText &&
        role != QAccessible::Graphic)
      continue;
    SCOPED_TRACE(object->objectName().toStdString());
    EXPECT_FALSE(node->text(QAccessible::Name).isEmpty());
    if (role != QAccessible::PushButton && !node->text(QAccessible::Value).isEmpty()) {
      EXPECT_NE(node->text(QAccessible::Name), node->text(QAccessible::Value));
    }
  }
}

}  // namespace
}  // namespace palette
