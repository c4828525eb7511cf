#pragma once
// The real dialogs: QFileDialog, QColorDialog, QMessageBox, QDesktopServices.

#include <memory>

#include "platform/dialogs.h"

class QMessageBox;

namespace platform {

// The message box ShowMessage runs: the message's icon, text and buttons,
// and, for screen readers, its kind ("Error", "Warning", "Question" or
// "Notice") as the box's accessible description.
std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, const TMessage& message);

class TQtDialogs final : public TDialogs {
 public:
  std::optional<QString> AskFile(QWidget* parent, const TFileRequest& request) override;
  std::optional<QStringList> AskFiles(QWidget* parent, const TFileRequest& request) override;
  std::optional<QColor> AskColor(QWidget* parent, const TColorRequest& request) override;
  TButton ShowMessage(QWidget* parent, const TMessage& message) override;
  void OpenUrl(const QUrl& url) override;
};

}  // namespace platform
