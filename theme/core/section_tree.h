#pragma once
// The layout file and the section tree built from it: the tree of captions
// with a TSectionNode record per node (and per further icon frame), and the
// colour table ThemeColors. Built once, when the editor starts.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace theme {

// A frame's size (from the layout, never changed) and its picture: null until
// a theme is loaded or a picture is put in, then QImage::Format_RGB888 of
// exactly Width x Height.
struct TFrameImage {
  int Width = 0;
  int Height = 0;
  QImage Picture;
  // Which pixels the file marked transparent: the phone ignores the colour
  // of a transparent pixel, so no single key colour can say which ones they
  // were. A frame that had any keeps the file's bytes (shared by all such
  // frames, not copied) and where its pixels lie in them; saves write those
  // bits back for as long as the picture, flag and key are the ones read
  // with them (ReadTransparencyInForce).
  QByteArray ReadFile;          // empty when no pixel was transparent
  std::int64_t ReadOffset = 0;  // the frame's first pixel in ReadFile
  std::int64_t ReadPixels = 0;  // up to the last transparent pixel
  qint64 ReadPictureKey = 0;    // Picture.cacheKey() as read
  bool ReadTransparent = false;
  QString ReadKey;
};

struct TSectionNode {
  QString Kind;             // at most 10 characters
  QString Descr;            // at most 50 characters
  QString TranspKey;        // at most 7 characters; RRGGBB of the frame's key, empty for none
  std::int32_t Offset = 0;  // 0: the frame lies where reading or writing before it ended
  bool Transparent = false;
  std::int32_t Count = 0;  // "icon": frames; "color": index into ThemeColors
  std::unique_ptr<TFrameImage> Image;
  int Id = -1;  // its place among the tree's records: the same for as long as the layout
  TSectionNode* NextFrame = nullptr;
  TSectionNode* PrevFrame = nullptr;
};

// One node of the section tree; the window mirrors these into its tree view.
struct TTreeNode {
  QString Caption;
  TSectionNode* Record = nullptr;  // owned by the TSectionTree
  TTreeNode* Parent = nullptr;
  std::vector<std::unique_ptr<TTreeNode>> Children;
  // Where the entry shows on a phone screen, as the layout says (attribute
  // name and value; see phone_screen.h); empty for most entries.
  std::vector<std::pair<QString, QString>> ScreenPlace;
  QString ScreenValue(QStringView name) const {
    for (const auto& [key, value] : ScreenPlace)
      if (key == name) return value;
    return {};
  }
};

// Calls visit(treeNode, record) for every icon below node, in the order a
// theme file stores them: an entry's children before the entry itself. An
// entry without a kind hides its whole subtree.
template <class F>
void ForEachIcon(const TTreeNode* node, F&& visit) {
  for (const auto& child : node->Children) {
    TSectionNode* record = child->Record;
    if (record == nullptr || record->Kind.isEmpty()) continue;
    ForEachIcon(child.get(), visit);
    if (record->Kind == u"icon") visit(*child, *record);
  }
}

struct TColorEntry {
  std::uint8_t Red = 0;
  std::uint8_t Green = 0;
  std::uint8_t Blue = 0;
  QString Descr;  // at most 50 characters
};

class TSectionTree {
 public:
  TSectionTree();
  virtual ~TSectionTree();
  TSectionTree(const TSectionTree&) = delete;
  TSectionTree& operator=(const TSectionTree&) = delete;

  // Reads the layout file at path and builds the tree under RootNode
  // ("QOR Theme"). Throws EThemeError: with the parser's error (line and
  // column) when the XML does not parse or nests deeper than 256 elements
  // (no RootNode then), or with
  // "'%s' is not a valid integer value" at a faulty entry (the entries
  // built before it stay).
  void ReadLayoutFile(const QString& path);
  // The same from the file's bytes, read by Qt's XML stream reader.
  void ReadLayout(const QByteArray& xml);

  // Null before a layout was read and after a parse failure.
  TTreeNode* RootNode() const { return root_.get(); }

  // The record with that Id; null for none.
  TSectionNode* RecordById(int id) const {
    return id >= 0 && static_cast<std::size_t>(id) < records_.size()
               ? records_[static_cast<std::size_t>(id)].get()
               : nullptr;
  }

  std::vector<TColorEntry> ThemeColors;
  std::int32_t ColorCount = 137;

 protected:
  TSectionNode* NewRecord();

 private:
  // An element's attribute by name; empty when absent.
  using TAttributes = std::function<QString(QLatin1String)>;
  void Reset();
  std::unique_ptr<TTreeNode> NewRoot();  // "QOR Theme", with its record
  void ReadAnyLayout(const QByteArray& xml);
  // Adds the entry for an element (null attributes: another node).
  TTreeNode* AddEntry(TTreeNode* parent, const TAttributes* attributes);

  std::unique_ptr<TTreeNode> root_;
  std::vector<std::unique_ptr<TSectionNode>> records_;
  bool colorsSeen_ = false;
};

}  // namespace theme
