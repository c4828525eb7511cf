/*
 * Presents the rule list to Qt views as a table and keeps, beside the rules, a parallel list of
 * the mask texts shown. Each change touches both lists at the same row and then notifies the
 * views, so the two must stay equal in length and order. Assign, SetRule and InsertRule derive the
 * mask text from the mask word, while SetShown and setData keep the text they are given. Edited
 * works out what an edit would give, and setData is what stores it.
 */
#include "callerid/core/rule_table_model.h"

#include <algorithm>
#include <array>

#include "callerid/core/mask_codec.h"

namespace callerid {
namespace {

// Translated when asked, in the language of the translation installed then.
constexpr std::array<const char*, TRuleTableModel::ColumnCount> ColumnTitles = {
    QT_TRANSLATE_NOOP("callerid::TRuleTableModel", "N"),
    QT_TRANSLATE_NOOP("callerid::TRuleTableModel", "Режим"),
    QT_TRANSLATE_NOOP("callerid::TRuleTableModel", "Префикс"),
    QT_TRANSLATE_NOOP("callerid::TRuleTableModel", "Маска"),
    QT_TRANSLATE_NOOP("callerid::TRuleTableModel", "Звук")};

// The roles that data answers; one left out here would leave views showing the old value after a
// change.
const QList<int> TextRoles = {Qt::DisplayRole, Qt::ToolTipRole, Qt::EditRole};

}  // namespace

TRuleTableModel::TRuleTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void TRuleTableModel::Assign(QList<TRule> rules) {
  beginResetModel();
  rules_.Assign(std::move(rules));
  maskTexts_.clear();
  for (const TRule& rule : rules_.Rules()) maskTexts_ << DecodeMask(rule.Mask);
  endResetModel();
}

// Replaces the shown mask text with the decoded form; SetShown is the one that keeps a text as
// typed.
void TRuleTableModel::SetRule(int row, TRule rule) {
  maskTexts_[row] = DecodeMask(rule.Mask);
  rules_.Set(row, std::move(rule));
  // The number column is left out, as it depends on the row's position alone.
  emit dataChanged(index(row, ModeColumn), index(row, SoundColumn), TextRoles);
}

void TRuleTableModel::InsertRule(int row, TRule rule) {
  // Qt requires this call before the lists change and endInsertRows after, so that views and
  // persistent indexes follow the shift.
  beginInsertRows(QModelIndex(), row, row);
  maskTexts_.insert(row, DecodeMask(rule.Mask));
  rules_.Insert(row, std::move(rule));
  endInsertRows();
  // Row numbers are computed from the position, so every row below the new one now shows a
  // different number. After an insert at the end there is none, and RenumberFrom sends nothing.
  RenumberFrom(row + 1);
}

void TRuleTableModel::RemoveRule(int row) {
  beginRemoveRows(QModelIndex(), row, row);
  maskTexts_.removeAt(row);
  rules_.Delete(row);
  endRemoveRows();
  // The rule that followed the removed one now stands at this row, so renumbering starts here and
  // not one further.
  RenumberFrom(row);
}

// The rule ends at row `to` of the finished list. Moving 1 to 3 therefore names row 4 as Qt's
// destination, since the rule's old place still counts, while moving 3 to 1 names row 1.
void TRuleTableModel::MoveRule(int from, int to) {
  // Qt refuses to begin a move of a row onto its own place, and endMoveRows must not follow a
  // refused begin.
  if (from == to) return;
  // Qt names the destination as the row the moved one goes before.
  beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to);
  maskTexts_.move(from, to);
  rules_.Move(from, to);
  endMoveRows();
  const int first = std::min(from, to);
  const int last = std::max(from, to);
  // Rows outside the stretch between the two places keep their numbers.
  emit dataChanged(index(first, NumberColumn), index(last, NumberColumn), TextRoles);
}

void TRuleTableModel::RenumberFrom(int first) {
  const int last = rowCount() - 1;
  if (first <= last)
    emit dataChanged(index(first, NumberColumn), index(last, NumberColumn), TextRoles);
}

int TRuleTableModel::rowCount(const QModelIndex& parent) const {
  // A tree view asks every row for rows below it; rules have none.
  return parent.isValid() ? 0 : static_cast<int>(rules_.Count());
}

int TRuleTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount;
}

// Expects a valid row; data checks the index before calling.
QString TRuleTableModel::CellText(int row, int column) const {
  const TRule& rule = rules_.Get(row);
  switch (column) {
    case NumberColumn:
      return QString::number(row + 1);
    case ModeColumn:
      return ModeName(rule.Mode);
    case PrefixColumn:
      return rule.Prefix;
    case MaskColumn:
      return maskTexts_.at(row);
    case SoundColumn:
      return rule.Sound;
  }
  return {};
}

QVariant TRuleTableModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
    return {};
  // An editor gets the mode's number, the form Edited takes back, instead of its translated name.
  if (role == Qt::EditRole && index.column() == ModeColumn)
    return static_cast<int>(rules_.Get(index.row()).Mode);
  if (role == Qt::DisplayRole || role == Qt::ToolTipRole || role == Qt::EditRole)
    return CellText(index.row(), index.column());
  return {};
}

QVariant TRuleTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= ColumnCount)
    return {};
  return tr(ColumnTitles[section]);
}

// Without ItemIsEditable, views open no editors of their own in the cells; changes come through
// calls to the model.
Qt::ItemFlags TRuleTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

// Returns the whole row as the edit would leave it and changes nothing. No value comes back for a
// mode outside 0 to 255, a refused mask or a column that cannot be edited, such as the number.
// Prefix and sound are taken unchecked.
std::optional<TRuleTableModel::TShownRule> TRuleTableModel::Edited(int row, int column,
                                                                   const QVariant& value) const {
  TShownRule shown = Shown(row);
  switch (column) {
    case ModeColumn: {
      // Tells a text that is no number from a real 0, as toInt returns 0 for both.
      bool ok = false;
      const int mode = value.toInt(&ok);
      if (!ok || mode < 0 || mode > 0xFF) return std::nullopt;
      shown.Rule.Mode = static_cast<quint8>(mode);
      break;
    }
    case PrefixColumn:
      shown.Rule.Prefix = value.toString();
      break;
    case MaskColumn:
      shown.MaskText = value.toString();
      // The table would show a mask other than the one saved.
      if (CheckMask(shown.MaskText).Problem != TMaskProblem::None) return std::nullopt;
      shown.Rule.Mask = EncodeMask(shown.MaskText);
      break;
    case SoundColumn:
      shown.Rule.Sound = value.toString();
      break;
    default:
      return std::nullopt;
  }
  return shown;
}

void TRuleTableModel::SetShown(int row, TShownRule shown) {
  maskTexts_[row] = std::move(shown.MaskText);
  rules_.Set(row, std::move(shown.Rule));
  emit dataChanged(index(row, ModeColumn), index(row, SoundColumn), TextRoles);
}

bool TRuleTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole ||
      !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
    return false;
  const int row = index.row();
  std::optional<TShownRule> edited = Edited(row, index.column(), value);
  if (!edited) return false;
  // An edit that changes nothing counts as accepted, but sends no dataChanged.
  if (*edited == Shown(row)) return true;
  rules_.Set(row, std::move(edited->Rule));
  maskTexts_[row] = std::move(edited->MaskText);
  // Edited alters a single column, so one cell is announced here, where SetShown announces the row
  // from mode to sound.
  emit dataChanged(index, index, TextRoles);
  return true;
}

}  // namespace callerid
