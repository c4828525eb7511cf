// TMainForm: the View menu. "Actual size" against the whole zoom that fits,
// and the "Colour table" panel, built the first time it is shown.
#include <QAction>
#include <QDockWidget>
#include <QHeaderView>
#include <QSettings>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <algorithm>

#include "theme/app/color_panel.h"
#include "theme/app/icon_panel.h"
#include "theme/app/info_panel.h"
#include "theme/app/main_form.h"
#include "theme/app/phone_screen_view.h"
#include "theme/app/widgets.h"

namespace theme {
namespace {

constexpr int kGridColumns = 8;
constexpr int kCellSide = 20;

}  // namespace

// Brings the menu and both pictures in line with zoom_ and the two view options. It only reads
// state, so it can be called again at no risk of recording anything.
void TMainForm::ApplyZoom() {
  bActualSize->setChecked(zoom_ == 1);
  bZoomFit->setChecked(zoom_ == 0);
  // The steps run from 1 to 32, so while fitting (0) neither end matches and both actions stay
  // enabled.
  bZoomOut->setEnabled(zoom_ != kZoomSteps.front());
  bZoomIn->setEnabled(zoom_ != kZoomSteps.back());
  if (page_.Icons == nullptr) return;  // the page applies it when it is built
  TImage* frame = page_.Icons->Image2;
  frame->SetZoom(zoom_);
  frame->SetGrid(bPixelGrid->isChecked());
  frame->SetPhoneColors(bPhoneColors->isChecked());
  // The preview icon is small: it fits, or is shown one to one.
  TImage* preview = page_.Info->ThemeIcon;
  preview->SetZoom(zoom_ == 1 ? 1 : 0);
  preview->SetGrid(bPixelGrid->isChecked());
  preview->SetPhoneColors(bPhoneColors->isChecked());
}

// Every zoom change from this menu ends here: kept, stored for the next start, then applied. The
// temporary settings object is destroyed at the end of its line, which writes the value out.
void TMainForm::SetZoom(int zoom) {
  zoom_ = zoom;
  OpenSettings()->setValue(QStringLiteral("Zoom"), zoom_);
  ApplyZoom();
}

void TMainForm::ActualSizeClick() {
  // Unchecking actual size goes back to fitting.
  SetZoom(bActualSize->isChecked() ? 1 : 0);
}

// From fitting, the steps start at the zoom that fits.
void TMainForm::StepZoom(int steps) {
  // The frame's Zoom() is the zoom really shown, so while fitting it may be a number that is no
  // step, such as 5. Before the page exists there is no picture to ask, and fitting counts as 1.
  const int current = page_.Icons != nullptr ? page_.Icons->Image2->Zoom() : std::max(zoom_, 1);
  const int last = static_cast<int>(kZoomSteps.size()) - 1;
  // The first step at or above the current zoom.
  const int at = static_cast<int>(
      std::lower_bound(kZoomSteps.begin(), kZoomSteps.end(), current) - kZoomSteps.begin());
  // Above 32, lower_bound gives 10, one past the last step; the test of at comes first so that
  // entry is not read.
  const bool onStep = at <= last && kZoomSteps[static_cast<std::size_t>(at)] == current;
  // Between two steps, at is already the next one up, so zooming in uses one step less. From 5, at
  // is 4 (the step 6): in goes to index 4, zoom 6, and out to index 3, zoom 4. From 6 itself, in
  // goes to index 5, zoom 8.
  const int to = steps > 0 ? at + (onStep ? steps : steps - 1) : at + steps;
  SetZoom(kZoomSteps[static_cast<std::size_t>(std::clamp(to, 0, last))]);
}

// Both options are stored whichever of them changed, then the pictures are redrawn with them.
void TMainForm::ViewOptionsClick() {
  const auto settings = OpenSettings();
  settings->setValue(QStringLiteral("PixelGrid"), bPixelGrid->isChecked());
  settings->setValue(QStringLiteral("PhoneColors"), bPhoneColors->isChecked());
  ApplyZoom();
}

// A checkable action has already changed its state when its handler runs, so isChecked() is what
// the user now wants. Hiding keeps the panel, and showing it again reuses it.
void TMainForm::ColorTableClick() {
  if (!bColorTable->isChecked()) {
    if (ColorTableDock) ColorTableDock->hide();
    return;
  }
  if (!ColorTableDock) BuildColorTable();
  ColorTableDock->show();
}

void TMainForm::PhoneScreenClick() {
  if (!bPhoneScreen->isChecked()) {
    if (PhoneScreenDock) PhoneScreenDock->hide();
    return;
  }
  if (!PhoneScreenDock) BuildPhoneScreen();
  PhoneScreenDock->show();
}

void TMainForm::BuildPhoneScreen() {
  PhoneScreenDock = new QDockWidget(tr("Phone screen"), this);
  PhoneScreenDock->setObjectName(QStringLiteral("PhoneScreenDock"));
  PhoneScreenDock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                               QDockWidget::DockWidgetFloatable);
  // The panel reads the layout's screens once, here; later edits reach it only as repaints through
  // the connections below.
  PhoneScreen = new TPhoneScreenPanel(model_, PhoneScreenDock);
  PhoneScreenDock->setWidget(PhoneScreen);
  addDockWidget(Qt::RightDockWidgetArea, PhoneScreenDock);
  // Every edit, undo and load shows at once.
  const auto redraw = [this] { PhoneScreen->View->update(); };
  // The view is the context object of these connections, so they end when it is destroyed and
  // redraw cannot reach a deleted view.
  connect(&document_, &TThemeDocument::HeaderChanged, PhoneScreen->View, redraw);
  connect(&document_, &TThemeDocument::ColorChanged, PhoneScreen->View, redraw);
  connect(&document_, &TThemeDocument::FrameChanged, PhoneScreen->View, redraw);
  connect(&document_, &TThemeDocument::Reset, PhoneScreen->View, redraw);
  connect(PhoneScreen->View, &TPhoneScreenView::NodeChosen, this,
          guard_.Wrap([this](const TTreeNode* node) { ShowNode(node); }));
  // The signal also reports false when the dock is merely covered, for example behind another tab.
  // isHidden() is true only when it was really closed or hidden, and only then is the menu
  // unchecked.
  connect(PhoneScreenDock, &QDockWidget::visibilityChanged, this, [this](bool visible) {
    if (!visible && PhoneScreenDock->isHidden()) bPhoneScreen->setChecked(false);
  });
}

