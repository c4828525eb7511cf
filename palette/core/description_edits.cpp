/*
 * Keeps edited descriptions by scheme and ID, and tells whether table or descriptions differ from
 * their last save. Saved points are indexes into the undo history; BeforePush must run before each
 * push.
 */
#include "palette/core/description_edits.h"

#include "palette/core/edit_description_command.h"

#include <QUndoStack>
#include <algorithm>

namespace palette {

std::optional<QString> TDescriptionEdits::Edited(TSchemeType type, int id) const {
  const QMap<int, QString>& edits = edits_[Index(type)];
  const auto found = edits.constFind(id);
  if (found == edits.cend()) return std::nullopt;
  return *found;
}

void TDescriptionEdits::Set(TSchemeType type, int id, const QString& text) {
  edits_[Index(type)].insert(id, text);
}

void TSavedPoints::Reset() {
  table_ = descriptions_ = history_.index();
}

void TSavedPoints::BeforePush() {
  const int index = history_.index();
  // A push deletes the undone commands, so a point beyond the index can't be reached again; -1
  // means modified until the next save.
  if (table_ > index) table_ = -1;
  if (descriptions_ > index) descriptions_ = -1;
}

void TSavedPoints::TableSaved() {
  table_ = history_.index();
}

void TSavedPoints::DescriptionsSaved() {
  descriptions_ = history_.index();
}

bool TSavedPoints::Modified(int point, bool descriptions) const {
  if (point < 0) return true;
  const int index = history_.index();
  // Saved at 2 and now at 5, steps 2 to 4 are checked; commands of the other kind don't count.
  for (int step = std::min(point, index); step < std::max(point, index); ++step) {
    const bool isDescription =
        dynamic_cast<const TEditDescriptionCommand*>(history_.command(step)) != nullptr;
    if (isDescription == descriptions) return true;
  }
  return false;
}

}  // namespace palette
