// A palette file of one format (FUZZ_PALETTE_FORMAT: gpl, pal, hex or csv), as
// huebook-cli import reads it. Read or refused with a message, never more; the
// colours taken have IDs 0 to 319, once each, in order, and a table made of
// them exports to a palette that reads back to the same codes.

#include "fuzz/fuzz_support.h"
#include "palette/core/palette_error.h"
#include "palette/core/palette_exchange.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const palette::TPaletteFormat format =
      *palette::PaletteFormatByName(QStringLiteral(FUZZ_PALETTE_FORMAT));
  QList<palette::TPaletteEntry> colors;
  try {
    colors = palette::ReadPalette(QByteArrayView(data, static_cast<qsizetype>(size)), format);
  } catch (const palette::EPaletteError& e) {
    fuzz::Note(e.Message());
    return 0;
  }
  fuzz::Require(!colors.isEmpty() && colors.size() <= palette::kColorIdCount,
                "a palette was taken with no colours or more than a table holds");
  int last = -1;
  for (const palette::TPaletteEntry& entry : colors) {
    fuzz::Require(entry.Id > last && entry.Id < palette::kColorIdCount,
                  "the IDs taken are not in order, unique and in range");
    fuzz::Require(entry.Red >= 0 && entry.Red <= 255 && entry.Green >= 0 && entry.Green <= 255 &&
                      entry.Blue >= 0 && entry.Blue <= 255,
                  "a component outside 0 to 255 was taken");
    last = entry.Id;
  }
  palette::TColorTable table;
  palette::ApplyImport(table, palette::PlanImport(colors).Changes);
  const QByteArray text = palette::WritePalette(table, format);
  palette::TColorTable again;
  try {
    palette::ApplyImport(again, palette::PlanImport(palette::ReadPalette(text, format)).Changes);
  } catch (const palette::EPaletteError&) {
    fuzz::Require(false, "the palette of an imported table is refused");
  }
  fuzz::Require(again.Bytes() == table.Bytes(),
                "the palette of an imported table reads back otherwise");
  return 0;
}
