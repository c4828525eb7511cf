#pragma once
// The theme package: a theme taken apart into files that image editors and
// scripts handle (theme.json, preview.png and one PNG per frame) and put
// back together, a frame exported as a bitmap, and the rule that brings a
// picture to a frame's size. Used by tintwell-cli and the editor alike. Each
// throws EThemeError with a one-line message that names the file at fault.

#include <QImage>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "theme/core/phone_colors.h"
#include "theme/core/section_tree.h"

namespace theme {

class TThemeModel;

// An icon with its frames where loading and saving put them.
struct TIconPlaces {
  const TTreeNode* Node = nullptr;
  QString Path;
  std::vector<TSectionNode*> Frames;  // the chain, in order; empty for "count" 0
  std::vector<std::int64_t> Places;   // where each frame lies (negative: invalid)
  int Width = 0;
  int Height = 0;
};

// The icons in the order that loading and saving visit them.
std::vector<TIconPlaces> IconPlaces(const TThemeModel& model);

// An icon's captions from below the root, joined by '/'.
QString IconPath(const TTreeNode* node);

// Writes dir/theme.json, dir/preview.png and a PNG per frame of the theme
// file at themePath, read through layout, named after the icon's section
// path (icons/Group/Icon/2.png). With strips, an icon of several frames
// gets one picture with its frames side by side (icons/Group/Icon.png)
// instead. Returns how many pictures it wrote.
int ExportThemePackage(TThemeModel& layout, const QString& themePath, const QString& dir,
                       bool strips = false);

// Writes the theme file at themePath from dir/theme.json and the pictures it
// names, through layout.
// How a picture of another size than its frame goes into it.
enum class TFit {
  Exact,    // refused: the sizes must match
  Corner,   // at the top left, cut or padded with black
  Center,   // centred, cut or padded with black
  Contain,  // scaled to fit whole, aspect kept; the bands left are transparent
  Cover,    // scaled to fill the frame, aspect kept, cut
  Stretch,  // scaled to the frame's size
};
// "exact", "corner", "center", "contain", "cover", "stretch"; nothing for
// another name.
std::optional<TFit> FitByName(const QString& name);
// picture (ARGB32) made width x height as fit says, alpha kept, the room it
// leaves filled with padding. Growing by a whole factor repeats pixels, so
// pixel art stays crisp; growing by another factor uses the smooth filter;
// shrinking on either axis averages all the pixels that fall into each
// target pixel (AreaScaled), whatever the ratio. With smooth off every
// scaling repeats and drops pixels.
QImage FitPictureAs(const QImage& picture, int width, int height, TFit fit,
                    QRgb padding = qRgb(0, 0, 0), bool smooth = true);

// How a picture goes into a frame: placed as Fit says, half-transparent
// pixels composed over Background, then brought to the phone's colours as
// Dither says.
struct TPutChoice {
  TFit Fit = TFit::Corner;
  bool Smooth = true;  // for factors that are not whole
  TDither Dither = TDither::None;
  QRgb Background = qRgb(0, 0, 0);
};

// A picture of another size than its frame is refused unless choice.Fit
// says how it goes in. An icon's "frames" may also name one file: an
// animation with as many frames as the icon, or a strip of them.
// A picture fitted to its frame has its transparent pixels (the bands of
// TFit::Contain among them) painted in a key that no opaque pixel falls on.
// warn, when given, hears of each frame whose opaque pixels the phone stores
// in the colour of the frame's key (the colour of its last transparent
// pixel, as the editor reads it back), naming them and a free key.
void BuildThemePackage(TThemeModel& layout, const QString& dir, const QString& themePath,
                       const TPutChoice& choice = {TFit::Exact},
                       const std::function<void(const QString&)>& warn = {});

// A picture written as a 24-bit Windows bitmap whatever the name's
// extension, through the shared save: a failed export leaves the previous
// file as it was. Throws "Cannot create file "NAME". REASON".
void WriteFrameBitmap(const QImage& picture, const QString& path);

// A picture put into a frame as choice says, the fully transparent pixels
// painted in a key, which the frame's transparency then makes transparent on
// the phone. The bands a picture scaled to fit whole (TFit::Contain) leaves
// are no part of it and are transparent too; any other room is black.
struct TKeyedPicture {
  QImage Picture;                // RGB888, width x height
  bool HasTransparency = false;  // a pixel inside the frame was fully transparent
  QString Key;                   // RRGGBB the transparent pixels are painted in
  // Opaque pixels that the phone stores in the colour of the frame's own key
  // (6 bits per component). They are painted in the key exactly, so the
  // picture, every view and the saved file agree: they show as transparent.
  // FreeKey is then a key that no opaque pixel of the picture falls on.
  int Collisions = 0;
  QPoint FirstCollision;
  QString FreeKey;
};
// frameKey: the key the frame already has with its transparency on (kept,
// collisions counted, also for a picture without transparent pixels); empty:
// one is chosen that no opaque pixel falls on.
TKeyedPicture KeyedPicture(const QImage& picture, int width, int height, const QString& frameKey,
                           const TPutChoice& choice = {});

// The opaque pixels of picture (alpha not 0) that the phone stores in the
// colour of key (RRGGBB), in reading order.
std::vector<QPoint> PixelsOnKey(const QImage& picture, const QString& key);
// A key that none of the opaque pixels of picture falls on on the phone:
// magenta FF00FF when free, else another loud colour, else any free one.
QString FreeKeyFor(const QImage& picture);

// pictures put into the frames of one icon (width x height) as KeyedPicture
// puts each, frameKeys[i] the key frame i already has. Frames without a key
// of their own share one: the key chosen for the first of them that has
// transparent pixels.
std::vector<TKeyedPicture> KeyedFrames(const std::vector<QImage>& pictures, int width, int height,
                                       const std::vector<QString>& frameKeys,
                                       const TPutChoice& choice = {});

}  // namespace theme
