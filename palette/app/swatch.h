#pragma once
// A rectangle filled with one colour and outlined in black: the editor's
// colour swatches. Keeps the exact colour it was given. A swatch without a
// colour is drawn hatched in the palette's own colours, so on any palette it
// reads as empty, never as a chosen white. A swatch of the table's grid also
// carries the entry's code, can be framed as the selected ID and reports
// clicks; an entry the table does not hold is drawn empty and crossed out.
// Screen readers hear the code and colour as the swatch's value. Marks say
// that the entry changed since the table was opened, that it differs from a
// table being compared (whose code and colour the description gives), or
// that its description matches a search; each is drawn in the palette's own
// colours and named in the swatch's description.

#include <QColor>
#include <QFrame>
#include <cstdint>
#include <functional>
#include <optional>

namespace palette {

class TSwatch : public QFrame {
  Q_OBJECT

 public:
  explicit TSwatch(QWidget* parent = nullptr);

  // An invalid colour: the swatch is empty.
  QColor Color() const { return color_; }
  void SetColor(const QColor& color);
  bool IsEmpty() const { return !color_.isValid(); }

  // The colour as an entry of the table: its code and the code's colour; no
  // code: an entry the table does not hold.
  std::optional<std::uint16_t> Code() const { return code_; }
  void SetEntry(std::optional<std::uint16_t> code);

  // A swatch that answers clicks (the grid's): pressable by screen readers too.
  bool Pressable() const { return pressable_; }
  void SetPressable(bool pressable) { pressable_ = pressable; }

  bool Framed() const { return framed_; }
  void SetFramed(bool framed);

  // Texts computed when asked, so they follow files read afresh each time;
  // without one the swatch's tooltip property serves.
  void SetHintSource(std::function<QString()> source) { hintSource_ = std::move(source); }
  QString HintText() const;

  // What the swatch tells a screen reader as its value.
  QString ValueText() const;

  bool Changed() const { return changed_; }
  bool Differs() const { return differs_; }
  bool Found() const { return found_; }
  // comparedCode: the compared table's code of a differing entry; none when
  // that table is too short to hold it.
  void SetMarks(bool changed, bool differs, std::optional<std::uint16_t> comparedCode = {});
  void SetFound(bool found);
  // The marks in words, one a line; empty without marks.
  QString MarksText() const;
  // The hint and the marks: the tooltip, and the description screen readers hear.
  QString DescriptionText() const;

 signals:
  void Clicked();
  // A right click or the menu key on a pressable swatch, at this global place.
  void ContextMenuAsked(const QPoint& globalPos);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  QColor color_;
  std::optional<std::uint16_t> code_;
  bool missing_ = false;
  bool framed_ = false;
  bool pressable_ = false;
  bool changed_ = false;
  bool differs_ = false;
  std::optional<std::uint16_t> comparedCode_;
  bool found_ = false;
  std::function<QString()> hintSource_;
};

}  // namespace palette
