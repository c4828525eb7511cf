#pragma once
// A colour as text on the clipboard: out as #RRGGBB or as the four-digit
// code, back from either (and from RRGGBB without the #, as colour pickers
// and image editors copy it).

#include <QString>
#include <cstdint>
#include <optional>

namespace palette {

// #RRGGBB of the code's full-range colour (1F is FF), which rounds back to
// the same code when pasted.
QString CopiedColorText(std::uint16_t code);

// The code of a pasted text: #RRGGBB or RRGGBB (rounded to the nearest code,
// as the colour dialog's colours are) or exactly four hexadecimal digits (the
// code itself), either letter case, blanks and line ends around it ignored.
// Anything else: nothing.
std::optional<std::uint16_t> ParsePastedColor(const QString& text);

}  // namespace palette
