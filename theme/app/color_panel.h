#pragma once
// The colour panel: one entry of the theme's colour table shown three ways
// at once (track bars, number fields, hexadecimal text) and as a swatch.
// Each control's handler updates the others through their own handlers, and
// a value set to what it already was raises nothing, so every chain ends. A
// colour changed here but not stored is the panel's until "Save changes"
// sends it to the document.

#include <QFrame>

#include "theme/core/theme_document.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;

namespace platform {
class TGuard;
}

namespace theme {

class TSwatch;

class TColorPanel : public QFrame {
  Q_OBJECT
 public:
  TColorPanel(TThemeDocument& document, platform::TGuard& guard, QWidget* parent = nullptr);

  // The controls, under the names the window's layout gives them.
  QLabel* Label8 = nullptr;
  QSpinBox* sColor = nullptr;
  QLabel* HexValueLabel = nullptr;
  QLineEdit* HexValue = nullptr;
  QPushButton* ChangeSave = nullptr;
  QLabel* Label9 = nullptr;
  QLineEdit* ColorDescr = nullptr;
  QFrame* Bevel1 = nullptr;
  TSwatch* PaintColor = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label6 = nullptr;
  QSlider* TrackBar1 = nullptr;
  QSlider* TrackBar2 = nullptr;
  QSlider* TrackBar3 = nullptr;
  QSpinBox* SpinEdit1 = nullptr;
  QSpinBox* SpinEdit2 = nullptr;
  QSpinBox* SpinEdit3 = nullptr;

  // The colour of a "color" node, or the one with that number.
  void ShowColorNode(const TSectionNode& record);
  void ShowIndex(int index);
  // The number shown while the panel is enabled, else -1.
  int ShownIndex() const;

  // What the panel shows counts as stored from now on.
  void TakeShownColor();
  // A colour changed since it was shown and not stored; its number.
  bool PendingColor() const;
  int PendingIndex() const { return shownColorIndex_; }
  // Shows the stored colour again in place of a changed one.
  void DropPendingColor();

  // Handlers.
  void sColorChange();
  void SpinEdit1Change();
  void SpinEdit2Change();
  void SpinEdit3Change();
  void TrackBar1Change();
  void TrackBar2Change();
  void TrackBar3Change();
  void HexValueChange();
  void ShowColor();
  void ChangeSaveClick();

 signals:
  // A colour was shown afresh from the table.
  void ColorShown();
  // The fields changed: what counts as unsaved may have.
  void Edited();

 private:
  TThemeDocument& document_;
  int shownColorIndex_ = -1;  // the colour the panel shows, as taken from the table
  int shownRgb_[3] = {0, 0, 0};
};

}  // namespace theme
