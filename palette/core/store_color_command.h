#pragma once
// Storing a colour into one ID of the table, as a step of the document's
// undo history. Undoing gives back the entry's bytes exactly, and the
// table's length too when the store had grown it.

#include <QByteArray>
#include <QUndoCommand>
#include <cstdint>

namespace palette {

class TTableDocument;

class TStoreColorCommand : public QUndoCommand {
 public:
  // The document must outlive the command (it owns the history).
  TStoreColorCommand(TTableDocument& document, int id, std::uint16_t code);

  int Id() const { return id_; }

  void redo() override;
  void undo() override;

 private:
  TTableDocument& document_;
  int id_;
  std::uint16_t code_;
  QByteArray bytesBefore_;  // the entry's bytes the table held, 0 to 2 of them
  qsizetype sizeBefore_;
};

}  // namespace palette
