/*
 * Writes a code as #RRGGBB and reads pasted text back. Pasting strips outer blanks and one #, then
 * lets the number of digits decide: six are a colour to round, four are the code itself.
 */
#include "palette/core/color_clipboard.h"

#include "palette/core/color_code.h"
#include "palette/core/palette_exchange.h"

namespace palette {
namespace {

bool AllHexDigits(QStringView text) {
  for (const QChar ch : text) {
    const char16_t c = ch.unicode();
    const bool digit =
        (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
    if (!digit) return false;
  }
  return true;
}

}  // namespace

QString CopiedColorText(std::uint16_t code) {
  return u'#' + ColorText(ExchangeColor(code));
}

std::optional<std::uint16_t> ParsePastedColor(const QString& text) {
  QStringView digits = QStringView(text).trimmed();
  const bool hash = digits.startsWith(u'#');
  if (hash) digits = digits.mid(1);
  // HexToNumber gives 0 for bad digits, so without this check the six letters of "orange" would
  // paste as black. Empty text passes here and is refused by its length.
  if (!AllHexDigits(digits)) return std::nullopt;
  if (digits.size() == 6) {
    const std::uint32_t rgb = HexToNumber(digits.toString());
    return ColorToCode(static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xFF),
                       static_cast<int>(rgb & 0xFF));
  }
  // A code is never written with a #; "#F800" is more likely a cut colour.
  if (digits.size() == 4 && !hash)
    return static_cast<std::uint16_t>(HexToNumber(digits.toString()));
  return std::nullopt;
}

}  // namespace palette
