// dialvox-cli from outside: run the program, read what it prints and writes.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "callerid/core/rule_record.h"
#include "callerid/tests/test_files.h"
#include "platform/testing/run_program.h"

namespace callerid {
namespace {

using TRun = platform::testing::TProgramRun;
using test_support::RuleFile;

// The macro has to expand to a string literal, because QStringLiteral takes nothing else.
TRun RunCli(const QStringList& args) {
  return platform::testing::RunProgram(QStringLiteral(DIALVOX_CLI), args);
}

// Each test gets its own temporary directory, removed with the fixture, so files of the same name
// in two tests never meet.
class DialvoxCli : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return dir_.filePath(name); }

  QString Write(const QString& name, const QByteArray& bytes) {
    return test_support::WriteTestFile(Path(name), bytes);
  }

  QByteArray Read(const QString& path) { return test_support::ReadTestFile(path); }

  // One line on stderr, ending in a newline.
  static void ExpectOneErrorLine(const TRun& run, const QString& text) {
    EXPECT_EQ(run.Err.count('\n'), 1) << run.Err.constData();
    EXPECT_TRUE(run.Err.endsWith('\n'));
    EXPECT_TRUE(QString::fromUtf8(run.Err).contains(text)) << run.Err.constData();
  }

  QTemporaryDir dir_;
};

TEST_F(DialvoxCli, DumpPrintsOneRulePerLineInUtf8) {
  // The mask word holds one group per four bits, the first group lowest: 0x0223 reads 3, 2, 2 and
  // prints as "xxx-xx-xx".
  const QString cfg =
      Write("r.cfg", EncodeRules({{2, "8495", 0x0223, "office"}, {1, "903", 1, "звук"}}));
  const TRun run = RunCli({"dump", cfg});
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(QString::fromUtf8(run.Out), QStringLiteral("2|8495|xxx-xx-xx|office\n1|903|x|звук\n"));
  EXPECT_TRUE(run.Err.isEmpty());
}

TEST_F(DialvoxCli, DumpOfACutFilePrintsTheCompleteRulesAndFails) {
  const QByteArray file = RuleFile({"2|8495|xxx-xx-xx|office", "1|903|x|m"});
  // Leaves 39 bytes: the first record of 32 and 7 bytes of the second. The dump has to print the
  // first rule on stdout and still fail, so a script can tell the list is incomplete.
  const QString cfg = Write("cut.cfg", file.first(RecordSize + 7));
  const TRun run = RunCli({"dump", cfg});
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Out, "2|8495|xxx-xx-xx|office\n");
  ExpectOneErrorLine(run,
                     cfg + QStringLiteral(": the file ends inside the rule record at offset 32"));
}

TEST_F(DialvoxCli, DumpOfAMissingFileFails) {
  const TRun run = RunCli({"dump", Path("missing.cfg")});
  EXPECT_EQ(run.Status, 1);
  EXPECT_TRUE(run.Out.isEmpty());
  ExpectOneErrorLine(run, QStringLiteral("cannot open ") + Path("missing.cfg"));
}

TEST_F(DialvoxCli, BuildWritesWhatTheConfiguratorSaves) {
  // One input with several forms at once: a CRLF ending, a blank line, a mode above 255, a mask in
  // capitals, UTF-8 bytes, an escaped backslash and an escaped tab. Mode 300 keeps its low 8 bits,
  // 44, and "XX-x" becomes 0x0012.
  const QString text = Write("r.txt",
                             "2|8495|xxx-xx-xx|office\r\n"
                             "\n"
                             "300|903|XX-x|\xD0\xB7\xD0\xB2\xD1\x83\xD0\xBA\\\\\\x09\n");
  const TRun run = RunCli({"build", text, Path("out.cfg")});
  EXPECT_EQ(run.Status, 0) << run.Err.constData();
  EXPECT_TRUE(run.Err.isEmpty());
  EXPECT_EQ(
      Read(Path("out.cfg")).toHex(),
      EncodeRules({{2, "8495", 0x0223, "office"}, {44, "903", 0x0012, QStringLiteral("звук\\\t")}})
          .toHex());
}

