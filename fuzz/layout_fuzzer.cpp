// The layout file: the XML parse and the section tree built from it.

#include "fuzz/fuzz_support.h"
#include "theme/core/section_tree.h"
#include "theme/core/theme_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  theme::TSectionTree tree;
  try {
    tree.ReadLayout(fuzz::Bytes(data, size));
  } catch (const theme::EThemeError& e) {
    fuzz::Note(e.Message());
  }
  return 0;
}
