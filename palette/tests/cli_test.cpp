// huebook-cli, run as a script would run it.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "palette/tests/test_support.h"
#include "platform/testing/run_program.h"

namespace palette {
namespace {

using testing::PatternBytes;
using testing::ReadFile;
using testing::WriteFile;

// Status starts at -1, so a TRun that was never filled in cannot pass for a run that ended with 0
// or 1.
struct TRun {
  int Status = -1;
  QString Out;
  QString Err;
};

// Fills TRun by position. Out and Err have the same type, so reordering the fields would still
// compile and silently swap the two streams.
TRun RunCli(const QStringList& args) {
  const auto run = platform::testing::RunProgram(QStringLiteral(HUEBOOK_CLI), args);
  return {run.Status, run.OutText(), run.ErrText()};
}

class CliTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes GoogleTest skip the test body, so no test writes to a folder
  // that was not created.
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QString Path(const QString& name) const { return dir_.filePath(name); }
  // GoogleTest builds a new fixture for each test and QTemporaryDir removes its folder when
  // destroyed, so tests can reuse file names without seeing each other's files.
  QTemporaryDir dir_;
};

TEST_F(CliTest, DumpPrintsEveryIdTheTableHoldsCompletely) {
  QByteArray bytes(5, '\0');
  bytes[0] = '\x00';  // ID 0: F800
  bytes[1] = '\xF8';
  // 64B8 splits into 5, 6 and 5 bits: red 12, green 37, blue 24. Shifted up to eight bits they are
  // 12*8 = 96, 37*4 = 148 and 24*8 = 192, the numbers expected below.
  bytes[2] = '\xB8';  // ID 1: 64B8
  bytes[3] = '\x64';
  bytes[4] = '\x77';  // a last odd byte holds no ID
  WriteFile(Path("small.tab"), bytes);
  const TRun run = RunCli({"dump", Path("small.tab")});
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Out, "ID 0 F800 248 0 0\nID 1 64B8 96 148 192\n");
  EXPECT_EQ(run.Err, "");

  WriteFile(Path("long.tab"), PatternBytes(700));
  // The output ends in a line feed, so a plain split would add an empty last piece and give 321
  // instead of 320.
  const QStringList lines = RunCli({"dump", Path("long.tab")}).Out.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 320);  // bytes behind ID 319 are no ID
  EXPECT_TRUE(lines.last().startsWith("ID 319 "));
}

TEST_F(CliTest, SetWritesOneEntryAndKeepsEveryOtherByte) {
  // 641 bytes are 320 entries of two bytes and one odd byte, which the tool must carry over as
  // well.
  const QByteArray original = PatternBytes(641);
  WriteFile(Path("in.tab"), original);
  QByteArray expected = original;
  // ID 5 lies at bytes 2*5 = 10 and 11, low byte first, so F800 is stored as 00 F8.
  expected[10] = '\x00';
  expected[11] = '\xF8';
  // Either case, with or without the # that colour pickers copy.
  for (const char* color : {"ff0000", "FF0000", "#ff0000", "#Ff0000"}) {
    SCOPED_TRACE(color);
    // Without this, the file from the previous spelling would satisfy the comparison even if this
    // run wrote nothing.
    QFile::remove(Path("out"));
    const TRun run = RunCli({"set", Path("in.tab"), "5", color, Path("out")});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(ReadFile(Path("out")), expected);  // OUT taken as given: no ".tab"
  }
  EXPECT_FALSE(QFile::exists(Path("out.tab")));
  EXPECT_EQ(ReadFile(Path("in.tab")), original);

  // An ID beyond a short table grows it with zeros; OUT may be the input.
  WriteFile(Path("short.tab"), QByteArray("\x01\x02", 2));
  // ID 3 needs bytes 6 and 7, so the two-byte table grows to eight. 646496 is 100, 100, 150, which
  // rounds to 12, 25 and 18, giving code 6332 and the stored bytes 32 63.
  ASSERT_EQ(RunCli({"set", Path("short.tab"), "3", "646496", Path("short.tab")}).Status, 0);
  // The explicit length is needed because the text holds zero bytes, at which a plain C string
  // would end.
  EXPECT_EQ(ReadFile(Path("short.tab")), QByteArray("\x01\x02\0\0\0\0\x32\x63", 8));
}

