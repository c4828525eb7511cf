/*
 * Turns a caught exception into text for the user and shows it; TGuard::Run calls ExceptionText,
 * then ShowError, which finishes the text with ErrorBoxText.
 */
#include "platform/guard.h"

#include <QCoreApplication>

#include "platform/error.h"

namespace platform {

QString ErrorBoxText(const QString& message) {
  // "Failed" becomes "Failed.", while "Done." and "Done!" stay as they are.
  if (!message.isEmpty() && message.back() > QChar(u'.')) return message + u'.';
  return message;
}

QString ExceptionText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const TError& e) {
    return e.Message();
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QCoreApplication::translate("platform::Guard", "Unknown error");
  }
}

void TGuard::ShowError(const QString& message) {
  dialogs_.ShowMessage(owner_, TMessage{title_, ErrorBoxText(message), TIcon::Error, Ok});
}

}  // namespace platform
