#pragma once
// The whole table at a glance: one swatch per colour ID, 20 to a row, in ID
// order, each in its entry's colour; the selected ID is framed. Given more
// room than its minimum, the swatches grow alike and the grid stays centred.
// The swatches are made when a table is first shown, not with the window, so
// the program starts as fast as a bare window.

#include <QList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

#include "palette/core/table_check.h"

namespace palette {

class TColorTable;
class TSwatch;

class TSwatchGrid : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kColumns = 20;
  static constexpr int kRows = 16;
  static constexpr int kPitch = 17;  // the smallest: a 16-pixel swatch and a 1-pixel gap

  explicit TSwatchGrid(QWidget* parent = nullptr);

  TSwatch* Swatch(int id);
  int Count() const { return kColumns * kRows; }

  // Every entry from the table (crossed out where the table is too short).
  void ShowTable(const TColorTable& table);
  void ShowEntry(const TColorTable& table, int id);

  // Frames that ID alone; -1 frames none.
  void Select(int id);
  int Selected() const { return selected_; }

  // The marks of every swatch: changed since opened, differing from the
  // compared table (with that table's entry), matching the search (IDs in
  // any order).
  void SetMarks(const QList<int>& changed, const QList<TTableDifference>& differing);
  void SetFound(const QList<int>& found);

  // The tooltip of an ID's swatch, asked for each time it is shown.
  void SetHintSource(std::function<QString(int id)> source);

  // Every swatch whole at the smallest pitch.
  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;
  // The distance from one swatch to the next at the grid's present size.
  int Pitch() const;

 signals:
  void Clicked(int id);
  void ContextMenuAsked(int id, const QPoint& globalPos);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void MakeSwatches();
  void PlaceSwatches();

  QList<TSwatch*> swatches_;
  std::function<QString(int id)> hintSource_;
  int selected_ = -1;
};

}  // namespace palette