TEST_F(CliTest, BadInputIsOneLineExitOneAndNoFile) {
  WriteFile(Path("in.tab"), PatternBytes(640));
  const QString out = Path("out.tab");
  // The rows cover IDs outside 0 to 319 or not a number, malformed colours, inputs that are
  // missing or not regular files, and outputs that cannot be written. A new row must also end with
  // status 1, since the loop expects the same result from all of them.
  const QStringList cases[] = {
      {"set", Path("in.tab"), "320", "FF0000", out},
      {"set", Path("in.tab"), "-1", "FF0000", out},
      {"set", Path("in.tab"), "5x", "FF0000", out},
      {"set", Path("in.tab"), "", "FF0000", out},
      {"set", Path("in.tab"), "5", "FF00", out},
      {"set", Path("in.tab"), "5", "GG0000", out},
      {"set", Path("in.tab"), "5", "#ff88", out},
      {"set", Path("in.tab"), "5", "##ff8800", out},
      {"set", Path("in.tab"), "5", "#gg0000", out},
      {"set", Path("in.tab"), "5", "ff8800#", out},
      {"set", Path("in.tab"), "5", "#", out},
      {"set", Path("missing.tab"), "5", "FF0000", out},
      {"set", Path("in.tab"), "5", "FF0000", Path("no/such/folder/out.tab")},
      {"dump", Path("missing.tab")},
      {"dump", dir_.path()},
      {"dump", Path("pipe.tab")},
      {"dump", "/dev/zero"},
      {"set", Path("pipe.tab"), "5", "FF0000", out},
      {"set", Path("in.tab"), "5", "FF0000", "/dev/full"},
  };
  // A pipe or device is refused at once; a run that waits is stopped after
  // 60 s and fails here.
  ASSERT_EQ(platform::testing::RunProgram("mkfifo", {Path("pipe.tab")}).Status, 0);
  for (const QStringList& args : cases) {
    SCOPED_TRACE(args.join(' ').toStdString());
    const TRun run = RunCli(args);
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Out, "");
    // One line feed in total, together with one at the very end, means exactly one complete line.
    EXPECT_EQ(run.Err.count('\n'), 1);
    EXPECT_TRUE(run.Err.endsWith('\n'));
    // Checked after each run, so the trace names the arguments that left a file behind.
    EXPECT_FALSE(QFile::exists(out));
  }
  EXPECT_TRUE(
      RunCli({"dump", Path("missing.tab")})
          .Err.contains("Cannot open file \"" + QDir::toNativeSeparators(Path("missing.tab"))));
  EXPECT_TRUE(RunCli({"set", Path("in.tab"), "320", "FF0000", out}).Err.contains("'320'"));
  EXPECT_EQ(RunCli({"set", Path("in.tab"), "5", "##ff8800", out}).Err,
            "huebook-cli: '##ff8800' is not a colour of six hexadecimal digits RRGGBB or "
            "#RRGGBB\n");
  EXPECT_EQ(RunCli({"dump", "/dev/zero"}).Err,
            "huebook-cli: Cannot open file \"/dev/zero\". Not a regular file\n");
  // QDir::Files leaves out pipes, so pipe.tab is not listed although it is still there. The check
  // also covers rows that name an output other than out.tab.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"in.tab"});
}

TEST(CliConventionsTest, HelpVersionAndUsage) {
  // The four argument lists are no command at all, dump without its file, an unknown command, and
  // set with three of its four arguments.
  platform::testing::ExpectConsoleToolConventions(
      HUEBOOK_CLI, "huebook-cli", {{}, {"dump"}, {"frobnicate", "in.tab"}, {"set", "a", "1", "2"}});
}

// A save cut short (here by the file size limit, as by a nearly full disk)
// is a failure and leaves the previous table as it was.
TEST_F(CliTest, CutShortSaveFailsAndKeepsThePreviousTable) {
  // The input must be larger than the 4096-byte limit below. As set keeps all the other bytes, its
  // output would also be 8192 bytes and cannot be written whole. Reading is not limited.
  WriteFile(Path("in.tab"), PatternBytes(8192));
  WriteFile(Path("out.tab"), PatternBytes(640));
  // An ignored signal stays ignored across exec, so writing past the limit returns an error
  // instead of killing the tool by XFSZ. After -c and the script, sh takes the next argument as
  // $0, here the tool's path, and the rest as "$@". Because of exec, the status seen is the tool's
  // own.
  const auto run = platform::testing::RunProgram(
      "sh", {"-c", "trap '' XFSZ; exec prlimit --fsize=4096 \"$0\" \"$@\"", HUEBOOK_CLI, "set",
             Path("in.tab"), "5", "FF0000", Path("out.tab")});
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.ErrText(),
            "huebook-cli: Cannot create file \"" + Path("out.tab") + "\". File too large\n");
  EXPECT_EQ(ReadFile(Path("out.tab")), PatternBytes(640));
  // Hidden files are listed too, so a temporary file left under a dotted name would also fail the
  // test.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden),
            (QStringList{"in.tab", "out.tab"}));
}

}  // namespace
}  // namespace palette

