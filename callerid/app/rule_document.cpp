/*
 * Turns each change to the rule list into a QUndoCommand on history_ and lets the commands change
 * model_ through the private Put, Insert, Remove and Move helpers. Pushing runs the command's
 * redo() at once, so for an insert, delete, move or replacement the push itself makes the change.
 * A field edit differs: it is in the model before its command exists, and the command skips its
 * first redo(). The helpers end by emitting RowTouched, which is how undo and redo bring the
 * selection along. Commands name rules by row, so they hold good only while the history is
 * replayed in order.
 */
#include "callerid/app/rule_document.h"

#include <QUndoCommand>
#include <algorithm>

namespace callerid {

// One edit of one field of one rule. The edit is already in the model when
// the command is pushed; consecutive edits of the same field of the same rule
// (typing a prefix) merge into one step.
class TRuleDocument::TEditCommand final : public QUndoCommand {
 public:
  TEditCommand(TRuleDocument& document, int row, int column, TRule before, TRule after)
      : document_(document),
        row_(row),
        column_(column),
        before_(std::move(before)),
        after_(std::move(after)) {}

  // QUndoStack tries to merge only commands whose ids are equal and not -1, the default. The other
  // commands here keep the default, so the cast in mergeWith always meets another TEditCommand.
  int id() const override { return 1; }

  bool mergeWith(const QUndoCommand* other) override {
    const auto* edit = static_cast<const TEditCommand*>(other);
    if (edit->row_ != row_ || edit->column_ != column_) return false;
    // before_ stays as it was: a prefix typed as "4" and then "49" becomes one step from the old
    // prefix to "49". Typing back to the start makes the step obsolete, and the stack then drops
    // it.
    after_ = edit->after_;
    setObsolete(after_ == before_);
    return true;
  }

  void redo() override {
    // Swallows the redo() that push() runs, since the model already has the edit. A redo after an
    // undo finds applied_ false and writes after_.
    if (applied_) {
      applied_ = false;
      return;
    }
    document_.PutRule(row_, after_);
  }

  void undo() override { document_.PutRule(row_, before_); }

 private:
  TRuleDocument& document_;
  int row_;
  int column_;
  TRule before_;
  TRule after_;
  bool applied_ = true;
};

class TRuleDocument::TInsertCommand final : public QUndoCommand {
 public:
  TInsertCommand(TRuleDocument& document, int row, TRule rule)
      : document_(document), row_(row), rule_(std::move(rule)) {}
  void redo() override { document_.InsertRule(row_, rule_); }
  // The rule it was added behind is selected again.
  void undo() override { document_.RemoveRule(row_, row_ - 1); }

 private:
  TRuleDocument& document_;
  int row_;
  TRule rule_;
};

class TRuleDocument::TDeleteCommand final : public QUndoCommand {
 public:
  TDeleteCommand(TRuleDocument& document, int row, TRule rule)
      : document_(document), row_(row), rule_(std::move(rule)) {}
  // The rule that moves up into the gap is selected; deleting row 2 of three rules leaves two, and
  // RemoveRule clamps the selection to row 1.
  void redo() override { document_.RemoveRule(row_, row_); }
  void undo() override { document_.InsertRule(row_, rule_); }

 private:
  TRuleDocument& document_;
  int row_;
  TRule rule_;
};

class TRuleDocument::TMoveCommand final : public QUndoCommand {
 public:
  TMoveCommand(TRuleDocument& document, int from, int to)
      : document_(document), from_(from), to_(to) {}
  void redo() override { document_.MoveRuleTo(from_, to_); }
  void undo() override { document_.MoveRuleTo(to_, from_); }

 private:
  TRuleDocument& document_;
  int from_;
  int to_;
};

class TRuleDocument::TReplaceCommand final : public QUndoCommand {
 public:
  TReplaceCommand(TRuleDocument& document, QList<TRule> before, QList<TRule> after,
                  int selectBefore, int selectAfter)
      : document_(document),
        before_(std::move(before)),
        after_(std::move(after)),
        selectBefore_(selectBefore),
        selectAfter_(selectAfter) {}
  void redo() override { document_.PutRules(after_, selectAfter_); }
  void undo() override { document_.PutRules(before_, selectBefore_); }

 private:
  TRuleDocument& document_;
  QList<TRule> before_;
  QList<TRule> after_;
  int selectBefore_;
  int selectAfter_;
};

TRuleDocument::TRuleDocument(QObject* parent) : QObject(parent) {}

void TRuleDocument::Load(QList<TRule> rules, const QString& fileName) {
  model_.Assign(std::move(rules));
  // The old commands name rows of the rules just replaced, so they must not outlive them. Clearing
  // also returns the stack to its clean state, which makes IsModified false.
  history_.clear();
  fileName_ = fileName;
}

void TRuleDocument::MarkSaved(const QString& fileName) {
  fileName_ = fileName;
  // The steps stay undoable after a save; undoing past this point makes the document modified
  // again.
  history_.setClean();
}

void TRuleDocument::EditField(int row, int column, const QVariant& value) {
  // A copy, because setData changes the rule in place. A value that leaves the rule equal pushes
  // no step.
  const TRule before = model_.Rule(row);
  model_.setData(model_.index(row, column), value);
  if (model_.Rule(row) == before) return;
  history_.push(new TEditCommand(*this, row, column, before, model_.Rule(row)));
}

void TRuleDocument::AddRule(int row) {
  history_.push(new TInsertCommand(*this, row, TRule{}));
}

void TRuleDocument::DeleteRule(int row) {
  history_.push(new TDeleteCommand(*this, row, model_.Rule(row)));
}

void TRuleDocument::MoveRule(int from, int to) {
  history_.push(new TMoveCommand(*this, from, to));
}

void TRuleDocument::ReplaceRules(QList<TRule> rules, int select, int selectBefore) {
  if (rules == model_.Rules().Rules()) return;
  history_.push(
      new TReplaceCommand(*this, model_.Rules().Rules(), std::move(rules), selectBefore, select));
}

void TRuleDocument::PutRules(const QList<TRule>& rules, int select) {
  model_.Assign(rules);
  const int count = model_.rowCount();
  // An empty list needs its own branch, as std::clamp requires the upper bound not to lie below
  // the lower one. With three rules, select 5 becomes 2 and -1 becomes 0.
  emit RowTouched(count > 0 ? std::clamp(select, 0, count - 1) : -1);
}

void TRuleDocument::PutRule(int row, const TRule& rule) {
  model_.SetRule(row, rule);
  emit RowTouched(row);
}

void TRuleDocument::InsertRule(int row, const TRule& rule) {
  model_.InsertRule(row, rule);
  emit RowTouched(row);
}

void TRuleDocument::RemoveRule(int row, int select) {
  model_.RemoveRule(row);
  const int count = model_.rowCount();
  emit RowTouched(count > 0 ? std::clamp(select, 0, count - 1) : -1);
}

void TRuleDocument::MoveRuleTo(int from, int to) {
  model_.MoveRule(from, to);
  emit RowTouched(to);
}

}  // namespace callerid
