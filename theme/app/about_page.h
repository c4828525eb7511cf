#pragma once
// The "About" page: the program's picture, name, version and credits, its
// two notes, and the links to write to the authors or visit the project,
// each underlined while the pointer is over it.

#include <QWidget>

class QFrame;
class QLabel;

namespace platform {
class TDialogs;
class TGuard;
}  // namespace platform

namespace theme {

class TLinkLabel;
class TMemo;

class TAboutPage : public QWidget {
  Q_OBJECT
 public:
  // Links open through dialogs; their handlers run through guard.
  TAboutPage(platform::TDialogs& dialogs, platform::TGuard& guard, const QString& versionText,
             QWidget* parent = nullptr);

  // The controls, under the names the window's layout gives them.
  QFrame* Panel1 = nullptr;
  QLabel* ProductName = nullptr;
  QLabel* Version = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Comments = nullptr;
  TLinkLabel* Label3 = nullptr;
  QLabel* ProgramIcon = nullptr;
  TMemo* Memo2 = nullptr;
  QFrame* Panel5 = nullptr;
  TLinkLabel* Label5 = nullptr;
  TMemo* Memo1 = nullptr;

  // Handlers.
  void Label3Click();
  void Label5Click();

 private:
  static void SetLinkHover(QLabel* link, bool hover);

  platform::TDialogs& dialogs_;
};

}  // namespace theme
