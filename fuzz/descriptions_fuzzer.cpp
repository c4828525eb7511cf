// A description file looked up as the window does, by the ID box's text; the
// first two bytes pick the ID. A description written for that ID must then be
// what the next lookup reads, whatever else the file holds.

#include "fuzz/fuzz_support.h"
#include "palette/core/color_table.h"
#include "palette/core/descriptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return -1;
  const int id = (data[0] | data[1] << 8) % palette::kColorIdCount;
  const QByteArray file = fuzz::Bytes(data + 2, size - 2);
  const QString key = QStringLiteral("ID %1").arg(id);
  const QString found = palette::LookupDescription(file, key);
  fuzz::Require(found.size() <= palette::kMaxDescriptionLength,
                "a description longer than the cut");
  fuzz::Require(found.isEmpty() || !found.back().isHighSurrogate(),
                "half a surrogate pair left at the cut");

  const QString written = QStringLiteral("описание %1").arg(id);
  const QByteArray saved = palette::WriteDescriptions(file, {{id, written}});
  fuzz::Require(palette::LookupDescription(saved, key) == written,
                "a written description reads back otherwise");
  fuzz::Require(palette::LookupDescriptions(saved).at(id) == written,
                "a written description reads back otherwise in the list");
  return 0;
}
