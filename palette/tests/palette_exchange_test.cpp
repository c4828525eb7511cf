// Colour tables through GIMP, JASC, hex and CSV palettes and back, and two
// tables compared and one checked.
#include <gtest/gtest.h>

#include "palette/core/color_code.h"
#include "palette/core/palette_error.h"
#include "palette/core/palette_exchange.h"
#include "palette/core/table_check.h"
#include "palette/tests/test_support.h"

namespace palette {
namespace {

using testing::PatternBytes;

// Feeds colour tables of known bytes through WritePalette, DetectPaletteFormat, ReadPalette,
// PlanImport and ApplyImport in turn, and expects the codes to survive. The table checks at the
// end run CompareTables and CheckTable on raw bytes. Tables come mostly from PatternBytes, so
// expected codes can be worked out from an offset: an ID's low byte lies at twice the ID, its high
// byte right behind. The tests share only this format list, which the round trip and truncation
// tests walk.
constexpr TPaletteFormat kFormats[] = {TPaletteFormat::Gimp, TPaletteFormat::Jasc,
                                       TPaletteFormat::Hex, TPaletteFormat::Csv};

TEST(PaletteExchangeTest, EveryCodeComesBackFromItsExchangeColour) {
  // The counter is an int because a 16-bit one would wrap from FFFF to 0 and the loop would never
  // end.
  for (int code = 0; code <= 0xFFFF; ++code) {
    const QColor color = ExchangeColor(static_cast<std::uint16_t>(code));
    ASSERT_EQ(ColorToCode(color.red(), color.green(), color.blue()), code) << code;
  }
  // The ends of the range are stretched, so full 5 and 6 bit values become 255 and not 248 or 252.
  EXPECT_EQ(ExchangeColor(0xFFFF), QColor(255, 255, 255));
  // 8410 holds red 16, green 32 and blue 16. 16 of 31 gives 132 and 32 of 63 gives 130, so a grey
  // code need not give equal components.
  EXPECT_EQ(ExchangeColor(0x8410), QColor(132, 130, 132));
}

// Export, read back (the format found by content alone) and import into the
// same table: byte for byte, the bytes behind ID 319 and a short table's
// length included, and nothing moved.
TEST(PaletteExchangeTest, EveryFormatRoundTripsByteForByte) {
  // 643 bytes are 320 IDs and three bytes behind them, 640 is an exact table, and 7 is three IDs
  // and an odd byte.
  for (const qsizetype size : {qsizetype{643}, qsizetype{640}, qsizetype{7}}) {
    const TColorTable original(PatternBytes(size));
    for (const TPaletteFormat format : kFormats) {
      SCOPED_TRACE(::testing::Message() << "size " << size << ", format " << int(format));
      // The comma and quotes in the description make the CSV writer quote the field; a reader that
      // split at every comma would lose its columns.
      const QByteArray text = WritePalette(
          original, format, [](int id) { return QStringLiteral("a, \"b\" %1").arg(id); });
      // The .txt ending decides nothing, so only the text can name the format.
      ASSERT_EQ(DetectPaletteFormat(text, "palette.txt"), format);
      const QList<TPaletteEntry> colors = ReadPalette(text, format);
      // Half of 643 is 321, hence the cap: the pair behind ID 319 is no colour and must not be
      // exported.
      ASSERT_EQ(colors.size(), std::min<qsizetype>(size / 2, kColorIdCount));
      const TPaletteImport plan = PlanImport(colors);
      // Exported colours lead back to the very codes they came from, so rounding moves no
      // component.
      EXPECT_EQ(plan.LargestShift, 0);
      TColorTable table = original;
      ApplyImport(table, plan.Changes);
      EXPECT_EQ(table.Bytes(), original.Bytes());
      // Into a table of other colours, every held ID takes the exported code.
      TColorTable other(QByteArray(size, '\x55'));
      // Each entry here starts as 5555. Neighbouring pattern bytes differ by 7, so no exported
      // code equals it, and an ID the import skipped would show.
      ApplyImport(other, plan.Changes);
      for (int id = 0; id < colors.size(); ++id)
        EXPECT_EQ(other.ReadEntry(id), original.ReadEntry(id));
    }
  }
}

TEST(PaletteExchangeTest, WorkedTexts) {
  // Codes are stored low byte first. The length is given because the first byte is zero and would
  // otherwise end the string at once.
  const TColorTable table(QByteArray("\x00\xF8\x1F\x00", 4));  // F800 red, 001F blue
  // ID 1 gets an empty description: the GIMP line then ends after the ID without a colon, and the
  // CSV row ends in an empty field.
  const auto describe = [](int id) {
    return id == 0 ? QStringLiteral("Фон, \"главный\"") : QString();
  };
  // Components are padded to three places and a tab parts them from the name. Quotes stay as they
  // are here, while CSV doubles them.
  EXPECT_EQ(WritePalette(table, TPaletteFormat::Gimp, describe),
            QString("GIMP Palette\nName: colour table\nColumns: 20\n#\n255   0   0\tID 0: Фон, "
                    "\"главный\"\n  0   0 255\tID 1\n")
                .toUtf8());
  EXPECT_EQ(WritePalette(table, TPaletteFormat::Jasc),
            "JASC-PAL\r\n0100\r\n2\r\n255 0 0\r\n0 0 255\r\n");
  EXPECT_EQ(WritePalette(table, TPaletteFormat::Hex), "#FF0000\n#0000FF\n");
  // CSV opens with a UTF-8 byte order mark and ends its rows in CR LF; the code keeps its leading
  // zeros, as in 001F.
  EXPECT_EQ(WritePalette(table, TPaletteFormat::Csv, describe),
            "\xEF\xBB\xBF" +
                QString("ID,code,R,G,B,description\r\n0,F800,255,0,0,\"Фон, \"\"главный\"\"\"\r\n"
                        "1,001F,0,0,255,\r\n")
                    .toUtf8());
}

TEST(PaletteExchangeTest, ReadsWhatOtherProgramsWrite) {
  struct TCase {
    const char* Text;
    TPaletteFormat Format;
    QList<TPaletteEntry> Colors;
  };
  const TCase cases[] = {
      // GIMP: comments, a name with blanks, tabs, CR LF, no name at all.
      {"GIMP Palette\r\nName: Mine\r\nColumns: 4\r\n# comment\r\n 10\t20 30\tDark  red\r\n"
       "255 255 255\r\n",
       TPaletteFormat::Gimp,
       {{0, 10, 20, 30}, {1, 255, 255, 255}}},
      {"JASC-PAL\n0100\n1\n1 2 3\n\n", TPaletteFormat::Jasc, {{0, 1, 2, 3}}},
      // Hex lists with or without '#', either case, blank lines.
      {"\xEF\xBB\xBF#a0B0c0\n\nffffff\n",
       TPaletteFormat::Hex,
       {{0, 0xA0, 0xB0, 0xC0}, {1, 255, 255, 255}}},
      // CSV by column names in any order, IDs in any order, ';' as separator.
      {"r;g;b;id\n1;2;3;7\n4;5;6;2\n", TPaletteFormat::Csv, {{2, 4, 5, 6}, {7, 1, 2, 3}}},
      {"ID,R,G,B\n\"319\", 0 ,0,0\n", TPaletteFormat::Csv, {{319, 0, 0, 0}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    // The name has no extension, so the first line alone must tell the format.
    ASSERT_EQ(DetectPaletteFormat(c.Text, "x"), c.Format);
    // Lists without IDs number their colours from 0. CSV entries come back in ascending ID order:
    // rows for 7 and then 2 are expected as 2 and 7.
    EXPECT_EQ(ReadPalette(c.Text, c.Format), c.Colors);
  }
  // Without a telling first line the extension decides.
  EXPECT_EQ(DetectPaletteFormat("", "a.GPL"), TPaletteFormat::Gimp);
  EXPECT_EQ(DetectPaletteFormat("\n", "a.csv"), TPaletteFormat::Csv);
}

TEST(PaletteExchangeTest, BadPalettesAreRefusedWithTheLine) {
  struct TCase {
    TPaletteFormat Format;
    QByteArray Text;
    const char* Message;
  };
  const QByteArray many = QByteArray("#000000\n").repeated(321);
  const TCase cases[] = {
      {TPaletteFormat::Gimp, "GIMP Palette\n1 2\n", "line 2: '1 2' is not a colour 'R G B name'"},
      {TPaletteFormat::Gimp, "GIMP Palette\n1 2 256\n",
       "line 2: '256' is not a colour component from 0 to 255"},
      {TPaletteFormat::Gimp, "Name: x\n1 2 3\n", "line 1: 'GIMP Palette' must come first"},
      {TPaletteFormat::Gimp, "GIMP Palette\n", "the palette holds no colours"},
      {TPaletteFormat::Jasc, "JASC-PAL\n0100\n2\n1 2 3\n",
       "line 5: the palette announces 2 colours, but holds 1"},
      {TPaletteFormat::Jasc, "JASC-PAL\n0100\n1\n1 2 3\n4 5 6\n",
       "line 5: the palette announces 1 colours, but more follow"},
      {TPaletteFormat::Jasc, "JASC-PAL\n0100\n", "line 3: the palette ends inside its header"},
      {TPaletteFormat::Jasc, "JASC-PAL\n0200\n1\n1 2 3\n", "line 2: the version must be 0100"},
      {TPaletteFormat::Jasc, "JASC-PAL\n0100\n1\n1 2 3 4\n",
       "line 4: '1 2 3 4' is not a colour 'R G B'"},
      {TPaletteFormat::Hex, "#ff0000\n#ff00\n", "line 2: '#ff00' is not a colour #RRGGBB"},
      {TPaletteFormat::Hex, many, "line 321: more than 320 colours; a colour table has 320 IDs"},
      {TPaletteFormat::Hex, "#ff0000\n\xFF\n", "the text is not UTF-8"},
      {TPaletteFormat::Csv, "1,2,3,4\n",
       "line 1: the header row must name the columns ID, R, G and B "
       "(ID,code,R,G,B,description)"},
      {TPaletteFormat::Csv, "ID,R,G,B\n1,2,3,4\n1,2,3,4\n", "line 3: ID 1 is given twice"},
      {TPaletteFormat::Csv, "ID,R,G,B\n320,2,3,4\n", "line 2: the ID must be from 0 to 319"},
      {TPaletteFormat::Csv, "ID,R,G,B\n-1,2,3,4\n", "line 2: '-1' is not a colour ID"},
      {TPaletteFormat::Csv, "ID,R,G,B\n1,2,3\n",
       "line 2: '' is not a colour component from 0 to 255"},
      {TPaletteFormat::Csv, "ID,R,G,B\n\n\"1,2,3,4\n", "line 3: a quoted field is never closed"},
      {TPaletteFormat::Csv, "ID,R,G,B\n\"1\"x,2,3,4\n", "line 2: text follows a closing quote"},
      {TPaletteFormat::Csv, "ID,R,G,B\n", "the palette holds no colours"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text.left(60).toStdString());
    try {
      ReadPalette(c.Text, c.Format);
      // Reached only if the palette was accepted. It records a failure without leaving the loop,
      // so the other cases still run.
      ADD_FAILURE() << "taken";
    } catch (const EPaletteError& e) {
      EXPECT_EQ(e.Message(), QString::fromUtf8(c.Message));
    }
  }
  // The .pal ending does not rescue a RIFF opening: the extension cannot overrule content that is
  // refused.
  EXPECT_THROW(DetectPaletteFormat("RIFF\x10\0\0\0PAL data", "a.pal"), EPaletteError);
  EXPECT_THROW(DetectPaletteFormat("hello", "a.txt"), EPaletteError);
}

// Every cut of a valid palette is read or refused with a message, never more.
TEST(PaletteExchangeTest, EveryTruncatedPaletteIsReadOrRefused) {
  const TColorTable table(PatternBytes(12));
  for (const TPaletteFormat format : kFormats) {
    // The Cyrillic letter takes two bytes and the quote forces CSV quoting, so some cuts fall
    // inside a character or an open field.
    const QByteArray text = WritePalette(table, format, [](int) { return QStringLiteral("д,\""); });
    // Starts at the empty text and stops one byte short of the whole one. A cut may still be a
    // valid shorter palette, so both outcomes pass; another type of exception fails the test.
    for (qsizetype n = 0; n < text.size(); ++n) {
      try {
        for (const TPaletteEntry& entry : ReadPalette(text.left(n), format))
          EXPECT_TRUE(entry.Id >= 0 && entry.Id < 6);
      } catch (const EPaletteError&) {
      }
    }
  }
}

TEST(PaletteExchangeTest, ImportReportsTheLargestMoveAndItsIds) {
  // ID 9 moves by 3, 2 and 2 in its components. The shift is the largest of them, 3, and not their
  // sum.
  const TPaletteImport plan =
      PlanImport({{0, 255, 0, 0}, {1, 252, 0, 0}, {2, 1, 0, 0}, {3, 0, 0, 3}, {9, 252, 2, 2}});
  // 252 red rounds to 1F (255), 3 blue to 0, 1 red to 0.
  EXPECT_EQ(plan.LargestShift, 3);
  // IDs that tie for the largest shift are all listed; ID 2 moves by only 1 and is left out.
  EXPECT_EQ(plan.LargestShiftIds, (QList<int>{1, 3, 9}));
  EXPECT_EQ(plan.Changes,
            (QList<TColorChange>{{0, 0xF800}, {1, 0xF800}, {2, 0}, {3, 0}, {9, 0xF800}}));
  // White is met exactly, so the shift is 0 and no ID is listed, rather than every ID tying at 0.
  EXPECT_EQ(PlanImport({{4, 255, 255, 255}}).LargestShiftIds, QList<int>{});
}

TEST(TableCheckTest, CompareNamesEveryDifferingIdAndTheTail) {
  QByteArray a = PatternBytes(644);
  QByteArray b = a;
  // Offset 11 is the high byte of ID 5. The pattern holds 49 and 50 at offsets 10 and 11, so 5049
  // becomes 7849 with 'x'.
  b[11] = 'x';   // ID 5
  b[639] = 'y';  // ID 319
  TTableComparison comparison = CompareTables(a, b);
  // Stops the test here if the count is wrong, since the lines below index the list.
  ASSERT_EQ(comparison.Ids.size(), 2);
  EXPECT_EQ(comparison.Ids[0].Id, 5);
  EXPECT_EQ(comparison.Ids[0].A, static_cast<std::uint16_t>(0x5049));
  EXPECT_EQ(comparison.Ids[0].B, static_cast<std::uint16_t>(0x7849));
  EXPECT_EQ(comparison.Ids[1].Id, 319);
  EXPECT_FALSE(comparison.TailDiffers);
  EXPECT_TRUE(CompareTables(a, a).Same());

  b = a;
  // Offset 642 lies behind the 640 bytes of the IDs, so it counts as tail and names no ID.
  b[642] = 'z';
  comparison = CompareTables(a, b);
  EXPECT_TRUE(comparison.Ids.isEmpty());
  EXPECT_TRUE(comparison.TailDiffers);

  // A shorter table holds no entry for the IDs it lacks; an odd byte is tail.
  comparison = CompareTables(a.left(7), a.left(4));
  ASSERT_EQ(comparison.Ids.size(), 1);
  // Seven bytes hold IDs 0 to 2, four hold 0 and 1. ID 2 is 1F then 26, read as 261F, against no
  // value at all on the other side.
  EXPECT_EQ(comparison.Ids[0], (TTableDifference{2, 0x261F, std::nullopt}));
  EXPECT_TRUE(comparison.TailDiffers);
}

TEST(TableCheckTest, FindsEverySizeProblemWithItsOffset) {
  struct TCase {
    qsizetype Size;
    QList<platform::TFinding> Findings;
  };
  // 101 bytes give two findings at offset 100: half of ID 50 is there, yet ID 50 also counts among
  // the missing ones.
  const TCase cases[] = {
      {640, {}},
      {0,
       {{0, "the table holds no colour ID; IDs 0 to 319 are missing (a table holds 640 bytes)"}}},
      {101,
       {{100, "the table ends inside colour ID 50 (one byte of two)"},
        {100, "the table ends after ID 49; IDs 50 to 319 are missing (a table holds 640 bytes)"}}},
      {638, {{638, "the table ends after ID 318; ID 319 is missing (a table holds 640 bytes)"}}},
      {645, {{640, "5 bytes behind ID 319 are no colour (a table holds 640 bytes)"}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Size);
    // The lists are compared whole, so the order of the findings matters as well as offset and
    // wording.
    EXPECT_EQ(CheckTable(PatternBytes(c.Size)), c.Findings);
  }
}

}  // namespace
}  // namespace palette
