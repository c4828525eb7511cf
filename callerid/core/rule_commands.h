#pragma once
// The undo steps of a TRuleDocument. Each acts on the document's model only,
// names rules by their row, and does its whole work in redo(), so a command
// pushed onto the document's history is what changes the rules.

#include <QList>
#include <QUndoCommand>
#include <QVariant>

#include "callerid/core/rule.h"
#include "callerid/core/rule_table_model.h"

namespace callerid {

class TRuleDocument;

// One field of one rule set to a value (TRuleTableModel::setData's forms).
// Edits of the same field of the same rule one after the other merge into
// one step; one typed back to where it began leaves none.
class TEditRuleCommand final : public QUndoCommand {
 public:
  // The rule as it is and as the edit makes it (TRuleTableModel::Edited).
  TEditRuleCommand(TRuleDocument& document, int row, int column, TRuleTableModel::TShownRule before,
                   TRuleTableModel::TShownRule after);

  int id() const override { return 1; }
  bool mergeWith(const QUndoCommand* other) override;
  void redo() override;
  void undo() override;

 private:
  TRuleDocument& document_;
  int row_;
  int column_;
  TRuleTableModel::TShownRule before_;
  TRuleTableModel::TShownRule after_;
};

// A rule put in at `row`; undone, the rule it was added behind is selected.
class TInsertRuleCommand final : public QUndoCommand {
 public:
  TInsertRuleCommand(TRuleDocument& document, int row, TRule rule);
  void redo() override;
  void undo() override;

 private:
  TRuleDocument& document_;
  int row_;
  TRule rule_;
};

class TDeleteRuleCommand final : public QUndoCommand {
 public:
  TDeleteRuleCommand(TRuleDocument& document, int row, TRule rule);
  void redo() override;
  void undo() override;

 private:
  TRuleDocument& document_;
  int row_;
  TRule rule_;
};

class TMoveRuleCommand final : public QUndoCommand {
 public:
  TMoveRuleCommand(TRuleDocument& document, int from, int to);
  void redo() override;
  void undo() override;

 private:
  TRuleDocument& document_;
  int from_;
  int to_;
};

// Every rule at once; the row to select after each way.
class TReplaceRulesCommand final : public QUndoCommand {
 public:
  TReplaceRulesCommand(TRuleDocument& document, QList<TRule> before, QList<TRule> after,
                       int selectBefore, int selectAfter);
  void redo() override;
  void undo() override;

 private:
  TRuleDocument& document_;
  QList<TRule> before_;
  QList<TRule> after_;
  int selectBefore_;
  int selectAfter_;
};

}  // namespace callerid
