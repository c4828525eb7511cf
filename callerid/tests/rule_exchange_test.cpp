// Rules through CSV and back, and what a check of a rule file finds.

#include <gtest/gtest.h>

#include "callerid/core/rule_check.h"
#include "callerid/core/rule_exchange.h"
#include "callerid/core/rule_record.h"
#include "callerid/core/rule_text.h"
#include "callerid/tests/test_files.h"

namespace callerid {
namespace {

using platform::TFinding;
using platform::TFindingKind;
using test_support::RuleFile;

// A file as the configurator writes it, with what spreadsheets trip over:
// separators, quotes, Cyrillic, a 13-character prefix, a full sound field, a
// '|' in the prefix, a control character, an unusual mode and mask word.
QByteArray AwkwardFile() {
  // The prefix "1234567890123" and the sound "sixteen-chars-16" fill their 13 and 16 bytes whole,
  // so no zero ends them. The mask word 0xFFFF is the largest there is: four groups of 15 x.
  QList<TRule> rules = {{2, "8495", 0x0223, "office"},
                        {1, "+7,903", 0x0020, "звук \"один\""},
                        {0, "1234567890123", 0x0001, "sixteen-chars-16"},
                        {200, "9|1;\x07", 0xFFFF, "a\r\nb"},
                        {2, "  8 ", 0, ""}};
  return EncodeRules(rules);
}

TEST(RuleExchangeTest, CsvRoundTripsTheFileByteForByte) {
  const QByteArray file = AwkwardFile();
  // Raw form keeps the fields as they are stored. The default form trims, which would turn "  8 "
  // into "8" and make the last comparison fail.
  const QList<TRule> rules = ParseRules(file, TFieldForm::Raw).Rules;
  const QByteArray csv = FormatRulesCsv(rules);
  // Word 0x0020 must come out as "-xx", with its empty first group; the shorter "xx" would read
  // back as 0x0002. A field with a comma or a quote is put in quotes and the quotes inside it are
  // doubled.
  EXPECT_TRUE(
      csv.startsWith("\xEF\xBB\xBFmode,prefix,mask,sound\r\n2,8495,xxx-xx-xx,office\r\n"
                     "1,\"+7,903\",-xx,\"звук \"\"один\"\"\"\r\n"));
  EXPECT_EQ(EncodeRules(ParseRulesCsv(csv)), file);
}

TEST(RuleExchangeTest, ReadsWhatSpreadsheetsWrite) {
  // Columns in another order, ';' as separator, a mode by its name, capital
  // X, no byte-order mark, an extra column.
  const QList<TRule> rules =
      ParseRulesCsv(QString("Sound;Mode;Prefix;Mask;note\n"
                            "office;Включено;8495;XXX-xx-xx;x\n\nm;0;903;;\n")
                        .toUtf8());
  // "Включено" becomes mode 2, the blank line yields no rule, and the empty mask of the second row
  // becomes word 0. Columns are found through the header, so "m", first in its row, lands in the
  // sound.
  EXPECT_EQ(rules, (QList<TRule>{{2, "8495", 0x0223, "office"}, {0, "903", 0, "m"}}));
}

TEST(RuleExchangeTest, RefusesWhatTheWindowRefusesWithTheLine) {
  struct TCase {
    const char* Csv;
    int Line;
    const char* Message;
  };
  const TCase cases[] = {
      {"", 1, "the header row mode,prefix,mask,sound is missing"},
      {"mode,prefix,sound\n", 1,
       "the header row must name the columns mode, prefix, mask and sound"},
      {"mode,prefix,mask,sound\n2,,x,a\n", 2, "the prefix is empty"},
      {"mode,prefix,mask,sound\n2,1,x,a\n2,12345678901234,x,a\n", 3,
       "the prefix is longer than 13 characters"},
      {"mode,prefix,mask,sound\n2,84中95,x,a\n", 2,
       "the rule holds a character that Windows-1251 cannot hold"},
      {"mode,prefix,mask,sound\n2,8495,x,♪\n", 2,
       "the rule holds a character that Windows-1251 cannot hold"},
      {"mode,prefix,mask,sound\n2,8495,x,12345678901234567\n", 2,
       "the sound name is longer than 16 characters"},
      {"mode,prefix,mask,sound\n256,8495,x,a\n", 2,
       "'256' is not a mode (0 to 255 or a mode's name)"},
      {"mode,prefix,mask,sound\nвкл,8495,x,a\n", 2,
       "'вкл' is not a mode (0 to 255 or a mode's name)"},
      {"mode,prefix,mask,sound\n2,8495,xx-9,a\n", 2,
       "'xx-9' is not a mask of at most four groups of up to 15 x, joined by '-'"},
      {"mode,prefix,mask,sound\n2,8495,x-x-x-x-x,a\n", 2,
       "'x-x-x-x-x' is not a mask of at most four groups of up to 15 x, joined by '-'"},
      {"mode,prefix,mask,sound\n2,8495,xxxxxxxxxxxxxxxx,a\n", 2,
       "'xxxxxxxxxxxxxxxx' is not a mask of at most four groups of up to 15 x, joined by '-'"},
      {"mode,prefix,mask,sound\n\n2,\"8495,x,a\n", 3, "a quoted field is never closed"},
      {"mode,prefix,mask,sound\n2,8495,x,\xFF\n", 1, "the text is not UTF-8"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Csv);
    try {
      ParseRulesCsv(c.Csv);
      // Records the failure and lets the loop go on, so one text wrongly taken does not hide the
      // cases behind it.
      ADD_FAILURE() << "taken";
    } catch (const ERuleTextError& e) {
      EXPECT_EQ(e.Line(), c.Line);
      EXPECT_EQ(e.Message(), QString::fromUtf8(c.Message));
    }
  }
  // The length is given because a plain C string would end at the zero byte: 23 bytes of header
  // with its line break and 10 of the row make 33.
  EXPECT_THROW(ParseRulesCsv(QByteArray("mode,prefix,mask,sound\n2,84\0,x,a\n", 33)),
               ERuleTextError);
}

TEST(RuleCheckTest, FindsTheMistakesOfSoundRules) {
  const QList<TRule> rules = {{2, "8495", 0x0223, "office"},
                              {1, "8495", 0x0223, "office"},  // another mode: fine
                              {2, "8495", 0x0002, "home"},
                              {2, "903", 0, " "}};
  // The first number is the rule's index from 0, while the text counts from 1; the 0 at the end is
  // the index of the earlier rule. Mode and prefix alone decide a clash, so rule 3 repeats rule 1
  // although mask and sound differ. A sound of one space counts as no name.
  EXPECT_EQ(FindRuleMistakes(rules),
            (QList<TRuleMistake>{
                {2, TMistakeField::Prefix, "rule 3 has the mode and prefix of rule 1", 0},
                {3, TMistakeField::Mask, "rule 4 has a mask without digits"},
                {3, TMistakeField::Sound, "rule 4 has no sound name"}}));
  EXPECT_TRUE(FindRuleMistakes({}).isEmpty());
}

// Damaged files, each with every finding and its offset.
TEST(RuleCheckTest, FindsEveryProblemWithItsOffset) {
  // A record takes 32 bytes: mode at 0, prefix at 1, mask at 14, sound at 16. Two records and the
  // two-byte end mark make 66 bytes.
  const QByteArray good = RuleFile({"2|8495|xxx-xx-xx|office", "1|903|x|home"});
  QByteArray controls = good;
  controls[1 + 2] = '\x07';        // rule 1's prefix
  controls[32 + 16 + 1] = '\x98';  // rule 2's sound
  QByteArray behind = good;
  // "903" takes bytes 33 to 35 and the zero at 36 ends it, so byte 38 lies in the part of the
  // field that loading drops.
  behind[32 + 1 + 5] = 'z';  // behind rule 2's prefix "903" and its zero
  QByteArray markless = good;
  markless.chop(2);
  QByteArray badMark = good;
  // The length stays at 66, so the finding must be a damaged mark and not a missing one.
  badMark[64] = '\x05';
  struct TCase {
    const char* Name;
    QByteArray Bytes;
    QList<TFinding> Findings;
  };
  // A single byte behind whole records is judged by its value: zero passes as half an end mark,
  // 0x02 is the mode of a rule cut after 1 byte. In the last case the findings of rule 2 point at
  // its fields: prefix at 32 + 1 = 33, mask at 32 + 14 = 46, sound at 32 + 16 = 48.
  const TCase cases[] = {
      {"clean", good, {}},
      {"lone zero", good.left(65), {}},
      {"cut inside rule 2",
       good.left(32 + 7),
       {{32, "the file ends inside rule 2 (7 of 32 bytes)"}}},
      {"lone mode byte",
       good.left(32) + "\x02",
       {{32, "the file ends inside rule 2 (1 of 32 bytes)"}}},
      {"no end mark", markless, {{64, "the file ends without its end mark (two zero bytes)"}}},
      {"empty", QByteArray(), {{0, "the file ends without its end mark (two zero bytes)"}}},
      {"damaged end mark",
       badMark,
       {{64, "the end mark is damaged: its first byte is 0x05, not zero"}}},
      {"bytes behind the end", good + "abc", {{66, "3 bytes behind the end mark are never read"}}},
      {"control characters",
       controls,
       {{3, "rule 1: the prefix holds the byte 0x07, which the phone cannot show"},
        {49, "rule 2: the sound name holds the byte 0x98, which the phone cannot show"}}},
      {"bytes behind a field",
       behind,
       {{38, "rule 2: bytes behind the end of the prefix are lost when the file is loaded"}}},
      {"warnings",
       RuleFile({"7|1|x|a", "7|1||"}),
       {{0, "rule 1: mode 7 is none of the modes 0 to 2", TFindingKind::Warning},
        {32, "rule 2: mode 7 is none of the modes 0 to 2", TFindingKind::Warning},
        {33, "rule 2 has the mode and prefix of rule 1", TFindingKind::Warning},
        {46, "rule 2 has a mask without digits", TFindingKind::Warning},
        {48, "rule 2 has no sound name", TFindingKind::Warning}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Whole lists are compared, so an extra finding or another order fails as well as a missing
    // one.
    EXPECT_EQ(CheckRuleFile(c.Bytes), c.Findings);
  }
}

}  // namespace
}  // namespace callerid
