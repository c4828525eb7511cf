/*
 * Compares two tables entry by entry and checks the size of one, working on raw bytes so that
 * short, odd-sized and overlong tables can all be handled. Both parts split the bytes alike: whole
 * two-byte entries up to the last colour ID, then whatever remains. Nothing here keeps state or
 * throws on a bad size; the results are returned as lists.
 */
#include "palette/core/table_check.h"

#include <algorithm>

#include "palette/core/color_table.h"

namespace palette {
namespace {

constexpr qsizetype kTableBytes = 2 * kColorIdCount;

std::optional<std::uint16_t> Entry(const QByteArray& bytes, int id) {
  // An entry with only its first byte present counts as absent; that byte belongs to the tail.
  if (2 * static_cast<qsizetype>(id) + 2 > bytes.size()) return std::nullopt;
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[2 * id]) |
                                    static_cast<unsigned char>(bytes[2 * id + 1]) << 8);
}

// What lies behind the entries a table holds whole.
QByteArray Tail(const QByteArray& bytes) {
  // Clearing the lowest bit rounds down to whole entries: 7 bytes leave a tail of one, 641 also
  // one, 640 none.
  const qsizetype whole = std::min(kTableBytes, bytes.size() & ~qsizetype{1});
  return bytes.mid(whole);
}

}  // namespace

TTableComparison CompareTables(const QByteArray& a, const QByteArray& b) {
  TTableComparison comparison;
  // Memory compares far faster than entry by entry; most IDs are alike.
  const qsizetype common = std::min({a.size(), b.size(), kTableBytes}) & ~qsizetype{1};
  for (int id = 0; id < kColorIdCount; ++id) {
    const qsizetype at = 2 * static_cast<qsizetype>(id);
    // Only IDs below the common length may be indexed directly; later ones go through Entry, which
    // checks bounds.
    if (at + 2 <= common && a[at] == b[at] && a[at + 1] == b[at + 1]) continue;
    const std::optional<std::uint16_t> inA = Entry(a, id);
    const std::optional<std::uint16_t> inB = Entry(b, id);
    // Two absent entries are equal, so an ID missing from both tables is no difference, while one
    // missing from a single table is.
    if (inA != inB) comparison.Ids.append({id, inA, inB});
  }
  comparison.TailDiffers = Tail(a) != Tail(b);
  return comparison;
}

QList<platform::TFinding> CheckTable(const QByteArray& bytes) {
  QList<platform::TFinding> findings;
  const qsizetype size = bytes.size();
  if (size < kTableBytes) {
    // For 5 bytes whole is 2: one finding at offset 4 for the half entry, then a second there
    // saying that IDs 2 to 319 are missing.
    const int whole = static_cast<int>(size / 2);
    if (size % 2 != 0)
      findings.append(
          {size - 1,
           QStringLiteral("the table ends inside colour ID %1 (one byte of two)").arg(whole)});
    const QString missing = whole == 0
                                ? QStringLiteral("the table holds no colour ID")
                                : QStringLiteral("the table ends after ID %1").arg(whole - 1);
    // Sizes 638 and 639 lack just the last ID, which needs the singular wording.
    const QString ids =
        whole == kColorIdCount - 1
            ? QStringLiteral("ID %1 is missing").arg(whole)
            : QStringLiteral("IDs %1 to %2 are missing").arg(whole).arg(kColorIdCount - 1);
    findings.append(
        {2 * static_cast<qint64>(whole),
         missing + QStringLiteral("; ") + ids + QStringLiteral(" (a table holds 640 bytes)")});
  } else if (size > kTableBytes) {
    findings.append({kTableBytes, QStringLiteral("%1 bytes behind ID %2 are no colour "
                                                 "(a table holds 640 bytes)")
                                      .arg(size - kTableBytes)
                                      .arg(kColorIdCount - 1)});
  }
  return findings;
}

}  // namespace palette