namespace palette {
namespace {

using testing::PatternBytes;
using testing::ReadFile;
using testing::WriteFile;

class CliExchangeTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QString Path(const QString& name) const { return dir_.filePath(name); }
  // Returns the whole run rather than a TRun, so tests can compare the raw output or its decoded
  // text.
  platform::testing::TProgramRun Run(const QStringList& args) {
    return platform::testing::RunProgram(QStringLiteral(HUEBOOK_CLI), args);
  }
  QTemporaryDir dir_;
};

// export then import into the same table: the same bytes, through files and
// the format found by content (the palette's name tells nothing).
TEST_F(CliExchangeTest, ExportThenImportGivesTheTableBack) {
  // 643 bytes are all 320 IDs plus three bytes that belong to none.
  WriteFile(Path("in.tab"), PatternBytes(643));
  for (const QString format : {"gpl", "pal", "hex", "csv"}) {
    SCOPED_TRACE(format.toStdString());
    auto run = Run({"export", Path("in.tab"), format, Path("palette")});
    ASSERT_EQ(run.Status, 0) << run.ErrText().toStdString();
    EXPECT_EQ(run.Out, "");
    // The bytes behind ID 319 are the loss the palette cannot carry.
    EXPECT_EQ(run.ErrText(), "huebook-cli: warning: " + Path("in.tab") +
                                 " holds 3 bytes behind its last whole ID, which a palette "
                                 "cannot carry; an import into " +
                                 Path("in.tab") + " keeps them\n");
    // The first argument is the base table: the palette supplies the 320 colours and in.tab the
    // three bytes behind them.
    run = Run({"import", Path("in.tab"), Path("palette"), Path("out.tab")});
    ASSERT_EQ(run.Status, 0) << run.ErrText().toStdString();
    // Exported components round back to the same code. For 0A03, shown as 8 64 24, 8*31/255 = 0.97
    // gives 1, 64*63/255 = 15.8 gives 16 and 24*31/255 = 2.9 gives 3, which is 0A03 again.
    EXPECT_EQ(run.OutText(), "320 colours imported; every colour is exact in the phone's codes\n");
    EXPECT_EQ(ReadFile(Path("out.tab")), PatternBytes(643));
  }
  WriteFile(Path("whole.tab"), PatternBytes(640));
  EXPECT_EQ(Run({"export", Path("whole.tab"), "hex", Path("p.hex")}).Err, "");
}

TEST_F(CliExchangeTest, ImportReportsRoundingAndRefusesBadPalettes) {
  WriteFile(Path("in.tab"), PatternBytes(640));
  WriteFile(Path("p.gpl"), "GIMP Palette\n252 0 0 a\n0 0 3\n10 20 30\n");
  auto run = Run({"import", Path("in.tab"), Path("p.gpl"), Path("out.tab")});
  ASSERT_EQ(run.Status, 0);
  // Red 252 rounds to 31, the top step. The 3 fits only if that step counts as 255, not as the 248
  // that dump prints, which would be 4 away. Blue 3 falls to 0 and is also off by 3.
  EXPECT_EQ(run.OutText(),
            "3 colours imported; rounding to the phone's codes moved a colour component by at "
            "most 3 (IDs 0, 1, 2)\n");
  QByteArray expected = PatternBytes(640);
  // Three palette colours replace the first six bytes, and IDs from 3 on keep the base table's
  // values. 10 20 30 rounds to 1, 5 and 4, code 08A4, stored as A4 08.
  expected.replace(0, 6, QByteArray("\x00\xF8\x00\x00\xA4\x08", 6));
  EXPECT_EQ(ReadFile(Path("out.tab")), expected);

  WriteFile(Path("bad.hex"), "#ff0000\nnot a colour\n");
  run = Run({"import", Path("in.tab"), Path("bad.hex"), Path("bad.tab")});
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.ErrText(), "huebook-cli: " + Path("bad.hex") +
                               ": line 2: 'not a colour' is not a colour #RRGGBB\n");
  EXPECT_FALSE(QFile::exists(Path("bad.tab")));
  EXPECT_EQ(Run({"import", Path("in.tab"), dir_.path(), Path("bad.tab")}).Status, 1);
  EXPECT_EQ(Run({"export", Path("in.tab"), "gpl", "/dev/full"}).Status, 1);
  EXPECT_EQ(Run({"export", Path("in.tab"), "gpl", Path("no/such/dir/p.gpl")}).Status, 1);
  // An unknown format is a usage error with status 2, unlike the file failures above, which end
  // with 1.
  EXPECT_EQ(Run({"export", Path("in.tab"), "png", Path("p.png")}).Status, 2);
}

