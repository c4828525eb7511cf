/*
 * Feeds small XML layouts to TSectionTree and checks the three things a read leaves behind: the
 * tree of captioned nodes, the records those nodes point to, and the colour table. The expected
 * values pin down how attributes are parsed, cut and range-checked, and how icon frames are
 * chained. Failing input falls into two groups: a bad number keeps the tree built up to that
 * entry, while a parse error or too deep nesting leaves no tree. One test compares the tree with
 * Qt's own DOM of the same bytes, using two functions that print both as the same kind of string.
 */
#include "theme/core/section_tree.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <ctime>

#include "theme/core/theme_error.h"

namespace theme {
namespace {

// An empty string stands for "no EThemeError". The tree is passed in by reference so that a caller
// can still look at what the failed read left in it. Another exception type is not caught and
// fails the test.
QString ErrorOf(TSectionTree& tree, const QByteArray& xml) {
  try {
    tree.ReadLayout(xml);
  } catch (const EThemeError& e) {
    return e.Message();
  }
  return {};
}

// Walks one layout that holds each special kind. The colour entries use count in two ways: on
// "colors" it is the size of the table, on "color" it is the index of the entry being described.
TEST(SectionTreeTest, BuildsTreeRecordsAndColorTable) {
  TSectionTree tree;
  tree.ReadLayout(R"(<?xml version="1.0"?>
<layout anything="ignored">
  <group name="Colours" type="grp">
    <colors name="Table" type="colors" count="4">
      <color name="Back" type="color" count="0" descr="Background"/>
      <color name="Text" type="color" count="3" descr="Text colour"/>
    </colors>
  </group>
  <!-- a comment is an entry too -->
  <?note so is a processing instruction?>
  <icon name="Clock" type="icon" width="5" height="4" count="3" ofs="0x100" descr="Big clock"/>
</layout>)");

  // The root's caption is fixed and does not come from the file, and the attributes of the
  // document element are ignored. Its four children are the group, the comment, the processing
  // instruction and the icon; the line breaks between them make no entries.
  const TTreeNode* root = tree.RootNode();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Caption, QStringLiteral("QOR Theme"));
  EXPECT_TRUE(root->Record->Kind.isEmpty());
  ASSERT_EQ(root->Children.size(), 4u);

  const TTreeNode* group = root->Children[0].get();
  EXPECT_EQ(group->Caption, QStringLiteral("Colours"));
  EXPECT_EQ(group->Parent, root);
  EXPECT_EQ(group->Record->Kind, QStringLiteral("grp"));
  const TTreeNode* table = group->Children.at(0).get();
  EXPECT_EQ(table->Record->Kind, QStringLiteral("colors"));
  // The 4 from the file goes to the tree's ColorCount, not into this record, which keeps 0.
  EXPECT_EQ(table->Record->Count, 0);
  ASSERT_EQ(table->Children.size(), 2u);
  // For a "color" the record does keep the number: 3, its index in the table.
  EXPECT_EQ(table->Children[1]->Record->Count, 3);
  EXPECT_EQ(table->Children[1]->Record->Descr, QStringLiteral("Text colour"));

  EXPECT_EQ(tree.ColorCount, 4);
  // Four slots, of which the layout describes numbers 0 and 3. Slot 1 exists all the same, with an
  // empty description.
  ASSERT_EQ(tree.ThemeColors.size(), 4u);
  EXPECT_EQ(tree.ThemeColors[0].Descr, QStringLiteral("Background"));
  EXPECT_TRUE(tree.ThemeColors[1].Descr.isEmpty());
  EXPECT_EQ(tree.ThemeColors[3].Descr, QStringLiteral("Text colour"));

  for (const int i : {1, 2}) {  // the comment and the processing instruction
    const TTreeNode* other = root->Children[i].get();
    EXPECT_TRUE(other->Caption.isEmpty());
    EXPECT_TRUE(other->Record->Kind.isEmpty());
    EXPECT_TRUE(other->Children.empty());
  }

