// The picture loader for one family of readers (FUZZ_PICTURE_EXTENSIONS, set
// per harness). The first byte picks the file's extension among the family's,
// the rest is the file: the loader then chooses the reader as the program
// does, by content first and by extension after.

#include <QStringList>

#include "fuzz/fuzz_support.h"
#include "theme/core/picture/picture_loader.h"
#include "theme/core/theme_error.h"

namespace {
QStringList extensions;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::StartQt(argc, argv);
  extensions = QStringLiteral(FUZZ_PICTURE_EXTENSIONS).split(u' ');
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return -1;
  const QString& extension = extensions[data[0] % extensions.size()];
  // A folder that does not exist: a CUT finds no palette beside it.
  const QString fileName = QStringLiteral("/nonexistent/picture.") + extension;
  try {
    const QImage image = theme::ReadPictureData(fuzz::Bytes(data + 1, size - 1), fileName);
    fuzz::Require(!image.isNull(), "no picture and no error");
  } catch (const theme::EThemeError& e) {
    fuzz::Note(e.Message());
  }
  return 0;
}
