#pragma once
// TRuleTableModel: the rules as the rows of the configurator's table, the
// rule's number (its row from 1) in front of its four fields. Besides the
// rules it keeps each mask as the table shows it: as the user typed it
// ("XX-x"), or else the plain form of the stored word.

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "callerid/core/rule.h"
#include "callerid/core/rule_list.h"

namespace callerid {

class TRuleTableModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum TColumn { NumberColumn, ModeColumn, PrefixColumn, MaskColumn, SoundColumn, ColumnCount };

  explicit TRuleTableModel(QObject* parent = nullptr);

  const TRuleList& Rules() const { return rules_; }
  const TRule& Rule(int row) const { return rules_.Get(row); }
  const QString& MaskText(int row) const { return maskTexts_.at(row); }

  // A rule as its row shows it: its fields, and its mask as typed.
  struct TShownRule {
    TRule Rule;
    QString MaskText;
    bool operator==(const TShownRule&) const = default;
  };
  TShownRule Shown(int row) const { return {rules_.Get(row), maskTexts_.at(row)}; }
  // What setData would make of rule `row`, without making it; nothing for a
  // value it refuses.
  std::optional<TShownRule> Edited(int row, int column, const QVariant& value) const;
  // A rule put back as a row showed it (an edit done, undone or redone).
  void SetShown(int row, TShownRule shown);

  // Every rule anew, masks in their plain form; a reset for the views.
  void Assign(QList<TRule> rules);
  // A whole rule put back (an undo, a redo); its mask shows in plain form.
  void SetRule(int row, TRule rule);
  void InsertRule(int row, TRule rule);
  void RemoveRule(int row);
  // Takes the rule at `from` out and puts it back so that it ends at `to`.
  void MoveRule(int from, int to);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  // Display and tool tip: the cell's text. Edit: the same, but the mode's
  // number in the mode column.
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  // Selectable, not editable in place: the window edits rules in its own fields.
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // One field of one rule, in its edit form: the mode's number, or the
  // prefix, mask or sound as text. A mask is shown as given and stored as its
  // word; one that CheckMask refuses is not taken. The number column takes
  // nothing.
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

 private:
  QString CellText(int row, int column) const;
  // The number column from `first` down shows new numbers.
  void RenumberFrom(int first);

  TRuleList rules_;
  QStringList maskTexts_;  // one per rule, in step with rules_
};

}  // namespace callerid