TEST_F(DialvoxCli, BuildRefusesARuleTheFileCannotHold) {
  // In the first text a good rule comes before the bad one, and in the second two blank lines do.
  // The expected numbers 2 and 3 show that both kinds of line are counted.
  const struct {
    QByteArray Text;
    const char* Error;
  } cases[] = {
      {"1|1||\n0||xx|office\n", ":2: the rule has an empty prefix"},
      {"\n\n1|\xE6\x97\xA5||\n", ":3: the rule holds a character that Windows-1251 cannot hold"},
      {"1|12345678901234||\n", ":1: the prefix is longer than 13 bytes"},
      {"1|12\\q||\n", ":1: a backslash must start"},
  };
  const QString out = Path("out.cfg");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Error);
    const QString text = Write("bad.txt", c.Text);
    const TRun run = RunCli({"build", text, out});
    EXPECT_EQ(run.Status, 1);
    ExpectOneErrorLine(run, text + QString::fromUtf8(c.Error));
    // A refused text must not leave an output behind, not even an empty file.
    EXPECT_FALSE(QFile::exists(out));
  }
}

TEST_F(DialvoxCli, BuildRefusesAMaskThatWouldBeStoredAsAnother) {
  // Before, "abc-12-xx" went into the file as "--xx" without a word.
  const QString out = Write("out.cfg", RuleFile({"2|8495|xxx-xx-xx|office"}));
  // The output exists before the first refusal, so the loop can show that a failed build leaves
  // the old bytes alone.
  const QByteArray before = Read(out);
  const struct {
    QByteArray Text;
    const char* Error;
  } cases[] = {
      {"2|8495|xxx-xx-xx|office\n2|903|abc-12-xx|home\n",
       ":2: 'abc-12-xx' is not a mask of at most four groups of up to 15 x, joined by '-'"},
      {"\n1|1|x-x-x-x-x|a\n",
       ":2: 'x-x-x-x-x' is not a mask of at most four groups of up to 15 x, joined by '-'"},
      {"1|1|xxxxxxxxxxxxxxxx|a\n",
       ":1: 'xxxxxxxxxxxxxxxx' is not a mask of at most four groups of up to 15 x, joined by '-'"},
      // An escape does not smuggle a character past the rule.
      {"1|1|xx\\x09x|a\n",
       ":1: 'xx\\x09x' is not a mask of at most four groups of up to 15 x, joined by '-'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Error);
    const QString text = Write("bad.txt", c.Text);
    const TRun run = RunCli({"build", text, out});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(QString::fromUtf8(run.Err),
              QStringLiteral("dialvox-cli: ") + text + QString::fromUtf8(c.Error) + u'\n');
    EXPECT_TRUE(run.Out.isEmpty());
    EXPECT_EQ(Read(out), before);
  }
  // Capitals stay accepted and are stored small, empty groups as they are.
  const QString text = Write("good.txt", "1|1|XXX-xx--X|a\n");
  // The groups are 3, 2, 0 and 1 long. The empty third one has to survive both the build and the
  // dump, or the last group would move into its place.
  const TRun run = RunCli({"build", text, out});
  EXPECT_EQ(run.Status, 0) << run.Err.constData();
  EXPECT_EQ(Read(out), RuleFile({"1|1|xxx-xx--x|a"}));
  EXPECT_EQ(RunCli({"dump", out}).Out, "1|1|xxx-xx--x|a\n");
}

TEST_F(DialvoxCli, BuildReportsAFileItCannotWrite) {
  // The rule itself is valid, so the failure can come only from the missing directory. The last
  // check turns it round: a good output path and a text file that does not exist.
  const QString text = Write("r.txt", "1|1||\n");
  const TRun run = RunCli({"build", text, Path("no/such/dir/out.cfg")});
  EXPECT_EQ(run.Status, 1);
  ExpectOneErrorLine(run, QStringLiteral("cannot write ") + Path("no/such/dir/out.cfg"));
  EXPECT_EQ(RunCli({"build", Path("none.txt"), Path("out.cfg")}).Status, 1);
}

// A record built byte by byte: mode, prefix, mask word, sound.
QByteArray Record(char mode, QByteArray prefix, quint16 mask, QByteArray sound) {
  // Pads with zero bytes up to the field's width. A value that already fills the field gets no
  // closing zero, which is how the full-width record below is made.
  prefix.resize(PrefixFieldSize, '\0');
  sound.resize(SoundFieldSize, '\0');
  // The mask word is stored with its high byte first: 0x0223 becomes the bytes 02 23.
  return mode + prefix + static_cast<char>(mask >> 8) + static_cast<char>(mask & 0xFF) + sound;
}

TEST_F(DialvoxCli, DumpThenBuildGivesBackTheFile) {
  // The records hold what a text line could lose: a bar in the prefix, fields filled to the last
  // byte, a mask with an empty first group, outer spaces, a backslash, control characters, bytes
  // above 0x7F and a bar in the sound. The two zero bytes at the end close the file.
  const QByteArray file = Record(2, "84|95", 0x0223, "office") +
                          Record(7, "1234567890123", 0x0020, "0123456789abcdef") +
                          Record(1, " 903 ", 0x0102, " \xe7\xe2\xf3\xea ") +
                          Record(0, "a\\b", 0x0010, "\x01s\r\n") +
                          Record('\xff', "\x98\xa8", 0, "x|y") + QByteArray(2, '\0');
  // The second input is the terminator alone: a file without rules gives an empty dump, and
  // building from that empty text gives the two bytes back.
  for (const QByteArray& bytes : {file, QByteArray(2, '\0')}) {
    const QString cfg = Write("in.cfg", bytes);
    const TRun dump = RunCli({"dump", cfg});
    ASSERT_EQ(dump.Status, 0);
    const QString text = Write("rules.txt", dump.Out);
    const TRun build = RunCli({"build", text, Path("back.cfg")});
    ASSERT_EQ(build.Status, 0) << build.Err.constData();
    EXPECT_EQ(Read(Path("back.cfg")).toHex(), bytes.toHex());
  }
  // The bar inside the prefix is written so that it cannot split the line.
  EXPECT_TRUE(RunCli({"dump", Write("bar.cfg", file)})
                  .Out.startsWith("2|84\\x7C95|xxx-xx-xx|office\n7|1234567890123|-xx|"));
}

TEST(DialvoxCliConventions, HelpVersionAndUsage) {
  platform::testing::ExpectConsoleToolConventions(DIALVOX_CLI, "dialvox-cli",
                                                  {{}, {"dump"}, {"copy", "a"}, {"build", "a"}});
}

// Every file the tool reads is taken only as a regular file: a pipe or a
// device is refused at once (a run that waits is stopped after 10 s).
TEST_F(DialvoxCli, PipesAndDevicesAreRefusedAtOnce) {
  const QString pipe = Path("pipe");
  // Nothing writes to this pipe, so a program that simply opened it for reading would wait without
  // end.
  ASSERT_EQ(platform::testing::RunProgram("mkfifo", {pipe}).Status, 0);
  const QStringList cases[] = {
      {"dump", pipe},
      {"dump", "/dev/zero"},
      {"build", pipe, Path("out.cfg")},
      {"build", "/dev/zero", Path("out.cfg")},
  };
  for (const QStringList& args : cases) {
    // The time limit turns such a wait into a failed test instead of a hanging one. In both
    // commands args[1] is the input, the name the message has to give.
    const TRun run = platform::testing::RunProgram(DIALVOX_CLI, args, {}, 10000);
    EXPECT_EQ(run.Status, 1) << args.join(' ').toStdString();
    EXPECT_EQ(run.ErrText(), "dialvox-cli: cannot open " + args[1] + ": Not a regular file\n");
  }
  EXPECT_FALSE(QFile::exists(Path("out.cfg")));
}

// 300 rules (9,602 bytes) where only 8 KiB may be written, as on a nearly
// full disk: the build fails and the previous file stays as it was.
TEST_F(DialvoxCli, CutShortBuildFailsAndKeepsThePreviousFile) {
  // The rules build to 300 * 32 + 2 = 9602 bytes, more than the limit of 8192, so the write breaks
  // off partway.
  QByteArray rules;
  for (int i = 0; i < 300; ++i) rules += "1|" + QByteArray::number(1000 + i) + "|xxx-xx-xx|s\n";
  const QString text = Write("rules.txt", rules);
  const QByteArray previous = EncodeRules({{2, "8495", 0x0223, "office"}});
  const QString out = Write("out.cfg", previous);
  // The shell takes the program as $0 and its arguments as "$@". Ignoring XFSZ carries over the
  // exec; without it the signal would kill the program at the limit instead of letting the write
  // fail with an error it can report.
  const TRun run = platform::testing::RunProgram(
      "sh", {"-c", "trap '' XFSZ; exec prlimit --fsize=8192 \"$0\" \"$@\"", DIALVOX_CLI, "build",
             text, out});
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.ErrText(), "dialvox-cli: cannot write " + out + ": File too large\n");
  EXPECT_EQ(Read(out), previous);
  // Hidden files are listed too, so a temporary file left by the broken-off write would show up
  // here.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden),
            (QStringList{"out.cfg", "rules.txt"}));
}

}  // namespace
}  // namespace callerid

