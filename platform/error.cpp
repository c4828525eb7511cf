/*
 * Keeps the message twice: as UTF-8 for what(), unchanged for Message().
 */
#include "platform/error.h"

namespace platform {

TError::TError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

}  // namespace platform
