#pragma once
// The question a picture of another size than its frame asks before it goes
// in: where it sits or how it is scaled, how smooth, dithered or not, and
// what half-transparent pixels are laid over, with the frame as it will be.
// Built when asked, never at start.

#include <QDialog>
#include <QImage>
#include <QSize>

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

// The choice remembered between runs, and whether to ask at all.
TPutChoice StoredPutChoice(const QSettings& settings);
void StorePutChoice(QSettings& settings, const TPutChoice& choice);

class TFitDialog : public QDialog {
  Q_OBJECT
 public:
  // frameKey: the key the frame already uses (empty: none), as KeyedPicture
  // takes it.
  TFitDialog(platform::TDialogs& dialogs, const QImage& picture, QSize frameSize,
             const QString& frameKey, const TPutChoice& initial, QWidget* parent = nullptr);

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

 private:
  void UpdatePreview();

  platform::TDialogs& dialogs_;
  QImage picture_;
  QSize frameSize_;
  QString frameKey_;
  QRgb background_ = qRgb(0, 0, 0);
  TKeyedPicture result_;
};

}  // namespace theme