  // The frame chain: only the first record carries the icon's values.
  const TSectionNode* first = root->Children[3]->Record;
  EXPECT_EQ(first->Kind, QStringLiteral("icon"));
  EXPECT_EQ(first->Descr, QStringLiteral("Big clock"));
  EXPECT_EQ(first->Count, 3);
  EXPECT_EQ(first->Offset, 0x100);
  EXPECT_FALSE(first->Transparent);
  EXPECT_TRUE(first->TranspKey.isEmpty());
  EXPECT_EQ(first->PrevFrame, nullptr);
  const TSectionNode* second = first->NextFrame;
  ASSERT_NE(second, nullptr);
  const TSectionNode* third = second->NextFrame;
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->NextFrame, nullptr);
  EXPECT_EQ(third->PrevFrame, second);
  EXPECT_EQ(second->PrevFrame, first);
  // Reading a layout gives every frame its size but no pixels: Picture stays null until a theme is
  // loaded or made.
  for (const TSectionNode* frame : {first, second, third}) {
    ASSERT_NE(frame->Image, nullptr);
    EXPECT_EQ(frame->Image->Width, 5);
    EXPECT_EQ(frame->Image->Height, 4);
    EXPECT_TRUE(frame->Image->Picture.isNull());
  }
  // Later frames are bare links in the chain. Code that needs the kind, offset or count has to go
  // back to the first frame.
  for (const TSectionNode* frame : {second, third}) {
    EXPECT_TRUE(frame->Kind.isEmpty());
    EXPECT_EQ(frame->Offset, 0);
    EXPECT_EQ(frame->Count, 0);
  }
}

// The first two characters of ofs are dropped whatever they are, and the rest is read as hex up to
// the first character that is no hex digit. So "$$14E8" gives 0x14E8 = 5352, while "14E8" loses
// its "14" and gives 0xE8 = 232. Nothing usable gives 0 and not an error, unlike the decimal
// attributes.
TEST(SectionTreeTest, OfsForms) {
  struct Case {
    const char* ofs;
    std::int32_t offset;
  };
  const Case cases[] = {
      {"0x14E8", 5352}, {"0X14e8", 5352},   {"0x14E8h", 5352},   {"$$14E8", 5352},
      {"14E8", 232},    {"0xZZ", 0},        {"0x", 0},           {"", 0},
      {"0x", 0},        {"0xFFFFFFFF", -1}, {"0x1FFFFFFFF", -1},  // low 32 bits
  };
  // A new tree for each form, so no offset can be left over from the case before.
  for (const Case& c : cases) {
    TSectionTree tree;
    tree.ReadLayout(QByteArray(R"(<l><i type="icon" width="1" height="1" count="1" ofs=")") +
                    c.ofs + "\"/></l>");
    EXPECT_EQ(tree.RootNode()->Children.at(0)->Record->Offset, c.offset) << c.ofs;
  }
}

// Kind is cut to 10 characters and Descr to 50, and a kind has its special meaning only when it
// matches in full and in case.
TEST(SectionTreeTest, KindsAreComparedExactlyAndCut) {
  TSectionTree tree;
  tree.ReadLayout(R"(<l>
    <a type="Icon" width="1" height="1" count="2"/>
    <b type="iconiconicon-and-more"/>
    <c type="icon" width="2" height="2" count="0"/>
    <d type="icon" descr="123456789012345678901234567890123456789012345678901234567890"
       width="1" height="1" count="1"/>
  </l>)");
  const auto& children = tree.RootNode()->Children;
  ASSERT_EQ(children.size(), 4u);
  EXPECT_EQ(children[0]->Record->Kind, QStringLiteral("Icon"));
  EXPECT_EQ(children[0]->Record->Image, nullptr);
  // "Icon" is no "icon", so its count="2" is not taken over and no frames are made.
  EXPECT_EQ(children[0]->Record->Count, 0);
  // An icon without a width would be an error, so this entry also shows that starting with "icon"
  // is not enough to be read as one.
  EXPECT_EQ(children[1]->Record->Kind, QStringLiteral("iconiconic"));
  // count 0: no frame image, no chain.
  EXPECT_EQ(children[2]->Record->Image, nullptr);
  EXPECT_EQ(children[2]->Record->NextFrame, nullptr);
  // The text in the layout has 60 characters; the last 10 are dropped.
  EXPECT_EQ(children[3]->Record->Descr.size(), 50);
}

