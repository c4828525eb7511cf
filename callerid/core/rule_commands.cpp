/*
 * Carries out the undo steps by calling back into the document, whose helpers change the model and
 * report the row to select. Each command keeps what both directions need, such as a copy of a
 * deleted rule, and its undo() is the exact reverse of its redo(). Rows stay valid because the
 * stack replays the steps strictly in order.
 */
#include "callerid/core/rule_commands.h"

#include "callerid/core/rule_document.h"

namespace callerid {

TEditRuleCommand::TEditRuleCommand(TRuleDocument& document, int row, int column,
                                   TRuleTableModel::TShownRule before,
                                   TRuleTableModel::TShownRule after)
    : document_(document),
      row_(row),
      column_(column),
      before_(std::move(before)),
      after_(std::move(after)) {}

bool TEditRuleCommand::mergeWith(const QUndoCommand* other) {
  const auto* edit = static_cast<const TEditRuleCommand*>(other);  // same id: an edit
  if (edit->row_ != row_ || edit->column_ != column_) return false;
  // Only the end moves on: edits from "" to "4" and from "4" to "49" become one from "" to "49".
  after_ = edit->after_;
  // Compares the rules and not their shown form, so a mask typed back to the same word in other
  // text also drops the step.
  setObsolete(after_.Rule == before_.Rule);
  return true;
}

void TEditRuleCommand::redo() {
  // While the edit is being pushed its row is the one the user is typing in.
  document_.PutShown(row_, after_, !document_.editing_);
}

void TEditRuleCommand::undo() {
  document_.PutShown(row_, before_, true);
}

TInsertRuleCommand::TInsertRuleCommand(TRuleDocument& document, int row, TRule rule)
    : document_(document), row_(row), rule_(std::move(rule)) {}

void TInsertRuleCommand::redo() {
  document_.InsertRule(row_, rule_);
}

void TInsertRuleCommand::undo() {
  // For row 0 this asks for row -1, which the document clamps to the first rule, or reports as -1
  // if none is left.
  document_.RemoveRule(row_, row_ - 1);
}

TDeleteRuleCommand::TDeleteRuleCommand(TRuleDocument& document, int row, TRule rule)
    : document_(document), row_(row), rule_(std::move(rule)) {}

void TDeleteRuleCommand::redo() {
  document_.RemoveRule(row_, row_);
}

void TDeleteRuleCommand::undo() {
  document_.InsertRule(row_, rule_);
}

TMoveRuleCommand::TMoveRuleCommand(TRuleDocument& document, int from, int to)
    : document_(document), from_(from), to_(to) {}

void TMoveRuleCommand::redo() {
  document_.MoveRuleTo(from_, to_);
}

void TMoveRuleCommand::undo() {
  // The rule now stands at to_, so the same move with its ends swapped brings it back.
  document_.MoveRuleTo(to_, from_);
}

TReplaceRulesCommand::TReplaceRulesCommand(TRuleDocument& document, QList<TRule> before,
                                           QList<TRule> after, int selectBefore, int selectAfter)
    : document_(document),
      before_(std::move(before)),
      after_(std::move(after)),
      selectBefore_(selectBefore),
      selectAfter_(selectAfter) {}

void TReplaceRulesCommand::redo() {
  document_.PutRules(after_, selectAfter_);
}

void TReplaceRulesCommand::undo() {
  document_.PutRules(before_, selectBefore_);
}

}  // namespace callerid
