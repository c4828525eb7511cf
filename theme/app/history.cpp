// TMainForm: the undo history, unsaved changes and the status line.
//
// A handler makes its change, then records it here with what it was before;
// the first redo, run by the push, has nothing left to do. Undo and redo set
// the model first and then show it, so the handlers that the controls then
// run find nothing new to record.
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUndoStack>
#include <functional>

#include "theme/app/main_form.h"
#include "theme/app/widgets.h"

namespace theme {
namespace {

// A change of any kind: apply(true) undoes it, apply(false) does it again.
class TEditCommand : public QUndoCommand {
 public:
  TEditCommand(const QString& text, std::function<void(bool)> apply)
      : QUndoCommand(text), apply_(std::move(apply)) {}

  void undo() override { apply_(true); }
  void redo() override {
    if (done_) apply_(false);
    done_ = true;
  }

 private:
  std::function<void(bool)> apply_;
  bool done_ = false;
};

// A text typed a character at a time: one step per field while it is edited
// without anything between, and none at all once typed back to what it was.
class TTextCommand : public QUndoCommand {
 public:
  TTextCommand(const QString& text, int id, const void* target, QString before, QString after,
               std::function<void(const QString&)> set)
      : QUndoCommand(text),
        id_(id),
        target_(target),
        before_(std::move(before)),
        after_(std::move(after)),
        set_(std::move(set)) {}

  int id() const override { return id_; }
  bool mergeWith(const QUndoCommand* other) override {
    const auto* next = static_cast<const TTextCommand*>(other);
    if (next->target_ != target_) return false;
    after_ = next->after_;
    setObsolete(after_ == before_);
    return true;
  }
  void undo() override { set_(before_); }
  void redo() override {
    if (done_) set_(after_);
    done_ = true;
  }

