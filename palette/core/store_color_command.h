#pragma once
// Storing a colour into one ID of the table, as a step of the editor's undo
// history. Undoing gives back the entry's bytes exactly, and the table's
// length too when the store had grown it.

#include <QByteArray>
#include <QString>
#include <QUndoCommand>

#include "palette/core/color_table.h"

namespace palette {

class TStoreColorCommand : public QUndoCommand {
 public:
  // The table must outlive the command: the window clears its history before
  // it replaces the table.
  TStoreColorCommand(TColorTable& table, int id, QString fileOrderText);

  int Id() const { return id_; }

  void redo() override;
  void undo() override;

 private:
  TColorTable& table_;
  int id_;
  QString fileOrderText_;
  QByteArray bytesBefore_;  // the entry's bytes the table held, 0 to 2 of them
  qsizetype sizeBefore_;
};

}  // namespace palette
