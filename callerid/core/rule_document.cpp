/*
 * Holds the rules being edited together with their history, file name and the problems found on
 * loading. Edits are checked against the model, wrapped in a command and pushed; the push runs
 * redo(), which comes back into the helpers at the end to change the model and emit RowTouched.
 * Loading and recovering both go through StartHistory, which drops all earlier steps. Reading,
 * parsing and writing come before any change of state, so an exception from them leaves the
 * document as it was.
 */
#include "callerid/core/rule_document.h"

#include <QCoreApplication>
#include <QScopedValueRollback>
#include <algorithm>

#include "callerid/core/rule_check.h"
#include "callerid/core/rule_commands.h"
#include "callerid/core/rule_exchange.h"
#include "callerid/core/rule_file.h"

namespace callerid {

TRuleDocument::TRuleDocument(QObject* parent) : QObject(parent) {}

TRuleDocument::~TRuleDocument() {
  // The history's last signals, sent while it is destroyed, must reach no
  // one: whoever follows the document is on its way out too.
  history_.blockSignals(true);
}

void TRuleDocument::Load(const QString& path) {
  const QString fullPath = RuleFilePath(path);
  const QByteArray bytes = ReadRuleFile(fullPath);
  TParsedRules parsed = ParseRules(bytes);
  // Known before the model is reset, so whoever follows the rules finds them.
  problems_.clear();
  // Warnings are left out here; only real problems of the file are kept.
  for (const platform::TFinding& finding : CheckRuleFile(bytes))
    if (finding.Kind == platform::TFindingKind::Problem) problems_ << finding;
  damagedAt_ = parsed.DamagedAt;
  StartHistory(std::move(parsed.Rules), fullPath, false);
}

void TRuleDocument::Save(const QString& path) {
  const QString fullPath = RuleFilePath(path);
  // Written as they stand, such rules would come back otherwise.
  if (FindUnstorableRule(Rules().Rules())) {
    throw ERuleFileError(
        QCoreApplication::translate("callerid::RuleFile", "Невозможно сохранить файл в %1")
            .arg(fullPath),
        QStringLiteral("a rule the file cannot hold"));
  }
  // May throw, so the name, the flags and the clean mark change only after it. setClean comes last
  // because it can signal, and a listener should then find the new state.
  WriteRuleFile(fullPath, EncodeRules(Rules().Rules()));
  fileName_ = fullPath;
  modifiedWithoutHistory_ = false;
  problems_.clear();  // written whole
  history_.setClean();
}

void TRuleDocument::Recover(const QByteArray& bytes, const QString& fileName) {
  problems_.clear();
  damagedAt_.reset();
  // The rules are marked as modified although their history is empty, since they came from the
  // given bytes and not from a saved file.
  StartHistory(ParseRules(bytes).Rules, fileName, true);
}

QByteArray TRuleDocument::Snapshot() const {
  // Refuses the same rules as Save, but with empty texts, so the exception has nothing to show a
  // user.
  if (FindUnstorableRule(Rules().Rules())) throw ERuleFileError(QString(), QString());
  return EncodeRules(Rules().Rules());
}

void TRuleDocument::StartHistory(QList<TRule> rules, const QString& fileName, bool modified) {
  // Set first: clearing the history signals, and the answer to IsModified
  // must be the new one by then.
  fileName_ = fileName;
  modifiedWithoutHistory_ = modified;
  model_.Assign(std::move(rules));
  // The old steps name rows of the former rules and would change the wrong ones if they were kept.
  history_.clear();
  TouchNear(0);
}

void TRuleDocument::EditField(int row, int column, const QVariant& value) {
  const std::optional<TRuleTableModel::TShownRule> edited = model_.Edited(row, column, value);
  // No value means the model has no edit to make of this input; the rule and the history stay
  // untouched.
  if (!edited) return;
  const TRuleTableModel::TShownRule before = model_.Shown(row);
  if (*edited == before) return;
  if (edited->Rule == before.Rule) {
    model_.SetShown(row, *edited);  // the same mask in another form: nothing to save
    return;
  }
  // push() runs redo() before it returns, and redo() reads this flag to leave RowTouched out. The
  // rollback resets it on every way out, so a later redo does report the row.
  const QScopedValueRollback editing(editing_, true);
  history_.push(new TEditRuleCommand(*this, row, column, before, *edited));
}

void TRuleDocument::AddRule(int row) {
  history_.push(new TInsertRuleCommand(*this, row, TRule{}));
}

void TRuleDocument::DeleteRule(int row) {
  history_.push(new TDeleteRuleCommand(*this, row, model_.Rule(row)));
}

void TRuleDocument::MoveRule(int from, int to) {
  history_.push(new TMoveRuleCommand(*this, from, to));
}

void TRuleDocument::ReplaceRules(QList<TRule> rules, int select, int selectBefore) {
  if (rules == model_.Rules().Rules()) return;
  history_.push(new TReplaceRulesCommand(*this, model_.Rules().Rules(), std::move(rules),
                                         selectBefore, select));
}

void TRuleDocument::SortRules(TRuleKey key, int selected) {
  const QList<TRule>& rules = Rules().Rules();
  const QList<qsizetype> order = SortOrder(rules, key);
  QList<TRule> sorted;
  sorted.reserve(rules.size());
  // order lists old rows by new position. For the order 2, 0, 1 the rule from row 0 ends at row 1,
  // which is what indexOf finds below.
  for (const qsizetype i : order) sorted << rules[i];
  // Without a selection the first row is taken. The old value still goes along as the row to
  // select after an undo.
  const int moved = selected < 0 ? 0 : static_cast<int>(order.indexOf(selected));
  ReplaceRules(std::move(sorted), moved, selected);
}

int TRuleDocument::ImportCsv(const QString& path, int selected) {
  // Reading and parsing can throw, and do so before the rules are touched.
  QList<TRule> rules = ParseRulesCsv(ReadRuleFile(path));
  // Taken before the list is moved away. It counts the rules in the CSV, even when they equal the
  // current ones and no step is pushed.
  const int count = static_cast<int>(rules.size());
  ReplaceRules(std::move(rules), 0, selected);
  return count;
}

void TRuleDocument::ExportCsv(const QString& path) const {
  // An export is not a save: the file name and the clean mark stay as they are.
  WriteRuleFile(path, FormatRulesCsv(Rules().Rules()));
}

void TRuleDocument::TouchNear(int select) {
  const int count = model_.rowCount();
  // std::clamp needs a valid range, so an empty list is answered with -1 directly. With two rules,
  // select 2 becomes 1.
  emit RowTouched(count > 0 ? std::clamp(select, 0, count - 1) : -1);
}

void TRuleDocument::PutRules(const QList<TRule>& rules, int select) {
  model_.Assign(rules);
  TouchNear(select);
}

void TRuleDocument::PutShown(int row, const TRuleTableModel::TShownRule& shown, bool touch) {
  model_.SetShown(row, shown);
  // The model is already changed when the signal goes out, so a listener that reads the row sees
  // the new rule.
  if (touch) emit RowTouched(row);
}

void TRuleDocument::InsertRule(int row, const TRule& rule) {
  model_.InsertRule(row, rule);
  emit RowTouched(row);
}

void TRuleDocument::RemoveRule(int row, int select) {
  model_.RemoveRule(row);
  // Clamped after the removal, against the new count: taking out the last rule selects the one
  // before it.
  TouchNear(select);
}

void TRuleDocument::MoveRuleTo(int from, int to) {
  model_.MoveRule(from, to);
  emit RowTouched(to);
}

}  // namespace callerid
