// TMainForm: the undo history, unsaved changes and the status line.
//
// Handlers send every change to the document, which makes it one undo step;
// the document's signals bring the change to the controls that show it. An
// undo or redo also goes to what it changed: the page, the node, the frame.
// While the window shows a change it sets the controls quietly, so their
// handlers find nothing new to record.
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUndoStack>
#include <functional>

#include "theme/app/color_panel.h"
#include "theme/app/icon_panel.h"
#include "theme/app/info_panel.h"
#include "theme/app/main_form.h"
#include "theme/app/widgets.h"

namespace theme {

void TMainForm::ConnectHistory() {
  connect(&document_, &TThemeDocument::StateChanged, this, [this] { UpdateStatus(); });
  connect(&document_, &TThemeDocument::HeaderChanged, this,
          guard_.Wrap([this](TThemeText field) { ShowHeaderChange(field); }));
  connect(&document_, &TThemeDocument::ColorChanged, this, guard_.Wrap([this](int index) {
    ColorsChanged();
    if (navigating_) ShowColorIndex(index);
  }));
  connect(&document_, &TThemeDocument::FrameChanged, this,
          guard_.Wrap([this](int frameId) { ShowFrameChange(frameId); }));
}

void TMainForm::ShowHeaderChange(TThemeText field) {
  if (navigating_) PageTab->setCurrentWidget(ColorTab);
  if (!colorPageBuilt_ && !navigating_) return;  // shown when the page is built
  ColorPage().Info->ShowField(field);
}

// A frame's picture, flag or key changed: shown where the page shows it,
// and, for an undo or redo, its icon selected first.
void TMainForm::ShowFrameChange(int frameId) {
  if (frameId == TThemeDocument::kPreviewId) {
    if (navigating_) PageTab->setCurrentWidget(ColorTab);
    ShowHeaderFields();
    return;
  }
  const TSectionNode* frame = document_.Frame(frameId);
  if (!frame) return;
  int k = 1;
  for (const TSectionNode* f = frame; f->PrevFrame; f = f->PrevFrame) ++k;
  if (navigating_) ShowNode(IconNodeOf(frame));
  if (!colorPageBuilt_) return;
  TIconPanel* icons = ColorPage().Icons;
  if (!icons->IconNode()) return;
  if (navigating_ && k > 1 && icons->FrameAt(k) == frame)
    icons->LabeledEdit1->setText(QString::number(k));
  if (icons->FrameAt(icons->FrameNumber()) == frame) icons->ShowFrame(frame);
  if (icons->IconNode() == frame) icons->ShowTransparencyFields();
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
  ColorPage().Colors->ShowIndex(index);
}

bool TMainForm::PendingColor() const {
  return colorPageBuilt_ && page_.Colors->PendingColor();
}

bool TMainForm::AskStorePendingColor() {
  if (quiet_ || !PendingColor()) return true;
  const platform::TButton answer = dialogs_.ShowMessage(
      this, platform::TMessage{
                AppTitle, tr("Store the changes to colour %1?").arg(page_.Colors->PendingIndex()),
                platform::TIcon::Question, platform::Yes | platform::No | platform::Cancel});
  if (answer == platform::Yes) {
    page_.Colors->ChangeSaveClick();
    return true;
  }
  return answer == platform::No;
}

void TMainForm::TakeShownColor() {
  ColorPage().Colors->TakeShownColor();
}

void TMainForm::DropPendingColor() {
  if (colorPageBuilt_) page_.Colors->DropPendingColor();
}

bool TMainForm::IsModified() const {
  return document_.IsModified() || PendingColor();
}

bool TMainForm::ConfirmDiscard() {
  return session_->MayDiscard();
}

void TMainForm::UndoClick() {
  DropPendingColor();
  StatusPixel->clear();  // the picture under the pointer may be another now
  {
    const QScopedValueRollback quiet(quiet_, true);
    const QScopedValueRollback navigating(navigating_, true);
    UndoStack->undo();
  }
  UpdateStatus();
}

void TMainForm::RedoClick() {
  DropPendingColor();
  StatusPixel->clear();  // the picture under the pointer may be another now
  {
    const QScopedValueRollback quiet(quiet_, true);
    const QScopedValueRollback navigating(navigating_, true);
    UndoStack->redo();
  }
  UpdateStatus();
}

void TMainForm::ShowFreshDocument() {
  // Nothing the page showed of the theme before stays: the colour page starts
  // again at colour 0 as the document has it, and the pixel read last is gone.
  StatusPixel->clear();
  ColorPage().Colors->ShowIndex(0);
  TakeShownColor();
  ColorsChanged();
  UpdateStatus();
}

void TMainForm::UpdateStatus() {
  if (!StatusFile) return;
  const QString& fileName = document_.FileName();
  StatusFile->setText(fileName.isEmpty() ? tr("New theme") : QFileInfo(fileName).fileName());
  StatusFile->setToolTip(fileName);
  StatusModified->setText(IsModified() ? tr("Modified") : QString());
  const QString undoText = UndoStack->undoText();
  const QString redoText = UndoStack->redoText();
  // %1: what the step did, as the document names it.
  bUndo->setText(undoText.isEmpty() ? tr("&Undo") : tr("&Undo %1").arg(undoText));
  bRedo->setText(redoText.isEmpty() ? tr("&Redo") : tr("&Redo %1").arg(redoText));
  bUndo->setEnabled(UndoStack->canUndo());
  bRedo->setEnabled(UndoStack->canRedo());
  if (session_) session_->SetFileName(document_.FileName());  // and the modified mark
}

}  // namespace theme
