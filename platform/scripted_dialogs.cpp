/*
 * Stands in for real dialogs by recording each request and answering from queues, first in, first
 * out. Every kind of question has its own queue, so the order between kinds does not matter. A
 * queued nullopt is a scripted cancel and is not counted, while an empty queue raises Unanswered,
 * except for a message box that offers nothing but OK.
 */
#include "platform/scripted_dialogs.h"

namespace platform {

std::optional<QString> TScriptedDialogs::AskFile(QWidget*, const TFileRequest& request) {
  FileRequests.push_back(request);
  if (fileAnswers_.empty()) {
    ++Unanswered;
    return std::nullopt;
  }
  auto answer = fileAnswers_.front();
  fileAnswers_.pop_front();
  return answer;
}

std::optional<QStringList> TScriptedDialogs::AskFiles(QWidget*, const TFileRequest& request) {
  FileRequests.push_back(request);
  if (filesAnswers_.empty()) {
    ++Unanswered;
    return std::nullopt;
  }
  auto answer = filesAnswers_.front();
  filesAnswers_.pop_front();
  // Uses up the answer without raising Unanswered.
  if (answer && answer->isEmpty()) return std::nullopt;  // as a real dialog: no choice, no list
  return answer;
}

std::optional<QColor> TScriptedDialogs::AskColor(QWidget*, const TColorRequest& request) {
  ColorRequests.push_back(request);
  if (colorAnswers_.empty()) {
    ++Unanswered;
    return std::nullopt;
  }
  auto answer = colorAnswers_.front();
  colorAnswers_.pop_front();
  return answer;
}

TButton TScriptedDialogs::ShowMessage(QWidget*, const TMessage& message) {
  Messages.push_back(message);
  if (messageAnswers_.empty()) {
    // A plain notice leaves no choice to script, so it passes uncounted.
    if (message.Buttons == Ok || message.Buttons == 0) return Ok;
    ++Unanswered;
    if (message.Buttons & Ok) return Ok;
    // With an empty queue, Yes | No counts one and answers No; Yes | No | Cancel answers Cancel.
    return (message.Buttons & Cancel) ? Cancel : No;
  }
  // Returned without a check against message.Buttons, so the test must queue a button the box
  // offers.
  const TButton answer = messageAnswers_.front();
  messageAnswers_.pop_front();
  return answer;
}

void TScriptedDialogs::OpenUrl(const QUrl& url) { OpenedUrls.push_back(url); }

}  // namespace platform
