#pragma once
// The application's error box and the guard through which handlers run.
//
// Every event handler of a window is connected through its TGuard:
//
//   connect(button, &QPushButton::clicked, this, guard_.Wrap([this] { bOpenClick(); }));
//
// An exception that escapes the outermost guarded handler is shown in the
// error box (title: the application title, text: ErrorBoxText of the message,
// error icon) and the program goes on; what the handler changed before the
// failure stays changed. A handler that runs nested inside another one (a
// handler that changed a control whose own handler then failed) lets the
// exception travel on to the outer handler, so the failure ends the whole
// chain and is shown once, as a directly called handler would.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <exception>
#include <utility>

#include "platform/dialogs.h"

namespace platform {

// The error box's text: the message, with a full stop appended when it is
// not empty and its last character sorts after '.'.
QString ErrorBoxText(const QString& message);

// The user-facing text of any exception: TError's message, else what().
QString ExceptionText(const std::exception_ptr& error);

class TGuard {
 public:
  TGuard(TDialogs& dialogs, QString title, QWidget* owner = nullptr)
      : dialogs_(dialogs), title_(std::move(title)), owner_(owner) {}

  void SetOwner(QWidget* owner) { owner_ = owner; }
  const QString& Title() const { return title_; }
  TDialogs& Dialogs() { return dialogs_; }

  // Shows the application's error box with the message.
  void ShowError(const QString& message);

  // Runs body as a handler; see the file comment.
  template <class F>
  void Run(F&& body) {
    ++depth_;
    try {
      std::forward<F>(body)();
      --depth_;
    } catch (...) {
      --depth_;
      if (depth_ > 0) throw;
      ShowError(ExceptionText(std::current_exception()));
    }
  }

  // A slot that runs handler through Run, whatever arguments the signal has.
  template <class F>
  auto Wrap(F handler) {
    return [this, handler = std::move(handler)](auto&&... args) mutable {
      Run([&] { handler(std::forward<decltype(args)>(args)...); });
    };
  }

  bool InHandler() const { return depth_ > 0; }

 private:
  TDialogs& dialogs_;
  QString title_;
  QPointer<QWidget> owner_;
  int depth_ = 0;
};

}  // namespace platform
