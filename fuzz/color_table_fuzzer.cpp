// The colour table as huebook-cli dump and the window read it: every entry it
// holds, then a store. Storing an entry's own code changes no byte; storing
// past the end grows the table by whole entries only.

#include "fuzz/fuzz_support.h"
#include "palette/core/color_code.h"
#include "palette/core/color_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = fuzz::Bytes(data, size);
  palette::TColorTable table(bytes);
  int held = 0;
  for (; held < palette::kColorIdCount && table.HoldsEntry(held); ++held)
    table.WriteCode(held, table.ReadEntry(held));
  fuzz::Require(table.Bytes() == bytes, "storing each entry's own code changed the table");
  if (size == 0) return 0;
  // The window's store through the code's text, at an ID the input picks.
  const int id = data[0] % palette::kColorIdCount;
  table.WriteEntry(id, palette::FileOrderText(0xF81F));
  fuzz::Require(table.ReadEntry(id) == 0xF81F, "a stored code reads back otherwise");
  QByteArray expected = bytes;
  if (expected.size() < 2 * id + 2) expected.append(2 * id + 2 - expected.size(), '\0');
  expected[2 * id] = '\x1F';
  expected[2 * id + 1] = '\xF8';
  fuzz::Require(table.Bytes() == expected, "a store changed other bytes or grew the table wrongly");
  return 0;
}
