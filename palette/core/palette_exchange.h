#pragma once
// A colour table exchanged with the tools people keep palettes in: GIMP
// palettes (.gpl), JASC palettes (.pal), hex lists (one #RRGGBB per line) and
// CSV (ID, code, R, G, B, description), all UTF-8 text.
//
// Each code goes out as its full-range colour (5 and 6 bits widened by
// repeating their top bits: 1F is 255, not 248), which ColorToCode rounds
// back to the same code; so a table exported and imported again is the same
// table byte for byte. A colour that no code gives exactly moves to the
// nearest code, and the import says how far.

#include <QByteArray>
#include <QByteArrayView>
#include <QColor>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "palette/core/color_table.h"

namespace palette {

enum class TPaletteFormat { Gimp, Jasc, Hex, Csv };

// "gpl", "pal", "hex" or "csv"; nothing for another name.
std::optional<TPaletteFormat> PaletteFormatByName(const QString& name);

// The colour a code is exchanged as (see above).
QColor ExchangeColor(std::uint16_t code);

// The text of every ID the table holds, in ID order. description gives an
// ID's description (GIMP names and the CSV column; none when empty).
QByteArray WritePalette(const TColorTable& table, TPaletteFormat format,
                        const std::function<QString(int id)>& description = {});

// True when a palette leaves bytes of the table out: a last odd byte, or
// bytes behind ID 319.
bool PaletteLeavesBytesOut(const TColorTable& table);

// A palette's file is 16 MiB at most; a larger one is refused before reading.
inline constexpr qint64 kPaletteFileMaxSize = 16 << 20;

// The format of a palette file: by its content (the "GIMP Palette" and
// "JASC-PAL" first lines, a first line of six hexadecimal digits, a CSV
// header), else by the extension of fileName. Throws EPaletteError when
// neither tells.
TPaletteFormat DetectPaletteFormat(QByteArrayView bytes, const QString& fileName);

struct TPaletteEntry {
  int Id = 0;
  int Red = 0;
  int Green = 0;
  int Blue = 0;
  bool operator==(const TPaletteEntry&) const = default;
};

// The colours of a palette text, each with the ID it replaces: its place in
// the file (from 0), or the CSV's ID column, in ID order. Throws EPaletteError
// "line N: WHAT" for anything that is not a colour of the format, a component
// outside 0 to 255, an ID outside 0 to 319 or given twice, more than 320
// colours, or none at all.
QList<TPaletteEntry> ReadPalette(QByteArrayView bytes, TPaletteFormat format);

// The same from a file (a regular file of at most kPaletteFileMaxSize bytes),
// its format detected; messages lead with the file's name.
QList<TPaletteEntry> ReadPaletteFile(const QString& path);

struct TColorChange {
  int Id = 0;
  std::uint16_t Code = 0;
  bool operator==(const TColorChange&) const = default;
};

// What an import stores, and how far rounding to the phone's code moved the
// colours: the largest difference in one component between a colour and the
// colour its code is exchanged as, and the IDs that moved that far (none when
// every colour was exact).
struct TPaletteImport {
  QList<TColorChange> Changes;
  int LargestShift = 0;
  QList<int> LargestShiftIds;
};
TPaletteImport PlanImport(const QList<TPaletteEntry>& colors);

// Stores every change into the table, which grows as a store does (the
// document's import command: import_palette_command.h).
void ApplyImport(TColorTable& table, const QList<TColorChange>& changes);

}  // namespace palette
