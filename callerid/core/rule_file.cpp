#include "callerid/core/rule_file.h"

#include "platform/file_io.h"

namespace callerid {

QByteArray ReadRuleFile(const QString& path) {
  try {
    return platform::ReadRegularFile(path, RuleFileMaxSize);
  } catch (const platform::EFileError& error) {
    throw ERuleFileError(QStringLiteral("Невозможно открыть файл ") + path, error.Message());
  }
}

void WriteRuleFile(const QString& path, const QByteArray& bytes) {
  try {
    platform::SaveFile(path, bytes);
  } catch (const platform::EFileError& error) {
    throw ERuleFileError(QStringLiteral("Невозможно сохранить файл в ") + path, error.Message());
  }
}

}  // namespace callerid
