/*
 * Checks three parts of the dialog layer: the translation of system file filters into Qt's form,
 * the scripted dialogs that let tests run without a user, and the message box built by
 * MakeMessageBox. Scripted answers are queued first and used up by later calls, while the requests
 * are recorded for inspection. The message boxes are built and examined but not shown.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QMessageBox>

#include "platform/dialogs.h"
#include "platform/qt_dialogs.h"
#include "platform/scripted_dialogs.h"

namespace platform {
namespace {

TEST(QtFilter, ConvertsSystemFilters) {
  // The system form alternates labels and patterns between '|' signs; Qt joins entries with ";;"
  // and puts patterns in parentheses. A label that already ends in its pattern does not get it
  // twice, and the ';' between patterns becomes a space.
  const std::pair<QString, QString> cases[] = {
      {"QOR Themes (*.ssf)|*.ssf|All files (*.*)|*.*", "QOR Themes (*.ssf);;All files (*.*)"},
      {"Dial_Vox CFG-Files|*.cfg", "Dial_Vox CFG-Files (*.cfg)"},
      {"Pictures|*.bmp;*.png", "Pictures (*.bmp *.png)"},
      {"", ""},
  };
  for (const auto& [system, qt] : cases) EXPECT_EQ(QtFilter(system), qt);
}

TEST(ScriptedDialogs, AnswersInOrderAndRecordsRequests) {
  TScriptedDialogs dialogs;
  dialogs.AnswerFile(QString("/tmp/a.cfg"));
  dialogs.AnswerFile(std::nullopt);
  dialogs.AnswerMessage(No);
  dialogs.AnswerColor(QColor(255, 0, 0));
  dialogs.AnswerFiles(QStringList{"/tmp/1.png", "/tmp/2.png"});

  TFileRequest request;
  request.Title = "Pick";
  EXPECT_EQ(dialogs.AskFile(nullptr, request), QString("/tmp/a.cfg"));
  EXPECT_EQ(dialogs.AskFile(nullptr, request), std::nullopt);
  EXPECT_EQ(dialogs.ShowMessage(nullptr, {"T", "Save?", TIcon::Question, Yes | No | Cancel}), No);
  EXPECT_EQ(dialogs.AskColor(nullptr, {}), QColor(255, 0, 0));
  // The file list is still queued, so the four calls above have not used up the script.
  EXPECT_FALSE(dialogs.AllAnswersUsed());
  EXPECT_EQ(dialogs.AskFiles(nullptr, request), (QStringList{"/tmp/1.png", "/tmp/2.png"}));
  EXPECT_TRUE(dialogs.AllAnswersUsed());
  EXPECT_EQ(dialogs.Unanswered, 0);
  ASSERT_EQ(dialogs.FileRequests.size(), 3u);
  EXPECT_EQ(dialogs.FileRequests[0].Title, "Pick");
  EXPECT_EQ(dialogs.Messages.at(0).Text, "Save?");
}

TEST(ScriptedDialogs, EmptyQueueCancelsAndCounts) {
  TScriptedDialogs dialogs;
  EXPECT_EQ(dialogs.AskFile(nullptr, {}), std::nullopt);
  EXPECT_EQ(dialogs.AskColor(nullptr, {}), std::nullopt);
  EXPECT_EQ(dialogs.AskFiles(nullptr, {}), std::nullopt);
  dialogs.AnswerFiles(QStringList{});  // an empty choice is a cancel, as in the real dialog
  EXPECT_EQ(dialogs.AskFiles(nullptr, {}), std::nullopt);
  EXPECT_EQ(dialogs.ShowMessage(nullptr, {"T", "Info", TIcon::Information, Ok}), Ok);
  EXPECT_EQ(dialogs.ShowMessage(nullptr, {"T", "Save?", TIcon::Question, Yes | No | Cancel}),
            Cancel);
  // The four are the file, the color, the first file list and the three-button question. The
  // queued empty list is an answer, although it also yields nullopt.
  EXPECT_EQ(dialogs.Unanswered, 4);  // an OK-only box needs no scripted answer
}

TEST(QtDialogs, AMessageBoxTellsScreenReadersItsKind) {
  struct Case {
    TIcon icon;
    QMessageBox::Icon shown;
    const char* kind;
  };
  for (const Case& c : {Case{TIcon::Error, QMessageBox::Critical, "Error"},
                        Case{TIcon::Warning, QMessageBox::Warning, "Warning"},
                        Case{TIcon::Question, QMessageBox::Question, "Question"},
                        Case{TIcon::Information, QMessageBox::Information, "Notice"}}) {
    SCOPED_TRACE(c.kind);
    const auto box = MakeMessageBox(nullptr, {"Tintwell", "Disk full.", c.icon, Yes | No});
    EXPECT_EQ(box->icon(), c.shown);
    EXPECT_EQ(box->text(), "Disk full.");
    EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box.get());
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Description), c.kind);
  }
}

}  // namespace
}  // namespace platform
