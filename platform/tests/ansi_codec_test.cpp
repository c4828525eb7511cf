/*
 * Pins the conversion between QString and Windows-1251 bytes in both directions: a round trip over
 * the 256 byte values, fixed pairs of bytes and text, and the fallback for a character the code
 * page lacks.
 */
#include <gtest/gtest.h>

#include "platform/ansi_codec.h"

namespace platform {
namespace {

TEST(AnsiCodec, EveryByteSurvivesDecodeAndEncode) {
  QByteArray all;
  // The counter is an int because a char cannot hold 256, and the loop would not end.
  for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
  bool ok = true;
  EXPECT_EQ(ToAnsi(FromAnsi(all), &ok), all);
  EXPECT_TRUE(ok);
}

TEST(AnsiCodec, KnownCharacters) {
  struct Case {
    const char* bytes;
    QString text;
  };
  const Case cases[] = {
      {"\xCF\xF0\xE8\xE2\xE5\xF2", QStringLiteral("Привет")},
      {"\xA8\xB8", QStringLiteral("Ёё")},
      {"\x88\xB9", QStringLiteral("€№")},
      {"abc", QStringLiteral("abc")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FromAnsi(QByteArray(c.bytes)), c.text);
    EXPECT_EQ(ToAnsi(c.text), QByteArray(c.bytes));
  }
}

TEST(AnsiCodec, UnencodableCharacterBecomesQuestionMarkAndClearsOk) {
  bool ok = true;
  EXPECT_EQ(ToAnsi(QStringLiteral("a\u4E2Db"), &ok), QByteArray("a?b"));
  EXPECT_FALSE(ok);
  EXPECT_FALSE(IsAnsiEncodable(QStringLiteral("\u00E9")));  // é is not in Windows-1251
  EXPECT_TRUE(IsAnsiEncodable(QStringLiteral("Включено")));
}

}  // namespace
}  // namespace platform