TEST(SectionTreeTest, ColorTableSizing) {
  // Without a "colors" entry: 137 zero colours.
  TSectionTree none;
  none.ReadLayout("<l><c type=\"color\" count=\"2\" descr=\"early\"/></l>");
  EXPECT_EQ(none.ColorCount, 137);
  ASSERT_EQ(none.ThemeColors.size(), 137u);
  EXPECT_TRUE(none.ThemeColors[2].Descr.isEmpty());  // before any "colors": ignored

  // A second "colors" keeps the entries below its count; out-of-range
  // indexes are ignored.
  TSectionTree tree;
  // With a count of 3 the valid indexes are 0 to 2, so 3 and -1 fall outside and raise no error.
  tree.ReadLayout(R"(<l>
    <t type="colors" count="3"/>
    <c type="color" count="1" descr="kept"/>
    <c type="color" count="2" descr="kept too"/>
    <c type="color" count="3" descr="outside"/>
    <c type="color" count="-1" descr="negative"/>
    <t type="colors" count="5"/>
  </l>)");
  EXPECT_EQ(tree.ColorCount, 5);
  ASSERT_EQ(tree.ThemeColors.size(), 5u);
  EXPECT_EQ(tree.ThemeColors[1].Descr, QStringLiteral("kept"));
  EXPECT_EQ(tree.ThemeColors[2].Descr, QStringLiteral("kept too"));
  // Index 3 exists now that the table has grown to 5, but its description came while it was out of
  // range and was not kept for later.
  EXPECT_TRUE(tree.ThemeColors[3].Descr.isEmpty());
  EXPECT_TRUE(tree.ThemeColors[4].Descr.isEmpty());

  TSectionTree shrunk;
  // The sizes go 3, 2, 3. The description at index 2 is lost at the second step, and growing back
  // brings an empty entry.
  shrunk.ReadLayout(R"(<l><t type="colors" count="3"/><c type="color" count="2" descr="x"/>
    <t type="colors" count="2"/><t type="colors" count="3"/></l>)");
  ASSERT_EQ(shrunk.ThemeColors.size(), 3u);
  EXPECT_TRUE(shrunk.ThemeColors[2].Descr.isEmpty());  // cut away by the shrink
}

// The document element makes no node of its own, so a layout without entries still has a root,
// just with no children.
TEST(SectionTreeTest, EmptyDocumentElementGivesRootAlone) {
  TSectionTree tree;
  tree.ReadLayout("<layout/>");
  ASSERT_NE(tree.RootNode(), nullptr);
  EXPECT_TRUE(tree.RootNode()->Children.empty());
}

// A negative number is well formed and therefore no error; it is raised to 0. With a count of -2
// that means no frames at all. With a height of -3 and a count of 1 there is a frame, 4 wide and 0
// high.
TEST(SectionTreeTest, NegativeSizesCountAsZero) {
  TSectionTree tree;
  tree.ReadLayout(R"(<l><i type="icon" width="-4" height="3" count="-2"/>
                     <j type="icon" width="4" height="-3" count="1"/></l>)");
  EXPECT_EQ(tree.RootNode()->Children[0]->Record->Count, 0);
  EXPECT_EQ(tree.RootNode()->Children[0]->Record->Image, nullptr);
  const TSectionNode* j = tree.RootNode()->Children[1]->Record;
  ASSERT_NE(j->Image, nullptr);
  EXPECT_EQ(j->Image->Width, 4);
  EXPECT_EQ(j->Image->Height, 0);
}

