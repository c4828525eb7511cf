/*
 * Lays out one swatch per colour ID and passes entries, marks and clicks between the swatches and
 * the grid's user. The first call that needs swatches makes them; selecting and resizing work
 * before that, since the selection is kept as a number and applied on making. A swatch's place in
 * the list is its ID. A hint source must be set before the swatches are made, because only
 * MakeSwatches connects it to them.
 */
#include "palette/app/swatch_grid.h"

#include <algorithm>

#include "palette/app/swatch.h"
#include "palette/core/color_table.h"

namespace palette {

TSwatchGrid::TSwatchGrid(QWidget* parent) : QWidget(parent) {
  static_assert(kColumns * kRows == kColorIdCount);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // A clicked swatch takes the keys, so Ctrl+C and Ctrl+V reach the window's
  // copy and paste instead of an edit field's.
  setFocusPolicy(Qt::ClickFocus);
}

QSize TSwatchGrid::minimumSizeHint() const {
  return {kColumns * kPitch - 1, kRows * kPitch - 1};
}

QSize TSwatchGrid::sizeHint() const {
  return minimumSizeHint();
}

int TSwatchGrid::Pitch() const {
  // One pixel is added because the last swatch has no gap after it: at 399 by 339 pixels, 400 / 20
  // is 20 and 340 / 16 is 21, so the pitch is 20.
  return std::max(kPitch, std::min((width() + 1) / kColumns, (height() + 1) / kRows));
}

void TSwatchGrid::resizeEvent(QResizeEvent*) {
  PlaceSwatches();
}

void TSwatchGrid::PlaceSwatches() {
  const int pitch = Pitch();
  // Half the spare width goes to the left; a widget narrower than the grid gets 0, so the first
  // column stays visible.
  const int left = std::max(0, (width() - (kColumns * pitch - 1)) / 2);
  const int top = std::max(0, (height() - (kRows * pitch - 1)) / 2);
  for (int id = 0; id < swatches_.size(); ++id) {
    swatches_[id]->setGeometry(left + (id % kColumns) * pitch, top + (id / kColumns) * pitch,
                               pitch - 1, pitch - 1);
  }
}

void TSwatchGrid::MakeSwatches() {
  if (!swatches_.isEmpty()) return;
  swatches_.reserve(Count());
  for (int id = 0; id < Count(); ++id) {
    auto* swatch = new TSwatch(this);
    swatch->setObjectName(QStringLiteral("swatch_%1").arg(id));
    swatch->setAccessibleName(QStringLiteral("ID %1").arg(id));
    swatch->SetPressable(true);
    swatch->SetFramed(id == selected_);
    // The lambda reads hintSource_ at each call, so a source replaced later still takes effect.
    if (hintSource_) swatch->SetHintSource([this, id] { return hintSource_(id); });
    connect(swatch, &TSwatch::Clicked, this, [this, id] { emit Clicked(id); });
    connect(swatch, &TSwatch::ContextMenuAsked, this,
            [this, id](const QPoint& at) { emit ContextMenuAsked(id, at); });
    // A child added to a parent already on screen stays hidden until shown.
    swatch->show();
    swatches_.append(swatch);
  }
  PlaceSwatches();
}

TSwatch* TSwatchGrid::Swatch(int id) {
  MakeSwatches();
  return swatches_.at(id);
}

void TSwatchGrid::ShowTable(const TColorTable& table) {
  MakeSwatches();
  for (int id = 0; id < Count(); ++id) ShowEntry(table, id);
}

void TSwatchGrid::ShowEntry(const TColorTable& table, int id) {
  // ReadEntry throws for an entry the table lacks, so HoldsEntry is asked first.
  Swatch(id)->SetEntry(table.HoldsEntry(id) ? std::optional(table.ReadEntry(id)) : std::nullopt);
}

void TSwatchGrid::Select(int id) {
  if (id == selected_) return;
  if (selected_ >= 0 && !swatches_.isEmpty()) swatches_.at(selected_)->SetFramed(false);
  selected_ = id >= 0 && id < Count() ? id : -1;
  if (selected_ >= 0 && !swatches_.isEmpty()) swatches_.at(selected_)->SetFramed(true);
}

void TSwatchGrid::SetMarks(const QList<int>& changed, const QList<TTableDifference>& differing) {
  MakeSwatches();
  // Flags for every ID let one pass also clear old marks. The given IDs are used as indexes and
  // must lie from 0 to 319.
  QList<bool> isChanged(Count(), false);
  QList<bool> isDiffering(Count(), false);
  QList<std::optional<std::uint16_t>> comparedCode(Count());
  for (const int id : changed) isChanged[id] = true;
  for (const TTableDifference& difference : differing) {
    isDiffering[difference.Id] = true;
    comparedCode[difference.Id] = difference.B;
  }
  for (int id = 0; id < Count(); ++id)
    swatches_[id]->SetMarks(isChanged[id], isDiffering[id], comparedCode[id]);
}

void TSwatchGrid::SetFound(const QList<int>& found) {
  MakeSwatches();
  QList<bool> isFound(Count(), false);
  for (const int id : found) isFound[id] = true;
  for (int id = 0; id < Count(); ++id) swatches_[id]->SetFound(isFound[id]);
}

void TSwatchGrid::SetHintSource(std::function<QString(int id)> source) {
  hintSource_ = std::move(source);
}

}  // namespace palette
