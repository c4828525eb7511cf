/*
 * Looks up one ID's text in description files, first from bytes in memory and then from the
 * Black.desc and White.desc files in a ColorDescriptions folder. LookupDescription applies the
 * reading rules to bytes, while Description picks the file by scheme and finds its current content
 * on each call. Missing, unsuitable or silent sources give an empty text, and
 * MissingDescriptionMessages names the files that are absent. The last test checks the bundled
 * files themselves.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "palette/core/descriptions.h"
#include "palette/tests/test_support.h"
#include "platform/ansi_codec.h"
#include "platform/testing/run_program.h"

namespace palette {
namespace {

using testing::WriteFile;

TEST(LookupDescription, ReadingRules) {
  // Only one outer pair of quotes is removed, so ID 11 keeps its inner pair and ID 10 its single
  // quote. The key ends at the first equals sign, so ID 13 reads "a=b".
  const QByteArray file = platform::ToAnsi(
      "; comment line\r\n"
      "[Other]\r\n"
      "ID 1=from another section\r\n"
      "  [ colordescription ]  \r\n"
      "id 7=lower-case key\r\n"
      "   ID 8   =   blanks around   \r\n"
      "ID 9=\"quoted value\"\r\n"
      "ID 10=\"only one quote\r\n"
      "ID 11=\"\"twice\"\"\r\n"
      "ID 12=Фон экрана\r\n"
      "ID 13=a=b\r\n"
      "ID 14=first\r\n"
      "ID 14=second\r\n"
      "ID 15=\n"
      "no equals sign\n"
      "ID 16=unix line end\n");
  const std::pair<QString, QString> cases[] = {
      {"ID 7", "lower-case key"},
      {"ID 8", "blanks around"},
      {"ID 9", "quoted value"},
      {"ID 10", "\"only one quote"},
      {"ID 11", "\"twice\""},
      {"ID 12", "Фон экрана"},
      {"ID 13", "a=b"},
      {"ID 14", "first"},
      {"ID 15", ""},
      {"ID 16", "unix line end"},
      {"ID 1", ""},  // only in [Other]
      {"ID 99", ""},
      {"7", ""},
      {"", ""},
      {"; comment line", ""},
  };
  for (const auto& [key, description] : cases) {
    EXPECT_EQ(LookupDescription(file, key), description) << key.toStdString();
  }
  // A key that stands before any section header belongs to no section and is not found.
  EXPECT_EQ(LookupDescription("ID 1=no section\r\n", "ID 1"), "");
}

TEST(LookupDescription, LongDescriptionIsCutTo2047Characters) {
  // 2051 characters, so exactly the four of TAIL must be lost.
  const QString longText = QString(2047, u'ж') + "TAIL";
  const QString cut = LookupDescription(
      "[ColorDescription]\r\nID 3=" + platform::ToAnsi(longText) + "\r\n", "ID 3");
  EXPECT_EQ(cut, QString(2047, u'ж'));
  const QString exact(2047, u'x');
  // Exactly 2047 characters pass uncut, here also in a file whose last line has no line end.
  EXPECT_EQ(LookupDescription("[ColorDescription]\nID 3=" + exact.toLatin1(), "ID 3"), exact);
}

TEST(LookupDescription, ByteOrderMarkMeansUtf8) {
  const QByteArray utf8 = "\xEF\xBB\xBF[ColorDescription]\r\nID 2=Цвет текста\r\n";
  EXPECT_EQ(LookupDescription(utf8, "ID 2"), "Цвет текста");
  // The same bytes without the mark are Windows-1251: one character a byte.
  const QByteArray ansiGuess = QByteArray("[ColorDescription]\r\nID 2=") + "Цвет";
  // The four Cyrillic letters take eight UTF-8 bytes, so they read as eight Windows-1251
  // characters. FromAnsi decodes the same eight bytes for the comparison.
  EXPECT_EQ(LookupDescription(ansiGuess, "ID 2"), platform::FromAnsi("Цвет"));
  // A cut never splits a character of the UTF-8 file.
  const QString emoji = QString(2046, u'a') + QString::fromUtf8("\xF0\x9F\x98\x80");
  EXPECT_EQ(LookupDescription("\xEF\xBB\xBF[ColorDescription]\nID 0=" + emoji.toUtf8(), "ID 0"),
            QString(2046, u'a'));
}

class DescriptionFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // Put only writes files, so the folder they go into has to exist first.
    ASSERT_TRUE(QDir(dir_.path()).mkpath("ColorDescriptions"));
  }
  // Ends in a slash because the paths below are built by appending to it.
  QString Folder() const { return dir_.path() + "/"; }
  void Put(const char* name, const QString& text) {
    WriteFile(Folder() + "ColorDescriptions/" + name, platform::ToAnsi(text));
  }
  QTemporaryDir dir_;
};

TEST_F(DescriptionFiles, EachSchemeReadsItsOwnFileAfresh) {
  Put("Black.desc", "[ColorDescription]\r\nID 5=чёрный фон\r\n");
  EXPECT_EQ(Description(Folder(), TSchemeType::Black, "ID 5"), "чёрный фон");
  EXPECT_EQ(Description(Folder(), TSchemeType::White, "ID 5"), "");  // no White.desc

  Put("White.desc", "[ColorDescription]\r\nID 5=белый фон\r\n");
  EXPECT_EQ(Description(Folder(), TSchemeType::White, "ID 5"), "белый фон");
  // Overwrites a file that was already read. Getting the new text shows that no earlier content is
  // kept, just as the new White.desc was found after an empty answer.
  Put("Black.desc", "[ColorDescription]\r\nID 5=исправлено\r\n");
  EXPECT_EQ(Description(Folder(), TSchemeType::Black, "ID 5"), "исправлено");
}

TEST_F(DescriptionFiles, PipeOrOversizedFileGivesNoDescriptionAtOnce) {
  // Nothing ever writes to this pipe, so opening it for reading in the ordinary way would wait
  // forever.
  ASSERT_EQ(
      platform::testing::RunProgram("mkfifo", {Folder() + "ColorDescriptions/Black.desc"}).Status,
      0);
  EXPECT_EQ(Description(Folder(), TSchemeType::Black, "ID 5"), "");
  QByteArray huge = "[ColorDescription]\r\nID 5=x\r\n";
  // The padding alone reaches the limit, so the text before it puts the file over. The valid ID 5
  // at the front must not be read from it.
  huge.append(kDescriptionFileMaxSize, ' ');
  WriteFile(Folder() + "ColorDescriptions/White.desc", huge);
  EXPECT_EQ(Description(Folder(), TSchemeType::White, "ID 5"), "");
}

TEST_F(DescriptionFiles, MissingFileMessagesBlackFirst) {
  const QString shown = QDir::toNativeSeparators(Folder());
  const QString tail = "ColorDescriptions" + QString(QDir::separator()) + " с именем: ";
  const QString black =
      "Внимание! Файл описания черного типа цветов не найден!\r\nСкопируйте его в папку: " + shown +
      tail + "`Black.desc`";
  const QString white =
      "Внимание! Файл описания белого типа цветов не найден!\r\nСкопируйте его в папку: " + shown +
      tail + "`White.desc`";
  // The order is fixed, black before white, as the lists are compared element by element.
  EXPECT_EQ(MissingDescriptionMessages(Folder()), (QStringList{black, white}));
  // The folder without its closing separator is shown with one.
  EXPECT_EQ(MissingDescriptionMessages(dir_.path()), (QStringList{black, white}));

  // An empty file counts as present: only its existence matters here, not whether it describes
  // anything.
  Put("White.desc", "");
  EXPECT_EQ(MissingDescriptionMessages(Folder()), QStringList{black});
  // A folder of that name is no description file.
  ASSERT_TRUE(QDir(Folder()).mkpath("ColorDescriptions/Black.desc"));
  EXPECT_EQ(MissingDescriptionMessages(Folder()), QStringList{black});
  // The folder has to go first, since a file cannot be created under a name that a folder holds.
  QDir(Folder() + "ColorDescriptions/Black.desc").removeRecursively();
  Put("Black.desc", "");
  EXPECT_TRUE(MissingDescriptionMessages(Folder()).isEmpty());
}

// The files that ship beside the program: every ID has its key, and the
// copies beside the built programs are the same files.
TEST(BundledDescriptions, HoldEveryIdAndAreCopiedBesideThePrograms) {
  for (const char* name : {"Black.desc", "White.desc"}) {
    SCOPED_TRACE(name);
    const QByteArray bytes =
        testing::ReadFile(QString(PALETTE_SOURCE_DIR) + "/ColorDescriptions/" + name);
    ASSERT_FALSE(bytes.isEmpty());
    const QString text = platform::FromAnsi(bytes);
    EXPECT_TRUE(text.startsWith(';'));
    EXPECT_TRUE(text.contains("[ColorDescription]\r\n"));
    int keys = 0;
    for (const QString& line : text.split("\r\n")) {
      if (line.startsWith("ID ")) {
        // The running count is the expected ID, so the keys must stand in order from 0 without
        // gaps or repeats. Nothing may follow the equals sign: the bundled files hold keys without
        // texts.
        EXPECT_EQ(line, QStringLiteral("ID %1=").arg(keys));
        ++keys;
      }
    }
    EXPECT_EQ(keys, 320);
    // Compared as bytes, so a copy with converted line ends or encoding would fail.
    EXPECT_EQ(testing::ReadFile(QString(TOOLKIT_BIN_DIR) + "/ColorDescriptions/" + name), bytes);
  }
}

}  // namespace
}  // namespace palette
