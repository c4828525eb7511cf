#pragma once
// A rectangle filled with one colour and outlined in black: the editor's
// colour swatches. Keeps the exact colour it was given.

#include <QColor>
#include <QFrame>

namespace palette {

class TSwatch : public QFrame {
  Q_OBJECT

 public:
  explicit TSwatch(QWidget* parent = nullptr);

  QColor Color() const { return color_; }
  void SetColor(const QColor& color);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor color_ = Qt::white;
};

}  // namespace palette
