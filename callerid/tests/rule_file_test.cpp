/*
 * Checks the binary form of a rule list: rules are packed into 32-byte records, read back, and
 * compared with records built here by hand. Mask texts run through encoding, decoding and
 * checking, so that a mask the check takes is one its 16-bit word can hold. Reading ends at an
 * empty prefix, at the end of the whole records or at a cut, and a cut must leave the complete
 * rules before it usable. The last tests use real files in a temporary folder and expect a failed
 * read or write to throw.
 */
#include "callerid/core/rule_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "callerid/core/mask_codec.h"
#include "callerid/core/rule_list.h"
#include "callerid/core/rule_record.h"
#include "callerid/tests/test_files.h"

namespace callerid {
namespace {

QByteArray Hex(const char* hex) {
  return QByteArray::fromHex(hex);
}

// A record built byte by byte, independent of EncodeRule.
QByteArray Record(quint8 mode, QByteArray prefix, quint16 mask, QByteArray sound) {
  // Pads with zeros up to the field size but would also cut a longer text, so callers must pass at
  // most 13 bytes of prefix and 16 of sound to get what they wrote.
  prefix.resize(PrefixFieldSize, '\0');
  sound.resize(SoundFieldSize, '\0');
  QByteArray record;
  record += static_cast<char>(mode);
  record += prefix;
  // The high byte goes first: 0x0223 is stored as 02 23.
  record += static_cast<char>(mask >> 8);
  record += static_cast<char>(mask & 0xFF);
  record += sound;
  return record;
}

// Read as the start of a record, these bytes are mode 0 and an empty prefix. The empty prefix is
// what ends a list, whatever the mode before it.
const QByteArray kTerminator(2, '\0');

TEST(RuleFile, OfficeRuleIsWrittenAndReadAsDocumented) {
  // The record has 1 + 13 + 2 + 16 bytes and the end mark 2, which makes 34. "8495" leaves 9 zeros
  // in its field and "office" leaves 10.
  const QByteArray expected =
      Hex("02"
          "38343935"
          "000000000000000000"
          "0223"
          "6f6666696365"
          "00000000000000000000"
          "0000");
  const TRule office{2, "8495", 0x0223, "office"};
  const QByteArray bytes = EncodeRules({office});
  EXPECT_EQ(bytes.toHex(), expected.toHex());
  const TParsedRules parsed = ParseRules(bytes);
  EXPECT_EQ(parsed.Rules, QList<TRule>{office});
  EXPECT_FALSE(parsed.DamagedAt);
}

TEST(RuleFile, EmptyListIsTwoZeroBytesAndReadsBackEmpty) {
  EXPECT_EQ(EncodeRules({}), kTerminator);
  // A file of no bytes reads as an empty list without damage, although CheckRuleFile reports its
  // missing end mark.
  for (const QByteArray& bytes : {kTerminator, QByteArray()}) {
    const TParsedRules parsed = ParseRules(bytes);
    EXPECT_TRUE(parsed.Rules.isEmpty());
    EXPECT_FALSE(parsed.DamagedAt);
  }
}

struct TMaskCase {
  const char* Text;
  quint16 Word;
  const char* ReadBack;
};

TEST(RuleFile, MaskTextsAndWords) {
  // Each group is a count of x in four bits, the first group lowest: "xxx-xx-xx" counts 3, 2, 2
  // and gives 0x0223. Encoding refuses nothing: a fifth group is dropped, other characters are
  // skipped, and 16 x carry into the next group as 0x0010, which reads back as "x". Decoding keeps
  // an empty group in the middle and drops those at either end.
  const TMaskCase cases[] = {
      {"", 0x0000, ""},
      {"xxx-xx-xx", 0x0223, "xxx-xx-xx"},
      {"xx-xx-xx", 0x0222, "xx-xx-xx"},
      {"x-xx-xx", 0x0221, "x-xx-xx"},
      {"XX-X", 0x0012, "xx-x"},
      {"xx--x", 0x0102, "xx--x"},
      {"-xx", 0x0020, "xx"},
      {"xx-", 0x0002, "xx"},
      {"x-x-x-x-x", 0x1111, "x-x-x-x"},
      {"xxxxxxxxxxxxxxxx", 0x0010, "x"},
      {"123-45", 0x0000, ""},
      {"x x.x", 0x0003, "xxx"},
  };
  for (const TMaskCase& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(EncodeMask(QString::fromUtf8(c.Text)), c.Word);
    EXPECT_EQ(DecodeMask(c.Word), QString::fromUtf8(c.ReadBack));
  }
}

TEST(RuleFile, ExactMaskTextEncodesBackToEveryWord) {
  EXPECT_EQ(ExactMaskText(0x0020), QStringLiteral("-xx"));
  EXPECT_EQ(ExactMaskText(0x0102), QStringLiteral("xx--x"));
  // The counter must be wider than 16 bits: a quint16 would wrap from 0xFFFF to 0 and the loop
  // would never end.
  for (unsigned word = 0; word <= 0xFFFF; ++word)
    ASSERT_EQ(EncodeMask(ExactMaskText(static_cast<quint16>(word))), word) << word;
}

TEST(RuleFile, CheckMaskRefusesWhatWouldNotBeStoredAsWritten) {
  const struct {
    const char* Text;
    // At is an index in characters, not bytes. In "x-x-x-x-x" it is 7, the '-' that opens a fifth
    // group; in a run of 16 x it is 15, the first x too many.
    TMaskCheck Check;
  } cases[] = {
      {"", {}},
      {"xxx-xx-xx", {}},
      {"XX-x", {}},
      {"-xx", {}},
      {"xx--x", {}},
      {"x-x-x-x", {}},
      {"xxxxxxxxxxxxxxx-xxxxxxxxxxxxxxx", {}},
      {"abc-12-xx", {TMaskProblem::Character, 0}},
      {"xx x", {TMaskProblem::Character, 2}},
      {"xx|x", {TMaskProblem::Character, 2}},
      {"x\\xx", {TMaskProblem::Character, 1}},
      {"\xd1\x85", {TMaskProblem::Character, 0}},  // a Cyrillic letter that looks like x
      {"x-x-x-x-x", {TMaskProblem::TooManyGroups, 7}},
      {"x----", {TMaskProblem::TooManyGroups, 4}},
      {"xxxxxxxxxxxxxxxx", {TMaskProblem::GroupTooLong, 15}},
      {"x-xxxxxxxxxxxxxxxx", {TMaskProblem::GroupTooLong, 17}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    const TMaskCheck check = CheckMask(QString::fromUtf8(c.Text));
    EXPECT_EQ(check.Problem, c.Check.Problem);
    EXPECT_EQ(check.At, c.Check.At);
  }
  EXPECT_EQ(MaskRefusal(u"ab"),
            "'ab' is not a mask of at most four groups of up to 15 x, joined "
            "by '-'");
}

TEST(RuleFile, EveryMaskCheckMaskTakesIsStoredAsWritten) {
  // Every text of up to 7 of these characters: one that is taken comes back
  // from its word lower-cased (empty groups at its end aside); one that is
  // refused does not.
  const QString alphabet = QStringLiteral("xX-a");
  // One mask letter in both cases, the separator, and one character that is refused. Seven
  // characters are enough for too many groups but not for a group over 15 x, which the table of
  // the test above covers.
  QStringList texts{QString()};
  for (qsizetype from = 0, length = 1; length <= 7; ++length) {
    // Fixed before the loop appends to the same list: the texts between the two bounds have the
    // previous length, and each is extended by the four characters in turn. Lengths 0 to 7 make
    // 21845 texts.
    const qsizetype to = texts.size();
    for (qsizetype i = from; i < to; ++i)
      for (const QChar ch : alphabet) texts << texts[i] + ch;
    from = to;
  }
  int taken = 0;
  for (const QString& text : texts) {
    QString plain = text.toLower();
    while (plain.endsWith(u'-')) plain.chop(1);
    // The exact text is needed here: DecodeMask drops an empty first group, so "-xx" would look
    // altered although its word holds it.
    const bool storedAsWritten = ExactMaskText(EncodeMask(text)) == plain;
    const bool takenByCheck = CheckMask(text).Problem == TMaskProblem::None;
    taken += takenByCheck;
    // Empty groups at the end are lost either way ("xx-" reads back as
    // "xx"); past the fourth group they are refused all the same.
    if (plain.count(u'-') < 4 && text.count(u'-') >= 4) {
      // For "x----" plain is "x", which the word does hold, so the comparison below would ask for
      // a mask of five groups to be taken.
      EXPECT_FALSE(takenByCheck) << text.toStdString();
      continue;
    }
    ASSERT_EQ(takenByCheck, storedAsWritten) << text.toStdString();
  }
  // Keeps the test from passing on too few texts. Those of seven characters with at most three '-'
  // already number 1808.
  EXPECT_GT(taken, 1000);
}

TEST(RuleFile, TrimField) {
  const struct {
    // The text ends at the first zero or at the end of the field, and spaces and control
    // characters around it go. Bytes are read as Windows-1251; 0x98, which has no letter there,
    // becomes the character of the same code, so it can be written back.
    QByteArray Field;
    QString Text;
  } cases[] = {
      {Hex("206f666669636520000000000000000000"), QStringLiteral("office")},
      {Hex("01091f6f6600000000000000000000"), QStringLiteral("of")},   // leading controls
      {Hex("6162006364000000000000000000"), QStringLiteral("ab")},     // a zero ends the text
      {Hex("61620920636400000000000000"), QStringLiteral("ab\t cd")},  // inner space kept
      {QByteArray(13, '\0'), QString()},
      {QByteArray(13, ' '), QString()},
      {QByteArray(13, '7'), QString(13, u'7')},
      {Hex("c0e1e2ff98"), QStringLiteral("Абвя") + QChar(0x98)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Field.toHex().constData());
    EXPECT_EQ(TrimField(c.Field), c.Text);
  }
}

TEST(RuleFile, RecordsAreReadUntilTheTerminatorOrAWholeEnd) {
  const QByteArray a = Record(2, "8495", 0x0223, "office");
  const QByteArray b = Record(7, "903", 0x0221, "mobile");
  const QByteArray c = Record(0, "1234567890123", 0x0000, "0123456789abcdef");
  const QList<TRule> all = {{2, "8495", 0x0223, "office"},
                            {7, "903", 0x0221, "mobile"},
                            {0, "1234567890123", 0, "0123456789abcdef"}};
  // None of these files may report damage. A record with mode 1 and no prefix ends the list, so
  // the rule behind it is not read; a zero mode alone ends nothing, because the prefix decides.
  const struct {
    const char* Name;
    QByteArray Bytes;
    QList<TRule> Rules;
  } cases[] = {
      {"terminated", a + b + c + kTerminator, all},
      {"no terminator", a + b + c, all},
      {"half a terminator", a + b + c + QByteArray(1, '\0'), all},
      {"junk behind the terminator", a + b + c + kTerminator + QByteArray(40, '\x5A'), all},
      {"empty prefix ends the list", a + Record(1, "", 0x0223, "lost") + b + kTerminator, {all[0]}},
      {"zero mode byte is not examined", Record(0, "1", 0, "") + kTerminator, {{0, "1", 0, ""}}},
      {"bars are field bytes",
       Record(2, "84|95", 0x0223, "|of|") + kTerminator,
       {{2, "84|95", 0x0223, "|of|"}}},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.Name);
    const TParsedRules parsed = ParseRules(t.Bytes);
    EXPECT_EQ(parsed.Rules, t.Rules);
    EXPECT_FALSE(parsed.DamagedAt);
  }
}

TEST(RuleFile, FullFieldsAndOddModesAreWrittenBackWhole) {
  const QByteArray file = Record(7, "1234567890123", 0x0223, "0123456789abcdef") + kTerminator;
  const TParsedRules parsed = ParseRules(file);
  ASSERT_EQ(parsed.Rules.size(), 1);
  EXPECT_EQ(parsed.Rules[0], (TRule{7, "1234567890123", 0x0223, "0123456789abcdef"}));
  EXPECT_EQ(EncodeRules(parsed.Rules).toHex(), file.toHex());
}

TEST(RuleFile, EveryTruncationKeepsTheCompleteRulesAndReportsTheCut) {
  const QByteArray file = Record(2, "8495", 0x0223, "office") + Record(1, "903", 0x0221, "m") +
                          Record(0, "8", 0, "") + kTerminator;
  const QList<TRule> rules = ParseRules(file).Rules;
  // Asserted because the loop takes up to three rules from this list as its expectation.
  ASSERT_EQ(rules.size(), 3);
  for (qsizetype size = 0; size < file.size(); ++size) {
    SCOPED_TRACE(size);
    const TParsedRules parsed = ParseRules(QByteArrayView(file).first(size));
    const qsizetype whole = std::min<qsizetype>(size / RecordSize, 3);
    EXPECT_EQ(parsed.Rules, rules.first(whole));
    // Whole records without a terminator, or with a lone zero byte behind
    // them, are a complete file; anything else is cut.
    const bool loneZero = size % RecordSize == 1 && file[size - 1] == '\0';
    // Size 65 ends with the zero mode byte of the third rule, which cannot be told from half an
    // end mark, so two rules and no damage are expected. Size 33 ends with mode 1 and is a cut at
    // 32; size 5 is a cut at 0, where the incomplete record starts.
    if ((size % RecordSize == 0 && size <= 3 * RecordSize) || loneZero)
      EXPECT_FALSE(parsed.DamagedAt);
    else
      EXPECT_EQ(parsed.DamagedAt, whole * RecordSize);
  }
}

TEST(RuleFile, EncodeRuleFollowsTheSavingRules) {
  const struct {
    TRule Rule;
    // EncodeRule refuses nothing: the sound of 19 characters is cut to 16, and Cyrillic letters
    // become one Windows-1251 byte each. An empty rule becomes 32 zeros, which a reader takes for
    // the end of the list.
    QByteArray Record;
  } cases[] = {
      {{}, QByteArray(RecordSize, '\0')},
      {{255, "12", 0x0012, ""}, Record(255, "12", 0x0012, "")},
      {{1, "Пр", 0x0011, "0123456789abcdefXYZ"}, Record(1, "\xcf\xf0", 0x0011, "0123456789abcdef")},
      {{2, " 8 ", 0x0002, " s "}, Record(2, " 8 ", 0x0002, " s ")},  // stored as it stands
      {{2, "84|95", 0x0223, "office"}, Record(2, "84|95", 0x0223, "office")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Rule));
    EXPECT_EQ(EncodeRule(c.Rule).toHex(), c.Record.toHex());
  }
}

// Loading trims the texts; a file whose texts need no trimming comes back
// byte for byte, whatever its mode bytes, mask words and '|' bytes.
TEST(RuleFile, LoadAndSaveWithoutEditsGivesBackTheBytes) {
  const QByteArray file = Record(2, "84|95", 0x0223, "office") + Record(7, "|", 0x0020, "a|b") +
                          Record(255, "1234567890123", 0x0102, "0123456789abcdef") +
                          Record(0, "\xc0\x98", 0xFFFF, "") + kTerminator;
  const TParsedRules parsed = ParseRules(file);
  EXPECT_FALSE(parsed.DamagedAt);
  EXPECT_EQ(parsed.Rules.size(), 4);
  EXPECT_EQ(EncodeRules(parsed.Rules).toHex(), file.toHex());
  // Half a terminator is completed on saving.
  EXPECT_EQ(EncodeRules(ParseRules(file.chopped(1)).Rules).toHex(), file.toHex());
}

TEST(RuleFile, CheckRuleFindsWhatTheFileCannotHold) {
  const struct {
    TRule Rule;
    // A prefix that starts with a zero counts as empty, because its stored field would end there
    // and so end the whole list on reading. Empty masks and sounds pass: the file can hold them,
    // and FindRuleMistakes reports them.
    TRuleProblem Problem;
  } cases[] = {
      {{2, "8495", 0x0223, "office"}, TRuleProblem::None},
      {{0, "1234567890123", 0, ""}, TRuleProblem::None},
      {{0, "Префикс", 1, "звук"}, TRuleProblem::None},
      {{0, "8|4", 1, "a|b"}, TRuleProblem::None},
      {{}, TRuleProblem::EmptyPrefix},
      {{2, "", 2, "office"}, TRuleProblem::EmptyPrefix},
      {{2, QString(QChar(0)) + "1", 2, "office"}, TRuleProblem::EmptyPrefix},
      {{2, "12345678901234", 0, ""}, TRuleProblem::PrefixTooLong},
      {{2, "84", 1, "日本"}, TRuleProblem::NotAnsi},
      {{2, "日", 1, ""}, TRuleProblem::NotAnsi},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Rule));
    EXPECT_EQ(CheckRule(c.Rule), c.Problem);
  }
  const auto bad = FindUnstorableRule({{1, "1", 0, ""}, {2, "2", 0, ""}, {0, "", 0, "x"}, {}});
  ASSERT_TRUE(bad);
  // The first rule that fails is given, by its index from 0; the empty rule behind it is not
  // reached.
  EXPECT_EQ(bad->Index, 2);
  EXPECT_EQ(bad->Problem, TRuleProblem::EmptyPrefix);
  EXPECT_FALSE(FindUnstorableRule({{1, "1", 0, ""}, {2, "2", 0, ""}}));
}

