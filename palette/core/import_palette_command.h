#pragma once
// A palette's colours stored into the table as one step of the document's
// undo history; undoing gives back the table's bytes exactly, its length
// included.

#include <QByteArray>
#include <QList>
#include <QUndoCommand>

#include "palette/core/palette_exchange.h"

namespace palette {

class TTableDocument;

class TImportColorsCommand : public QUndoCommand {
 public:
  // The document must outlive the command (it owns the history).
  TImportColorsCommand(TTableDocument& document, QList<TColorChange> changes);
  void redo() override;
  void undo() override;

 private:
  TTableDocument& document_;
  QList<TColorChange> changes_;
  QByteArray bytesBefore_;
};

}  // namespace palette