// A missing attribute reads as '' and is refused, as are trailing letters and leading blanks.
// There are two messages: one for text that is no 32-bit integer, one for an integer that is too
// large for its attribute.
TEST(SectionTreeTest, FaultyIntegerStopsBuildingAtThatEntry) {
  struct Case {
    const char* entry;
    const char* message;
  };
  // The icon cases with several bad attributes fix the order of the checks: width, then height,
  // then count. With w, h and c all wrong it is 'w' that is reported.
  const Case cases[] = {
      {R"(<x type="colors"/>)", "'' is not a valid integer value"},
      {R"(<x type="colors" count="12a"/>)", "'12a' is not a valid integer value"},
      {R"(<x type="color" count=" 1"/>)", "' 1' is not a valid integer value"},
      {R"(<x type="icon" width="w" height="h" count="c"/>)", "'w' is not a valid integer value"},
      {R"(<x type="icon" width="1" height="h" count="c"/>)", "'h' is not a valid integer value"},
      {R"(<x type="icon" width="1" height="1"/>)", "'' is not a valid integer value"},
      {R"(<x type="icon" width="1" height="1" count="99999999999"/>)",
       "'99999999999' is not a valid integer value"},
      {R"(<x type="icon" width="100000" height="1" count="1"/>)",
       "'100000' is out of range for \"width\""},
      {R"(<x type="colors" count="2000000000"/>)", "'2000000000' is out of range for \"count\""},
  };
  for (const Case& c : cases) {
    TSectionTree tree;
    // The entry under test sits between two good ones inside a group, and a further entry follows
    // the group. That shows that building stops altogether and does not just skip the bad entry or
    // the rest of its group.
    const QByteArray xml = QByteArray(R"(<l><g name="G" type="g"><ok name="before" type="k"/>)") +
                           c.entry + R"(<late name="after"/></g><late2/></l>)";
    EXPECT_EQ(ErrorOf(tree, xml), QString::fromUtf8(c.message)) << c.entry;
    // The entries before the faulty one stay; it and everything after are absent.
    ASSERT_NE(tree.RootNode(), nullptr);
    // The group itself was added before its children were read, so it stays; late2 never arrives.
    ASSERT_EQ(tree.RootNode()->Children.size(), 1u);
    const TTreeNode* group = tree.RootNode()->Children[0].get();
    ASSERT_EQ(group->Children.size(), 1u) << c.entry;
    EXPECT_EQ(group->Children[0]->Caption, QStringLiteral("before"));
  }
}

TEST(SectionTreeTest, ParseErrorLeavesNoTree) {
  TSectionTree tree;
  // A good layout goes in first, so that the null root below proves the failed read also drops the
  // tree from before.
  tree.ReadLayout("<l><a/></l>");
  const QString message = ErrorOf(tree, "<l>\n  <a>\n</l>");
  EXPECT_TRUE(message.contains(QStringLiteral("line 3"))) << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral("column"))) << message.toStdString();
  EXPECT_EQ(tree.RootNode(), nullptr);
  // An empty input has no document element and is a parse error as well, not an empty layout.
  EXPECT_FALSE(ErrorOf(tree, "").isEmpty());
}

// The tree as captions and kinds, "caption:kind(children)".
QString Shape(const TTreeNode& node) {
  // Recurses depth first, so sibling order and nesting both show in the string. A root with the
  // single child <a name='A' type='t'/> reads "QOR Theme:(A:t())", and a comment reads ":()".
  QStringList children;
  for (const auto& child : node.Children) children << Shape(*child);
  return node.Caption + u':' + node.Record->Kind + u'(' + children.join(u',') + u')';
}

// The same from Qt's DOM of the file: every child node below the document
// element is an entry; only elements have attributes.
QString DomShape(const QDomNode& node, const QString& label) {
  // The label comes from the caller because the top one is not the element's own: the document
  // element stands for the tree's root, whose caption is fixed. Below it, a node that is no
  // element yields ":", the same as a record with empty caption and kind.
  QStringList children;
  for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
    const QDomElement element = child.toElement();  // null for other nodes: no attributes
    children << DomShape(child, element.attribute("name") + u':' + element.attribute("type"));
  }
  return label + u'(' + children.join(u',') + u')';
}

