/*
 * Turns edits of a theme into undo commands that hold the value before and after, with a function
 * that writes either into the model. The edit methods do not store the new value themselves:
 * pushing a command runs its redo, which changes the model and emits the signal, and undo takes
 * the same path with the old value. Loading, recovering or starting a theme replaces the model's
 * content directly and then clears the history, whose commands belong to the theme before.
 */
#include "theme/core/theme_document.h"

#include <QFileInfo>
#include <QUndoCommand>
#include <QUndoStack>
#include <functional>

namespace theme {
namespace {

// Steps of one kind that merge while typed one after the other.
enum TMergeId { kNoMerge = -1, kThemeNameEdit = 1, kAuthorEdit, kPhoneModelEdit, kKeyEdit };

// A value set from before to after; apply sets one of them in the model and
// says so. Text steps of the same merge id and target merge, and one typed
// back to where it began drops out of the history.
template <class T>
class TValueCommand : public QUndoCommand {
 public:
  TValueCommand(const QString& text, int mergeId, int target, T before, T after,
                std::function<void(const T&)> apply)
      : QUndoCommand(text),
        mergeId_(mergeId),
        target_(target),
        before_(std::move(before)),
        after_(std::move(after)),
        apply_(std::move(apply)) {}

  // Qt never merges commands of id -1. The other ids go only with QString values, which the cast
  // in mergeWith relies on: one id used for two value types would make it invalid.
  int id() const override { return mergeId_; }
  bool mergeWith(const QUndoCommand* other) override {
    const auto* next = static_cast<const TValueCommand*>(other);  // same id: same kind
    if (next->target_ != target_) return false;
    // The stack has already run next's redo, so only after_ has to move. Typing A, AB, ABC into an
    // empty field leaves one step, and its undo restores the empty text.
    after_ = next->after_;
    if constexpr (std::is_same_v<T, QString>) setObsolete(after_ == before_);
    return true;
  }
  void undo() override { apply_(before_); }
  void redo() override { apply_(after_); }

