#pragma once
// The phone's screens as a layout may describe them, drawn from the theme as
// the phone would: what a theme maker misses most is seeing the wallpaper,
// status icons, clock digits and texts in the theme's colours together.
//
// A layout says where things sit with attributes that readers without this
// view ignore:
//   on a group:  screen="128x160"   the group is a screen of that size, named
//                                    after the group; fill="N" paints it in
//                                    colour N of the table first.
//   on an icon inside such a group:
//                at="x,y"           its frame is drawn there;
//                at="x,y x,y ..."   ... at each place;
//                show="1 2 ..."     which frame (from 1) each place shows;
//                                    without it, an icon of several frames
//                                    plays them in turn.
//   on a colour entry (anywhere):
//                screen="NAME"      the screen it shows on, with
//                fill="x,y,w,h"     a rectangle in that colour, and/or
//                text="Words" at="x,y" size="10"
//                                    a line of text in that colour, x,y its
//                                    top left, size its pixel height.
// An icon that covers the whole screen is drawn first, as the wallpaper;
// then fills, the other icons and texts, each in layout order.

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

namespace theme {

class TThemeModel;
struct TTreeNode;

struct TScreenItem {
  enum TKind { Fill, Frame, Text };
  TKind Kind = Fill;
  QRect Place;                     // on the screen; for a text, where it may run
  const TTreeNode* Node = nullptr;  // the layout entry, to select it
  int FrameNumber = -1;             // from 0; -1: the icon plays its frames
  int Color = -1;                   // colour table index (fills, texts)
  QString Words;
  int TextSize = 10;
};

struct TPhoneScreen {
  QString Name;
  QSize Size;
  const TTreeNode* Node = nullptr;
  int Background = -1;  // colour table index, -1: black
  std::vector<TScreenItem> Items;
};

// The screens the layout describes, in layout order; none for a layout that
// describes none. Places that cannot be read are left out.
std::vector<TPhoneScreen> PhoneScreens(const TThemeModel& model);

// screen as the phone would draw it, with the theme's current colours and
// frames; tick picks the frame of each playing icon (tick modulo its count).
QImage DrawPhoneScreen(const TThemeModel& model, const TPhoneScreen& screen, int tick);

// The item drawn on top at point (screen pixels), or nullptr.
const TScreenItem* ScreenItemAt(const TPhoneScreen& screen, QPoint point);

}  // namespace theme
