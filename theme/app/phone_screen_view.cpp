/*
 * Draws one phone screen at a whole zoom and turns clicks on it into tree nodes, inside a panel
 * that chooses the screen. The panel owns the list of screens and lends the view a pointer into
 * it. Its timer advances the view's tick, and each repaint draws the model afresh at that tick.
 * The view does not watch the model, so whoever changes it must call update().
 */
#include "theme/app/phone_screen_view.h"

#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "theme/core/section_tree.h"
#include "theme/core/theme_file.h"

namespace theme {
namespace {

// Animated icons step this often: about as fast as phones play them.
constexpr int kStepMilliseconds = 250;

}  // namespace

TPhoneScreenView::TPhoneScreenView(const TThemeModel& model, QWidget* parent)
    : QWidget(parent), model_(model) {
  setObjectName(QStringLiteral("PhoneScreen"));
  setAccessibleName(tr("Phone screen"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setCursor(Qt::PointingHandCursor);
  setToolTip(tr("Click an element to select it in the tree"));
}

// Only the pointer is kept, so the screen must outlive its use here. Null empties the view. The
// size hints follow the screen, hence updateGeometry().
void TPhoneScreenView::SetScreen(const TPhoneScreen* screen) {
  screen_ = screen;
  setAccessibleDescription(screen ? screen->Name : QString());
  updateGeometry();
  update();
}

void TPhoneScreenView::SetTick(int tick) {
  tick_ = tick;
  update();
}

int TPhoneScreenView::Zoom() const {
  if (screen_ == nullptr) return 1;
  // A 300 x 400 view of a 128 x 160 screen gives min(2, 2) = 2. A view smaller than the screen
  // gives 0, raised to 1, and the screen is cut off.
  return std::max(1, std::min(width() / screen_->Size.width(), height() / screen_->Size.height()));
}

QPoint TPhoneScreenView::Origin() const {
  if (screen_ == nullptr) return {};
  const int zoom = Zoom();
  // In that same view the margins are (300 - 256) / 2 = 22 and (400 - 320) / 2 = 40. A screen
  // larger than the view starts at 0.
  return {std::max(0, (width() - screen_->Size.width() * zoom) / 2),
          std::max(0, (height() - screen_->Size.height() * zoom) / 2)};
}

QSize TPhoneScreenView::sizeHint() const {
  return screen_ ? screen_->Size * 2 : QSize(256, 320);
}

QSize TPhoneScreenView::minimumSizeHint() const { return screen_ ? screen_->Size : QSize(); }

void TPhoneScreenView::paintEvent(QPaintEvent*) {
  if (screen_ == nullptr) return;
  QPainter painter(this);
  const int zoom = Zoom();
  painter.drawImage(QRect(Origin(), screen_->Size * zoom), DrawPhoneScreen(model_, *screen_, tick_));
}

void TPhoneScreenView::mousePressEvent(QMouseEvent* event) {
  if (screen_ == nullptr || event->button() != Qt::LeftButton) return;
  const int zoom = Zoom();
  const QPoint at = event->position().toPoint() - Origin();
  // The margin left of or above the screen holds no element.
  if (at.x() < 0 || at.y() < 0) return;
  if (const TScreenItem* item = ScreenItemAt(*screen_, at / zoom)) emit NodeChosen(item->Node);
}

TPhoneScreenPanel::TPhoneScreenPanel(const TThemeModel& model, QWidget* parent)
    : QWidget(parent), screens_(PhoneScreens(model)) {
  setObjectName(QStringLiteral("PhoneScreenPanel"));
  auto* label = new QLabel(tr("&Screen:"), this);
  ScreenChoice = new QComboBox(this);
  ScreenChoice->setObjectName(QStringLiteral("ScreenChoice"));
  ScreenChoice->setAccessibleName(tr("Screen"));
  label->setBuddy(ScreenChoice);
  for (const TPhoneScreen& screen : screens_) ScreenChoice->addItem(screen.Name);
  View = new TPhoneScreenView(model, this);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(label);
  top->addWidget(ScreenChoice, 1);
  layout->addLayout(top);
  layout->addWidget(View, 1);
  Player = new QTimer(this);
  Player->setInterval(kStepMilliseconds);
  connect(Player, &QTimer::timeout, View, [this] { View->SetTick(View->Tick() + 1); });
  connect(ScreenChoice, &QComboBox::currentIndexChanged, View, [this](int index) {
    View->SetScreen(index >= 0 && index < static_cast<int>(screens_.size())
                        ? &screens_[static_cast<std::size_t>(index)]
                        : nullptr);
  });
  // The combo box made its first entry current before the signal was connected, so the first
  // screen is set by hand.
  View->SetScreen(screens_.empty() ? nullptr : &screens_.front());
}

// Playing costs a repaint four times a second: only while it can be seen.
void TPhoneScreenPanel::showEvent(QShowEvent* event) {
  Player->start();
  QWidget::showEvent(event);
}

void TPhoneScreenPanel::hideEvent(QHideEvent* event) {
  // The tick is kept, so the icons go on from the same step when shown again.
  Player->stop();
  QWidget::hideEvent(event);
}

}  // namespace theme
