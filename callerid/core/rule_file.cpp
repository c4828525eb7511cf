#include "callerid/core/rule_file.h"

#include <QFile>
#include <QSaveFile>

namespace callerid {

QByteArray ReadRuleFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw ERuleFileError(QStringLiteral("Невозможно открыть файл ") + path, file.errorString());
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError)
    throw ERuleFileError(QStringLiteral("Невозможно открыть файл ") + path, file.errorString());
  return bytes;
}

void WriteRuleFile(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
  const QString reason = file.errorString();
  if (!written || !file.commit()) {
    throw ERuleFileError(QStringLiteral("Невозможно сохранить файл в ") + path,
                         written ? file.errorString() : reason);
  }
}

}  // namespace callerid
