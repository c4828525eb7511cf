#pragma once
// The window's drop-down boxes: wide enough to show each item and their
// prompt whole, a list at least as wide as its longest item, and, for screen
// readers, named by their label with the current text as their value (see
// accessibility.h).

#include <QComboBox>

namespace palette {

class TDropDown : public QComboBox {
  Q_OBJECT

 public:
  using QComboBox::QComboBox;

  // The width the list needs to show every item whole.
  int ListWidthNeeded() const;

  // A text the box shows in its field that is no item ("choose ..."); the
  // box is sized to show it whole too. (Qt's own AdjustToContents would
  // resize the box behind its layout's back whenever the items change.)
  void SetPrompt(const QString& prompt);
  const QString& Prompt() const { return prompt_; }

  void showPopup() override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 private:
  // The room the widest item or the prompt needs.
  QSize SizeNeeded() const;

  QString prompt_;
};

}  // namespace palette
