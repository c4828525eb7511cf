#pragma once
// Setting one ID's description, as a step of the document's undo history.
// Undoing puts back the text shown before, which stays an edit: after a save
// it differs from the file.

#include <QString>
#include <QUndoCommand>

#include "palette/core/descriptions.h"

namespace palette {

class TTableDocument;

class TEditDescriptionCommand : public QUndoCommand {
 public:
  // The document must outlive the command (it owns the history).
  TEditDescriptionCommand(TTableDocument& document, TSchemeType type, int id, QString before,
                          QString after);

  TSchemeType Type() const { return type_; }
  int Id() const { return id_; }

  void redo() override;
  void undo() override;

 private:
  TTableDocument& document_;
  TSchemeType type_;
  int id_;
  QString before_;
  QString after_;
};

}  // namespace palette
