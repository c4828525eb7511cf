/*
 * Passes whole-file reads and writes to the platform layer and turns its EFileError into an
 * EThemeError with a translated text. Both entry points share one translating function, which
 * picks the text by the kind of problem and, for system errors, by the errno value.
 */
#include "theme/core/file_io.h"

#include <QCoreApplication>
#include <system_error>

#include "platform/file_io.h"
#include "theme/core/theme_error.h"

namespace theme {
namespace {

// Each path through here throws. The [[noreturn]] mark tells the compiler so, which is why
// ReadWholeFile needs no return after its catch block.
[[noreturn]] void Rethrow(const platform::EFileError& error) {
  switch (error.Problem()) {
    case platform::TFileProblem::NotRegular:
      throw EThemeError(QCoreApplication::translate("theme::FileIo", "File access denied"));
    case platform::TFileProblem::TooLarge:
      throw EThemeError(error.Message());
    case platform::TFileProblem::System:
      // Leaves the switch for the errno text below; the other kinds do not use the error number.
      break;
  }
  throw EThemeError(FileErrorText(error.ErrorNumber()));
}

}  // namespace

QString FileErrorText(int errorNumber) {
  // In the generic category the values are errno codes, so they compare directly with std::errc
  // names.
  const std::error_condition cond = std::generic_category().default_error_condition(errorNumber);
  if (cond == std::errc::no_such_file_or_directory)
    return QCoreApplication::translate("theme::FileIo", "File not found");
  if (cond == std::errc::permission_denied || cond == std::errc::operation_not_permitted ||
      cond == std::errc::is_a_directory || cond == std::errc::read_only_file_system)
    return QCoreApplication::translate("theme::FileIo", "File access denied");
  if (cond == std::errc::no_space_on_device)
    return QCoreApplication::translate("theme::FileIo", "Disk full");
  return QCoreApplication::translate("theme::FileIo", "I/O error %1").arg(errorNumber);
}

QByteArray ReadWholeFile(const QString& path, std::int64_t maxSize) {
  try {
    return platform::ReadRegularFile(path, maxSize);
  } catch (const platform::EFileError& error) {
    Rethrow(error);
  }
}

void WriteWholeFile(const QString& path, const QByteArray& bytes) {
  try {
    platform::SaveFile(path, bytes);
  } catch (const platform::EFileError& error) {
    Rethrow(error);
  }
}

}  // namespace theme
