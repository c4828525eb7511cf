// The colour table as huebook-cli dump reads it, and the store of each entry
// back as the window writes it: storing an entry's own code changes no byte.

#include "fuzz/fuzz_support.h"
#include "palette/core/color_code.h"
#include "palette/core/color_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = fuzz::Bytes(data, size);
  palette::TColorTable table(bytes);
  for (int id = 0; id < palette::kColorIdCount && table.HoldsEntry(id); ++id) {
    const std::uint16_t code = table.ReadEntry(id);
    (void)palette::CodeToColor(code);
    (void)palette::CodeText(code);
    table.WriteEntry(id, palette::FileOrderText(code));
  }
  if (table.Bytes() != bytes) std::abort();
  return 0;
}