namespace callerid {
namespace {

// Has no read helper of its own; these tests call ReadTestFile directly.
class DialvoxCliExchange : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return dir_.filePath(name); }
  QString Write(const QString& name, const QByteArray& bytes) {
    return test_support::WriteTestFile(Path(name), bytes);
  }
  QTemporaryDir dir_;
};

TEST_F(DialvoxCliExchange, ExportThenImportGivesTheFileBack) {
  // The comma in "+7,9" makes the exporter quote that prefix, and the Cyrillic sound shows that
  // the CSV is UTF-8 with a byte-order mark.
  const QByteArray file = test_support::RuleFile({"2|8495|xxx-xx-xx|office", "0|+7,9|-xx|звук"});
  const QString cfg = Write("r.cfg", file);
  TRun run = RunCli({"export", cfg, Path("r.csv")});
  ASSERT_EQ(run.Status, 0) << run.Err.constData();
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(
      test_support::ReadTestFile(Path("r.csv")),
      "\xEF\xBB\xBF" +
          QString("mode,prefix,mask,sound\r\n2,8495,xxx-xx-xx,office\r\n0,\"+7,9\",-xx,звук\r\n")
              .toUtf8());
  run = RunCli({"import", Path("r.csv"), Path("back.cfg")});
  ASSERT_EQ(run.Status, 0) << run.Err.constData();
  EXPECT_EQ(test_support::ReadTestFile(Path("back.cfg")), file);

  // What the CSV cannot carry is named.
  Write("tail.cfg", file + "xyz");
  // Two records of 32 bytes and the two-byte terminator make 66, so the three bytes added behind
  // them start at offset 66. It is a warning: the export is written and the status stays 0.
  run = RunCli({"export", Path("tail.cfg"), Path("t.csv")});
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(QString::fromUtf8(run.Err),
            "dialvox-cli: warning: " + Path("tail.cfg") +
                " differs from the file an import of the CSV writes from offset 66 on (see "
                "dialvox-cli check)\n");
}

