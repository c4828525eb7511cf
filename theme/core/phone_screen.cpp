/*
 * Turns the layout's screen attributes into lists of placed items, draws them and finds the item
 * under a point. One walk over the tree collects the screens and their icons, a second adds fills
 * and texts from colour entries, and the lists are then joined in drawing order. Drawing goes
 * through a list forwards and hit testing backwards, so both depend on that order. Items point
 * into the model's tree, which must therefore outlive them unchanged.
 */
#include "theme/core/phone_screen.h"

#include <QFont>
#include <QPainter>
#include <QStringList>
#include <functional>

#include "theme/core/animation.h"
#include "theme/core/section_tree.h"
#include "theme/core/theme_file.h"

namespace theme {
namespace {

// "x,y" and "x,y,w,h": whole numbers separated by commas.
std::vector<int> Numbers(const QString& text, int count) {
  // An empty result means unreadable. A missing attribute ends there too, since splitting an empty
  // text gives one part and the callers ask for 2 or 4.
  const QStringList parts = text.split(u',');
  if (parts.size() != count) return {};
  std::vector<int> numbers;
  for (const QString& part : parts) {
    bool ok = false;
    const int n = part.trimmed().toInt(&ok);
    // Far beyond any phone's screen: such a place is a typing error.
    if (!ok || n < -4096 || n > 4096) return {};
    numbers.push_back(n);
  }
  return numbers;
}

// Anything unreadable or negative becomes -1, which TableColor draws as black.
int ColorIndex(const QString& text) {
  bool ok = false;
  const int n = text.toInt(&ok);
  return ok && n >= 0 ? n : -1;
}

// "128x160" gives 128 by 160. Failures return a default QSize, which is invalid; PhoneScreens
// relies on that to tell plain groups from screens.
QSize ScreenSize(const QString& text) {
  const QStringList parts = text.split(u'x');
  if (parts.size() != 2) return {};
  bool okW = false;
  bool okH = false;
  const int w = parts[0].toInt(&okW);
  const int h = parts[1].toInt(&okH);
  if (!okW || !okH || w <= 0 || h <= 0 || w > 4096 || h > 4096) return {};
  return {w, h};
}

// The index comes from layout text or a record, so it is checked against both the model's count
// and the actual length of the table.
QColor TableColor(const TThemeModel& model, int index) {
  if (index < 0 || index >= model.ColorCount ||
      static_cast<std::size_t>(index) >= model.ThemeColors.size())
    return Qt::black;
  const TColorEntry& c = model.ThemeColors[static_cast<std::size_t>(index)];
  return {c.Red, c.Green, c.Blue};
}

// The icon's places on its screen.
void AddIcon(TPhoneScreen& screen, const TTreeNode& node) {
  const TSectionNode* record = node.Record;
  if (record == nullptr || record->Image == nullptr) return;
  const QStringList places = node.ScreenValue(u"at").split(u' ', Qt::SkipEmptyParts);
  const QStringList shown = node.ScreenValue(u"show").split(u' ', Qt::SkipEmptyParts);
  for (qsizetype i = 0; i < places.size(); ++i) {
    // A bad place is skipped but still uses up its number in the show list, so later places keep
    // their own frames.
    const std::vector<int> at = Numbers(places[i], 2);
    if (at.empty()) continue;
    TScreenItem item;
    item.Kind = TScreenItem::Frame;
    item.Node = &node;
    item.Place = QRect(at[0], at[1], record->Image->Width, record->Image->Height);
    // Places and show numbers pair up by position. With two places and show="2", the first gets
    // FrameNumber 1; the second has no number, so it stays at -1 and plays if the icon has several
    // frames. A number outside 1..Count drops the place altogether.
    if (i < shown.size()) {
      bool ok = false;
      const int number = shown[i].toInt(&ok);
      if (!ok || number < 1 || number > record->Count) continue;
      item.FrameNumber = number - 1;
    } else if (record->Count <= 1) {
      item.FrameNumber = 0;
    }
    screen.Items.push_back(item);
  }
}

// A colour entry's fill and text on a screen of screenWidth.
void AddColor(int screenWidth, const TTreeNode& node, std::vector<TScreenItem>& fills,
              std::vector<TScreenItem>& texts) {
  // For a colour entry the record's Count holds its colour table index, not a number of frames as
  // it does for icons.
  const int index = node.Record ? node.Record->Count : -1;
  // Fill and text are independent: one entry may give both, either or neither. Here fill is a
  // rectangle, whereas on a group it is a colour index.
  if (const std::vector<int> fill = Numbers(node.ScreenValue(u"fill"), 4); !fill.empty()) {
    TScreenItem item;
    item.Kind = TScreenItem::Fill;
    item.Node = &node;
    item.Color = index;
    item.Place = QRect(fill[0], fill[1], fill[2], fill[3]);
    fills.push_back(item);
  }
  const QString words = node.ScreenValue(u"text");
  const std::vector<int> at = Numbers(node.ScreenValue(u"at"), 2);
  if (!words.isEmpty() && !at.empty()) {
    TScreenItem item;
    item.Kind = TScreenItem::Text;
    item.Node = &node;
    item.Color = index;
    item.Words = words;
    bool ok = false;
    const int size = node.ScreenValue(u"size").toInt(&ok);
    // A missing, unreadable or out-of-range size falls back to 10.
    item.TextSize = ok && size >= 4 && size <= 96 ? size : 10;
    // The text may run to the right edge of the screen, in a box one and a half times its size
    // high: 15 pixels for size 10. ScreenItemAt tests this whole box, not just the letters.
    item.Place = QRect(at[0], at[1], screenWidth - at[0], item.TextSize * 3 / 2);
    texts.push_back(item);
  }
}

}  // namespace

std::vector<TPhoneScreen> PhoneScreens(const TThemeModel& model) {
  std::vector<TPhoneScreen> screens;
  const TTreeNode* root = model.RootNode();
  if (root == nullptr) return screens;
  // The screens first, then what the colour entries put on them.
  std::function<void(const TTreeNode&, int)> walk = [&](const TTreeNode& node, int in) {
    for (const auto& child : node.Children) {
      // Index of the innermost enclosing screen, or -1 outside any. It is an index because
      // push_back may move the screens and would leave a reference dangling.
      int screen = in;
      const bool icon = child->Record && child->Record->Kind == u"icon";
      if (!icon) {
        if (const QSize size = ScreenSize(child->ScreenValue(u"screen")); size.isValid()) {
          TPhoneScreen found;
          found.Name = child->Caption;
          found.Size = size;
          found.Node = child.get();
          found.Background = ColorIndex(child->ScreenValue(u"fill"));
          screens.push_back(std::move(found));
          screen = static_cast<int>(screens.size()) - 1;
        }
      }
      if (icon && screen >= 0) AddIcon(screens[static_cast<std::size_t>(screen)], *child);
      walk(*child, screen);
    }
  };
  walk(*root, -1);

  std::vector<std::vector<TScreenItem>> fills(screens.size());
  std::vector<std::vector<TScreenItem>> texts(screens.size());
  // Needs the finished list of screens, because a colour entry may stand before the screen it
  // names.
  std::function<void(const TTreeNode&)> colours = [&](const TTreeNode& node) {
    for (const auto& child : node.Children) {
      if (child->Record && child->Record->Kind == u"color") {
        const QString name = child->ScreenValue(u"screen");
        // Where several screens share a name, the first one gets the item.
        for (std::size_t s = 0; s < screens.size() && !name.isEmpty(); ++s)
          if (screens[s].Name == name) {
            AddColor(screens[s].Size.width(), *child, fills[s], texts[s]);
            break;
          }
      }
      colours(*child);
    }
  };
  colours(*root);
  // Wallpapers (icons that cover the screen), fills, other icons, texts.
  for (std::size_t s = 0; s < screens.size(); ++s) {
    // An icon counts as wallpaper when its place covers this whole rectangle, so a larger picture
    // qualifies too, but one shifted inwards by a single pixel does not.
    const QRect whole(QPoint(0, 0), screens[s].Size);
    std::vector<TScreenItem> items;
    for (const TScreenItem& item : screens[s].Items)
      if (item.Place.contains(whole)) items.push_back(item);
    items.insert(items.end(), fills[s].begin(), fills[s].end());
    for (const TScreenItem& item : screens[s].Items)
      if (!item.Place.contains(whole)) items.push_back(item);
    items.insert(items.end(), texts[s].begin(), texts[s].end());
    screens[s].Items = std::move(items);
  }
  return screens;
}

QImage DrawPhoneScreen(const TThemeModel& model, const TPhoneScreen& screen, int tick) {
  QImage out(screen.Size, QImage::Format_RGB32);
  if (out.isNull()) return out;
  out.fill(TableColor(model, screen.Background));
  QPainter painter(&out);
  for (const TScreenItem& item : screen.Items) {
    switch (item.Kind) {
      case TScreenItem::Fill:
        painter.fillRect(item.Place, TableColor(model, item.Color));
        break;
      case TScreenItem::Frame: {
        const TSectionNode* frame = item.Node->Record;
        // At least 1, so that the modulo below never divides by zero.
        const int count = std::max(frame->Count, 1);
        // Adding count keeps a negative tick in range: with 4 frames, tick -1 gives (-1 + 4) % 4 =
        // 3.
        const int number = item.FrameNumber >= 0 ? item.FrameNumber : ((tick % count) + count) % count;
        // Frames form a linked list starting at the icon's own record. If the list is shorter than
        // Count says, the last frame is drawn.
        for (int k = 0; k < number && frame->NextFrame != nullptr; ++k) frame = frame->NextFrame;
        painter.drawImage(item.Place.topLeft(), FrameWithAlpha(*frame));
        break;
      }
      case TScreenItem::Text: {
        QFont font = painter.font();
        font.setPixelSize(item.TextSize);
        painter.setFont(font);
        painter.setPen(TableColor(model, item.Color));
        painter.drawText(item.Place, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, item.Words);
        break;
      }
    }
  }
  return out;
}

// Searches from the end because later items are painted over earlier ones. The pointer refers into
// screen.Items and is valid only while that vector is unchanged.
const TScreenItem* ScreenItemAt(const TPhoneScreen& screen, QPoint point) {
  for (auto it = screen.Items.rbegin(); it != screen.Items.rend(); ++it)
    if (it->Place.contains(point)) return &*it;
  return nullptr;
}

}  // namespace theme