 private:
  int id_;
  const void* target_;
  QString before_;
  QString after_;
  std::function<void(const QString&)> set_;
  bool done_ = false;
};

enum TMergeId { kThemeNameEdit = 1, kAuthorEdit, kPhoneModelEdit, kKeyEdit };

}  // namespace

void TMainForm::Push(QUndoCommand* command) {
  UndoStack->push(command);
  UpdateStatus();
}

void TMainForm::ConnectHistory() {
  connect(UndoStack, &QUndoStack::indexChanged, this, [this](int) { UpdateStatus(); });
  connect(UndoStack, &QUndoStack::cleanChanged, this, [this](bool) { UpdateStatus(); });
}

void TMainForm::ConnectHeaderHistory() {
  const auto header = [this](QString TThemeModel::*field, const QString& what, int id,
                             auto* control, auto setText) {
    return [=, this](const QString& text) {
      if (quiet_) model_.*field = text;  // shown by a load or an undo: nothing new
      if (text == model_.*field) return;
      const QString before = model_.*field;
      model_.*field = text;
      Push(new TTextCommand(QStringLiteral("Edit ") + what, id, control, before, text,
                            [=, this](const QString& value) {
                              model_.*field = value;
                              PageTab->setCurrentWidget(ColorTab);
                              setText(control, value);
                            }));
    };
  };
  connect(
      lThemeName, &QLineEdit::textChanged, this,
      guard_.Wrap(header(&TThemeModel::ThemeName, QStringLiteral("theme name"), kThemeNameEdit,
                         lThemeName.get(), [](QLineEdit* e, const QString& v) { e->setText(v); })));
  connect(
      lAuthor, &QLineEdit::textChanged, this,
      guard_.Wrap(header(&TThemeModel::Author, QStringLiteral("author"), kAuthorEdit, lAuthor.get(),
                         [](QLineEdit* e, const QString& v) { e->setText(v); })));
  connect(lPhoneModel, &QComboBox::currentTextChanged, this,
          guard_.Wrap(header(&TThemeModel::PhoneModel, QStringLiteral("phone model"),
                             kPhoneModelEdit, lPhoneModel.get(),
                             [](QComboBox* e, const QString& v) { e->setCurrentText(v); })));
}

void TMainForm::RecordPreview(const QImage& before) {
  const QImage after = model_.Preview.Image->Picture;
  Push(new TEditCommand(QStringLiteral("Load preview icon"), [=, this](bool undo) {
    model_.Preview.Image->Picture = undo ? before : after;
    PageTab->setCurrentWidget(ColorTab);
    ShowHeaderFields();
  }));
}

void TMainForm::RecordColor(int index, TRgb before) {
  const TColorEntry& entry = model_.ThemeColors[static_cast<std::size_t>(index)];
  const TRgb after{entry.Red, entry.Green, entry.Blue};
  Push(new TEditCommand(QStringLiteral("Store colour %1").arg(index), [=, this](bool undo) {
    TColorEntry& stored = model_.ThemeColors[static_cast<std::size_t>(index)];
    const TRgb rgb = undo ? before : after;
    stored.Red = rgb.Red;
    stored.Green = rgb.Green;
    stored.Blue = rgb.Blue;
    ColorsChanged();
    ShowColorIndex(index);
  }));
}

void TMainForm::RecordFrame(TSectionNode* frame, int k, const QImage& before) {
  const TTreeNode* icon = IconNodeOf(frame);
  const QImage after = frame->Image->Picture;
  const QString caption = icon ? icon->Caption : QString();
  Push(new TEditCommand(QStringLiteral("Load frame %1 of %2").arg(k).arg(caption),
                        [=, this](bool undo) {
                          frame->Image->Picture = undo ? before : after;
                          ShowNode(icon);
                          if (FrameAt(k) == frame) {
                            LabeledEdit1->setText(QString::number(k));
                            ShowFrame(frame);
                          }
                        }));
}

void TMainForm::RecordTransparent(TSectionNode* record) {
  const TTreeNode* icon = IconNodeOf(record);
  const bool after = record->Transparent;
  const QString caption = icon ? icon->Caption : QString();
  Push(new TEditCommand(
      (after ? QStringLiteral("Transparency on for %1") : QStringLiteral("Transparency off for %1"))
          .arg(caption),
      [=, this](bool undo) {
        record->Transparent = undo ? !after : after;
        ShowNode(icon);
      }));
}

void TMainForm::RecordKey(TSectionNode* record, const QString& before) {
  const TTreeNode* icon = IconNodeOf(record);
  const QString caption = icon ? icon->Caption : QString();
  Push(new TTextCommand(QStringLiteral("Set transparency key of %1").arg(caption), kKeyEdit, record,
                        before, record->TranspKey, [=, this](const QString& key) {
                          record->TranspKey = key;
                          ShowNode(icon);
                        }));
}

const TTreeNode* TMainForm::IconNodeOf(const TSectionNode* frame) const {
  while (frame && frame->PrevFrame) frame = frame->PrevFrame;
  for (QTreeWidgetItemIterator it(MenuTree); *it; ++it) {
    const TTreeNode* node = NodeOf(*it);
    if (node && node->Record == frame) return node;
  }
  return nullptr;
}

void TMainForm::ShowNode(const TTreeNode* node) {
  QTreeWidgetItem* item = ItemOf(node);
  if (!item) return;
  if (MenuTree->currentItem() == item)
    MenuTreeChange(item);
  else
    MenuTree->setCurrentItem(item);
}

// The colour's node where the layout has one, else the table's own node with
// the number set by hand.
void TMainForm::ShowColorIndex(int index) {
  const TTreeNode* colorNode = nullptr;
  const TTreeNode* tableNode = nullptr;
  for (QTreeWidgetItemIterator it(MenuTree); *it; ++it) {
    const TTreeNode* node = NodeOf(*it);
    if (!node || !node->Record) continue;
    if (!colorNode && node->Record->Kind == QLatin1String("color") && node->Record->Count == index)
      colorNode = node;
    if (!tableNode && node->Record->Kind == QLatin1String("colors")) tableNode = node;
  }
  if (colorNode) {
    ShowNode(colorNode);
    return;
  }
  if (tableNode) ShowNode(tableNode);
  const int before = sColor->value();
  sColor->setValue(index);
  if (sColor->value() == before) sColorChange();
}

bool TMainForm::PendingColor() const {
  if (shownColorIndex_ < 0 || !Panel2->isEnabled()) return false;
  if (sColor->value() != shownColorIndex_) return false;
  return SpinEdit1->value() != shownRgb_[0] || SpinEdit2->value() != shownRgb_[1] ||
         SpinEdit3->value() != shownRgb_[2];
}

bool TMainForm::AskStorePendingColor() {
  if (quiet_ || !PendingColor()) return true;
  const platform::TButton answer = dialogs_.ShowMessage(
      this, platform::TMessage{
                AppTitle, QStringLiteral("Store the changes to colour %1?").arg(shownColorIndex_),
                platform::TIcon::Question, platform::Yes | platform::No | platform::Cancel});
  if (answer == platform::Yes) {
    ChangeSaveClick();
    return true;
  }
  return answer == platform::No;
}

void TMainForm::TakeShownColor() {
  const int i = sColor->value();
  shownColorIndex_ = i >= 0 && i < static_cast<int>(model_.ThemeColors.size()) ? i : -1;
  shownRgb_[0] = SpinEdit1->value();
  shownRgb_[1] = SpinEdit2->value();
  shownRgb_[2] = SpinEdit3->value();
}

void TMainForm::DropPendingColor() {
  if (PendingColor()) sColorChange();
}

bool TMainForm::IsModified() const {
  return !UndoStack->isClean() || modifiedWithoutHistory_ || PendingColor();
}

bool TMainForm::ConfirmDiscard() {
  return session_->MayDiscard();
}

void TMainForm::UndoClick() {
  DropPendingColor();
  quiet_ = true;
  try {
    UndoStack->undo();
  } catch (...) {
    quiet_ = false;
    throw;
  }
  quiet_ = false;
  UpdateStatus();
}

void TMainForm::RedoClick() {
  DropPendingColor();
  quiet_ = true;
  try {
    UndoStack->redo();
  } catch (...) {
    quiet_ = false;
    throw;
  }
  quiet_ = false;
  UpdateStatus();
}

void TMainForm::StartHistory(const QString& fileName, bool modified) {
  fileName_ = fileName;
  modifiedWithoutHistory_ = modified;
  UndoStack->clear();
  TakeShownColor();
  ColorsChanged();
  UpdateStatus();
}

void TMainForm::UpdateStatus() {
  if (!StatusFile) return;
  StatusFile->setText(fileName_.isEmpty() ? QStringLiteral("New theme")
                                          : QFileInfo(fileName_).fileName());
  StatusFile->setToolTip(fileName_);
  StatusModified->setText(IsModified() ? QStringLiteral("Modified") : QString());
  const QString undoText = UndoStack->undoText();
  const QString redoText = UndoStack->redoText();
  bUndo->setText(undoText.isEmpty() ? QStringLiteral("Undo") : QStringLiteral("Undo ") + undoText);
  bRedo->setText(redoText.isEmpty() ? QStringLiteral("Redo") : QStringLiteral("Redo ") + redoText);
  bUndo->setEnabled(UndoStack->canUndo());
  bRedo->setEnabled(UndoStack->canRedo());
  if (session_) {
    session_->SetFileName(fileName_);
    session_->UpdateTitle();
  }
}

}  // namespace theme