void TMainForm::BuildColorTable() {
  ColorTableDock = new QDockWidget(tr("Colour table"), this);
  ColorTableDock->setObjectName(QStringLiteral("ColorTableDock"));
  ColorTableDock->setFeatures(QDockWidget::DockWidgetClosable);
  ColorGrid = new QTableWidget(ColorTableDock);
  ColorGrid->setObjectName(QStringLiteral("ColorGrid"));
  ColorGrid->setAccessibleName(tr("Colour table"));
  ColorGrid->horizontalHeader()->hide();
  ColorGrid->verticalHeader()->hide();
  ColorGrid->horizontalHeader()->setDefaultSectionSize(kCellSide);
  ColorGrid->verticalHeader()->setDefaultSectionSize(kCellSide);
  ColorGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ColorGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  ColorGrid->setShowGrid(true);
  ColorGrid->setColumnCount(kGridColumns);
  ColorGrid->setFixedWidth(kGridColumns * kCellSide + 2 * ColorGrid->frameWidth() + 20);
  ColorTableDock->setWidget(ColorGrid);
  addDockWidget(Qt::LeftDockWidgetArea, ColorTableDock);
  // Fills the grid and selects the shown colour before the selection handler is connected.
  ColorsChanged();

  // The cell gives the colour's index back: row 2, column 3 is 2 * 8 + 3 = 19. Cells after the
  // last colour hold no item, so selecting one gives an empty list.
  connect(ColorGrid, &QTableWidget::itemSelectionChanged, this, guard_.Wrap([this] {
    const auto selected = ColorGrid->selectedItems();
    if (!selected.isEmpty())
      ColorGridClick(selected.first()->row() * kGridColumns + selected.first()->column());
  }));
  connect(ColorTableDock, &QDockWidget::visibilityChanged, this, [this](bool visible) {
    if (!visible && ColorTableDock->isHidden()) bColorTable->setChecked(false);
  });
}

// Swatches in index order, the index and description as tooltip.
void TMainForm::ColorsChanged() {
  if (!ColorGrid) return;
  // Changing the row count can drop the selection; unblocked, that would arrive as a click on a
  // colour.
  const QSignalBlocker quiet(ColorGrid);
  const int count = static_cast<int>(model_.ThemeColors.size());
  // Rounded up to whole rows: 20 colours give (20 + 7) / 8 = 3 rows, no colours give 0.
  ColorGrid->setRowCount((count + kGridColumns - 1) / kGridColumns);
  for (int i = 0; i < count; ++i) {
    const TColorEntry& entry = model_.ThemeColors[static_cast<std::size_t>(i)];
    QTableWidgetItem* item = ColorGrid->item(i / kGridColumns, i % kGridColumns);
    // Items are made once and then refreshed in place, so a selected swatch stays selected when
    // its colour changes.
    if (!item) {
      item = new QTableWidgetItem;
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      ColorGrid->setItem(i / kGridColumns, i % kGridColumns, item);
    }
    const QString key = ColorKeyText(entry.Red, entry.Green, entry.Blue);
    item->setBackground(QColor(entry.Red, entry.Green, entry.Blue));
    const QString tip = entry.Descr.isEmpty() ? QString::number(i)
                                              : QStringLiteral("%1: %2").arg(i).arg(entry.Descr);
    item->setToolTip(tip);
    // A swatch has no text of its own, so screen readers get the index, description and colour key
    // here.
    item->setData(Qt::AccessibleTextRole, tip + QStringLiteral(", ") + key);
  }
  SyncColorGrid();
}

// The swatch of the colour the page shows is the grid's selection.
void TMainForm::SyncColorGrid() {
  if (!ColorGrid) return;
  // Without the block, setCurrentItem would report a selection, ColorGridClick would run, and that
  // calls this method again.
  const QSignalBlocker quiet(ColorGrid);
  // ColorPage() builds the page if nothing has yet, so the first colour table also brings the page
  // into being. A disabled colour panel means no colour is shown, marked by -1.
  const int shown = ColorPage().Colors->isEnabled() ? ColorPage().Colors->sColor->value() : -1;
  QTableWidgetItem* item =
      shown >= 0 ? ColorGrid->item(shown / kGridColumns, shown % kGridColumns) : nullptr;
  // Covers both no colour shown and a number that has no swatch.
  if (!item) {
    ColorGrid->clearSelection();
    return;
  }
  if (!item->isSelected()) ColorGrid->setCurrentItem(item);
}

// Shows the colour first and then sets the selection from what the page really shows, not from the
// index clicked.
void TMainForm::ColorGridClick(int index) {
  if (index < 0 || index >= static_cast<int>(model_.ThemeColors.size())) return;
  ShowColorIndex(index);
  SyncColorGrid();  // a cancelled question keeps the colour shown before
}

}  // namespace theme
