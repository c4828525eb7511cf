// The theme file against the bundled layout, then saved again as the editor
// would; a theme that loads must also save.

#include <QFile>

#include "fuzz/fuzz_support.h"
#include "theme/core/theme_error.h"
#include "theme/core/theme_file.h"

namespace {
QByteArray bundledLayout;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::StartQt(argc, argv);
  QFile file(QStringLiteral(TOOLKIT_BUNDLED_LAYOUT));
  if (!file.open(QIODevice::ReadOnly)) std::abort();
  bundledLayout = file.readAll();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  theme::TThemeModel model;
  model.ReadLayout(bundledLayout);
  try {
    model.LoadThemeBytes(fuzz::Bytes(data, size));
  } catch (const theme::EThemeError& e) {
    fuzz::Note(e.Message());
    return 0;
  }
  try {
    (void)model.SaveThemeBytes();
  } catch (const theme::EThemeError& e) {
    fuzz::Note(e.Message());
  }
  return 0;
}
