#pragma once
// The icon panel: the frames of the selected icon, one at a time, with their
// size and the first frame's transparency flag and key. Steps between frames
// and edits of the flag and key go to the theme document; loading and saving
// a frame's picture are the window's, which asks for the files.

#include <QFrame>

#include "theme/core/theme_document.h"

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTimer;

namespace platform {
class TGuard;
}

namespace theme {

class TImage;

class TIconPanel : public QFrame {
  Q_OBJECT
 public:
  TIconPanel(TThemeDocument& document, platform::TGuard& guard, QWidget* parent = nullptr);

  // The controls, under the names the window's layout gives them.
  QFrame* Panel3 = nullptr;
  TImage* Image2 = nullptr;
  QLabel* LabeledEdit1Label = nullptr;
  QLineEdit* LabeledEdit1 = nullptr;
  QLineEdit* NumIcons = nullptr;  // read-only, so screen readers read the count
  QPushButton* Pred = nullptr;
  QPushButton* Next = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  QPushButton* LoadFramesButton = nullptr;  // "Load Frames..."
  QPushButton* SaveFramesButton = nullptr;  // "Save Frames..."
  QLabel* lWidthLabel = nullptr;
  QLineEdit* lWidth = nullptr;
  QLabel* lHeightLabel = nullptr;
  QLineEdit* lHeight = nullptr;
  QCheckBox* TranspCheck = nullptr;
  QLineEdit* Transp = nullptr;

  // The filmstrip under the preview (every frame of the icon, "Frame N"),
  // Play and its rate: built when the first icon is shown, null before.
  QListWidget* Filmstrip = nullptr;
  // Where each filmstrip item keeps its frame's picture (a QImage, the
  // transparent pixels with alpha 0).
  static constexpr int kFrameRole = Qt::UserRole;
  QPushButton* PlayButton = nullptr;  // checked while playing
  QSpinBox* FramesPerSecond = nullptr;
  QTimer* PlayTimer = nullptr;
  // The rate Play uses (remembered between runs).
  int PlayRate() const;
  bool IsPlaying() const;
  void StopPlaying();
  // Thumbnails of every frame of the icon shown, afresh.
  void ShowFilmstrip();

  // Shows the icon whose first frame is record, from frame 1; Clear shows
  // none and disables the panel.
  void ShowIconNode(TSectionNode* record);
  // The icon's transparency flag and key as the document has them now.
  void ShowTransparencyFields();
  // Shows frame k (1 = the first) when the icon has it.
  void StepTo(int k);
  void ClearIconNode();
  // The icon shown (its first frame's record); null for none.
  TSectionNode* IconNode() const { return iconNode_; }
  // Frame k (from 1) of the icon shown; null past the chain's end.
  TSectionNode* FrameAt(int k) const;
  // The number of the frame shown, from 1.
  int FrameNumber() const;
  void ShowFrame(const TSectionNode* frame);
  // Previous and next are enabled only where there is a frame to go to.
  void UpdateStepButtons();

  // Handlers.
  void NextClick();
  void PredClick();
  void TranspCheckClick();
  void TranspChange();
  void Image2MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  void FilmstripClick(int row);
  void PlayClick(bool on);
  void PlayTick();
  void FramesPerSecondChange(int rate);

 signals:
  void LoadPictureWanted();  // "Load Icon"
  void SavePictureWanted();  // "Save Icon"
  void LoadFramesWanted();   // "Load Frames..."
  void SaveFramesWanted();   // "Save Frames..."

 private:
  void BuildFilmstrip();
  void ShowThumbnail(int k);
  void SelectInFilmstrip();

  TThemeDocument& document_;
  platform::TGuard& guard_;
  QHBoxLayout* buttons_ = nullptr;  // the picture buttons, and Play once built
  TSectionNode* iconNode_ = nullptr;
};

}  // namespace theme
