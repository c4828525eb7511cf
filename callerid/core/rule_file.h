#pragma once
// Reading and writing rule files whole; their layout is in rule_record.h.

#include <QByteArray>
#include <QString>
#include <utility>

#include "platform/error.h"

namespace callerid {

// The subsystem's one exception type; Message() is the text the user reads.
class ERuleFileError : public platform::TError {
 public:
  ERuleFileError(const QString& message, QString reason)
      : platform::TError(message), reason_(std::move(reason)) {}
  // What the system said about the failure (for the console tool).
  const QString& Reason() const { return reason_; }

 private:
  QString reason_;
};

// Reading takes a regular file of at most RuleFileMaxSize bytes (half a
// million rules) and throws ERuleFileError "Невозможно открыть файл <path>";
// writing goes through the platform's durable save, so a failure leaves the
// file on disk as it was, and throws "Невозможно сохранить файл в <path>".
// The messages are in the language of the translation installed (as written
// without one, as in the console tool).
inline constexpr qint64 RuleFileMaxSize = 16 << 20;
QByteArray ReadRuleFile(const QString& path);
// A path as the configurator names files: absolute, in the system's separators.
QString RuleFilePath(const QString& path);
void WriteRuleFile(const QString& path, const QByteArray& bytes);

}  // namespace callerid
