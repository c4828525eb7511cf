#include "theme/core/section_tree.h"

#include <QCoreApplication>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

#include "theme/core/encodings.h"
#include "theme/core/file_io.h"
#include "theme/core/theme_error.h"

namespace theme {
namespace {

constexpr int kKindLength = 10;
constexpr int kDescrLength = 50;
constexpr std::int32_t kDefaultColorCount = 137;

// Bounds that keep a mistyped layout from asking for gigabytes: far above any
// phone's screen or colour table, far below what memory and 32-bit file
// offsets can take.
constexpr std::int32_t kMaxColors = 65536;
constexpr std::int32_t kMaxFrameSide = 4096;
constexpr std::int32_t kMaxFrames = 65536;

// Layouts nest a few levels (groups, icons, icons below icons); building the
// tree keeps one entry per open level.
constexpr int kMaxLayoutDepth = 256;

// A decimal integer as the layout gives it: an optional sign and digits that
// fit 32 bits, nothing else.
std::int32_t ToInteger(const QString& text) {
  const auto fail = [&] {
    throw EThemeError(
        QCoreApplication::translate("theme::Layout", "'%1' is not a valid integer value")
            .arg(text));
  };
  int i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  if (i == text.size()) fail();
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c < u'0' || c > u'9') fail();
    value = value * 10 + (c.unicode() - u'0');
    if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) fail();
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<std::int32_t>::max()) fail();
  return static_cast<std::int32_t>(value);
}

std::int32_t Bounded(std::int32_t value, std::int32_t max, const QString& text,
                     const char* attribute) {
  if (value > max)
    throw EThemeError(
        QCoreApplication::translate("theme::Layout", "'%1' is out of range for \"%2\"")
            .arg(text, QLatin1String(attribute)));
  return std::max(value, 0);
}

}  // namespace

TSectionTree::TSectionTree() {
  ThemeColors.resize(kDefaultColorCount);
}

TSectionTree::~TSectionTree() = default;

TSectionNode* TSectionTree::NewRecord() {
  records_.push_back(std::make_unique<TSectionNode>());
  records_.back()->Id = static_cast<int>(records_.size()) - 1;
  return records_.back().get();
}

void TSectionTree::ReadLayoutFile(const QString& path) {
  ReadLayout(ReadWholeFile(path, kLayoutFileMaxSize));
}

void TSectionTree::Reset() {
  root_.reset();
  records_.clear();
  ThemeColors.assign(kDefaultColorCount, TColorEntry{});
  ColorCount = kDefaultColorCount;
  colorsSeen_ = false;
}

void TSectionTree::ReadLayout(const QByteArray& xml) {
  Reset();
  ReadAnyLayout(xml);
}

std::unique_ptr<TTreeNode> TSectionTree::NewRoot() {
  auto root = std::make_unique<TTreeNode>();
  root->Caption = QStringLiteral("QOR Theme");
  root->Record = NewRecord();
  return root;
}

void TSectionTree::ReadAnyLayout(const QByteArray& xml) {
  // One pass of the stream reader builds the tree. Every node inside the
  // document element is an entry, as in a DOM of the file: elements with
  // their attributes, and text that is not only blanks, CDATA sections,
  // comments, processing instructions and unresolved entity references as
  // plain entries without children.
  QXmlStreamReader reader(xml);
  reader.setNamespaceProcessing(false);
  std::unique_ptr<TTreeNode> root = NewRoot();
  std::vector<TTreeNode*> open;  // the open elements below the document element
  bool inDocument = false;
  // A faulty number stops the building, but a file that is not well formed
  // (or nests too deep), anywhere, is reported instead and builds nothing.
  std::optional<EThemeError> faultyEntry;
  const TAttributes elementAttributes = [&](QLatin1String name) {
    return reader.attributes().value(name).toString();
  };
  const auto add = [&](const TAttributes* attributes) {
    if (faultyEntry) return static_cast<TTreeNode*>(nullptr);
    try {
      return AddEntry(open.empty() ? root.get() : open.back(), attributes);
    } catch (const EThemeError& error) {
      faultyEntry = error;
      return static_cast<TTreeNode*>(nullptr);
    }
  };
  const auto nothingBuilt = [&] { records_.clear(); };
  while (!reader.atEnd()) {
    switch (reader.readNext()) {
      case QXmlStreamReader::StartElement:
        if (!inDocument) {
          inDocument = true;
        } else if (static_cast<int>(open.size()) + 1 >= kMaxLayoutDepth) {
          nothingBuilt();
          throw EThemeError(QCoreApplication::translate(
                                "theme::Layout",
                                "The layout nests deeper than %n levels (line %1, column %2)",
                                nullptr, kMaxLayoutDepth)
                                .arg(reader.lineNumber())
                                .arg(reader.columnNumber()));
        } else {
          open.push_back(add(&elementAttributes));
        }
        break;
      case QXmlStreamReader::EndElement:
        if (open.empty())
          inDocument = false;  // what follows the document element is not in the tree
        else
          open.pop_back();
        break;
      case QXmlStreamReader::Characters:
        if (inDocument && !reader.isWhitespace() &&
            (reader.isCDATA() || !reader.text().trimmed().isEmpty()))
          add(nullptr);
        break;
      case QXmlStreamReader::Comment:
      case QXmlStreamReader::ProcessingInstruction:
      case QXmlStreamReader::EntityReference:
        if (inDocument) add(nullptr);
        break;
      default:
        break;
    }
  }
  if (reader.hasError()) {
    nothingBuilt();
    // The reason in the parser's own words, which Qt translates.
    throw EThemeError(QCoreApplication::translate("theme::Layout", "%1 (line %2, column %3)")
                          .arg(reader.errorString(), QString::number(reader.lineNumber()),
                               QString::number(reader.columnNumber())));
  }
  root_ = std::move(root);
  if (faultyEntry) throw *faultyEntry;
}

