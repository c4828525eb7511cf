#include "palette/app/drop_down.h"

#include <QAbstractItemView>
#include <QScrollBar>
#include <QStyle>

namespace palette {

int TDropDown::ListWidthNeeded() const {
  QAbstractItemView* list = view();
  int width = list->sizeHintForColumn(0) + 2 * list->frameWidth();
  if (count() > maxVisibleItems()) width += list->verticalScrollBar()->sizeHint().width();
  return width;
}

void TDropDown::showPopup() {
  // The box keeps its place and size; only the list grows to its items.
  view()->setMinimumWidth(ListWidthNeeded());
  QComboBox::showPopup();
}

}  // namespace palette
