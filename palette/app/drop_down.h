#pragma once
// The window's drop-down boxes: a list at least as wide as its longest item,
// and, for screen readers, named by their label with the current text as
// their value (see accessibility.h).

#include <QComboBox>

namespace palette {

class TDropDown : public QComboBox {
  Q_OBJECT

 public:
  using QComboBox::QComboBox;

  // The width the list needs to show every item whole.
  int ListWidthNeeded() const;

  void showPopup() override;
};

}  // namespace palette
