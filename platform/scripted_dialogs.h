#pragma once
// Dialogs for tests: each answer comes from a queue filled by the test, and
// every request is recorded so the test can assert its exact content.
//
//   platform::TScriptedDialogs dialogs;
//   dialogs.AnswerFile("/tmp/x/theme.ssf");   // the next file dialog picks this
//   dialogs.AnswerFile(std::nullopt);          // the one after is cancelled
//   dialogs.AnswerMessage(platform::No);       // the next message box answers No
//   ... drive the window ...
//   EXPECT_EQ(dialogs.Messages.at(0).Text, "...");
//
// A dialog that finds its queue empty is cancelled (a message box answers OK
// when it has an OK button, else Cancel or No) and counted in Unanswered, so
// a test can tell an unexpected dialog from a scripted one.

#include <deque>
#include <vector>

#include "platform/dialogs.h"

namespace platform {

class TScriptedDialogs final : public TDialogs {
 public:
  void AnswerFile(std::optional<QString> path) { fileAnswers_.push_back(std::move(path)); }
  // The next multi-file open dialog picks these; nothing cancels it. Each
  // request is recorded in FileRequests too.
  void AnswerFiles(std::optional<QStringList> paths) { filesAnswers_.push_back(std::move(paths)); }
  void AnswerColor(std::optional<QColor> color) { colorAnswers_.push_back(std::move(color)); }
  void AnswerMessage(TButton button) { messageAnswers_.push_back(button); }

  std::optional<QString> AskFile(QWidget* parent, const TFileRequest& request) override;
  std::optional<QStringList> AskFiles(QWidget* parent, const TFileRequest& request) override;
  std::optional<QColor> AskColor(QWidget* parent, const TColorRequest& request) override;
  TButton ShowMessage(QWidget* parent, const TMessage& message) override;
  void OpenUrl(const QUrl& url) override;

  // True when every scripted answer was used.
  bool AllAnswersUsed() const {
    return fileAnswers_.empty() && filesAnswers_.empty() && colorAnswers_.empty() &&
           messageAnswers_.empty();
  }

  std::vector<TFileRequest> FileRequests;
  std::vector<TColorRequest> ColorRequests;
  std::vector<TMessage> Messages;
  std::vector<QUrl> OpenedUrls;
  int Unanswered = 0;

 private:
  std::deque<std::optional<QString>> fileAnswers_;
  std::deque<std::optional<QStringList>> filesAnswers_;
  std::deque<std::optional<QColor>> colorAnswers_;
  std::deque<TButton> messageAnswers_;
};

}  // namespace platform
