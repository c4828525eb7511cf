#include <gtest/gtest.h>

#include "palette/core/color_code.h"
#include "palette/core/color_table.h"

namespace palette {
namespace {

// The worked values: picked colour, code text, bytes at 2N and 2N+1, text in
// file byte order, and the colour the code is shown as again.
struct TWorkedValue {
  int R, G, B;
  const char* Code;
  unsigned char Low, High;
  const char* FileOrder;
  int ShownR, ShownG, ShownB;
};

constexpr TWorkedValue kWorked[] = {
    {255, 0, 0, "F800", 0x00, 0xF8, "00F8", 248, 0, 0},
    {0, 255, 0, "07E0", 0xE0, 0x07, "E007", 0, 252, 0},
    {0, 0, 255, "001F", 0x1F, 0x00, "1F00", 0, 0, 248},
    {255, 255, 255, "FFFF", 0xFF, 0xFF, "FFFF", 248, 252, 248},
    {128, 128, 128, "8410", 0x10, 0x84, "1084", 128, 128, 128},
    {100, 150, 200, "64B8", 0xB8, 0x64, "B864", 96, 148, 192},
    {4, 2, 4, "0000", 0x00, 0x00, "0000", 0, 0, 0},
};

TEST(ColorCode, WorkedValues) {
  for (const TWorkedValue& w : kWorked) {
    SCOPED_TRACE(w.Code);
    const std::uint16_t code = ColorToCode(w.R, w.G, w.B);
    EXPECT_EQ(CodeText(code), w.Code);
    EXPECT_EQ(FileOrderText(code), w.FileOrder);
    EXPECT_EQ(CodeToColor(QString::fromLatin1(w.Code)), QColor(w.ShownR, w.ShownG, w.ShownB));

    // Stored through the table the way the window stores it: from the text in
    // file byte order, at 2N and 2N+1 of a table that held other bytes.
    TColorTable table(QByteArray(640, '\x5A'));
    table.WriteEntry(5, FileOrderText(code));
    EXPECT_EQ(static_cast<unsigned char>(table.Bytes()[10]), w.Low);
    EXPECT_EQ(static_cast<unsigned char>(table.Bytes()[11]), w.High);
    EXPECT_EQ(table.ReadEntry(5), code);
  }
}

TEST(ColorCode, FileOrderTextSwapsBackToEveryCode) {
  for (unsigned code = 0; code <= 0xFFFF; ++code) {
    const std::uint32_t swapped = HexToNumber(FileOrderText(static_cast<std::uint16_t>(code)));
    ASSERT_EQ(((swapped & 0xFF) << 8) | (swapped >> 8), code);
  }
}

TEST(ColorCode, CodeTextKeepsLeadingZerosAndCapitals) {
  EXPECT_EQ(CodeText(0x0000), "0000");
  EXPECT_EQ(CodeText(0x000A), "000A");
  EXPECT_EQ(CodeText(0xabcd), "ABCD");
  EXPECT_EQ(ColorText(QColor(0x0A, 0xB0, 0xFF)), "0AB0FF");
}

TEST(ColorCode, ComponentsRoundToNearest) {
  // 8·31/255 = 0.97 rounds up; 4·31/255 = 0.49 rounds down; 2·63/255 = 0.49.
  EXPECT_EQ(ColorToCode(8, 0, 0), 1u << 11);
  EXPECT_EQ(ColorToCode(4, 2, 4), 0u);
  EXPECT_EQ(ColorToCode(0, 3, 0), 1u << 5);
  // Every component keeps to its own bits.
  for (int v = 0; v < 256; ++v) {
    ASSERT_EQ(ColorToCode(v, 0, 0) & 0x07FF, 0u) << v;
    ASSERT_EQ(ColorToCode(0, v, 0) & 0xF81F, 0u) << v;
    ASSERT_EQ(ColorToCode(0, 0, v) & 0xFFE0, 0u) << v;
  }
}

TEST(HexToNumber, Cases) {
  const std::pair<QString, std::uint32_t> cases[] =
      {
          {"", 0},      {"0", 0},       {"F800", 0xF800},
          {"f8", 0xF8}, {"00F8", 0xF8}, {"FFFFFF", 0xFFFFFF},
          {"1G", 0},    {"12 ", 0},     {"-1", 0},
          {"Ff", 0xFF}, {"\u0430", 0},  // a Cyrillic letter is no digit
      };
  for (const auto& [text, value] : cases) EXPECT_EQ(HexToNumber(text), value) << text.toStdString();
}

}  // namespace
}  // namespace palette
