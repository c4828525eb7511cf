#pragma once
// The colour table file: 2 bytes per colour ID, little-endian 16-bit codes,
// no header. The table is held as the file's bytes, so whatever lies behind
// the last ID (or a last odd byte) is written back unchanged.

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace palette {

// IDs the editor offers: "ID 0" to "ID 319".
inline constexpr int kColorIdCount = 320;

// A table is 640 bytes; whatever follows is kept, but a file above this size
// is no colour table and is refused before it is read.
inline constexpr qint64 kColorTableMaxSize = 1 << 20;

class TColorTable {
 public:
  TColorTable() = default;
  explicit TColorTable(QByteArray bytes) : bytes_(std::move(bytes)) {}

  // Reads the whole file, a regular file of at most kColorTableMaxSize bytes;
  // throws EPaletteError "Cannot open file "%s". %s".
  static TColorTable Load(const QString& path);

  // Writes every byte through platform::SaveFile, so a failed save leaves the
  // old file as it was; throws EPaletteError "Cannot create file "%s". %s".
  void Save(const QString& path) const;

  // True when the table holds both bytes of entry id.
  bool HoldsEntry(int id) const;

  // The code of entry id; throws EPaletteError "Stream read error" when the
  // table does not hold the entry completely.
  std::uint16_t ReadEntry(int id) const;

  // Writes entry id from its code text in file byte order (low byte's two
  // digits first); a table too short for the entry grows with zero bytes.
  void WriteEntry(int id, const QString& fileOrderText);
  void WriteCode(int id, std::uint16_t code);

  const QByteArray& Bytes() const { return bytes_; }

 private:
  void WriteBytes(int id, unsigned char low, unsigned char high);

  QByteArray bytes_;
};

// The name a table is saved under: ".tab" appended unless the name's last
// three characters are "tab" in any case ("bluetab" stays as it is).
QString SaveFileName(const QString& chosen);

}  // namespace palette
