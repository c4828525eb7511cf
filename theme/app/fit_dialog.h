#pragma once
// The question a picture of another size than its frame asks before it goes
// in: where it sits or how it is scaled, how smooth, dithered or not, and
// what half-transparent pixels are laid over, with the frame as it will be.
// Built when asked, never at start.

#include <QDialog>
#include <QImage>
#include <QSize>
#include <vector>

#include "theme/core/theme_package.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSettings;

namespace platform {
class TDialogs;
}

namespace theme {

class TImage;

// The choice remembered between runs, and whether to ask at all. Until one
// is remembered, a picture larger than its frame is scaled to fit (placing
// it top left would cut it) and a smaller one goes top left.
TPutChoice StoredPutChoice(const QSettings& settings, bool largerThanFrame = false);
void StorePutChoice(QSettings& settings, const TPutChoice& choice);

class TFitDialog : public QDialog {
  Q_OBJECT
 public:
  // frameKey: the key the frame already uses (empty: none), as KeyedPicture
  // takes it.
  TFitDialog(platform::TDialogs& dialogs, const QImage& picture, QSize frameSize,
             const QString& frameKey, const TPutChoice& initial, QWidget* parent = nullptr);
  // The frames of an icon going in at once (frameKeys[i] for pictures[i]):
  // the preview steps through them, one choice for all.
  TFitDialog(platform::TDialogs& dialogs, std::vector<QImage> pictures, QSize frameSize,
             std::vector<QString> frameKeys, const TPutChoice& initial, QWidget* parent = nullptr);

  // The frame the preview shows, counted from 0 (kept within the frames).
  void ShowFrame(int index);
  int FrameShown() const { return shown_; }

  TPutChoice Choice() const;
  bool DontAsk() const;
  // The frame as the choice makes it, shown in Preview.
  const TKeyedPicture& Result() const { return result_; }

  // Asks for the colour half-transparent pixels are laid over.
  void PickBackground();
  void SetBackground(QRgb color);

  QLabel* SizeText = nullptr;
  QComboBox* FitBox = nullptr;
  QCheckBox* SmoothCheck = nullptr;
  QComboBox* DitherBox = nullptr;
  QPushButton* BackgroundButton = nullptr;
  QCheckBox* DontAskCheck = nullptr;
  TImage* Preview = nullptr;
  // Stepping through the frames; hidden for a single picture.
  QPushButton* PreviousFrame = nullptr;
  QPushButton* NextFrame = nullptr;
  QLabel* FrameText = nullptr;

 private:
  void UpdatePreview();

  platform::TDialogs& dialogs_;
  std::vector<QImage> pictures_;
  std::vector<QString> frameKeys_;
  int shown_ = 0;
  QSize frameSize_;
  QRgb background_ = qRgb(0, 0, 0);
  TKeyedPicture result_;
};

}  // namespace theme