TEST_F(DialvoxCliExchange, ImportNamesTheLineAndWritesNothing) {
  Write("bad.csv", "mode,prefix,mask,sound\n2,8495,x,a\n2,,x,a\n");
  TRun run = RunCli({"import", Path("bad.csv"), Path("out.cfg")});
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(QString::fromUtf8(run.Err),
            "dialvox-cli: " + Path("bad.csv") + ":3: the prefix is empty\n");
  EXPECT_FALSE(QFile::exists(Path("out.cfg")));
  Write("good.csv", "mode,prefix,mask,sound\n2,8495,x,a\n");
  // A valid CSV is sent to a device where writes fail for lack of space, then to a directory that
  // does not exist; last, a missing input must not create the CSV.
  EXPECT_EQ(RunCli({"import", Path("good.csv"), "/dev/full"}).Status, 1);
  EXPECT_EQ(RunCli({"import", Path("good.csv"), Path("no/dir/out.cfg")}).Status, 1);
  EXPECT_EQ(RunCli({"export", Path("missing.cfg"), Path("out.csv")}).Status, 1);
  EXPECT_FALSE(QFile::exists(Path("out.csv")));
}

// The status tells three outcomes apart: 0 for no findings, 1 for problems found, 2 for a file
// that could not be checked or a wrong command line.
TEST_F(DialvoxCliExchange, CheckStatusesAndJson) {
  const QString good = Write("good.cfg", test_support::RuleFile({"2|8495|xxx-xx-xx|office"}));
  // Keeps 40 bytes, one whole record of 32 and 8 bytes of the next, which gives the offset 32 and
  // the "8 of 32" in the finding.
  const QString cut =
      Write("cut.cfg", test_support::RuleFile({"2|8495|xx|a", "2|8495|x|b"}).left(40));
  TRun run = RunCli({"check", good});
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Out, "");
  run = RunCli({"check", cut});
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(QString::fromUtf8(run.Out),
            cut + ": offset 32: the file ends inside rule 2 (8 of 32 bytes)\n");
  // With --json the same finding comes as one object on one line, and the status stays that of the
  // plain form.
  run = RunCli({"check", "--json", cut});
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(QString::fromUtf8(run.Out),
            "{\"file\":\"" + cut +
                "\",\"findings\":[{\"kind\":\"problem\",\"offset\":32,\"text\":\"the file ends "
                "inside rule 2 (8 of 32 bytes)\"}]}\n");
  for (const QString& bad : {Path("missing.cfg"), dir_.path(), QStringLiteral("/dev/zero")}) {
    run = RunCli({"check", bad});
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err.count('\n'), 1);
  }
  EXPECT_EQ(RunCli({"check"}).Status, 2);
}

}  // namespace
}  // namespace callerid
