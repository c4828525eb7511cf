/*
 * Redo rebuilds the table from the bytes taken at construction, where Table() is dereferenced and
 * so must not be null, then applies the changes; undo stores those same bytes back.
 */
#include "palette/core/import_palette_command.h"

#include "palette/core/table_document.h"

namespace palette {

TImportColorsCommand::TImportColorsCommand(TTableDocument& document, QList<TColorChange> changes)
    : document_(document), changes_(std::move(changes)), bytesBefore_(document.Table()->Bytes()) {
  setText(QStringLiteral("Import %1 colours").arg(changes_.size()));
}

void TImportColorsCommand::redo() {
  TColorTable table(bytesBefore_);
  ApplyImport(table, changes_);
  document_.SetTableBytes(table.Bytes());
}

void TImportColorsCommand::undo() {
  document_.SetTableBytes(bytesBefore_);
}

}  // namespace palette
