#pragma once
// Base of every subsystem's exception: carries the message exactly as the user
// is to read it. The guard (guard.h) shows it in the application's error box.

#include <QString>
#include <stdexcept>

namespace platform {

class TError : public std::runtime_error {
 public:
  explicit TError(const QString& message);
  const QString& Message() const noexcept { return message_; }

 private:
  QString message_;
};

}  // namespace platform