TTreeNode* TSectionTree::AddEntry(TTreeNode* parent, const TAttributes* attributes) {
  // Other nodes than elements have no attributes: they read as empty.
  const auto attribute = [&](QLatin1String name) {
    return attributes ? (*attributes)(name) : QString();
  };
  const QString kind = attribute(QLatin1String("type")).left(kKindLength);

  // Every value is read before anything changes, so a faulty entry leaves
  // no trace.
  std::int32_t count = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  QString descr;
  if (kind == u"colors") {
    const QString text = attribute(QLatin1String("count"));
    count = Bounded(ToInteger(text), kMaxColors, text, "count");
  } else if (kind == u"color") {
    count = ToInteger(attribute(QLatin1String("count")));
    descr = attribute(QLatin1String("descr")).left(kDescrLength);
  } else if (kind == u"icon") {
    descr = attribute(QLatin1String("descr")).left(kDescrLength);
    const QString widthText = attribute(QLatin1String("width"));
    const QString heightText = attribute(QLatin1String("height"));
    const QString countText = attribute(QLatin1String("count"));
    width = ToInteger(widthText);
    height = ToInteger(heightText);
    count = ToInteger(countText);
    width = Bounded(width, kMaxFrameSide, widthText, "width");
    height = Bounded(height, kMaxFrameSide, heightText, "height");
    count = Bounded(count, kMaxFrames, countText, "count");
  }

  TSectionNode* record = NewRecord();
  record->Kind = kind;
  if (kind == u"colors") {
    ColorCount = count;
    ThemeColors.resize(static_cast<std::size_t>(count));
    colorsSeen_ = true;
  } else if (kind == u"color") {
    record->Count = count;
    record->Descr = descr;
    // An index outside the table names no colour; the entry still shows.
    if (colorsSeen_ && count >= 0 && count < ColorCount)
      ThemeColors[static_cast<std::size_t>(count)].Descr = descr;
  } else if (kind == u"icon") {
    record->Descr = descr;
    record->Count = count;
    const QString ofs = attribute(QLatin1String("ofs"));
    record->Offset =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(ParseHex(ofs.mid(2)) & 0xFFFFFFFFu));
    TSectionNode* current = record;
    for (std::int32_t k = 1; k <= count; ++k) {
      current->Image = std::make_unique<TFrameImage>();
      current->Image->Width = width;
      current->Image->Height = height;
      if (k < count) {
        TSectionNode* next = NewRecord();
        current->NextFrame = next;
        next->PrevFrame = current;
        current = next;
      }
    }
  }

  auto treeNode = std::make_unique<TTreeNode>();
  treeNode->Caption = attribute(QLatin1String("name"));
  for (const char* name : {"screen", "at", "show", "fill", "text", "size"})
    if (QString value = attribute(QLatin1String(name)); !value.isEmpty())
      treeNode->ScreenPlace.emplace_back(QLatin1String(name), std::move(value));
  treeNode->Record = record;
  treeNode->Parent = parent;
  TTreeNode* added = treeNode.get();
  parent->Children.push_back(std::move(treeNode));
  return added;
}

}  // namespace theme
