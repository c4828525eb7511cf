#include "palette/core/store_color_command.h"

namespace palette {

TStoreColorCommand::TStoreColorCommand(TColorTable& table, int id, QString fileOrderText)
    : table_(table),
      id_(id),
      fileOrderText_(std::move(fileOrderText)),
      bytesBefore_(table.Bytes().mid(2 * static_cast<qsizetype>(id), 2)),
      sizeBefore_(table.Bytes().size()) {
  setText(QStringLiteral("ID %1").arg(id));
}

void TStoreColorCommand::redo() {
  table_.WriteEntry(id_, fileOrderText_);
}

void TStoreColorCommand::undo() {
  if (bytesBefore_.size() == 2) {
    const auto low = static_cast<unsigned char>(bytesBefore_[0]);
    const auto high = static_cast<unsigned char>(bytesBefore_[1]);
    table_.WriteCode(id_, static_cast<std::uint16_t>(low | (high << 8)));
    return;
  }
  // The store had grown the table: cut it back, the last odd byte included.
  QByteArray bytes = table_.Bytes();
  bytes.replace(2 * static_cast<qsizetype>(id_), bytesBefore_.size(), bytesBefore_);
  bytes.truncate(sizeBefore_);
  table_ = TColorTable(std::move(bytes));
}

}  // namespace palette
