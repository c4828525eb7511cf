#pragma once
// TRuleDocument: the rules the configurator edits (as its table model), their
// undo history and the file they were last loaded from or saved to. Each change is one undo command
// on the model; after a command runs, forwards or back, RowTouched names the row to select.

#include <QList>
#include <QObject>
#include <QString>
#include <QUndoStack>
#include <QVariant>

#include "callerid/core/rule.h"
#include "callerid/core/rule_list.h"
#include "callerid/core/rule_table_model.h"

namespace callerid {

class TRuleDocument final : public QObject {
  Q_OBJECT

 public:
  explicit TRuleDocument(QObject* parent = nullptr);

  TRuleTableModel& Model() { return model_; }
  const TRuleTableModel& Model() const { return model_; }
  const TRuleList& Rules() const { return model_.Rules(); }
  QUndoStack& History() { return history_; }
  const QUndoStack& History() const { return history_; }

  // Changed since the last load or save: the history is away from that point.
  bool IsModified() const { return !history_.isClean(); }
  // The full path of the rule file, or empty while the rules have none.
  const QString& FileName() const { return fileName_; }
  // The rules were just written to fileName.
  void MarkSaved(const QString& fileName);

  // The rules of the file just read, with a fresh history.
  void Load(QList<TRule> rules, const QString& fileName);

  // Sets one field of rule `row` through the model (the mode's number, or
  // the prefix, mask or sound text). A change is one undo step; edits of the
  // same field of the same rule in a row merge into it. RowTouched is not
  // sent: the row is the one being edited.
  void EditField(int row, int column, const QVariant& value);
  void AddRule(int row);
  void DeleteRule(int row);
  void MoveRule(int from, int to);
  // Every rule at once (an import, a sort) as one undo step; RowTouched
  // names `select` after it and `selectBefore` after its undo. Rules equal
  // to the current ones push nothing.
  void ReplaceRules(QList<TRule> rules, int select, int selectBefore);

 signals:
  // The row a command ran on, or for a removal the row to select in its
  // place; -1 when no rule is left.
  void RowTouched(int row);

 private:
  class TEditCommand;
  class TInsertCommand;
  class TDeleteCommand;
  class TMoveCommand;
  class TReplaceCommand;

  void PutRule(int row, const TRule& rule);
  void InsertRule(int row, const TRule& rule);
  // Removes a rule; touches row `select`, or the nearest row there is.
  void RemoveRule(int row, int select);
  void MoveRuleTo(int from, int to);
  void PutRules(const QList<TRule>& rules, int select);

  TRuleTableModel model_;
  QUndoStack history_;
  QString fileName_;
};

}  // namespace callerid