// Status 0 means equal, 1 different, and 2 that the comparison could not be made, so a script can
// tell a difference from a failure.
TEST_F(CliExchangeTest, DiffListsDifferingIdsAndExitsAsDiff) {
  WriteFile(Path("a.tab"), PatternBytes(640));
  // Two bytes more than a.tab: they would be ID 320, which does not exist, so they are reported as
  // trailing bytes and not as an ID.
  QByteArray b = PatternBytes(642);
  b[0] = '\x00';
  b[1] = '\xF8';
  WriteFile(Path("b.tab"), b);
  WriteFile(Path("short.tab"), PatternBytes(4));
  auto run = Run({"diff", Path("a.tab"), Path("a.tab")});
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Out, "");
  run = Run({"diff", Path("a.tab"), Path("b.tab")});
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.OutText(),
            "ID 0: 0A03 8 64 24 | F800 248 0 0\nthe bytes behind the last whole ID differ\n");
  run = Run({"diff", Path("short.tab"), Path("a.tab")});
  EXPECT_EQ(run.Status, 1);
  // Four bytes hold IDs 0 and 1, which match. IDs 2 to 319 exist only in a.tab, which makes 318
  // lines.
  EXPECT_EQ(run.OutText().count('\n'), 318);
  EXPECT_TRUE(run.OutText().startsWith("ID 2: none | 261F 32 192 248\n"));
  for (const QStringList& args : {QStringList{"diff", Path("a.tab"), Path("missing.tab")},
                                  QStringList{"diff", "/dev/zero", Path("a.tab")}}) {
    run = Run(args);
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.ErrText().count('\n'), 1);
  }
  EXPECT_EQ(Run({"diff", Path("a.tab")}).Status, 2);
}

TEST_F(CliExchangeTest, CheckListsEveryProblemWithItsOffset) {
  WriteFile(Path("good.tab"), PatternBytes(640));
  // Nine bytes hold IDs 0 to 3 in bytes 0 to 7 and half of ID 4 at byte 8. The broken entry and
  // the missing range therefore both report offset 8.
  WriteFile(Path("odd.tab"), PatternBytes(9));
  auto run = Run({"check", Path("good.tab")});
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Out, "");
  run = Run({"check", Path("odd.tab")});
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.OutText(),
            Path("odd.tab") + ": offset 8: the table ends inside colour ID 4 (one byte of two)\n" +
                Path("odd.tab") +
                ": offset 8: the table ends after ID 3; IDs 4 to 319 are missing (a table holds "
                "640 bytes)\n");
  run = Run({"check", "--json", Path("good.tab")});
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.OutText(), "{\"file\":\"" + Path("good.tab") + "\",\"findings\":[]}\n");
  // The option is accepted after the file name as well as before it, and does not change the exit
  // status.
  run = Run({"check", Path("odd.tab"), "--json"});
  EXPECT_EQ(run.Status, 1);
  EXPECT_TRUE(run.OutText().contains(
      "{\"kind\":\"problem\",\"offset\":8,\"text\":\"the table ends inside"));
  run = Run({"check", Path("missing.tab")});
  // A file that cannot be read gives 2 and no findings, so it is not mistaken for a table with
  // problems, which gives 1.
  EXPECT_EQ(run.Status, 2);
  EXPECT_EQ(run.Out, "");
}

}  // namespace
}  // namespace palette
