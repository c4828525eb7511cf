// theme.json with its pictures, as tintwell-cli build reads them, against the
// bundled layout. The input's first part is theme.json; every further part is
// a picture file whose first line is its name (letters, digits, '.', '-' and
// '_' only, so nothing is written outside the harness's folder).
//
// The layout is read once and every input starts from a new theme on it:
// the build sets every field it writes before it saves. The files go to one
// folder, emptied per input; the theme is written to /dev/null (every byte is
// still made; the save itself has its own tests and takes nothing from the
// input).

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "fuzz/fuzz_support.h"
#include "theme/core/theme_error.h"
#include "theme/core/theme_file.h"
#include "theme/core/theme_package.h"

namespace {

theme::TThemeModel* layout = nullptr;  // kept for the whole run
QTemporaryDir* folder = nullptr;

bool IsPlainName(QByteArrayView name) {
  if (name.isEmpty() || name.front() == '.' || name.size() > 64) return false;
  for (const char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '.' || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

void WriteFile(const QString& path, QByteArrayView bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      file.write(bytes.data(), bytes.size()) != bytes.size())
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::StartQt(argc, argv);
  QFile file(QStringLiteral(TOOLKIT_BUNDLED_LAYOUT));
  if (!file.open(QIODevice::ReadOnly)) std::abort();
  layout = new theme::TThemeModel;
  layout->ReadLayout(file.readAll());
  // Memory-backed when the system has it: every input writes a few files.
  const QString base =
      QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
  folder = new QTemporaryDir(base + QStringLiteral("/theme-json-fuzz-XXXXXX"));
  if (!folder->isValid()) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<QByteArray> parts = fuzz::SplitParts(fuzz::Bytes(data, size));
  QDir dir(folder->path());
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) dir.remove(name);

  WriteFile(dir.filePath(QStringLiteral("theme.json")), parts[0]);
  for (std::size_t i = 1; i < parts.size(); ++i) {
    const QByteArray& part = parts[i];
    const qsizetype newline = part.indexOf('\n');
    if (newline < 0) continue;
    const QByteArrayView name = QByteArrayView(part).first(newline);
    if (!IsPlainName(name) || name == "theme.json") continue;
    WriteFile(dir.filePath(QString::fromLatin1(name)), QByteArrayView(part).sliced(newline + 1));
  }

  layout->NewTheme();
  try {
    theme::BuildThemePackage(*layout, dir.path(), QStringLiteral("/dev/null"));
  } catch (const theme::EThemeError& e) {
    fuzz::Note(e.Message());
  }
  return 0;
}
