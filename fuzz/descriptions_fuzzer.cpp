// A description file looked up as the window does, by the ID box's text; the
// first two bytes pick the ID.

#include "fuzz/fuzz_support.h"
#include "palette/core/color_table.h"
#include "palette/core/descriptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return -1;
  const int id = (data[0] | data[1] << 8) % palette::kColorIdCount;
  const QString found =
      palette::LookupDescription(fuzz::Bytes(data + 2, size - 2), QStringLiteral("ID %1").arg(id));
  fuzz::Require(found.size() <= palette::kMaxDescriptionLength,
                "a description longer than the cut");
  fuzz::Require(found.isEmpty() || !found.back().isHighSurrogate(),
                "half a surrogate pair left at the cut");
  return 0;
}
