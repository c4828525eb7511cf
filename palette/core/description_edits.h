#pragma once
// Descriptions typed in the editor and not yet written to their files (each
// edit a step of the same undo history as the colours:
// edit_description_command.h); and which of the two files (the table, the
// descriptions) that history has changed since each was last saved.

#include <QMap>
#include <QString>
#include <optional>

#include "palette/core/descriptions.h"

class QUndoStack;

namespace palette {

// Per scheme, ID -> the description as the user last set it. An edit that
// is here is shown in place of the file's text; a save writes them all and
// empties the scheme.
class TDescriptionEdits {
 public:
  std::optional<QString> Edited(TSchemeType type, int id) const;
  void Set(TSchemeType type, int id, const QString& text);
  const QMap<int, QString>& Of(TSchemeType type) const { return edits_[Index(type)]; }
  bool IsEmpty() const { return edits_[0].isEmpty() && edits_[1].isEmpty(); }
  void Clear(TSchemeType type) { edits_[Index(type)].clear(); }
  void Clear() { edits_[0].clear(), edits_[1].clear(); }

 private:
  static int Index(TSchemeType type) { return type == TSchemeType::White ? 1 : 0; }
  QMap<int, QString> edits_[2];
};

// The history's saved point of each file. A file has unsaved changes while a
// step that touches it lies between its saved point and the history's index;
// a point lost to new steps (pushed after undoing past it) never returns,
// as with QUndoStack's own clean point.
class TSavedPoints {
 public:
  explicit TSavedPoints(const QUndoStack& history) : history_(history) {}

  // A fresh or cleared history: both files as saved.
  void Reset();
  // Call before each push.
  void BeforePush();
  void TableSaved();
  void DescriptionsSaved();
  // The table differs from its file whatever the history does (a recovered copy).
  void TableUnsaved() { table_ = -1; }
  // Descriptions typed in before the history began (kept over a new table).
  void DescriptionsUnsaved() { descriptions_ = -1; }

  bool TableModified() const { return Modified(table_, false); }
  bool DescriptionsModified() const { return Modified(descriptions_, true); }

 private:
  bool Modified(int point, bool descriptions) const;

  const QUndoStack& history_;
  int table_ = 0;
  int descriptions_ = 0;
};

}  // namespace palette
