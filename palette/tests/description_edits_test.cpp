/*
 * Searches and rewrites the texts that a description file gives for colour IDs. The tests tie
 * writing to reading: what WriteDescriptions stores must come back unchanged from
 * LookupDescription, and LookupDescriptions must agree with it for all 320 IDs. A file is
 * Windows-1251 unless it starts with a UTF-8 byte order mark, and an edit keeps that encoding and
 * the line ends. The tricky file collects lines that a simpler parser would read differently, and
 * serves both the lookup and the writing tests.
 */
#include <gtest/gtest.h>

#include "palette/core/descriptions.h"
#include "platform/ansi_codec.h"

namespace palette {
namespace {

// The rules of LookupDescription, in one file.
const QByteArray kTrickyFile = platform::ToAnsi(
    "; comment\r\n"
    "[Other]\r\n"
    "ID 1=from another section\r\n"
    "  [ colordescription ]  \r\n"
    "id 7=lower-case key\r\n"
    "   ID 8   =   blanks around   \r\n"
    "ID 9=\"quoted\"\r\n"
    "ID 07=leading zero\r\n"
    "ID +6=plus\r\n"
    "ID 5\r=a carriage return inside the key\r\n"
    "ID 3 \f=a form feed after the number\r\n"
    "ID 14=first\r\n"
    "ID 14=second\r\n"
    "ID 319=last\r\n"
    "ID 320=past the end\r\n"
    "[ColorDescription]\r\n"
    "ID 2=second section\r\n");

// The list must follow the single lookup even for odd lines such as "ID 07" or "ID +6", whatever
// that lookup makes of them.
TEST(LookupDescriptions, AgreesWithTheLookupOfEachKey) {
  const QStringList all = LookupDescriptions(kTrickyFile);
  ASSERT_EQ(all.size(), 320);
  for (int id = 0; id < 320; ++id) {
    ASSERT_EQ(all[id], LookupDescription(kTrickyFile, QStringLiteral("ID %1").arg(id))) << id;
  }
  EXPECT_EQ(all[14], "first");
  // A later section with the same name is searched too when the first does not hold the key.
  EXPECT_EQ(all[2], "second section");
  // An empty file still gives 320 entries, so the list can be indexed by ID without a size check.
  EXPECT_EQ(LookupDescriptions({}), QStringList(320));
}

TEST(MatchingIds, AnyLetterCaseInCyrillicAndLatin) {
  // The position in the list is the ID, so the empty text at 5 is an ID without a description.
  const QStringList descriptions = {"Фон Экрана", "текст меню", "ФОН меню",
                                    "Background", "Ёлка",       ""};
  // Blanks around the search text are dropped. A text with nothing left matches no ID, although an
  // empty string is contained in any text.
  const std::pair<QString, QList<int>> cases[] = {
      {"фон", {0, 2}},   {"МЕНЮ", {1, 2}}, {"back", {3}}, {"ёЛ", {4}},
      {" фон ", {0, 2}}, {"", {}},         {"   ", {}},   {"нет такого", {}},
  };
  for (const auto& [text, ids] : cases) {
    EXPECT_EQ(MatchingIds(descriptions, text), ids) << text.toStdString();
  }
}

TEST(UnwritableCharacters, WhatWindows1251AndOneLineCannotHold) {
  // Each character is reported once, in order of first appearance, and an emoji stays whole
  // although QString stores it as two units. UTF-8 lifts the limit on letters but not on line
  // breaks, which would end the entry.
  const std::tuple<QString, bool, QString> cases[] = {
      {"Фон экрана, ё и № €", false, ""},
      {"日本語 и 日", false, "日本語"},
      {"a😀b😀", false, "😀"},
      {"две\nстроки\r\n", false, "\n\r"},
      {"日本語", true, ""},
      {"a\nb", true, "\n"},
  };
  for (const auto& [text, utf8, unwritable] : cases) {
    EXPECT_EQ(UnwritableCharacters(text, utf8), unwritable) << text.toStdString();
  }
}

TEST(WriteDescriptions, EveryTextReadsBackAsWritten) {
  // Lookup trims blanks and removes a pair of quotes, so these texts would change if stored
  // without care. 2047 characters is the longest text that lookup returns.
  const QString texts[] = {
      "Фон экрана", " leading",        "trailing\t",      "\"quoted\"", "\"one",
      "a=b",        "; not a comment", "[not a section]", "",           QString(2047, u'ж')};
  for (const QByteArray& file :
       {QByteArray(), kTrickyFile, QByteArray("\xEF\xBB\xBF[ColorDescription]\nID 5=x\n")}) {
    for (const QString& text : texts) {
      // In the tricky file, 3 and 5 have control characters near the key, 7 is in lower case, 8
      // has blanks around it, 14 appears twice, and 300 is absent and needs a new line.
      for (const int id : {3, 5, 7, 8, 14, 300}) {
        const QByteArray written = WriteDescriptions(file, {{id, text}});
        ASSERT_EQ(LookupDescription(written, QStringLiteral("ID %1").arg(id)), text)
            << id << " " << text.left(20).toStdString() << "\n"
            << written.toStdString();
      }
    }
  }
}

TEST(WriteDescriptions, ChangesOnlyTheValueOfTheLineRead) {
  // The key's spelling and the blanks before the equals sign stay. Of the two ID 14 lines only the
  // first changes, as it is the one that lookup reads; changing the second would have no visible
  // effect.
  const QByteArray written =
      WriteDescriptions(kTrickyFile, {{7, "новый"}, {8, "eight"}, {14, "x"}, {2, "два"}});
  EXPECT_EQ(written, platform::ToAnsi("; comment\r\n"
                                      "[Other]\r\n"
                                      "ID 1=from another section\r\n"
                                      "  [ colordescription ]  \r\n"
                                      "id 7=новый\r\n"
                                      "   ID 8   =eight\r\n"
                                      "ID 9=\"quoted\"\r\n"
                                      "ID 07=leading zero\r\n"
                                      "ID +6=plus\r\n"
                                      "ID 5\r=a carriage return inside the key\r\n"
                                      "ID 3 \f=a form feed after the number\r\n"
                                      "ID 14=x\r\n"
                                      "ID 14=second\r\n"
                                      "ID 319=last\r\n"
                                      "ID 320=past the end\r\n"
                                      "[ColorDescription]\r\n"
                                      "ID 2=два\r\n"));
  EXPECT_EQ(WriteDescriptions(kTrickyFile, {}), kTrickyFile);
  // An absent ID already reads as empty, so storing an empty text for it must leave the file as it
  // is.
  EXPECT_EQ(WriteDescriptions(kTrickyFile, {{100, ""}}), kTrickyFile);  // no line for nothing
}

TEST(WriteDescriptions, NewLinesGoAtTheEndOfTheFirstSectionInTheFilesLineEnds) {
  // Each row is the file, the texts by ID and the result. QMap sorts its keys, so ID 0 is written
  // before ID 5 although the row names 5 first. New lines go before the blank line that closes a
  // section, and a file without any line end gets carriage return and line feed.
  const std::tuple<QByteArray, QMap<int, QString>, QByteArray> cases[] = {
      {"", {{3, "x"}}, "[ColorDescription]\r\nID 3=x\r\n"},
      {"[colordescription]\nID 1=a\n\n[Other]\nk=v\n",
       {{5, "пять"}, {0, "ноль"}},
       "[colordescription]\nID 1=a\nID 0=ноль\nID 5=пять\n\n[Other]\nk=v\n"},
      {"[ColorDescription]\r\nID 1=a", {{2, "b"}}, "[ColorDescription]\r\nID 1=a\r\nID 2=b\r\n"},
      {"[Other]\nk=v", {{2, "b"}}, "[Other]\nk=v\n[ColorDescription]\nID 2=b\n"},
      {"\xEF\xBB\xBF", {{2, "日本"}}, "\xEF\xBB\xBF[ColorDescription]\r\nID 2=日本\r\n"},
      {"\xEF\xBB\xBF[ColorDescription]\nID 2=a\n",
       {{2, "日本"}},
       "\xEF\xBB\xBF[ColorDescription]\nID 2=日本\n"},
      // A last line ending in a bare carriage return gets only the line feed.
      {"[ColorDescription\r", {{2, "b"}}, "[ColorDescription\r\nID 2=b\r\n"},
      {"[Other]\r", {{2, "b"}}, "[Other]\r\n[ColorDescription]\r\nID 2=b\r\n"},
      // A second byte order mark is a character: that line starts no section.
      {"\xEF\xBB\xBF[Other]\n\xEF\xBB\xBF[ColorDescription]\nID 2=a\n",
       {{2, "b"}},
       "\xEF\xBB\xBF[Other]\n\xEF\xBB\xBF[ColorDescription]\nID 2=a\n[ColorDescription]\nID 2=b\n"},
  };
  for (const auto& [file, texts, expected] : cases) {
    QByteArray wanted = expected;
    // The expected texts are UTF-8 literals. A file without the mark is written in Windows-1251,
    // so its expected bytes must be converted first; the inputs without a mark are plain ASCII and
    // need no conversion.
    if (!IsUtf8DescriptionFile(file)) wanted = platform::ToAnsi(QString::fromUtf8(expected));
    const QByteArray written = WriteDescriptions(file, texts);
    EXPECT_EQ(written, wanted) << file.toStdString();
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
      EXPECT_EQ(LookupDescription(written, QStringLiteral("ID %1").arg(it.key())), it.value());
  }
}

}  // namespace
}  // namespace palette
