/*
 * Draws a whole theme on one picture: the preview with the title beside it, a row of frames for
 * each icon, and the colours as labelled swatches. ThemeSheet first gathers the rows and labels
 * and measures them, creates an image of that size, and then draws with the same measures; a
 * change to the spacing in one pass has to be made in the other. The pictures are read from the
 * bytes a save would give, while names and colours come from the model. WriteThemeSheet encodes
 * the result as PNG and writes it.
 */
#include "theme/core/theme_sheet.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>
#include <vector>

#include "theme/core/encodings.h"
#include "theme/core/file_io.h"
#include "theme/core/theme_error.h"
#include "theme/core/theme_file.h"
#include "theme/core/theme_package.h"

namespace theme {
namespace {

// These sizes are in pixels of the sheet, and both the measuring and the drawing use them.
constexpr int kMargin = 16;
constexpr int kGap = 6;
constexpr int kSwatch = 20;
constexpr int kSwatchColumns = 4;
const QColor kInk(0x20, 0x20, 0x20);
const QColor kRule(0xB0, 0xB0, 0xB0);

// Small frames are drawn larger, by a whole factor so pixels stay square.
int ZoomFor(int width, int height) { return std::clamp(48 / std::max({width, height, 1}), 1, 8); }

// What the measuring pass learns about an icon and the drawing pass needs again; the size is that
// of a frame before the zoom.
struct TRow {
  QString Label;
  std::vector<QImage> Frames;  // null: a frame the theme does not hold
  int Width = 0;
  int Height = 0;
  int Zoom = 1;
};

// A picture over the checkerboard that marks its transparent pixels.
void DrawFrame(QPainter& painter, const QRect& place, const QImage& frame) {
  // With a null frame the checkerboard stays bare, which is how a frame that is not held shows.
  painter.fillRect(place, QColor(0x99, 0x99, 0x99));
  // At least 4 pixels: a place 48 wide gets cells of 6, one 24 wide gets 4 instead of 3. Odd rows
  // start one cell further in, and cells that stick out at the right or bottom are clipped.
  const int cell = std::max(4, place.width() / 8);
  for (int y = 0; y < place.height(); y += cell)
    for (int x = (y / cell) % 2 == 0 ? 0 : cell; x < place.width(); x += 2 * cell)
      painter.fillRect(QRect(place.x() + x, place.y() + y, cell, cell)
                           .intersected(place),
                       QColor(0x66, 0x66, 0x66));
  if (!frame.isNull()) painter.drawImage(place, frame);
  painter.setPen(kRule);
  // drawRect with a thin pen reaches one pixel beyond the rectangle's width and height, so moving
  // the top left corner out by one puts the line around the picture and not over its edge pixels.
  painter.drawRect(place.adjusted(-1, -1, 0, 0));
}

// A size in pixels keeps the text independent of the screen's resolution; the style hint picks a
// similar font where the family is not installed.
QFont SheetFont() {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(12);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

}  // namespace

QImage ThemeSheet(const TThemeModel& model) {
  // The theme as it would be saved: transparency exactly as the phone sees it.
  const QByteArray bytes = model.SaveThemeBytes();
  // Used for the metrics and for the painter alike; otherwise the labels would not fit the widths
  // measured for them.
  const QFont font = SheetFont();
  const QFontMetrics metrics(font);
  const int line = metrics.height();

  std::vector<TRow> rows;
  int labelWidth = 0;
  int rowsWidth = 0;
  for (const TIconPlaces& icon : IconPlaces(model)) {
    TRow row;
    row.Label = icon.Path;
    row.Width = icon.Width;
    row.Height = icon.Height;
    // The longer side decides: 16 x 16 gives 48 / 16 = 3, 5 x 5 would give 9 and is limited to 8,
    // and from 25 pixels on a frame keeps its size.
    row.Zoom = ZoomFor(icon.Width, icon.Height);
    for (std::size_t k = 0; k < icon.Frames.size(); ++k) {
      // The place is tested first, so HeldRows is not asked about a negative one. One whole row is
      // enough for the frame to be read.
      const bool held = icon.Places[k] >= 0 && FrameBytes(*icon.Frames[k]) > 0 &&
                        HeldRows(bytes.size(), icon.Places[k], icon.Width, icon.Height) > 0;
      row.Frames.push_back(held ? ReadFrameWithAlpha(bytes, icon.Places[k], icon.Width,
                                                     icon.Height)
                                : QImage());
    }
    labelWidth = std::max(labelWidth, metrics.horizontalAdvance(row.Label));
    const int frames = static_cast<int>(row.Frames.size());
    // Counts a gap after each frame, the last included, just as x advances when the row is drawn.
    rowsWidth = std::max(rowsWidth, frames * (row.Width * row.Zoom + kGap));
    rows.push_back(std::move(row));
  }

  const int count = std::max(model.ColorCount, 0);
  QStringList swatchLabels;
  int swatchWidth = 0;
  for (int i = 0; i < count; ++i) {
    // ThemeColors may be shorter than the count; a default entry then stands in, here and again
    // when the swatches are drawn.
    const TColorEntry entry = static_cast<std::size_t>(i) < model.ThemeColors.size()
                                  ? model.ThemeColors[static_cast<std::size_t>(i)]
                                  : TColorEntry{};
    QString label = QStringLiteral("%1  #%2").arg(i).arg(
        ColorKeyText(entry.Red, entry.Green, entry.Blue));
    if (!entry.Descr.isEmpty()) label += QStringLiteral("  ") + entry.Descr;
    swatchLabels << label;
    swatchWidth = std::max(swatchWidth, kSwatch + kGap + metrics.horizontalAdvance(label));
  }

  const QString title = model.ThemeName.isEmpty()
                            ? QStringLiteral("(no name)")
                            : model.Author.isEmpty()
                                  ? model.ThemeName
                                  : QStringLiteral("%1, by %2").arg(model.ThemeName, model.Author);
  const int previewSide = kPreviewSide * 2;
  // The widest of three blocks decides: the icon rows, the preview with its title, and the
  // swatches, which use fewer columns when there are fewer colours than kSwatchColumns.
  int width = kMargin + std::max({labelWidth + kGap + rowsWidth,
                                  previewSide + kGap + metrics.horizontalAdvance(title),
                                  std::min(count, kSwatchColumns) * (swatchWidth + kGap)}) +
              kMargin;
  // Adds up the same steps by which y moves below. A row is at least a line of text high, so the
  // label of a small or empty icon still fits.
  int height = kMargin + previewSide + kGap * 2;
  for (const TRow& row : rows) height += std::max(row.Height * row.Zoom, line) + kGap;
  // The number of swatch rows is rounded up: 9 colours in 4 columns give (9 + 3) / 4 = 3.
  if (count > 0)
    height += kGap + line + kGap +
              ((count + kSwatchColumns - 1) / kSwatchColumns) * (std::max(kSwatch, line) + kGap);
  height += kMargin;

  QImage sheet(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
  // QImage reports a size it cannot allocate by being null, and a painter could not draw on that.
  if (sheet.isNull())
    throw EThemeError(QCoreApplication::translate("theme::Pictures", "Out of memory"));
  sheet.fill(Qt::white);
  QPainter painter(&sheet);
  painter.setFont(font);
  painter.setRenderHint(QPainter::TextAntialiasing);

  int y = kMargin;
  const QImage preview = ReadFrameWithAlpha(bytes, kPreviewOffset, kPreviewSide, kPreviewSide);
  DrawFrame(painter, QRect(kMargin, y, previewSide, previewSide), preview);
  painter.setPen(kInk);
  painter.drawText(QRect(kMargin + previewSide + kGap, y, width, previewSide),
                   Qt::AlignLeft | Qt::AlignVCenter, title);
  y += previewSide + kGap * 2;

  for (const TRow& row : rows) {
    const int rowHeight = std::max(row.Height * row.Zoom, line);
    painter.setPen(kInk);
    painter.drawText(QRect(kMargin, y, labelWidth, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     row.Label);
    int x = kMargin + labelWidth + kGap;
    for (const QImage& frame : row.Frames) {
      const QRect place(x, y, row.Width * row.Zoom, row.Height * row.Zoom);
      // A frame without area is not drawn, but x still moves on by the gap.
      if (!place.isEmpty()) DrawFrame(painter, place, frame);
      x += place.width() + kGap;
    }
    y += rowHeight + kGap;
  }

  if (count > 0) {
    y += kGap;
    painter.setPen(kInk);
    painter.drawText(QRect(kMargin, y, width, line), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Colours"));
    y += line + kGap;
    const int cellHeight = std::max(kSwatch, line);
    for (int i = 0; i < count; ++i) {
      // Swatches fill row by row: number 6 goes to column 2 of row 1, both counted from 0.
      const int x = kMargin + (i % kSwatchColumns) * (swatchWidth + kGap);
      const int top = y + (i / kSwatchColumns) * (cellHeight + kGap);
      const TColorEntry entry = static_cast<std::size_t>(i) < model.ThemeColors.size()
                                    ? model.ThemeColors[static_cast<std::size_t>(i)]
                                    : TColorEntry{};
      painter.fillRect(QRect(x, top, kSwatch, kSwatch), QColor(entry.Red, entry.Green, entry.Blue));
      painter.setPen(kRule);
      painter.drawRect(QRect(x, top, kSwatch, kSwatch).adjusted(-1, -1, 0, 0));
      painter.setPen(kInk);
      painter.drawText(QRect(x + kSwatch + kGap, top, swatchWidth, cellHeight),
                       Qt::AlignLeft | Qt::AlignVCenter, swatchLabels[i]);
    }
  }
  // Ends the painting before the image is handed out, since the painter would otherwise still be
  // active on it at the return.
  painter.end();
  return sheet;
}

// The PNG is made in memory first, so a failure to encode it is thrown before the file at path is
// touched.
void WriteThemeSheet(const TThemeModel& model, const QString& path) {
  const QImage sheet = ThemeSheet(model);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  if (!writer.write(sheet))
    throw EThemeError(QStringLiteral("%1: %2").arg(path, writer.errorString()));
  // The message from the write is thrown again with the path in front, in the same form as an
  // encoding error.
  try {
    WriteWholeFile(path, png);
  } catch (const EThemeError& e) {
    throw EThemeError(QStringLiteral("%1: %2").arg(path, e.Message()));
  }
}

}  // namespace theme
