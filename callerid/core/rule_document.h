#pragma once
// TRuleDocument: the rules the configurator edits (as its table model), their
// undo history and the file they were last loaded from or saved to. Each
// change is one undo command on the model (rule_commands.h); after a command
// runs, forwards or back, RowTouched names the row to select.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QUndoStack>
#include <QVariant>
#include <optional>

#include "callerid/core/rule.h"
#include "callerid/core/rule_list.h"
#include "callerid/core/rule_record.h"
#include "callerid/core/rule_table_model.h"
#include "platform/findings.h"

namespace callerid {

class TEditRuleCommand;
class TInsertRuleCommand;
class TDeleteRuleCommand;
class TMoveRuleCommand;
class TReplaceRulesCommand;

class TRuleDocument final : public QObject {
  Q_OBJECT

 public:
  explicit TRuleDocument(QObject* parent = nullptr);
  ~TRuleDocument() override;

  TRuleTableModel& Model() { return model_; }
  const TRuleTableModel& Model() const { return model_; }
  const TRuleList& Rules() const { return model_.Rules(); }
  QUndoStack& History() { return history_; }
  const QUndoStack& History() const { return history_; }

  // Differs from its file: the history away from the point of the last load
  // or save, or rules that no file holds as they are (recovered ones).
  bool IsModified() const { return !history_.isClean() || modifiedWithoutHistory_; }
  // The full path of the rule file (RuleFilePath), or empty while the rules
  // have none.
  const QString& FileName() const { return fileName_; }

  // The rules of the file, with a fresh history; a file that cannot be read
  // throws ERuleFileError and changes nothing. One whose end is cut short
  // gives the complete rules before it (DamagedAt).
  void Load(const QString& path);
  // Writes the rules; on success the file becomes theirs and the clean
  // point. A failure, or a rule the file cannot hold (FindUnstorableRule),
  // throws ERuleFileError and leaves the file on disk as it was.
  void Save(const QString& path);
  // The bytes of a recovery copy as the rules of fileName (empty: none),
  // differing from that file; a new history.
  void Recover(const QByteArray& bytes, const QString& fileName);
  // The bytes a save would write now; throws ERuleFileError (without a
  // message) while a rule cannot be saved.
  QByteArray Snapshot() const;
  // The problems of the file last loaded, as dialvox-cli check finds them,
  // until the rules are saved; the rules' own mistakes are FindRuleMistakes'.
  QList<platform::TFinding> Problems() const { return problems_; }
  // Where the file last loaded was cut short, if it was.
  std::optional<qsizetype> DamagedAt() const { return damagedAt_; }

  // Sets one field of rule `row` through the model (the mode's number, or
  // the prefix, mask or sound text). A change is one undo step; edits of the
  // same field of the same rule in a row merge into it. RowTouched is not
  // sent: the row is the one being edited. A mask written only in another
  // form ("XX-x" for "xx-x") is shown so and records no step.
  void EditField(int row, int column, const QVariant& value);
  void AddRule(int row);
  void DeleteRule(int row);
  void MoveRule(int from, int to);
  // Every rule at once (an import, a sort) as one undo step; RowTouched
  // names `select` after it and `selectBefore` after its undo. Rules equal
  // to the current ones push nothing.
  void ReplaceRules(QList<TRule> rules, int select, int selectBefore);
  // Sorted by one text field, stably (SortOrder); rule `selected` stays
  // selected.
  void SortRules(TRuleKey key, int selected);
  // The rules of a CSV file (rule_exchange.h) in place of these, as one
  // step; their number. Throws ERuleFileError for a file that cannot be
  // read and ERulesCsvError for one refused, changing nothing.
  int ImportCsv(const QString& path, int selected);
  // The rules as a CSV file; throws ERuleFileError.
  void ExportCsv(const QString& path) const;

 signals:
  // The row a command ran on, or for a removal the row to select in its
  // place; after a load or a recovery the first row. -1 when no rule is left.
  void RowTouched(int row);

 private:
  friend class TEditRuleCommand;
  friend class TInsertRuleCommand;
  friend class TDeleteRuleCommand;
  friend class TMoveRuleCommand;
  friend class TReplaceRulesCommand;

  void StartHistory(QList<TRule> rules, const QString& fileName, bool modified);
  // What the commands do to the model; `touch`: send RowTouched.
  void PutShown(int row, const TRuleTableModel::TShownRule& shown, bool touch);
  void InsertRule(int row, const TRule& rule);
  // Removes a rule; touches row `select`, or the nearest row there is.
  void RemoveRule(int row, int select);
  void MoveRuleTo(int from, int to);
  void PutRules(const QList<TRule>& rules, int select);
  void TouchNear(int select);

  TRuleTableModel model_;
  QUndoStack history_;
  QString fileName_;
  bool modifiedWithoutHistory_ = false;
  // An edit being pushed: its row is already the one shown.
  bool editing_ = false;
  QList<platform::TFinding> problems_;
  std::optional<qsizetype> damagedAt_;
};

}  // namespace callerid
