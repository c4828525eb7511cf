// The theme file against a layout taken from the input itself (the input's
// first part), so that frame places, sizes and counts vary too.

#include "fuzz/fuzz_support.h"
#include "theme/core/theme_error.h"
#include "theme/core/theme_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<QByteArray> parts = fuzz::SplitParts(fuzz::Bytes(data, size));
  if (parts.size() != 2) return -1;  // keep only inputs of both parts in the corpus
  theme::TThemeModel model;
  try {
    model.ReadLayout(parts[0]);
    model.LoadThemeBytes(parts[1]);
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