TEST(RuleList, ModeNames) {
  EXPECT_EQ(ModeName(1), "Выключено");
  EXPECT_EQ(ModeName(7), "7");
}

// GoogleTest builds a new fixture for each test, so each has its own folder, which QTemporaryDir
// removes with its contents at the end.
class RuleFileDisk : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return dir_.filePath(name); }
  QTemporaryDir dir_;
};

TEST_F(RuleFileDisk, ReadingAMissingFileOrAFolderFails) {
  for (const QString& path : {Path("missing.cfg"), dir_.path()}) {
    SCOPED_TRACE(path.toStdString());
    try {
      ReadRuleFile(path);
      FAIL() << "no error";
    } catch (const ERuleFileError& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Невозможно открыть файл ") + path);
      EXPECT_FALSE(e.Reason().isEmpty());
    }
  }
}

TEST_F(RuleFileDisk, WriteReplacesTheFileOrLeavesItAsItWas) {
  const QString path = Path("rules.cfg");
  WriteRuleFile(path, "old");
  // The new content is shorter than "old", 2 bytes against 3, so writing over the old bytes
  // without cutting the file would leave one behind.
  WriteRuleFile(path, kTerminator);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), kTerminator);

  // A folder under the target's name makes the write fail although its parent folder exists, a
  // different failure from the missing path.
  ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.cfg"));
  for (const QString& bad : {Path("no/such/folder/rules.cfg"), Path("folder.cfg")}) {
    SCOPED_TRACE(bad.toStdString());
    try {
      WriteRuleFile(bad, kTerminator);
      FAIL() << "no error";
    } catch (const ERuleFileError& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Невозможно сохранить файл в ") + bad);
    }
  }
  EXPECT_TRUE(QFileInfo(Path("folder.cfg")).isDir());
  // A temporary file left behind by a failed write would show up in this list.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"rules.cfg"});
}

}  // namespace
}  // namespace callerid
