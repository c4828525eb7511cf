#include "theme/core/section_tree.h"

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

void TSectionTree::ReadLayout(const QByteArray& xml, bool generalReaderOnly) {
  Reset();
  // The scanner changes nothing when it declines a file.
  if (!generalReaderOnly && ReadPlainLayout(xml)) return;
  ReadAnyLayout(xml);
}

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsNameStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsNameChar(char c) {
  return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// One element of a plain layout: where its name and attributes lie.
struct TPlainElement {
  QLatin1String Name;
  std::vector<std::pair<QLatin1String, QLatin1String>> Attributes;
};

// What the scanner found, in document order: an element that opens (with or
// without children), one that closes, or a comment.
struct TPlainEvent {
  enum { Open, Close, Comment } Kind;
  TPlainElement Element;
};

// Scans a layout of the plain kind: ASCII only, an optional
// <?xml version="1.0" encoding="UTF-8"?>, comments, blanks, and elements with
// quoted attributes (no '&', '<', tab or line break inside a value). Null for
// anything else (and for every fault), which is left to Qt's reader.
std::optional<std::vector<TPlainEvent>> ScanPlainLayout(QByteArrayView xml, int maxDepth) {
  const char* p = xml.data();
  const char* const end = p + xml.size();
  for (const char* c = p; c != end; ++c)
    if (static_cast<unsigned char>(*c) >= 0x80 || *c == '&' ||
        (static_cast<unsigned char>(*c) < 0x20 && !IsBlank(*c)))
      return std::nullopt;
  const auto startsWith = [&](const char* text) {
    const auto n = static_cast<std::ptrdiff_t>(std::strlen(text));
    return end - p >= n && std::memcmp(p, text, static_cast<std::size_t>(n)) == 0;
  };
  const auto skipBlanks = [&] {
    while (p != end && IsBlank(*p)) ++p;
  };
  const auto name = [&]() -> std::optional<QLatin1String> {
    if (p == end || !IsNameStart(*p)) return std::nullopt;
    const char* from = p;
    while (p != end && IsNameChar(*p)) ++p;
    return QLatin1String(from, p - from);
  };
  // At "<!--": the comment up to its "-->"; false when it is not plain.
  const auto comment = [&] {
    p += 4;
    for (; end - p >= 2; ++p) {
      if (p[0] == '-' && p[1] == '-') {
        if (end - p >= 3 && p[2] == '>') {
          p += 3;
          return true;
        }
        return false;  // "--" inside a comment is not XML
      }
    }
    return false;
  };

  for (const char* declaration :
       {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<?xml version=\"1.0\"?>"})
    if (startsWith(declaration)) {
      p += std::strlen(declaration);
      break;
    }

  std::vector<TPlainEvent> events;
  std::vector<QLatin1String> open;
  bool rootSeen = false;
  for (;;) {
    // Between tags: blanks only.
    const char* text = p;
    while (p != end && *p != '<') ++p;
    for (const char* c = text; c != p; ++c)
      if (!IsBlank(*c)) return std::nullopt;
    if (p == end) break;
    if (startsWith("<!--")) {
      if (!comment()) return std::nullopt;
      if (!open.empty()) events.push_back({TPlainEvent::Comment, {}});
    } else if (startsWith("</")) {
      p += 2;
      const auto closing = name();
      if (!closing || open.empty() || *closing != open.back()) return std::nullopt;
      skipBlanks();
      if (p == end || *p != '>') return std::nullopt;
      ++p;
      open.pop_back();
      events.push_back({TPlainEvent::Close, {}});
    } else {
      ++p;
      TPlainElement element;
      const auto elementName = name();
      if (!elementName || (open.empty() && rootSeen)) return std::nullopt;
      element.Name = *elementName;
      for (;;) {
        const bool blank = p != end && IsBlank(*p);
        skipBlanks();
        if (p == end) return std::nullopt;
        if (*p == '/' || *p == '>') break;
        if (!blank) return std::nullopt;  // attributes are set apart by blanks
        const auto attribute = name();
        if (!attribute) return std::nullopt;
        skipBlanks();
        if (p == end || *p != '=') return std::nullopt;
        ++p;
        skipBlanks();
        if (p == end || (*p != '"' && *p != '\'')) return std::nullopt;
        const char quote = *p++;
        const char* value = p;
        while (p != end && *p != quote) {
          if (*p == '<' || (IsBlank(*p) && *p != ' ')) return std::nullopt;
          ++p;
        }
        if (p == end) return std::nullopt;
        for (const auto& [known, ignored] : element.Attributes)
          if (known == *attribute) return std::nullopt;
        element.Attributes.emplace_back(*attribute, QLatin1String(value, p - value));
        ++p;
      }
      const bool empty = *p == '/';
      if (empty && (end - p < 2 || p[1] != '>')) return std::nullopt;
      p += empty ? 2 : 1;
      rootSeen = true;
      if (static_cast<int>(open.size()) >= maxDepth) return std::nullopt;
      events.push_back({TPlainEvent::Open, std::move(element)});
      if (empty)
        events.push_back({TPlainEvent::Close, {}});
      else
        open.push_back(events.back().Element.Name);
    }
  }
  if (!rootSeen || !open.empty()) return std::nullopt;
  return events;
}

}  // namespace

std::unique_ptr<TTreeNode> TSectionTree::NewRoot() {
  auto root = std::make_unique<TTreeNode>();
  root->Caption = QStringLiteral("QOR Theme");
  root->Record = NewRecord();
  return root;
}

bool TSectionTree::ReadPlainLayout(QByteArrayView xml) {
  const auto events = ScanPlainLayout(xml, kMaxLayoutDepth);
  if (!events) return false;
  // The file is well formed: only a faulty number can stop the building,
  // and then the entries before it stay.
  root_ = NewRoot();
  std::vector<TTreeNode*> open;  // the open elements below the document element
  int depth = 0;
  for (const TPlainEvent& event : *events) {
    TTreeNode* parent = open.empty() ? root_.get() : open.back();
    if (event.Kind == TPlainEvent::Close) {
      if (--depth > 0) open.pop_back();
    } else if (event.Kind == TPlainEvent::Comment) {
      AddEntry(parent, nullptr);
    } else if (depth++ > 0) {
      const TAttributes attributes = [&](QLatin1String name) {
        for (const auto& [key, value] : event.Element.Attributes)
          if (key == name) return QString(value);
        return QString();
      };
      open.push_back(AddEntry(parent, &attributes));
    }
  }
  return true;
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
  const auto nothingBuilt = [&] {
    records_.clear();
    return QStringLiteral("(line %1, column %2)")
        .arg(reader.lineNumber())
        .arg(reader.columnNumber());
  };
  while (!reader.atEnd()) {
    switch (reader.readNext()) {
      case QXmlStreamReader::StartElement:
        if (!inDocument) {
          inDocument = true;
        } else if (static_cast<int>(open.size()) + 1 >= kMaxLayoutDepth) {
          throw EThemeError(
              QStringLiteral("The layout nests deeper than %1 levels ").arg(kMaxLayoutDepth) +
              nothingBuilt());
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
  if (reader.hasError()) throw EThemeError(reader.errorString() + u' ' + nothingBuilt());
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
  treeNode->Record = record;
  treeNode->Parent = parent;
  TTreeNode* added = treeNode.get();
  parent->Children.push_back(std::move(treeNode));
  return added;
}

}  // namespace theme
