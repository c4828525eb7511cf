#pragma once
// A drop-down box that screen readers announce by its label, never by its
// current item, and whose value and selected item they can read; it never
// shrinks below what its items need, in the font it has now.

#include <QComboBox>

namespace callerid {

class TLabelledComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit TLabelledComboBox(QWidget* parent = nullptr);

  // Qt keeps the smallest size it worked out for the font the box had
  // first; the size for its items it works out again for a new font.
  QSize minimumSizeHint() const override { return sizeHint(); }
  // Wide enough for its items and, in an editable box, for `text` in the
  // edit field, in whatever font it has.
  QSize sizeHint() const override;
  void SetWidestText(const QString& text);

 private:
  QString widestText_;
};

}  // namespace callerid
