/*
 * Both directions hand the document a complete text through SetDescription, redo the new one and
 * undo the one given as before, so neither depends on what the document holds at that moment.
 */
#include "palette/core/edit_description_command.h"

#include "palette/core/table_document.h"

namespace palette {

TEditDescriptionCommand::TEditDescriptionCommand(TTableDocument& document, TSchemeType type, int id,
                                                 QString before, QString after)
    : document_(document),
      type_(type),
      id_(id),
      before_(std::move(before)),
      after_(std::move(after)) {
  setText(QStringLiteral("Description of ID %1").arg(id));
}

void TEditDescriptionCommand::redo() {
  document_.SetDescription(type_, id_, after_);
}

void TEditDescriptionCommand::undo() {
  document_.SetDescription(type_, id_, before_);
}

}  // namespace palette
