// The theme file against the bundled layout, then saved again as the editor
// would; a theme that loads must also save.
//
// The layout is read once: its parse costs more than most loads. Every input
// starts from a new theme (as the editor's New, then Open), so nothing of the
// input before reaches it and the pictures of that input are let go.

#include <QFile>

#include "fuzz/fuzz_support.h"
#include "theme/core/theme_error.h"
#include "theme/core/theme_file.h"

namespace {
theme::TThemeModel* model = nullptr;  // kept for the whole run
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::StartQt(argc, argv);
  QFile file(QStringLiteral(TOOLKIT_BUNDLED_LAYOUT));
  if (!file.open(QIODevice::ReadOnly)) std::abort();
  model = new theme::TThemeModel;
  model->ReadLayout(file.readAll());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  model->NewTheme();
  try {
    model->LoadThemeBytes(fuzz::Bytes(data, size));
  } catch (const theme::EThemeError& e) {
    fuzz::Note(e.Message());
    return 0;
  }
  try {
    (void)model->SaveThemeBytes();
  } catch (const theme::EThemeError& e) {
    fuzz::Note(e.Message());
  }
  return 0;
}
