#include "palette/app/swatch_grid.h"

#include "palette/app/swatch.h"
#include "palette/core/color_table.h"

namespace palette {

TSwatchGrid::TSwatchGrid(QWidget* parent) : QWidget(parent) {
  static_assert(kColumns * kRows == kColorIdCount);
  setFixedSize(kColumns * kPitch - 1, kRows * kPitch - 1);
}

void TSwatchGrid::MakeSwatches() {
  if (!swatches_.isEmpty()) return;
  swatches_.reserve(Count());
  for (int id = 0; id < Count(); ++id) {
    auto* swatch = new TSwatch(this);
    swatch->setObjectName(QStringLiteral("swatch_%1").arg(id));
    swatch->setGeometry((id % kColumns) * kPitch, (id / kColumns) * kPitch, kPitch - 1, kPitch - 1);
    swatch->setAccessibleName(QStringLiteral("ID %1").arg(id));
    swatch->SetPressable(true);
    swatch->SetFramed(id == selected_);
    if (hintSource_) swatch->SetHintSource([this, id] { return hintSource_(id); });
    connect(swatch, &TSwatch::Clicked, this, [this, id] { emit Clicked(id); });
    swatch->show();
    swatches_.append(swatch);
  }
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
  Swatch(id)->SetEntry(table.HoldsEntry(id) ? std::optional(table.ReadEntry(id)) : std::nullopt);
}

void TSwatchGrid::Select(int id) {
  if (id == selected_) return;
  if (selected_ >= 0 && !swatches_.isEmpty()) swatches_.at(selected_)->SetFramed(false);
  selected_ = id >= 0 && id < Count() ? id : -1;
  if (selected_ >= 0 && !swatches_.isEmpty()) swatches_.at(selected_)->SetFramed(true);
}

void TSwatchGrid::SetHintSource(std::function<QString(int id)> source) {
  hintSource_ = std::move(source);
}

}  // namespace palette
