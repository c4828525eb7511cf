/*
 * Works out how wide the box and its list must be from the texts they show. The size hints use
 * SizeNeeded, while showPopup widens the list just before it opens, so the list follows the
 * current items.
 */
#include "palette/app/drop_down.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QtMath>

namespace palette {

int TDropDown::ListWidthNeeded() const {
  QAbstractItemView* list = view();
  int width = list->sizeHintForColumn(0) + 2 * list->frameWidth();
  // The scroll bar takes its width from the items, so room is added once the list has to scroll.
  if (count() > maxVisibleItems()) width += list->verticalScrollBar()->sizeHint().width();
  return width;
}

void TDropDown::SetPrompt(const QString& prompt) {
  prompt_ = prompt;
  // Makes the layout ask for the size hints again, now that the prompt counts in them.
  updateGeometry();
}

QSize TDropDown::SizeNeeded() const {
  // As QComboBox reckons the room for its items.
  const QFontMetrics metrics = fontMetrics();
  int widest = metrics.boundingRect(prompt_).width();
  for (int i = 0; i < count(); ++i)
    widest = std::max(widest, metrics.boundingRect(itemText(i)).width());
  QStyleOptionComboBox option;
  initStyleOption(&option);
  const QSize contents(widest, qMax(qCeil(QFontMetricsF(metrics).height()), 14) + 2);
  return style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, this);
}

QSize TDropDown::sizeHint() const {
  return QComboBox::sizeHint().expandedTo(SizeNeeded());
}

QSize TDropDown::minimumSizeHint() const {
  return QComboBox::minimumSizeHint().expandedTo(SizeNeeded());
}

void TDropDown::showPopup() {
  // The box keeps its place and size; only the list grows to its items.
  view()->setMinimumWidth(ListWidthNeeded());
  QComboBox::showPopup();
}

}  // namespace palette
