/*
 * Reads and writes whole rule files through the platform's file functions, turning their
 * EFileError into an ERuleFileError with a translated message naming the path and the original
 * text as its reason.
 */
#include "callerid/core/rule_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "platform/file_io.h"

namespace callerid {

QByteArray ReadRuleFile(const QString& path) {
  try {
    return platform::ReadRegularFile(path, RuleFileMaxSize);
  } catch (const platform::EFileError& error) {
    throw ERuleFileError(
        QCoreApplication::translate("callerid::RuleFile", "Невозможно открыть файл %1").arg(path),
        error.Message());
  }
}

QString RuleFilePath(const QString& path) {
  // Makes a relative path absolute from the current directory; the file need not exist yet.
  return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

void WriteRuleFile(const QString& path, const QByteArray& bytes) {
  try {
    platform::SaveFile(path, bytes);
  } catch (const platform::EFileError& error) {
    throw ERuleFileError(
        QCoreApplication::translate("callerid::RuleFile", "Невозможно сохранить файл в %1")
            .arg(path),
        error.Message());
  }
}

}  // namespace callerid
