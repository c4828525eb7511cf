#pragma once
// A drop-down box that screen readers announce by its label, never by its
// current item, and whose value and selected item they can read.

#include <QComboBox>

namespace callerid {

class TLabelledComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit TLabelledComboBox(QWidget* parent = nullptr);
};

}  // namespace callerid
