#include "theme/core/file_io.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "theme/core/theme_error.h"

namespace theme {
namespace {

namespace fs = std::filesystem;

fs::path NativePath(const QString& path) {
  return fs::path(path.toStdU16String());
}

// The error number left by the call that just failed; never 0, so a failure
// is never reported as "I/O error 0".
std::error_code LastError() {
  const int err = errno;
  return std::error_code(err != 0 ? err : EIO, std::generic_category());
}

[[noreturn]] void Fail(const std::error_code& error) {
  throw EThemeError(FileErrorText(error.value()));
}

}  // namespace

QString FileErrorText(int errorNumber) {
  const std::error_condition cond = std::generic_category().default_error_condition(errorNumber);
  if (cond == std::errc::no_such_file_or_directory) return QStringLiteral("File not found");
  if (cond == std::errc::permission_denied || cond == std::errc::operation_not_permitted ||
      cond == std::errc::is_a_directory || cond == std::errc::read_only_file_system)
    return QStringLiteral("File access denied");
  if (cond == std::errc::no_space_on_device) return QStringLiteral("Disk full");
  return QStringLiteral("I/O error %1").arg(errorNumber);
}

QByteArray ReadWholeFile(const QString& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(NativePath(path), ec);
  if (ec) Fail(ec);
  if (fs::is_directory(status)) Fail(std::make_error_code(std::errc::is_a_directory));
  // A device or pipe may never end (/dev/zero): only regular files are read.
  if (!fs::is_regular_file(status)) Fail(std::make_error_code(std::errc::permission_denied));

  QFile file(path);
  errno = 0;
  if (!file.open(QIODevice::ReadOnly)) Fail(LastError());
  errno = 0;
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) Fail(LastError());
  return bytes;
}

void WriteWholeFile(const QString& path, const QByteArray& bytes) {
  std::error_code ec;
  const fs::file_status status = fs::status(NativePath(path), ec);
  if (ec && ec != std::errc::no_such_file_or_directory) Fail(ec);
  if (fs::is_directory(status)) Fail(std::make_error_code(std::errc::is_a_directory));

  if (fs::exists(status) && !fs::is_regular_file(status)) {
    // Devices and pipes cannot be replaced by a renamed file: write in place.
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) Fail(LastError());
    errno = 0;
    if (file.write(bytes) != bytes.size()) Fail(LastError());
    return;
  }

  // Write a new file beside the target, then rename it over the target: a
  // save that fails leaves the previous file as it was and no stray file.
  // (QSaveFile does the same but also syncs to disk, which alone costs many
  // times the write; the rename already keeps failures harmless.)
  QFileInfo info(path);
  const QString target = info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
  const QString folder = QFileInfo(target).absolutePath();
  QFile file;
  for (int attempt = 0;; ++attempt) {
    file.setFileName(QStringLiteral("%1/.tw%2.tmp")
                         .arg(folder)
                         .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0')));
    errno = 0;
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) break;
    const std::error_code error = LastError();
    if (error != std::errc::file_exists || attempt == 8) Fail(error);
  }
  const auto failAndRemove = [&](const std::error_code& error) {
    file.close();
    file.remove();
    Fail(error);
  };
  errno = 0;
  if (file.write(bytes) != bytes.size() || !file.flush()) failAndRemove(LastError());
  file.close();
  if (file.error() != QFileDevice::NoError) failAndRemove(LastError());
  if (fs::exists(status)) file.setPermissions(QFile::permissions(target));
  fs::rename(NativePath(file.fileName()), NativePath(target), ec);
  if (ec) failAndRemove(ec);
}

}  // namespace theme
