/*
 * Loads, edits and saves a colour table as plain bytes, with entry id at bytes 2 * id and 2 * id +
 * 1, low byte first. Both public write methods end in WriteBytes, which checks the ID and grows
 * the table. Load and Save turn file errors into EPaletteError with the absolute path.
 */
#include "palette/core/color_table.h"

#include <QDir>
#include <QFileInfo>

#include "palette/core/color_code.h"
#include "palette/core/palette_error.h"
#include "platform/file_io.h"

namespace palette {
namespace {

QString FullName(const QString& path) {
  return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

[[noreturn]] void ThrowFileError(const char* format, const QString& path, const QString& reason) {
  throw EPaletteError(QString::fromUtf8(format).arg(FullName(path), reason));
}

}  // namespace

TColorTable TColorTable::Load(const QString& path) {
  try {
    return TColorTable(platform::ReadRegularFile(path, kColorTableMaxSize));
  } catch (const platform::EFileError& error) {
    ThrowFileError("Cannot open file \"%1\". %2", path, error.Message());
  }
}

void TColorTable::Save(const QString& path) const {
  try {
    platform::SaveFile(path, bytes_);
  } catch (const platform::EFileError& error) {
    ThrowFileError("Cannot create file \"%1\". %2", path, error.Message());
  }
}

bool TColorTable::HoldsEntry(int id) const {
  // With 640 bytes ID 319 is held and 320 is not; a 641st byte alone changes nothing.
  return id >= 0 && 2 * static_cast<qsizetype>(id) + 2 <= bytes_.size();
}

std::uint16_t TColorTable::ReadEntry(int id) const {
  if (!HoldsEntry(id)) throw EPaletteError("Stream read error");
  // Plain char may be signed, and a byte such as F8 would then turn negative and spoil the
  // combined code.
  const auto low = static_cast<unsigned char>(bytes_[2 * id]);
  const auto high = static_cast<unsigned char>(bytes_[2 * id + 1]);
  return static_cast<std::uint16_t>(low | (high << 8));
}

void TColorTable::WriteEntry(int id, const QString& fileOrderText) {
  // "00F8" stores 00 and then F8; missing or invalid digits count as 0.
  WriteBytes(id, static_cast<unsigned char>(HexToNumber(fileOrderText.left(2))),
             static_cast<unsigned char>(HexToNumber(fileOrderText.mid(2, 2))));
}

void TColorTable::WriteCode(int id, std::uint16_t code) {
  WriteBytes(id, static_cast<unsigned char>(code & 0xFF), static_cast<unsigned char>(code >> 8));
}

void TColorTable::WriteBytes(int id, unsigned char low, unsigned char high) {
  if (id < 0 || id >= kColorIdCount) {
    throw EPaletteError(
        QStringLiteral("Colour ID %1 is out of range 0 to %2").arg(id).arg(kColorIdCount - 1));
  }
  const qsizetype end = 2 * static_cast<qsizetype>(id) + 2;
  // Writing ID 3 into an empty table adds 8 zero bytes, so IDs 0 to 2 then read as code 0.
  if (bytes_.size() < end) bytes_.append(end - bytes_.size(), '\0');
  bytes_[end - 2] = static_cast<char>(low);
  bytes_[end - 1] = static_cast<char>(high);
}

QString SaveFileName(const QString& chosen) {
  if (chosen.right(3).toUpper() == QStringLiteral("TAB")) return chosen;
  return chosen + QStringLiteral(".tab");
}

}  // namespace palette