 private:
  int mergeId_;
  int target_;
  T before_;
  T after_;
  std::function<void(const T&)> apply_;
};

// Depth first search by record address. Only an icon's first frame has a tree node; the record of
// a later frame gives null.
const TTreeNode* NodeOfRecord(const TTreeNode* node, const TSectionNode* record) {
  if (node == nullptr) return nullptr;
  if (node->Record == record) return node;
  for (const auto& child : node->Children)
    if (const TTreeNode* found = NodeOfRecord(child.get(), record)) return found;
  return nullptr;
}

}  // namespace

TThemeDocument::TThemeDocument(QObject* parent) : QObject(parent), history_(new QUndoStack(this)) {
  connect(history_, &QUndoStack::cleanChanged, this, [this](bool) { emit StateChanged(); });
  connect(history_, &QUndoStack::indexChanged, this, [this](int) { emit StateChanged(); });
}

TThemeDocument::~TThemeDocument() {
  // The history's last signals, sent while QObject deletes it, must reach
  // no one: the document and whoever follows it are on their way out.
  history_->blockSignals(true);
}

bool TThemeDocument::IsModified() const {
  // A recovered theme begins with an empty, clean history, so the flag alone marks it as modified,
  // and undoing all later edits does not clear it.
  return !history_->isClean() || modifiedWithoutHistory_;
}

void TThemeDocument::Load(const QString& path) {
  // Decides what a failure does: for a regular file the theme becomes a modified one without a
  // name; for anything else the name, flag and history stay as they are.
  const bool readable = QFileInfo(path).isFile();
  try {
    model_.LoadTheme(path);
  } catch (...) {
    // Part of the file may have been read: a theme that no file holds.
    if (readable) StartHistory(QString(), true);
    emit Reset();
    throw;
  }
  StartHistory(QFileInfo(path).absoluteFilePath(), false);
  emit Reset();
}

void TThemeDocument::Save(const QString& path) {
  model_.SaveTheme(path);
  // Reached only when SaveTheme did not throw. Name and flag are set before setClean, whose signal
  // lets listeners read them; the last emit covers a history that was already clean.
  fileName_ = QFileInfo(path).absoluteFilePath();
  modifiedWithoutHistory_ = false;
  history_->setClean();
  emit StateChanged();
}

void TThemeDocument::Recover(const QByteArray& bytes, const QString& fileName) {
  try {
    model_.LoadThemeBytes(bytes);
  } catch (...) {
    StartHistory(QString(), true);
    emit Reset();
    throw;
  }
  StartHistory(fileName, true);
  emit Reset();
}

void TThemeDocument::New() {
  model_.NewTheme();
  StartHistory(QString(), false);
  emit Reset();
}

void TThemeDocument::StartHistory(const QString& fileName, bool modified) {
  // Both fields are set before clear(), which can emit StateChanged through the stack's signals.
  // Clearing an empty stack may send nothing, hence the emit of its own.
  fileName_ = fileName;
  modifiedWithoutHistory_ = modified;
  history_->clear();
  emit StateChanged();
}

TSectionNode* TThemeDocument::Frame(int id) {
  return id == kPreviewId ? &model_.Preview : model_.RecordById(id);
}

QString TThemeDocument::Header(TThemeText field) const {
  switch (field) {
    case TThemeText::ThemeName:
      return model_.ThemeName;
    case TThemeText::Author:
      return model_.Author;
    case TThemeText::PhoneModel:
      break;
  }
  return model_.PhoneModel;
}

void TThemeDocument::SetHeaderValue(TThemeText field, const QString& text) {
  switch (field) {
    case TThemeText::ThemeName:
      model_.ThemeName = text;
      break;
    case TThemeText::Author:
      model_.Author = text;
      break;
    case TThemeText::PhoneModel:
      model_.PhoneModel = text;
      break;
  }
  emit HeaderChanged(field);
}

void TThemeDocument::SetHeader(TThemeText field, const QString& text) {
  const QString before = Header(field);
  if (text == before) return;
  static const struct {
    const char* What;
    int MergeId;
  } kinds[] = {{QT_TR_NOOP("Edit theme name"), kThemeNameEdit},
               {QT_TR_NOOP("Edit author"), kAuthorEdit},
               {QT_TR_NOOP("Edit phone model"), kPhoneModelEdit}};
  // Indexed by the enum's value, so the rows must keep the order of TThemeText. Separate merge ids
  // keep the fields apart, as the target is 0 for all of them.
  const auto& kind = kinds[static_cast<int>(field)];
  history_->push(new TValueCommand<QString>(
      tr(kind.What), kind.MergeId, 0, before, text,
      [this, field](const QString& value) { SetHeaderValue(field, value); }));
}

void TThemeDocument::StoreColor(int index, TRgb rgb) {
  // The command indexes the table unchecked on each undo and redo, so a bad index has to stop
  // here.
  if (index < 0 || index >= static_cast<int>(model_.ThemeColors.size())) return;
  const TColorEntry& entry = model_.ThemeColors[static_cast<std::size_t>(index)];
  const TRgb before{entry.Red, entry.Green, entry.Blue};
  if (before == rgb) return;
  history_->push(new TValueCommand<TRgb>(tr("Store colour %1").arg(index), kNoMerge, index, before,
                                         rgb, [this, index](const TRgb& value) {
                                           TColorEntry& stored =
                                               model_.ThemeColors[static_cast<std::size_t>(index)];
                                           stored.Red = value.Red;
                                           stored.Green = value.Green;
                                           stored.Blue = value.Blue;
                                           emit ColorChanged(index);
                                         }));
}

QString TThemeDocument::FrameCaption(int frameId, int* number) const {
  const TSectionNode* frame = frameId == kPreviewId ? &model_.Preview : model_.RecordById(frameId);
  int k = 1;
  // Walks back to the icon's first frame, the one with a tree node. For the third frame it takes
  // two steps and k ends at 3.
  while (frame != nullptr && frame->PrevFrame != nullptr) {
    frame = frame->PrevFrame;
    ++k;
  }
  if (number != nullptr) *number = k;
  const TTreeNode* node = NodeOfRecord(model_.RootNode(), frame);
  return node != nullptr ? node->Caption : QString();
}

void TThemeDocument::SetPicture(int frameId, const QImage& picture) {
  TSectionNode* frame = Frame(frameId);
  if (frame == nullptr) return;
  // The command writes through Image without a check, so it must exist before the push. Creating
  // it is not part of the undo step.
  if (!frame->Image) frame->Image = std::make_unique<TFrameImage>();
  if (frameId == kPreviewId) {
    frame->Image->Width = kPreviewSide;
    frame->Image->Height = kPreviewSide;
  }
  int k = 0;
  const QString caption = FrameCaption(frameId, &k);
  const QString text = frameId == kPreviewId ? tr("Load preview icon")
                                             : tr("Load frame %1 of %2").arg(k).arg(caption);
  history_->push(new TValueCommand<QImage>(text, kNoMerge, frameId, frame->Image->Picture, picture,
                                           [this, frameId](const QImage& value) {
                                             Frame(frameId)->Image->Picture = value;
                                             emit FrameChanged(frameId);
                                           }));
}

void TThemeDocument::SetKeyedPicture(int frameId, const QImage& picture, const QString& key) {
  // Checked before the macro opens, so an unknown Id leaves no empty step in the history.
  if (Frame(frameId) == nullptr) return;
  int k = 0;
  const QString caption = FrameCaption(frameId, &k);
  history_->beginMacro(frameId == kPreviewId ? tr("Load preview icon")
                                             : tr("Load frame %1 of %2").arg(k).arg(caption));
  SetPicture(frameId, picture);
  SetTransparent(frameId, true);
  SetKey(frameId, key);
  history_->endMacro();
}

void TThemeDocument::SetFramePictures(const std::vector<TFramePicture>& frames) {
  if (frames.empty()) return;
  history_->beginMacro(tr("Load frames of %1").arg(FrameCaption(frames.front().FrameId)));
  for (const TFramePicture& frame : frames) {
    if (Frame(frame.FrameId) == nullptr) continue;
    SetPicture(frame.FrameId, frame.Picture);
    // Without a key the frame's transparency flag and key stay as they are.
    if (frame.Key.isEmpty()) continue;
    SetTransparent(frame.FrameId, true);
    SetKey(frame.FrameId, frame.Key);
  }
  history_->endMacro();
}

void TThemeDocument::SetTransparent(int frameId, bool on) {
  TSectionNode* frame = Frame(frameId);
  // Past this check the old flag is the opposite of on, so !on serves as the value before.
  if (frame == nullptr || frame->Transparent == on) return;
  const QString text = (on ? tr("Transparency on for %1") : tr("Transparency off for %1"))
                           .arg(FrameCaption(frameId));
  history_->push(
      new TValueCommand<bool>(text, kNoMerge, frameId, !on, on, [this, frameId](const bool& value) {
        Frame(frameId)->Transparent = value;
        emit FrameChanged(frameId);
      }));
}

void TThemeDocument::SetKey(int frameId, const QString& key) {
  TSectionNode* frame = Frame(frameId);
  if (frame == nullptr || frame->TranspKey == key) return;
  // The frames share one merge id, so the target keeps them apart: typing keys for frame 5 and
  // then frame 6 gives two steps.
  history_->push(new TValueCommand<QString>(
      tr("Set transparency key of %1").arg(FrameCaption(frameId)), kKeyEdit, frameId,
      frame->TranspKey, key, [this, frameId](const QString& value) {
        Frame(frameId)->TranspKey = value;
        emit FrameChanged(frameId);
      }));
}

}  // namespace theme
