#include "palette/app/swatch_grid.h"

#include "palette/app/swatch.h"
#include "palette/core/color_table.h"

namespace palette {

TSwatchGrid::TSwatchGrid(QWidget* parent) : QWidget(parent) {
  static_assert(kColumns * kRows == kColorIdCount);
  setFixedSize(kColumns * kPitch - 1, kRows * kPitch - 1);
  swatches_.reserve(kColorIdCount);
  for (int id = 0; id < kColorIdCount; ++id) {
    auto* swatch = new TSwatch(this);
    swatch->setObjectName(QStringLiteral("swatch_%1").arg(id));
    swatch->setGeometry((id % kColumns) * kPitch, (id / kColumns) * kPitch, kPitch - 1, kPitch - 1);
    swatch->setAccessibleName(QStringLiteral("ID %1").arg(id));
    swatch->SetPressable(true);
    connect(swatch, &TSwatch::Clicked, this, [this, id] { emit Clicked(id); });
    swatches_.append(swatch);
  }
}

void TSwatchGrid::ShowTable(const TColorTable& table) {
  for (int id = 0; id < Count(); ++id) ShowEntry(table, id);
}

void TSwatchGrid::ShowEntry(const TColorTable& table, int id) {
  swatches_.at(id)->SetEntry(table.HoldsEntry(id) ? std::optional(table.ReadEntry(id))
                                                  : std::nullopt);
}

void TSwatchGrid::Select(int id) {
  if (id == selected_) return;
  if (selected_ >= 0) swatches_.at(selected_)->SetFramed(false);
  selected_ = id >= 0 && id < Count() ? id : -1;
  if (selected_ >= 0) swatches_.at(selected_)->SetFramed(true);
}

void TSwatchGrid::SetHintSource(std::function<QString(int id)> source) {
  for (int id = 0; id < Count(); ++id)
    swatches_.at(id)->SetHintSource([source, id] { return source(id); });
}

}  // namespace palette
