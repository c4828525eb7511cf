// The theme file against a layout taken from the input itself (the input's
// first part), so that frame places, sizes and counts vary too.
//
// A save is as large as the layout's furthest frame, up to 2 GiB by design:
// a layout may place one frame a gigabyte in. Past what the harness's memory
// limit can hold, only the size the save would have is asked for.

#include "fuzz/fuzz_support.h"
#include "theme/core/theme_error.h"
#include "theme/core/theme_file.h"

namespace {
constexpr std::int64_t kLargestSave = 128 * 1024 * 1024;
}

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
    const std::int64_t saved = model.SavedSize();
    if (saved > kLargestSave) return 0;
    fuzz::Require(model.SaveThemeBytes().size() == saved,
                  "a save writes another size than it said it would");
  } catch (const theme::EThemeError& e) {
    fuzz::Note(e.Message());
  }
  return 0;
}
