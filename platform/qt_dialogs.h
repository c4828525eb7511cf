#pragma once
// The real dialogs: QFileDialog, QColorDialog, QMessageBox, QDesktopServices.

#include "platform/dialogs.h"

namespace platform {

class TQtDialogs final : public TDialogs {
 public:
  std::optional<QString> AskFile(QWidget* parent, const TFileRequest& request) override;
  std::optional<QColor> AskColor(QWidget* parent, const TColorRequest& request) override;
  TButton ShowMessage(QWidget* parent, const TMessage& message) override;
  void OpenUrl(const QUrl& url) override;
};

}  // namespace platform
