#pragma once
// The "Phone screen" panel: the screens the layout describes, drawn from the
// theme as it is being edited, animated icons playing; a click on an
// element selects its layout entry.

#include <QWidget>
#include <vector>

#include "theme/core/phone_screen.h"

class QComboBox;
class QTimer;

namespace theme {

class TThemeModel;

// One screen, at the largest whole zoom that fits (at least 1), centred.
class TPhoneScreenView : public QWidget {
  Q_OBJECT
 public:
  TPhoneScreenView(const TThemeModel& model, QWidget* parent = nullptr);

  void SetScreen(const TPhoneScreen* screen);
  const TPhoneScreen* Screen() const { return screen_; }
  int Zoom() const;
  QPoint Origin() const;
  // The animation's step: each playing icon shows frame tick modulo its count.
  void SetTick(int tick);
  int Tick() const { return tick_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void NodeChosen(const theme::TTreeNode* node);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  const TThemeModel& model_;
  const TPhoneScreen* screen_ = nullptr;
  int tick_ = 0;
};

// The panel's contents: the screen chooser above the view; the animation
// runs while the panel is shown.
class TPhoneScreenPanel : public QWidget {
  Q_OBJECT
 public:
  TPhoneScreenPanel(const TThemeModel& model, QWidget* parent = nullptr);

  QComboBox* ScreenChoice = nullptr;  // "Screen"
  TPhoneScreenView* View = nullptr;   // "Phone screen"
  QTimer* Player = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  std::vector<TPhoneScreen> screens_;
};

}  // namespace theme
