// TMainForm: the View menu. "Actual size" against the whole zoom that fits,
// and the "Colour table" panel, built the first time it is shown.
#include <QAction>
#include <QDockWidget>
#include <QHeaderView>
#include <QSettings>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>

#include "theme/app/color_panel.h"
#include "theme/app/icon_panel.h"
#include "theme/app/info_panel.h"
#include "theme/app/main_form.h"
#include "theme/app/widgets.h"

namespace theme {
namespace {

constexpr int kGridColumns = 8;
constexpr int kCellSide = 20;

}  // namespace

void TMainForm::ApplyZoom() {
  const bool fit = !bActualSize->isChecked();
  ColorPage().Icons->Image2->SetFit(fit);
  ColorPage().Info->ThemeIcon->SetFit(fit);
}

void TMainForm::ActualSizeClick() {
  OpenSettings()->setValue(QStringLiteral("ActualSize"), bActualSize->isChecked());
  ApplyZoom();
}

void TMainForm::ColorTableClick() {
  if (!bColorTable->isChecked()) {
    if (ColorTableDock) ColorTableDock->hide();
    return;
  }
  if (!ColorTableDock) BuildColorTable();
  ColorTableDock->show();
}

void TMainForm::BuildColorTable() {
  ColorTableDock = new QDockWidget(QStringLiteral("Colour table"), this);
  ColorTableDock->setObjectName(QStringLiteral("ColorTableDock"));
  ColorTableDock->setFeatures(QDockWidget::DockWidgetClosable);
  ColorGrid = new QTableWidget(ColorTableDock);
  ColorGrid->setObjectName(QStringLiteral("ColorGrid"));
  ColorGrid->setAccessibleName(QStringLiteral("Colour table"));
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
  ColorsChanged();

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
  const QSignalBlocker quiet(ColorGrid);
  const int count = static_cast<int>(model_.ThemeColors.size());
  ColorGrid->setRowCount((count + kGridColumns - 1) / kGridColumns);
  for (int i = 0; i < count; ++i) {
    const TColorEntry& entry = model_.ThemeColors[static_cast<std::size_t>(i)];
    QTableWidgetItem* item = ColorGrid->item(i / kGridColumns, i % kGridColumns);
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
    item->setData(Qt::AccessibleTextRole, tip + QStringLiteral(", ") + key);
  }
  SyncColorGrid();
}

// The swatch of the colour the page shows is the grid's selection.
void TMainForm::SyncColorGrid() {
  if (!ColorGrid) return;
  const QSignalBlocker quiet(ColorGrid);
  const int shown = ColorPage().Colors->isEnabled() ? ColorPage().Colors->sColor->value() : -1;
  QTableWidgetItem* item =
      shown >= 0 ? ColorGrid->item(shown / kGridColumns, shown % kGridColumns) : nullptr;
  if (!item) {
    ColorGrid->clearSelection();
    return;
  }
  if (!item->isSelected()) ColorGrid->setCurrentItem(item);
}

void TMainForm::ColorGridClick(int index) {
  if (index < 0 || index >= static_cast<int>(model_.ThemeColors.size())) return;
  ShowColorIndex(index);
  SyncColorGrid();  // a cancelled question keeps the colour shown before
}

}  // namespace theme
