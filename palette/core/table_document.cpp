/*
 * Keeps the edited table, its undo history and the typed descriptions in step. A public edit
 * checks its input, builds a command and hands it to Push; the history then runs the command,
 * which calls back into WriteEntry, SetTableBytes or SetDescription, and these emit the change
 * signals. Undo and redo take the same way back in. Whenever the history's index moves, the clean
 * mark is matched to savedPoints_ and StateChanged is emitted. Opening a table replaces the
 * history, since its commands hold bytes of the old table, while comparisons are computed afresh
 * from stored bytes on request.
 */
#include "palette/core/table_document.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUndoStack>
#include <utility>

#include "palette/core/color_clipboard.h"
#include "palette/core/edit_description_command.h"
#include "palette/core/import_palette_command.h"
#include "palette/core/palette_error.h"
#include "palette/core/paste_color_command.h"
#include "palette/core/reset_color_command.h"
#include "palette/core/store_color_command.h"
#include "palette/core/table_check.h"
#include "platform/file_io.h"

namespace palette {
namespace {

// A missing or unreadable description file is written anew in Windows-1251.
QByteArray DescriptionFileOrNothing(const QString& path) {
  try {
    return platform::ReadRegularFile(path, kDescriptionFileMaxSize);
  } catch (const platform::EFileError&) {
    // CheckDescription then judges the text against an empty file instead of failing.
    return {};
  }
}

}  // namespace

// The folder is made absolute and ends in a slash. savedPoints_ is built on *history_, so history_
// must stay declared before it.
TTableDocument::TTableDocument(const QString& programFolder, QObject* parent)
    : QObject(parent),
      programFolder_(QDir::cleanPath(QDir(programFolder).absolutePath()) + u'/'),
      history_(new QUndoStack(this)),
      savedPoints_(*history_) {
  // Push, undo and redo all arrive here, so none of them needs to update the clean state itself.
  connect(history_, &QUndoStack::indexChanged, this, [this](int) {
    descriptionsDropped_ = false;  // a change after the question is a new one
    SyncClean();
    emit StateChanged();
  });
}

TTableDocument::~TTableDocument() {
  // history_ is a child object, destroyed only after this class's members; cutting its signals
  // first keeps the handler from running on members already gone.
  history_->disconnect(this);
}

bool TTableDocument::IsModified() const {
  return table_ && savedPoints_.TableModified();
}

void TTableDocument::Load(const QString& path) {
  Open(TColorTable::Load(path), path, false);
}

void TTableDocument::Recover(const QByteArray& bytes, const QString& fileName) {
  Open(TColorTable(bytes), fileName, true);
}

void TTableDocument::Open(TColorTable table, const QString& path, bool modified) {
  // Descriptions belong to the program, not the table: typed ones stay
  // unless the user chose to lose them.
  if (std::exchange(descriptionsDropped_, false)) descriptionEdits_.Clear();
  // Clearing a history with steps fires indexChanged, whose handler resets descriptionsDropped_;
  // the flag therefore has to be consumed before this call.
  history_->clear();  // its steps refer to the table being replaced
  table_ = std::move(table);
  openedBytes_ = table_->Bytes();
  // What a check of the file finds, as huebook-cli check says it.
  problems_ = path.isEmpty() ? QList<platform::TFinding>() : CheckTable(openedBytes_);
  savedPoints_.Reset();
  if (!descriptionEdits_.IsEmpty()) savedPoints_.DescriptionsUnsaved();
  if (modified) savedPoints_.TableUnsaved();  // differs from its file until saved
  // clear() left the history clean, so the clean mark must be matched again once the saved points
  // above are set.
  SyncClean();
  fileName_ = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
  // Emitted only after every field is replaced, so a listener that reads the document back sees
  // the new table throughout.
  emit Reset();
  emit StateChanged();
}

void TTableDocument::Save(const QString& path) {
  if (!table_) throw EPaletteError("No table");
  table_->Save(path);
  // Reached only if the save did not throw, so a failed save leaves the saved point where it was.
  savedPoints_.TableSaved();
  SyncClean();
  emit StateChanged();
}

QByteArray TTableDocument::Snapshot() const {
  if (!table_) throw EPaletteError("No table");
  return table_->Bytes();
}

// setClean marks the history's present index as clean. For a modified table, resetClean is needed
// only when the history still reports itself clean; otherwise its clean index, say 3 while the
// history stands at 4, is left alone.
void TTableDocument::SyncClean() {
  if (!savedPoints_.TableModified()) {
    history_->setClean();
  } else if (history_->isClean()) {
    history_->resetClean();
  }
}

void TTableDocument::Push(QUndoCommand* command) {
  // Must precede push, which deletes undone steps and moves the index. push also takes ownership
  // of the command and runs its redo at once, so callers never apply the change themselves.
  savedPoints_.BeforePush();
  history_->push(command);
}

void TTableDocument::WriteEntry(int id, std::uint16_t code) {
  // Assumes an open table: the public methods that create colour commands test table_ before
  // pushing one.
  table_->WriteCode(id, code);
  emit EntryChanged(id);
}

void TTableDocument::SetTableBytes(QByteArray bytes, int id) {
  table_ = TColorTable(std::move(bytes));
  if (id >= 0) {
    emit EntryChanged(id);
  } else {
    emit TableChanged();
  }
}

void TTableDocument::SetDescription(TSchemeType type, int id, const QString& text) {
  descriptionEdits_.Set(type, id, text);
  emit DescriptionChanged(type, id);
}

void TTableDocument::StoreColor(int id, std::uint16_t code) {
  if (!table_) throw EPaletteError("No table");
  Push(new TStoreColorCommand(*this, id, code));
}

bool TTableDocument::CanResetColor(int id) const {
  const TColorTable opened(openedBytes_);
  // HoldsEntry comes before each ReadEntry. An entry the opened table held but the present one
  // lacks can be reset too.
  return table_ && id >= 0 && opened.HoldsEntry(id) &&
         (!table_->HoldsEntry(id) || table_->ReadEntry(id) != opened.ReadEntry(id));
}

void TTableDocument::ResetColor(int id) {
  const TColorTable opened(openedBytes_);
  // An impossible reset is ignored without a step, unlike StoreColor, which throws when no table
  // is open.
  if (!table_ || id < 0 || !opened.HoldsEntry(id)) return;
  Push(new TResetColorCommand(*this, id, opened.ReadEntry(id)));
}

bool TTableDocument::PasteColor(int id, const QString& text) {
  if (!table_) throw EPaletteError("No table");
  const std::optional<std::uint16_t> code = ParsePastedColor(text);
  if (!code) return false;
  Push(new TPasteColorCommand(*this, id, *code));
  return true;
}

TPaletteImport TTableDocument::ImportPalette(const QString& path) {
  if (!table_) throw EPaletteError("No table");
  TPaletteImport plan = PlanImport(ReadPaletteFile(path));
  Push(new TImportColorsCommand(*this, plan.Changes));
  return plan;
}

bool TTableDocument::ExportPalette(const QString& path, TSchemeType type) const {
  if (!table_) throw EPaletteError("No table");
  const std::optional<TPaletteFormat> format = PaletteFormatByName(QFileInfo(path).suffix());
  if (!format) return false;
  const QStringList descriptions = DescriptionsOf(type);
  // The lambda refers to the local list, which lives through the call. value(id) gives an empty
  // string past the list's end, which WritePalette takes as no description.
  const QByteArray text =
      WritePalette(*table_, *format, [&descriptions](int id) { return descriptions.value(id); });
  try {
    platform::SaveFile(path, text);
  } catch (const platform::EFileError& error) {
    throw EPaletteError(QStringLiteral("Cannot create file \"%1\". %2").arg(path, error.Message()));
  }
  return true;
}

QString TTableDocument::DescriptionOf(TSchemeType type, int id) const {
  // Tested for presence, not for emptiness, so a typed text that is empty can still hide the
  // file's.
  if (const std::optional<QString> edited = descriptionEdits_.Edited(type, id)) return *edited;
  return Description(programFolder_, type, QStringLiteral("ID %1").arg(id));
}

QStringList TTableDocument::DescriptionsOf(TSchemeType type) const {
  QStringList descriptions = Descriptions(programFolder_, type);
  const QMap<int, QString>& edits = descriptionEdits_.Of(type);
  // Typed texts overlay the file's. operator[] does not lengthen the list, so each edited ID must
  // lie within what Descriptions returned.
  for (auto it = edits.cbegin(); it != edits.cend(); ++it) descriptions[it.key()] = it.value();
  return descriptions;
}

QString TTableDocument::DescriptionOfKey(TSchemeType type, const QString& key) const {
  return Description(programFolder_, type, key);
}

QStringList TTableDocument::MissingDescriptionFiles() const {
  return MissingDescriptionMessages(programFolder_);
}

TTableDocument::TDescriptionCheck TTableDocument::CheckDescription(TSchemeType type,
                                                                   const QString& text) const {
  TDescriptionCheck check;
  check.TooLong = text.size() > kMaxDescriptionLength;
  // Too long a text returns before the file is read, leaving Unwritable empty; Fits() is false
  // either way.
  if (check.TooLong) return check;
  const QByteArray file = DescriptionFileOrNothing(DescriptionFilePath(programFolder_, type));
  check.Unwritable = UnwritableCharacters(text, IsUtf8DescriptionFile(file));
  return check;
}

void TTableDocument::EditDescription(TSchemeType type, int id, const QString& text) {
  // The text shown now, typed or from the file, goes into the command as the state to return to.
  const QString before = DescriptionOf(type, id);
  if (text != before) Push(new TEditDescriptionCommand(*this, type, id, before, text));
}

bool TTableDocument::DescriptionsModified() const {
  return savedPoints_.DescriptionsModified();
}

QStringList TTableDocument::SaveDescriptions() {
  QStringList written;
  for (const TSchemeType type : {TSchemeType::Black, TSchemeType::White}) {
    const QMap<int, QString> edits = descriptionEdits_.Of(type);
    if (edits.isEmpty()) continue;
    const QString path = DescriptionFilePath(programFolder_, type);
    QByteArray file;
    // A missing file starts from empty bytes, but one that exists and cannot be read stops the
    // save, since writing from empty bytes would lose its contents.
    if (QFileInfo::exists(path)) {
      try {
        file = platform::ReadRegularFile(path, kDescriptionFileMaxSize);
      } catch (const platform::EFileError& error) {
        throw EPaletteError(QStringLiteral("Cannot open file \"%1\". %2")
                                .arg(QDir::toNativeSeparators(path), error.Message()));
      }
    }
    // The file may have turned UTF-8-less since the text was typed.
    for (auto it = edits.cbegin(); it != edits.cend(); ++it) {
      // Every edit of the scheme is tested before anything is written, so one unwritable text
      // leaves that file untouched.
      const QString unwritable = UnwritableCharacters(it.value(), IsUtf8DescriptionFile(file));
      if (!unwritable.isEmpty()) {
        throw EPaletteError(
            QCoreApplication::translate(
                "palette::TTableDocument",
                "Описание ID %1 не записать в файл «%2»: в Windows-1251 нет символов «%3»")
                .arg(it.key())
                .arg(QFileInfo(path).fileName(), unwritable));
      }
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    try {
      platform::SaveFile(path, WriteDescriptions(file, edits));
    } catch (const platform::EFileError& error) {
      throw EPaletteError(QStringLiteral("Cannot create file \"%1\". %2")
                              .arg(QDir::toNativeSeparators(path), error.Message()));
    }
    // Cleared scheme by scheme: if White fails after Black was written, a retry writes White
    // alone, and the descriptions still count as unsaved because DescriptionsSaved was not
    // reached.
    descriptionEdits_.Clear(type);
    written << QFileInfo(path).fileName();
  }
  savedPoints_.DescriptionsSaved();
  descriptionsDropped_ = false;
  emit StateChanged();
  return written;
}

QList<int> TTableDocument::FindIds(std::optional<TSchemeType> type, const QString& text) const {
  // Searches the overlaid list, so unsaved text is found and the file text it replaces is not.
  return type ? MatchingIds(DescriptionsOf(*type), text) : QList<int>();
}

void TTableDocument::Compare(const QString& path) {
  // Read first: a file that does not read leaves the comparison as it was.
  comparedBytes_ = TColorTable::Load(path).Bytes();
  comparedFileName_ = QFileInfo(path).absoluteFilePath();
  emit ComparisonChanged();
}

void TTableDocument::EndCompare() {
  comparedBytes_.clear();
  comparedFileName_.clear();
  emit ComparisonChanged();
}

QList<int> TTableDocument::ChangedIds() const {
  QList<int> ids;
  if (!table_) return ids;
  // Measured against the opened bytes, not the last save, so saving does not empty the list but
  // undoing a change removes its ID.
  for (const TTableDifference& difference : CompareTables(openedBytes_, table_->Bytes()).Ids)
    ids << difference.Id;
  return ids;
}

QList<TTableDifference> TTableDocument::Differences() const {
  // The file name tells whether a comparison is active; comparing with the cleared bytes would
  // report every held entry as differing.
  if (!table_ || comparedFileName_.isEmpty()) return {};
  // In each difference A is the edited table's code and B the compared one's.
  return CompareTables(table_->Bytes(), comparedBytes_).Ids;
}

}  // namespace palette
