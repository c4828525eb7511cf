#pragma once
// Two colour tables told apart, and what is wrong with one: for
// huebook-cli diff and check, and for a window marking differing swatches or
// warning on load.

#include <QByteArray>
#include <QList>
#include <cstdint>
#include <optional>

#include "platform/findings.h"

namespace palette {

// One ID whose entry differs; an entry a table is too short to hold is none.
struct TTableDifference {
  int Id = 0;
  std::optional<std::uint16_t> A;
  std::optional<std::uint16_t> B;
  bool operator==(const TTableDifference&) const = default;
};

struct TTableComparison {
  QList<TTableDifference> Ids;  // in ID order
  bool TailDiffers = false;     // the bytes behind the last whole ID (ID 319 or earlier)
  bool Same() const { return Ids.isEmpty() && !TailDiffers; }
};

// Tables as their files' bytes.
TTableComparison CompareTables(const QByteArray& a, const QByteArray& b);

// Every problem of a table's bytes: a size other than 640 bytes (IDs
// missing, a last odd byte, bytes behind ID 319 that the phone never reads).
// Any 16-bit code is a colour, so the entries themselves cannot be wrong.
QList<platform::TFinding> CheckTable(const QByteArray& bytes);

}  // namespace palette
