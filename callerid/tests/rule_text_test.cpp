/*
 * Checks the text form of rules, one line each with bars between the fields. The first tests take
 * single steps, splitting a line and reading its mode; the next send whole lines both ways through
 * FormatRule and ParseRuleText, and check which line an error names. The last goes from encoded
 * bytes to rules, to text and back to bytes. The tests share no state.
 */
#include "callerid/core/rule_text.h"

#include <gtest/gtest.h>

#include "callerid/core/rule_record.h"
#include "callerid/tests/test_files.h"

namespace callerid {
namespace {

// Whatever follows the last field bar is the sound, even when fields are missing: "a|b" gives mode
// a and sound b. Bars past the third stay in the sound.
TEST(RuleText, SplitRuleTakesThreeFieldsAndLeavesTheRestAsSound) {
  const struct {
    const char* Rule;
    TRuleFields Fields;
  } cases[] = {
      {"2|8495|xxx-xx-xx|office", {"2", "8495", "xxx-xx-xx", "office"}},
      {"", {"", "", "", ""}},
      {"abc", {"", "", "", "abc"}},
      {"a|b", {"a", "", "", "b"}},
      {"1|2|3|a|b", {"1", "2", "3", "a|b"}},
      {"|||", {"", "", "", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Rule);
    EXPECT_EQ(SplitRule(QString::fromUtf8(c.Rule)), c.Fields);
  }
  EXPECT_EQ(JoinRule({"2", "8495", "xxx-xx-xx", "office"}), "2|8495|xxx-xx-xx|office");
}

// The mode wraps modulo 256, so 256 gives 0 and -1 gives 255. Reading stops at the first character
// that does not fit: "12abc" is 12, and " 5" is 0 because leading spaces are not skipped.
TEST(RuleText, ModeValue) {
  const struct {
    const char* Field;
    int Value;
  } cases[] = {{"0", 0},
               {"2", 2},
               {"7", 7},
               {"255", 255},
               {"256", 0},
               {"-1", 255},
               {"+3", 3},
               {"", 0},
               {"12abc", 12},
               {"abc", 0},
               {" 5", 0},
               {"-", 0},  // 10^23 - 1 is 255 modulo 256
               {"99999999999999999999999", 255}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Field);
    EXPECT_EQ(ModeValue(QString::fromUtf8(c.Field)), c.Value);
  }
}

TEST(RuleText, EachRuleIsOneLineThatComesBackAsItWas) {
  // The mask holds one group length per hex digit, lowest digit first: 0x0223 reads 3, 2, 2 and
  // prints as xxx-xx-xx, while 0x0020 has an empty first group and prints as -xx.
  const struct {
    TRule Rule;
    QString Line;
  } cases[] = {
      {{2, "8495", 0x0223, "office"}, QStringLiteral("2|8495|xxx-xx-xx|office")},
      {{1, "a\\b", 0, ""}, QStringLiteral("1|a\\\\b||")},
      {{1, "a\nb", 0, "c\r\x7f"}, QStringLiteral("1|a\\x0Ab||c\\x0D\\x7F")},
      {{0, "Префикс", 0x0020, "звук"}, QStringLiteral("0|Префикс|-xx|звук")},
      // A bar in the prefix is escaped; in the sound name, the last field, it is not.
      {{2, "84|95", 0x0223, "of|fice"}, QStringLiteral("2|84\\x7C95|xxx-xx-xx|of|fice")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Line.toStdString());
    EXPECT_EQ(FormatRule(c.Rule), c.Line);
    EXPECT_EQ(ParseRuleText(c.Line.toUtf8()), QList<TRule>{c.Rule});
  }
  EXPECT_EQ(UnescapeField(u"\\x1f\\x7f"), QStringLiteral("\x1f\x7f"));
  // Refused are a backslash at the end, an unknown escape letter, a missing or wrong hex digit,
  // and the zero character.
  for (const char16_t* bad : {u"a\\", u"\\n", u"\\x0", u"\\xg0", u"\\x00"}) {
    SCOPED_TRACE(QString::fromUtf16(bad).toStdString());
    EXPECT_FALSE(UnescapeField(bad));
  }
}

TEST(RuleText, ParsesLinesAsTheConfiguratorSavesAndSkipsBlankOnes) {
  // The byte order mark is a literal of its own because \xBF followed directly by 2 would be one
  // longer hex escape.
  const QByteArray text =
      "\xEF\xBB\xBF"
      "2|8495|xxx-xx-xx|office\r\n"
      "\n"
      "   \t\n"
      "300|903|XX-x| \\\\ \xD0\xB7\xD0\xB2\xD1\x83\xD0\xBA \n";
  // Mode 300 wraps to 44 (300 - 256), a capital X counts in the mask, and the spaces around the
  // sound name stay.
  EXPECT_EQ(ParseRuleText(text), (QList<TRule>{{2, "8495", 0x0223, "office"},
                                               {44, "903", 0x0012, QStringLiteral(" \\ звук ")}}));
  EXPECT_TRUE(ParseRuleText("").isEmpty());
}

TEST(RuleText, ALineTheFileCannotHoldIsNamed) {
  const struct {
    QByteArray Text;
    int Line;
    const char* Message;
  } cases[] = {
      {"1|1||\n\n0||xx|office\n", 3, "the rule has an empty prefix"},
      {"8495\n", 1, "the rule has an empty prefix"},
      {"1|1||\n1|\\x00||\n", 2, "a backslash must start \\\\ or \\xNN (not \\x00)"},
      {"1|1|\\q|\n", 1, "a backslash must start \\\\ or \\xNN (not \\x00)"},
      // A raw zero byte would end the field in the file and lose what follows.
      {QByteArray("1|8\0"
                  "7|x|a\n",
                  10),
       1, "the line holds a zero byte"},
      {QByteArray("1|1||\n2|84|xx|a\0b\n", 18), 2, "the line holds a zero byte"},
      {"1|12345678901234||\n", 1, "the prefix is longer than 13 bytes"},
      {QByteArray("1|1||a\0b\n", 9), 1, "a zero character cannot be stored"},
      {"1|1||\xE6\x97\xA5\n", 1, "the rule holds a character that Windows-1251 cannot hold"},
      {"1|1||\xFF\n", 1, "the rule holds a character that Windows-1251 cannot hold"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text.toStdString());
    try {
      ParseRuleText(c.Text);
      // FAIL returns from the whole test, so the cases after this one would not run.
      FAIL() << "no error";
    } catch (const ERuleTextError& e) {
      EXPECT_EQ(e.Line(), c.Line);
      EXPECT_EQ(e.Message(), QString::fromUtf8(c.Message));
    }
  }
}

// Every record the text tool reads, including texts that loading would trim
// and masks that their plain form would shorten, comes back to the same bytes.
TEST(RuleText, RawFieldsAsTextRebuildTheSameBytes) {
  const QList<TRule> saved = {
      {2, "84|95", 0x0223, "office"},
      {7, "1234567890123", 0x0020, "0123456789abcdef"},
      {1, " 903 ", 0x0102, QStringLiteral(" звук ")},
      {0, "a\\b\t|", 0x0010, QStringLiteral("\x01s\r\n")},
      {255, QStringLiteral("\u0098Ё"), 0, "x|y"},
  };
  const QByteArray file = EncodeRules(saved);
  const QList<TRule> raw = ParseRules(file, TFieldForm::Raw).Rules;
  // Raw keeps the spaces around " 903 ", so the rules compare equal before text is involved at
  // all.
  EXPECT_EQ(raw, saved);
  EXPECT_EQ(EncodeRules(ParseRuleText(FormatRuleText(raw))).toHex(), file.toHex());
  // The trimmed form is what the window loads, and it drops the spaces.
  EXPECT_NE(EncodeRules(ParseRules(file).Rules).toHex(), file.toHex());
}

}  // namespace
}  // namespace callerid
