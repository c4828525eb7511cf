#include <gtest/gtest.h>

#include "palette/core/color_clipboard.h"

namespace palette {
namespace {

TEST(ColorClipboard, PastedTexts) {
  const std::pair<QString, std::optional<std::uint16_t>> cases[] = {
      {"#FF0000", 0xF800},
      {"ff0000", 0xF800},
      {"  #00ff00\r\n", 0x07E0},
      {"#F80000", 0xF000},  // rounded as the colour dialog rounds: 248 is not top red
      {"#FC0000", 0xF800},
      {"F800", 0xF800},
      {"f81f", 0xF81F},
      {"0000", 0x0000},
      {"FF00", 0xFF00},  // four digits are a code, never a short colour
      // Neither form.
      {"#F800", std::nullopt},
      {"", std::nullopt},
      {"#", std::nullopt},
      {"##ff0000", std::nullopt},
      {"#gg0000", std::nullopt},
      {"F80", std::nullopt},
      {"F8000", std::nullopt},
      {"FF0000FF", std::nullopt},
      {"#ff 000", std::nullopt},
      {"0x1234", std::nullopt},
      {"красный", std::nullopt},
      {"#ＦＦ0000", std::nullopt},  // full-width letters are no hexadecimal digits
  };
  for (const auto& [text, code] : cases) {
    EXPECT_EQ(ParsePastedColor(text), code) << text.toStdString();
  }
}

TEST(ColorClipboard, EveryCodeCopiedAsEitherFormPastesBackToItself) {
  EXPECT_EQ(CopiedColorText(0xF800), "#FF0000");
  EXPECT_EQ(CopiedColorText(0x8410), "#848284");
  for (int code = 0; code <= 0xFFFF; ++code) {
    const auto expected = static_cast<std::uint16_t>(code);
    ASSERT_EQ(ParsePastedColor(CopiedColorText(expected)), expected) << code;
    ASSERT_EQ(ParsePastedColor(QStringLiteral("%1").arg(code, 4, 16, QChar(u'0'))), expected);
  }
}

}  // namespace
}  // namespace palette
