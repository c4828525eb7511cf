/*
 * Remembers the entry's bytes and the table's size at construction, so a command must be built
 * against an open table, just before it is pushed.
 */
#include "palette/core/store_color_command.h"

#include "palette/core/table_document.h"

namespace palette {

TStoreColorCommand::TStoreColorCommand(TTableDocument& document, int id, std::uint16_t code)
    : document_(document),
      id_(id),
      code_(code),
      bytesBefore_(document.Table()->Bytes().mid(2 * static_cast<qsizetype>(id), 2)),
      sizeBefore_(document.Table()->Bytes().size()) {
  setText(QStringLiteral("ID %1").arg(id));
}

void TStoreColorCommand::redo() {
  document_.WriteEntry(id_, code_);
}

void TStoreColorCommand::undo() {
  // The entry was held whole, so its code is rebuilt low byte first: 1F 7C gives 0x7C1F.
  if (bytesBefore_.size() == 2) {
    const auto low = static_cast<unsigned char>(bytesBefore_[0]);
    const auto high = static_cast<unsigned char>(bytesBefore_[1]);
    document_.WriteEntry(id_, static_cast<std::uint16_t>(low | (high << 8)));
    return;
  }
  // The store had grown the table: cut it back, the last odd byte included.
  QByteArray bytes = document_.Table()->Bytes();
  // With 5 bytes before and ID 2, one old byte returns at offset 4, then the cut restores length
  // 5.
  bytes.replace(2 * static_cast<qsizetype>(id_), bytesBefore_.size(), bytesBefore_);
  bytes.truncate(sizeBefore_);
  document_.SetTableBytes(std::move(bytes), id_);
}

}  // namespace palette
