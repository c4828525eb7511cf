#include "theme/core/section_tree.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNode>
#include <QXmlStreamReader>
#include <algorithm>
#include <limits>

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

// Layouts nest a few levels (groups, icons, icons below icons); Qt's DOM takes
// minutes over a file nested 100,000 deep, and building the tree recurses once
// per level.
constexpr int kMaxLayoutDepth = 256;

// A quick pass that stops at the first element nested too deep. A file that
// does not parse is left to the DOM, which reports where.
void CheckDepth(const QByteArray& xml) {
  QXmlStreamReader reader(xml);
  int depth = 0;
  while (!reader.atEnd()) {
    const QXmlStreamReader::TokenType token = reader.readNext();
    if (token == QXmlStreamReader::EndElement) {
      --depth;
    } else if (token == QXmlStreamReader::StartElement && ++depth > kMaxLayoutDepth) {
      throw EThemeError(
          QStringLiteral("The layout nests deeper than %1 levels (line %2, column %3)")
              .arg(kMaxLayoutDepth)
              .arg(reader.lineNumber())
              .arg(reader.columnNumber()));
    }
  }
}

// A decimal integer as the layout gives it: an optional sign and digits that
// fit 32 bits, nothing else.
std::int32_t ToInteger(const QString& text) {
  const auto fail = [&] {
    throw EThemeError(QStringLiteral("'%1' is not a valid integer value").arg(text));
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
        QStringLiteral("'%1' is out of range for \"%2\"").arg(text, QLatin1String(attribute)));
  return std::max(value, 0);
}

}  // namespace

TSectionTree::TSectionTree() {
  ThemeColors.resize(kDefaultColorCount);
}

TSectionTree::~TSectionTree() = default;

TSectionNode* TSectionTree::NewRecord() {
  records_.push_back(std::make_unique<TSectionNode>());
  return records_.back().get();
}

void TSectionTree::ReadLayoutFile(const QString& path) {
  ReadLayout(ReadWholeFile(path));
}

void TSectionTree::ReadLayout(const QByteArray& xml) {
  root_.reset();
  records_.clear();
  ThemeColors.assign(kDefaultColorCount, TColorEntry{});
  ColorCount = kDefaultColorCount;
  colorsSeen_ = false;

  CheckDepth(xml);
  QDomDocument document;
  QString message;
  int line = 0;
  int column = 0;
  if (!document.setContent(xml, &message, &line, &column))
    throw EThemeError(QStringLiteral("%1 (line %2, column %3)").arg(message).arg(line).arg(column));

  root_ = std::make_unique<TTreeNode>();
  root_->Caption = QStringLiteral("QOR Theme");
  root_->Record = NewRecord();
  BuildSectionTree(document.documentElement(), root_.get());
}

void TSectionTree::BuildSectionTree(const QDomNode& node, TTreeNode* parent) {
  for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
    // Non-element nodes (comments, processing instructions, text) have no
    // attributes: they read as empty, making plain entries.
    const QDomElement element = child.toElement();
    const QString kind = element.attribute(QStringLiteral("type")).left(kKindLength);

    // Every value is read before anything changes, so a faulty entry leaves
    // no trace.
    std::int32_t count = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    QString descr;
    if (kind == u"colors") {
      const QString text = element.attribute(QStringLiteral("count"));
      count = Bounded(ToInteger(text), kMaxColors, text, "count");
    } else if (kind == u"color") {
      count = ToInteger(element.attribute(QStringLiteral("count")));
      descr = element.attribute(QStringLiteral("descr")).left(kDescrLength);
    } else if (kind == u"icon") {
      descr = element.attribute(QStringLiteral("descr")).left(kDescrLength);
      const QString widthText = element.attribute(QStringLiteral("width"));
      const QString heightText = element.attribute(QStringLiteral("height"));
      const QString countText = element.attribute(QStringLiteral("count"));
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
      const QString ofs = element.attribute(QStringLiteral("ofs"));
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
    treeNode->Caption = element.attribute(QStringLiteral("name"));
    treeNode->Record = record;
    treeNode->Parent = parent;
    TTreeNode* added = treeNode.get();
    parent->Children.push_back(std::move(treeNode));

    BuildSectionTree(child, added);
  }
}

}  // namespace theme
