/*
 * Converts between Windows-1251 bytes and QString one unit at a time, so a result has as many
 * elements as its input. Decode defines the mapping, and the table Encode searches is built by
 * running Decode over the upper half, which keeps the two directions in step. Encode reports a
 * character without a byte, and ToAnsi gathers those reports for its caller and for
 * IsAnsiEncodable.
 */
#include "platform/ansi_codec.h"

#include <array>
#include <unordered_map>

namespace platform {
namespace {

// Upper half of Windows-1251 (0x80-0xBF; 0xC0-0xFF are U+0410-U+044F).
constexpr std::array<char16_t, 64> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x00BC, 0x0455,  // B8
};

char16_t Decode(unsigned char byte) {
  if (byte < 0x80) return byte;
  // The Cyrillic letters are contiguous: 0xE0 gives 0x0410 + 0x20 = U+0430.
  if (byte >= 0xC0) return static_cast<char16_t>(0x0410 + (byte - 0xC0));
  return kHigh[byte - 0x80];
}

const std::unordered_map<char16_t, unsigned char>& EncodeTable() {
  // Built on the first character from 0x80 up, then shared by later calls.
  static const auto table = [] {
    std::unordered_map<char16_t, unsigned char> map;
    for (int b = 0x80; b < 0x100; ++b) map.emplace(Decode(static_cast<unsigned char>(b)), b);
    return map;
  }();
  return table;
}

bool Encode(char16_t ch, char* out) {
  if (ch < 0x80) {
    *out = static_cast<char>(ch);
    return true;
  }
  const auto& table = EncodeTable();
  const auto it = table.find(ch);
  if (it == table.end()) {
    *out = '?';
    return false;
  }
  *out = static_cast<char>(it->second);
  return true;
}

}  // namespace

QString FromAnsi(QByteArrayView bytes) {
  QString text(bytes.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < bytes.size(); ++i)
    text[i] = QChar(Decode(static_cast<unsigned char>(bytes[i])));
  return text;
}

QByteArray ToAnsi(const QString& text, bool* ok) {
  QByteArray bytes(text.size(), Qt::Uninitialized);
  bool all = true;
  // &= does not short-circuit, so the whole uninitialised buffer gets written even after a
  // failure. A surrogate pair is two units and becomes two '?'.
  for (qsizetype i = 0; i < text.size(); ++i) all &= Encode(text[i].unicode(), bytes.data() + i);
  if (!all && ok) *ok = false;
  return bytes;
}

bool IsAnsiEncodable(const QString& text) {
  bool ok = true;
  ToAnsi(text, &ok);
  return ok;
}

}  // namespace platform