// Every kind of node a layout may hold lands in the tree as a DOM of the file
// has it: elements, text that is more than blanks, CDATA, comments and
// processing instructions; nothing before or after the document element.
TEST(SectionTreeTest, EveryNodeBelowTheDocumentElementIsAnEntryAsInTheDom) {
  // The documents mix text, CDATA, entities, a prefixed attribute next to a plain one, and nodes
  // outside the document element. What counts as an entry is left to the DOM, so no expected
  // strings are written down here.
  const char* documents[] = {
      "<l><a name='A' type='t'/>  <b name='B'><c name='C'/></b>\n</l>",
      "<l>text<a name='A'/>more &amp; more<![CDATA[ ]]><![CDATA[x]]></l>",
      "<?xml version='1.0'?><!-- before --><?pi before?><l><!--in--><?pi in?></l><!--after-->",
      "<!DOCTYPE l [<!ENTITY e 'entity text'>]><l>&e;<a name='&e;'/></l>",
      "<l xmlns:p='urn:x'><p:a p:name='P' name='N' type='k'/></l>",
      "<l>\n  <g name='G'>\n    <i name='I' type='icon' width='1' height='1' count='2'/>\n"
      "  </g>\n</l>",
  };
  QFile bundled(THEME_SOURCE_DIR "/Tintwell.xml");
  ASSERT_TRUE(bundled.open(QIODevice::ReadOnly));
  const QByteArray bundledLayout = bundled.readAll();
  std::vector<QByteArray> inputs(std::begin(documents), std::end(documents));
  inputs.push_back(bundledLayout);
  // CRLF, single quotes, blanks around '=' and in end tags, comments
  // everywhere.
  inputs.push_back(
      "<?xml version=\"1.0\"?>\r\n<!-- a -->\r\n<l>\r\n  <a name = 'A' type='t'>"
      "<!-- b --><b name=\"B\" /></a >\r\n</l>\r\n<!-- c -->\r\n");
  for (const QByteArray& xml : inputs) {
    SCOPED_TRACE(xml.left(80).toStdString());
    QDomDocument dom;
    ASSERT_TRUE(dom.setContent(xml));
    // Compared as std::string so that a failure prints both shapes as text.
    const std::string expected = DomShape(dom.documentElement(), "QOR Theme:").toStdString();
    TSectionTree tree;
    tree.ReadLayout(xml);
    ASSERT_NE(tree.RootNode(), nullptr);
    EXPECT_EQ(Shape(*tree.RootNode()).toStdString(), expected);
  }
}

// A file that is not well formed is reported as such, with no tree, even
// where an entry before the fault has a faulty number.
TEST(SectionTreeTest, AParseErrorAfterAFaultyNumberWins) {
  TSectionTree tree;
  const QString message = ErrorOf(tree, "<l><x type='colors' count='z'/>\n<a></l>");
  EXPECT_FALSE(message.contains("valid integer")) << message.toStdString();
  EXPECT_TRUE(message.contains("line 2")) << message.toStdString();
  EXPECT_EQ(tree.RootNode(), nullptr);
}

QByteArray Nested(int depth) {
  return QByteArray("<e>").repeated(depth) + QByteArray("</e>").repeated(depth);
}

// 256 levels are a layout; one more, or 100,000, is refused at once (the
// DOM alone would take minutes), naming where, and leaves no tree.
TEST(SectionTreeTest, NestingDeeperThan256LevelsIsRefused) {
  TSectionTree tree;
  tree.ReadLayout(Nested(256));
  int depth = 0;
  // Follows the first child down to the leaf; the root itself is not counted.
  for (const TTreeNode* n = tree.RootNode(); !n->Children.empty(); n = n->Children[0].get())
    ++depth;
  EXPECT_EQ(depth, 255);  // the document element itself makes no node

  // Each start tag takes three characters, so the 257th ends at column 257 * 3 = 771. The refusal
  // also clears the tree of 256 levels read just before.
  EXPECT_EQ(ErrorOf(tree, Nested(257)),
            QStringLiteral("The layout nests deeper than 256 levels (line 1, column 771)"));
  EXPECT_EQ(tree.RootNode(), nullptr);

  // std::clock counts processor time, so waiting for other programs does not add to the second
  // allowed.
  const std::clock_t start = std::clock();
  EXPECT_TRUE(ErrorOf(tree, Nested(100000)).startsWith(QStringLiteral("The layout nests deeper")));
  EXPECT_LT(double(std::clock() - start) / CLOCKS_PER_SEC, 1.0);
}

TEST(SectionTreeTest, ReadsLayoutFileAndReportsMissingOne) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("Tintwell.xml"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(R"(<l><x name="Привет" type="g"/></l>)");
  // Closing flushes the buffered bytes; without it the read below could find an empty file.
  file.close();

  TSectionTree tree;
  tree.ReadLayoutFile(path);
  EXPECT_EQ(tree.RootNode()->Children.at(0)->Caption, QString::fromUtf8("Привет"));

  // ErrorOf is of no use here because it calls ReadLayout and takes bytes, not a path. FAIL covers
  // the case that nothing is thrown.
  try {
    tree.ReadLayoutFile(dir.filePath(QStringLiteral("missing.xml")));
    FAIL() << "no error";
  } catch (const EThemeError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("File not found"));
  }
}

}  // namespace
}  // namespace theme
