#include "callerid/core/rule_text.h"

#include <gtest/gtest.h>

#include "callerid/core/rule_file.h"

namespace callerid {
namespace {

TEST(RuleText, EscapesKeepEveryRuleOnOneLine) {
  const struct {
    QString Rule;
    QString Line;
  } cases[] = {
      {QStringLiteral("2|8495|xxx-xx-xx|office"), QStringLiteral("2|8495|xxx-xx-xx|office")},
      {QStringLiteral("1|a\\b||"), QStringLiteral("1|a\\\\b||")},
      {QStringLiteral("1|a\nb||c\r\x7f"), QStringLiteral("1|a\\x0Ab||c\\x0D\\x7F")},
      {QStringLiteral("0|Префикс||звук"), QStringLiteral("0|Префикс||звук")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Rule.toStdString());
    EXPECT_EQ(EscapeRuleText(c.Rule), c.Line);
    EXPECT_EQ(UnescapeRuleText(c.Line), c.Rule);
  }
  EXPECT_EQ(UnescapeRuleText(u"\\x1f\\x7f"), QStringLiteral("\x1f\x7f"));
  for (const char16_t* bad : {u"a\\", u"\\n", u"\\x0", u"\\xg0", u"\\x00"}) {
    SCOPED_TRACE(QString::fromUtf16(bad).toStdString());
    EXPECT_FALSE(UnescapeRuleText(bad));
  }
}

TEST(RuleText, ParsesLinesAndSkipsBlankOnes) {
  const QByteArray text =
      "\xEF\xBB\xBF"
      "2|8495|xxx-xx-xx|office\r\n"
      "\n"
      "   \t\n"
      "1|903|x| \\\\ \xD0\xB7\xD0\xB2\xD1\x83\xD0\xBA \n";
  EXPECT_EQ(ParseRuleText(text),
            (QStringList{"2|8495|xxx-xx-xx|office", QStringLiteral("1|903|x| \\ звук ")}));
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
      // A raw zero byte would end the field in the file and lose what follows.
      {QByteArray("1|8\0"
                  "7|x|a\n",
                  10),
       1, "the line holds a zero byte"},
      {QByteArray("1|1||\n2|84|xx|a\0b\n", 18), 2, "the line holds a zero byte"},
      {"1|12345678901234||\n", 1, "the prefix is longer than 13 bytes"},
      {"1|1||\xE6\x97\xA5\n", 1, "the rule holds a character that Windows-1251 cannot hold"},
      {"1|1||\xFF\n", 1, "the rule holds a character that Windows-1251 cannot hold"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text.toStdString());
    try {
      ParseRuleText(c.Text);
      FAIL() << "no error";
    } catch (const ERuleTextError& e) {
      EXPECT_EQ(e.Line(), c.Line);
      EXPECT_EQ(e.Message(), QString::fromUtf8(c.Message));
    }
  }
}

// What the configurator can save, including texts that reading would trim and
// masks that reading would shorten, comes back to the same bytes as text.
TEST(RuleText, ExactFormRebuildsTheSameBytes) {
  const QStringList saved = {
      "2|8495|xxx-xx-xx|office",
      "7|1234567890123|-xx|0123456789abcdef",
      QStringLiteral("1| 903 |xx--x| звук "),
      QStringLiteral("0|a\\b\t|xxxxxxxxxxxxxxxx|\x01s\r\n"),
      QStringLiteral("255|\u0098Ё||x|y"),
  };
  const QByteArray file = EncodeRules(saved);
  const QStringList exact = ParseRules(file, TTextForm::Exact).Rules;
  EXPECT_EQ(exact.size(), saved.size());
  EXPECT_EQ(EncodeRules(ParseRuleText(FormatRuleText(exact))).toHex(), file.toHex());
  // The plain form is what the window shows, and it loses those details.
  EXPECT_NE(EncodeRules(ParseRules(file).Rules).toHex(), file.toHex());
}

}  // namespace
}  // namespace callerid
