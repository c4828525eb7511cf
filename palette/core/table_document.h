#pragma once
// The colour table being edited: the table as opened and as it is now, its
// undo history and file, the descriptions typed in and not yet written to
// their files, and a second table it is compared with. Every change goes
// through here as one undo step; the commands change the document only and
// say what changed through the signals (an ID, the whole table, a
// description), so the views follow without asking which command ran.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "palette/core/color_table.h"
#include "palette/core/description_edits.h"
#include "palette/core/descriptions.h"
#include "palette/core/palette_exchange.h"
#include "palette/core/table_check.h"
#include "platform/findings.h"

class QUndoCommand;
class QUndoStack;

namespace palette {

class TTableDocument : public QObject {
  Q_OBJECT
 public:
  // programFolder: the folder whose ColorDescriptions/ holds the description files.
  explicit TTableDocument(const QString& programFolder, QObject* parent = nullptr);
  ~TTableDocument() override;

  QUndoStack& History() { return *history_; }
  // The file the table was opened (or recovered) from; empty for none.
  const QString& FileName() const { return fileName_; }
  // The table differs from its file: a stored colour not undone back to the
  // saved point, or a table no file holds as it is (a recovered copy).
  // Descriptions count apart (DescriptionsModified).
  bool IsModified() const;

  // Throw EPaletteError. The new table is read whole before the one in hand
  // is given up, so a file that does not read costs nothing. A new history
  // begins; descriptions typed in stay unless they were dropped.
  void Load(const QString& path);
  // Writes the table through the one durable save; on success that is the
  // saved point. The editor saves a table as a copy under the name the user
  // gives, so the table stays the one of the file it was opened from: the
  // next save, export or comparison starts from that file's folder and name.
  void Save(const QString& path);
  // The bytes of a recovery copy as the table of fileName (empty: none),
  // differing from that file.
  void Recover(const QByteArray& bytes, const QString& fileName);
  // The bytes a save would write now; throws when no table is open.
  QByteArray Snapshot() const;
  // What a check of the opened file found (none for a table without a file).
  QList<platform::TFinding> Problems() const { return problems_; }

  const std::optional<TColorTable>& Table() const { return table_; }
  // The table as opened: what the changed marks and a reset go back to.
  const QByteArray& OpenedBytes() const { return openedBytes_; }
  QString ProgramFolder() const { return programFolder_; }

  // Colour edits, each one undo step. A reset is possible only for an entry
  // the opened table held, and only while the table holds another colour there.
  void StoreColor(int id, std::uint16_t code);
  bool CanResetColor(int id) const;
  void ResetColor(int id);
  // A colour from the clipboard's text (see ParsePastedColor); false, and no
  // step, when the text is no colour.
  bool PasteColor(int id, const QString& text);
  // A palette file's colours into the table; a palette that does not read is
  // refused whole (EPaletteError) before the table changes.
  TPaletteImport ImportPalette(const QString& path);
  // The table as a palette file with the scheme's descriptions; false when
  // the name's extension names no palette format.
  bool ExportPalette(const QString& path, TSchemeType type) const;

  // Descriptions: as typed in, else from the scheme's file.
  QString DescriptionOf(TSchemeType type, int id) const;
  QStringList DescriptionsOf(TSchemeType type) const;
  // The description of any key of the scheme's file (a typed one too).
  QString DescriptionOfKey(TSchemeType type, const QString& key) const;
  // One message for each description file that does not exist.
  QStringList MissingDescriptionFiles() const;
  // What keeps text from being the description of an ID: longer than a
  // description may be, or characters the scheme's file cannot hold.
  struct TDescriptionCheck {
    bool TooLong = false;
    QString Unwritable;
    bool Fits() const { return !TooLong && Unwritable.isEmpty(); }
  };
  TDescriptionCheck CheckDescription(TSchemeType type, const QString& text) const;
  // One undo step when text differs from the description shown; check first.
  void EditDescription(TSchemeType type, int id, const QString& text);
  // Descriptions typed in and not written to their files.
  bool DescriptionsModified() const;
  // The answer "No" to saving them: they no longer count as unsaved and go at
  // the next load, unless a change comes first.
  void DropDescriptions() { descriptionsDropped_ = true; }
  void KeepDescriptions() { descriptionsDropped_ = false; }
  bool DescriptionsDropped() const { return descriptionsDropped_; }
  // Writes every scheme's typed descriptions into its file; the names of the
  // files written. Throws EPaletteError when a file cannot be read or written
  // or cannot hold a description.
  QStringList SaveDescriptions();

  // IDs whose description holds text, in order (none without a scheme).
  QList<int> FindIds(std::optional<TSchemeType> type, const QString& text) const;

  // A second table whose differing IDs are marked; a file that does not read
  // leaves the comparison as it was.
  void Compare(const QString& path);
  void EndCompare();
  // The compared table's file; empty when none.
  const QString& ComparedFileName() const { return comparedFileName_; }
  // IDs changed since the table was opened, and the entries differing from
  // the compared table (none without one).
  QList<int> ChangedIds() const;
  QList<TTableDifference> Differences() const;

 signals:
  // One entry's colour (it may be gone: an undone store that grew the table).
  void EntryChanged(int id);
  // Many entries at once (an import, or its undo).
  void TableChanged();
  void DescriptionChanged(palette::TSchemeType type, int id);
  // A table opened or recovered: everything may differ.
  void Reset();
  void ComparisonChanged();
  // The file name, or whether the table or its descriptions differ from their files.
  void StateChanged();

 private:
  friend class TStoreColorCommand;
  friend class TImportColorsCommand;
  friend class TEditDescriptionCommand;

  // What the commands change, each saying so.
  void WriteEntry(int id, std::uint16_t code);
  // Whole bytes, so an undo gives back the table's length too; id: the one
  // entry they differ in, or -1 for many.
  void SetTableBytes(QByteArray bytes, int id = -1);
  void SetDescription(TSchemeType type, int id, const QString& text);

  void Push(QUndoCommand* command);
  void Open(TColorTable table, const QString& path, bool modified);
  // The history's clean point follows the table's saved point.
  void SyncClean();

  QString programFolder_;
  QUndoStack* history_;
  std::optional<TColorTable> table_;
  QByteArray openedBytes_;
  QString fileName_;
  QList<platform::TFinding> problems_;
  TDescriptionEdits descriptionEdits_;
  TSavedPoints savedPoints_;
  bool descriptionsDropped_ = false;
  QByteArray comparedBytes_;
  QString comparedFileName_;
};

}  // namespace palette
