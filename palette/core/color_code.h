#pragma once
// The phone's 16-bit 5-6-5 colour code and its texts. Pure functions.

#include <QColor>
#include <QString>
#include <cstdint>

namespace palette {

// Value of a text of hexadecimal digits: Latin letters upper-cased, empty
// gives 0, and any character that is not a hexadecimal digit gives 0 for the
// whole text. Wraps modulo 2^32 on overlong texts.
std::uint32_t HexToNumber(const QString& text);

// The code as the phone shows it on screen: each component's bits in the top
// of its byte, zeros below (FFFF is 248, 252, 248).
QColor CodeToColor(std::uint16_t code);
// The code given as hexadecimal text (see HexToNumber).
QColor CodeToColor(const QString& codeText);

// Each 8-bit component scaled to 5, 6 and 5 bits, rounded to nearest.
std::uint16_t ColorToCode(int red, int green, int blue);

// Exactly 4 upper-case hexadecimal digits, most significant first: F800.
QString CodeText(std::uint16_t code);

// The code's 4 digits in file byte order, low byte first: 00F8 for F800.
QString FileOrderText(std::uint16_t code);

// Six upper-case hexadecimal digits RRGGBB.
QString ColorText(const QColor& color);

}  // namespace palette
