#pragma once
// A main window on a small layout written into a temporary folder, with
// scripted dialogs, and helpers that drive it as a user would.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <string>

#include "platform/scripted_dialogs.h"
#include "theme/app/fit_dialog.h"
#include "theme/app/main_form.h"
#include "theme/core/encodings.h"

namespace theme::testing {

// 8 colours (the table ends at 5376); "Battery", 3 frames of 24 x 24 at
// 0x1600; "Signal", 1 frame of 5 x 4 at 0x3000.
inline const QByteArray kWindowLayout = R"(<?xml version="1.0"?>
<layout>
  <section name="Colors" type="colors" count="8">
    <entry name="Background" type="color" count="2" descr="Background"/>
    <entry name="Text" type="color" count="5" descr="Menu text"/>
  </section>
  <section name="Icons" type="group">
    <entry name="Battery" type="icon" count="3" width="24" height="24" ofs="0x1600" descr="Battery level"/>
    <entry name="Signal" type="icon" count="1" width="5" height="4" ofs="0x3000" descr="Signal"/>
  </section>
  <section name="Plain" type="folder"/>
</layout>
)";

// Input as the user gives it, delivered to the widget's own event handlers.
inline void Click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton,
                  QPoint at = QPoint(-1, -1)) {
  if (at == QPoint(-1, -1)) at = widget->rect().center();
  const QPointF local(at);
  const QPointF global(widget->mapToGlobal(at));
  QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &release);
}

inline void Key(QWidget* widget, int key, const QString& text = QString()) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(widget, &release);
}

inline void Type(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    const QChar upper = c.toUpper();
    const int key = upper.unicode() < 0x80 ? int{upper.unicode()} : int{Qt::Key_unknown};
    Key(widget, key, QString(c));
  }
}

constexpr int kBatteryOffset = 0x1600;
constexpr int kBatterySide = 24;
constexpr int kSignalOffset = 0x3000;

inline QImage Filled(int width, int height, QColor color) {
  QImage image(width, height, QImage::Format_RGB888);
  image.fill(color);
  return image;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // What the window remembers goes to this test's folder, not the user's.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.filePath("settings"));
    form_ = MakeForm(kWindowLayout);
  }

  // The text of the i-th message shown, as a std::string for readable failures.
  std::string Shown(std::size_t i) const {
    return i < dialogs_.Messages.size() ? dialogs_.Messages[i].Text.toStdString() : "(none)";
  }

  QString Path(const QString& name) const { return dir_.filePath(name); }

  // The question asked before unsaved changes are lost.
  static bool IsSaveQuestion(const platform::TMessage& message) {
    return message.Text == "Save changes to the theme?" && message.Title == "Tintwell" &&
           message.Icon == platform::TIcon::Question &&
           message.Buttons == (platform::Yes | platform::No | platform::Cancel);
  }

  QString WriteFile(const QString& name, const QByteArray& bytes) const {
    QFile file(Path(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
  }

  // "Save theme..." to name in the test's folder, expecting no message.
  QString SaveThemeAs(const QString& name) {
    const QString path = Path(name);
    dialogs_.AnswerFile(path);
    form_->bSave->trigger();
    EXPECT_TRUE(dialogs_.Messages.empty()) << Shown(0);
    return path;
  }

  QByteArray ReadFile(const QString& path) const {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
  }

  std::unique_ptr<TMainForm> MakeForm(const QByteArray& layout) {
    const QString path = WriteFile(QStringLiteral("Tintwell.xml"), layout);
    auto form = std::make_unique<TMainForm>(dialogs_, path);
    // The fit dialog never blocks: FitAnswer drives it, else it is
    // accepted as it opened.
    form->RunFitDialog = [this](TFitDialog& dialog) {
      ++FitDialogs;
      return FitAnswer ? FitAnswer(dialog) : int{QDialog::Accepted};
    };
    form->show();
    return form;
  }

  QTreeWidgetItem* Item(const QString& caption) const {
    const auto items = form_->MenuTree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    EXPECT_EQ(items.size(), 1) << caption.toStdString();
    return items.value(0);
  }

  TSectionNode& Record(const QString& caption) const {
    return *TMainForm::NodeOf(Item(caption))->Record;
  }

  void Select(const QString& caption) { form_->MenuTree->setCurrentItem(Item(caption)); }

  // Gives every frame and the preview a picture of its own size, so a save
  // has something to write; frame k of the battery gets grey level 40 * k.
  void FillPictures() {
    auto& model = form_->Model();
    model.Preview.Image->Picture = Filled(42, 42, QColor(8, 12, 16));
    int k = 1;
    for (TSectionNode* frame = &Record("Battery"); frame; frame = frame->NextFrame, ++k)
      frame->Image->Picture = Filled(kBatterySide, kBatterySide, QColor(40 * k, 40 * k, 40 * k));
    Record("Signal").Image->Picture = Filled(5, 4, Qt::white);
  }

  // A theme file written by a second model on the same layout.
  QString MakeTheme(const QString& name, const QString& themeName, const QString& author) {
    TThemeModel model;
    model.ReadLayout(kWindowLayout);
    model.ThemeName = themeName;
    model.Author = author;
    model.PhoneModel = QStringLiteral("QOR-D500");
    // Components of the form 4c + 3 (c > 0) or 0 survive the file's 6 bits.
    model.Preview.Image->Picture = Filled(42, 42, QColor(251, 0, 0));
    for (std::size_t i = 0; i < model.ThemeColors.size(); ++i) {
      model.ThemeColors[i].Red = static_cast<std::uint8_t>(4 * (i + 1) + 3);
      model.ThemeColors[i].Green = static_cast<std::uint8_t>(4 * (62 - i) + 3);
      model.ThemeColors[i].Blue = 0x83;
    }
    std::function<void(const TTreeNode*)> fill = [&](const TTreeNode* node) {
      for (const auto& child : node->Children) {
        int k = 1;
        for (TSectionNode* frame = child->Record; frame && frame->Image;
             frame = frame->NextFrame, ++k)
          frame->Image->Picture = Filled(frame->Image->Width, frame->Image->Height,
                                         QColor(4 * k + 3, 4 * k + 3, 4 * k + 3));
        fill(child.get());
      }
    };
    fill(model.RootNode());
    const QString path = Path(name);
    model.SaveTheme(path);
    return path;
  }

  static TUnpackedPixel PixelAt(const QByteArray& file, int offset) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(file.constData()) + offset;
    return UnpackPixel({p[0], p[1], p[2]});
  }

  // How many fit dialogs were shown, and what answers the next one.
  int FitDialogs = 0;
  std::function<int(TFitDialog&)> FitAnswer;

  QTemporaryDir dir_;
  platform::TScriptedDialogs dialogs_;
  std::unique_ptr<TMainForm> form_;
};

// A loaded theme whose battery frames k = 1..3 are grey 4k + 3, the battery
// selected.
class LoadedThemeTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    dialogs_.AnswerFile(MakeTheme("theme.ssf", "Icons", "Test"));
    form_->bOpen->trigger();
    ASSERT_TRUE(dialogs_.Messages.empty());
    Select("Battery");
  }
};

}  // namespace theme::testing
