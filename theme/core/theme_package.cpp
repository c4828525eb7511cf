#include "theme/core/theme_package.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "platform/file_io.h"
#include "theme/core/animation.h"
#include "theme/core/area_scale.h"
#include "theme/core/encodings.h"
#include "theme/core/file_io.h"
#include "theme/core/picture/picture_loader.h"
#include "theme/core/pixel_tables.h"
#include "theme/core/theme_error.h"
#include "theme/core/theme_file.h"

namespace theme {
namespace {

const QString kPreviewFile = QStringLiteral("preview.png");
const QString kJsonFile = QStringLiteral("theme.json");

// Runs body; a failure's message gets the file's name in front.
template <class F>
auto AboutFile(const QString& path, F&& body) {
  try {
    return body();
  } catch (const EThemeError& e) {
    throw EThemeError(path + QStringLiteral(": ") + e.Message());
  }
}

QString TooLarge(std::int64_t bytes) {
  return QStringLiteral(
             "the frames to export would take %1 bytes, more than a theme file can hold (%2)")
      .arg(bytes)
      .arg(kMaxThemeSize);
}

void WritePng(const QString& path, const QImage& image) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  AboutFile(path, [&] {
    if (!writer.write(image)) throw EThemeError(writer.errorString());
    WriteWholeFile(path, png);
  });
}

// Reading theme.json.
class TJsonReader {
 public:
  explicit TJsonReader(QString path) : path_(std::move(path)) {}

  [[noreturn]] void Fail(const QString& what) const {
    throw EThemeError(path_ + QStringLiteral(": ") + what);
  }

  QString Text(const QJsonObject& object, const char* key, const QString& where = {}) const {
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isString()) Fail(where + QStringLiteral("\"%1\" is missing or not a text").arg(key));
    return value.toString();
  }

  QJsonArray Array(const QJsonObject& object, const char* key) const {
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isArray()) Fail(QStringLiteral("\"%1\" is missing or not an array").arg(key));
    return value.toArray();
  }

  // A whole number in the 32-bit range: every number theme.json holds is an
  // index or a size, and a larger one would not even convert safely.
  qint64 Integer(const QJsonObject& object, const char* key, const QString& where) const {
    const QJsonValue value = object.value(QLatin1String(key));
    const double d = value.toDouble();
    if (!value.isDouble() || !std::isfinite(d) || d != std::trunc(d))
      Fail(where + QStringLiteral("\"%1\" is missing or not a whole number").arg(key));
    if (d < std::numeric_limits<std::int32_t>::min() ||
        d > std::numeric_limits<std::int32_t>::max())
      Fail(where + QStringLiteral("\"%1\" is out of range: %2").arg(key).arg(d));
    return static_cast<qint64>(d);
  }

 private:
  QString path_;
};

bool IsHex(const QString& text, int digits) {
  if (text.size() != digits) return false;
  for (const QChar c : text)
    if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f')))
      return false;
  return true;
}

// A colour as the phone stores it: three 6-bit components in 18 bits.
int Stored18(int red, int green, int blue) {
  const auto& narrow = PixelTables().NarrowPixel;
  return (narrow[red] << 12) | (narrow[green] << 6) | narrow[blue];
}

// Which stored colours the opaque pixels of an ARGB32 picture use.
std::vector<bool> UsedColors(const QImage& picture) {
  std::vector<bool> used(1 << 18);
  for (int y = 0; y < picture.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x)
      if (const QRgb p = row[x]; qAlpha(p) != 0)
        used[Stored18(qRed(p), qGreen(p), qBlue(p))] = true;
  }
  return used;
}

// A stored colour no opaque pixel uses, as a key's 8-bit components.
QRgb FreeKeyColor(const std::vector<bool>& used) {
  // Magenta and the other loud colours first: a user reading the key sees
  // at once that it is one.
  static constexpr int kPreferred[] = {0xFF00FF, 0x00FFFF, 0xFFFF00, 0x00FF00, 0xFF0000, 0x0000FF};
  const auto& widen = PixelTables().Widen;
  int chosen = -1;
  for (const int rgb : kPreferred) {
    const int stored = Stored18(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF);
    if (!used[stored]) {
      chosen = stored;
      break;
    }
  }
  for (int stored = (1 << 18) - 1; chosen < 0 && stored >= 0; --stored)
    if (!used[stored]) chosen = stored;
  if (chosen < 0) chosen = Stored18(0xFF, 0x00, 0xFF);  // every colour taken: counted by callers
  return qRgb(widen[(chosen >> 12) & 0x3F], widen[(chosen >> 6) & 0x3F], widen[chosen & 0x3F]);
}

QString KeyText(QRgb key) {
  return ColorKeyText(static_cast<std::uint8_t>(qRed(key)), static_cast<std::uint8_t>(qGreen(key)),
                      static_cast<std::uint8_t>(qBlue(key)));
}

// Six upper-case hexadecimal digits: the only keys a save marks pixels by.
bool IsKeyInForce(const QString& key) {
  return key.size() == 6 && std::all_of(key.begin(), key.end(), [](QChar c) {
           return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F');
         });
}

// The picture of a frame, width x height, with its alpha: a fully
// transparent pixel of a picture of the frame's size keeps its colour (an
// export holds the phone's colour there), a half transparent one is composed
// over the chosen background.
// what names the picture in messages.
QImage FramePicture(QImage picture, const QString& what, int width, int height,
                    const TPutChoice& choice) {
  bool fitted = false;
  if (picture.width() != width || picture.height() != height) {
    if (choice.Fit == TFit::Exact)
      throw EThemeError(QStringLiteral("%1: the picture is %2 x %3 pixels, its frame %4 x %5")
                            .arg(what)
                            .arg(picture.width())
                            .arg(picture.height())
                            .arg(width)
                            .arg(height));
    // The bands of a picture scaled to fit whole are no part of it: they are
    // transparent, as in the editor.
    fitted = true;
    picture = FitPictureAs(picture, width, height, choice.Fit,
                           choice.Fit == TFit::Contain ? qRgba(0, 0, 0, 0) : qRgb(0, 0, 0),
                           choice.Smooth);
  }
  bool transparent = false;
  for (int y = 0; y < picture.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < picture.width(); ++x)
      if (const int a = qAlpha(row[x]); a == 0)
        transparent = true;
      else if (a != 255)
        row[x] = OverColor(row[x], choice.Background);
  }
  // Unless asked, colours are left to the save's own rounding.
  if (choice.Dither != TDither::None) DitherToPhone(picture, choice.Dither);
  // A fitted picture's transparent pixels hold no colour of the picture's
  // own: they take a key no opaque pixel falls on, so the key an editor
  // reads back from the frame marks them and nothing else.
  if (fitted && transparent) {
    const QRgb key = FreeKeyColor(UsedColors(picture)) & 0x00FFFFFFu;
    for (int y = 0; y < picture.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
      for (int x = 0; x < picture.width(); ++x)
        if (qAlpha(row[x]) == 0) row[x] = key;
    }
  }
  return picture;
}

QImage FramePicture(const QString& path, int width, int height, const TPutChoice& choice) {
  return FramePicture(ReadPicture(path), path, width, height, choice);  // already ARGB32
}

// An editor reads a frame's key back as the colour of its last transparent
// pixel. Opaque pixels the phone stores in that colour keep their
// transparency bits in the file, but are told apart from the key by nothing
// else: named with a key they do not use.
void WarnPixelsOnKey(const QImage& picture, const QString& what,
                     const std::function<void(const QString&)>& warn) {
  QRgb last = 0;
  bool transparent = false;
  for (int y = 0; y < picture.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x)
      if (qAlpha(row[x]) == 0) {
        last = row[x];
        transparent = true;
      }
  }
  if (!transparent) return;
  const QString key = KeyText(last);
  const std::vector<QPoint> on = PixelsOnKey(picture, key);
  if (on.empty()) return;
  constexpr std::size_t kNamed = 8;
  QStringList places;
  for (std::size_t i = 0; i < std::min(on.size(), kNamed); ++i)
    places << QStringLiteral("(%1, %2)").arg(on[i].x()).arg(on[i].y());
  if (on.size() > kNamed) places << QStringLiteral("and %1 more").arg(on.size() - kNamed);
  warn(QStringLiteral("%1: %2 opaque pixel(s) have the colour of its transparency key %3 on the "
                      "phone: %4; they are opaque in the file, but share the colour of the key "
                      "an editor reads back for the frame; %5 is a key no opaque pixel uses")
           .arg(what)
           .arg(on.size())
           .arg(key, places.join(QStringLiteral(", ")), FreeKeyFor(picture)));
}

// The frames an icon's "frames" names as one file: each frame of an
// animation, or a strip cut into count frames.
std::vector<QImage> FramesOfOneFile(const QString& path, int count, QSize frameSize) {
  std::vector<QImage> frames = ReadPictureFrames(path);
  if (frames.size() == 1) return SplitStrip(frames.front(), count, frameSize, path);
  if (static_cast<int>(frames.size()) != count)
    throw EThemeError(QStringLiteral("%1: the animation has %2 frames, the icon %3")
                          .arg(path)
                          .arg(frames.size())
                          .arg(count));
  return frames;
}

}  // namespace

QString IconPath(const TTreeNode* node) {
  QStringList parts;
  for (const TTreeNode* n = node; n != nullptr && n->Parent != nullptr; n = n->Parent)
    parts.prepend(n->Caption);
  return parts.join(u'/');
}

// The icons in the order that loading and saving visit them, with their
// frames where loading and saving put them.
std::vector<TIconPlaces> IconPlaces(const TThemeModel& model) {
  std::vector<TIconPlaces> icons;
  if (model.RootNode() == nullptr) return icons;
  ForEachIcon(model.RootNode(), [&](const TTreeNode& node, TSectionNode&) {
    icons.push_back({&node, IconPath(&node), {}, {}, 0, 0});
  });
  std::size_t i = 0;
  ForEachFrame(model.RootNode(), model.ColorCount,
               [&](const TTreeNode& node, TSectionNode& frame, std::int64_t offset) {
                 while (icons[i].Node != &node) ++i;
                 if (icons[i].Frames.empty()) {
                   icons[i].Width = frame.Image->Width;
                   icons[i].Height = frame.Image->Height;
                 }
                 icons[i].Frames.push_back(&frame);
                 icons[i].Places.push_back(offset);
               });
  return icons;
}

int ExportThemePackage(TThemeModel& layout, const QString& themePath, const QString& dir,
                       bool strips) {
  const QByteArray bytes =
      AboutFile(themePath, [&] { return ReadWholeFile(themePath, kMaxThemeSize); });
  AboutFile(themePath, [&] { layout.LoadThemeHeader(bytes); });
  const TThemeHeader header = DecodeThemeHeader(bytes);

  // Every frame is checked and the pictures counted before anything is
  // written: only frames that begin inside the file become pictures.
  const std::vector<TIconPlaces> walk = IconPlaces(layout);
  std::vector<std::vector<int>> heldRows(walk.size());
  std::int64_t pictureBytes = 0;
  for (std::size_t i = 0; i < walk.size(); ++i)
    for (std::size_t k = 0; k < walk[i].Frames.size(); ++k) {
      const TSectionNode& frame = *walk[i].Frames[k];
      const int held = AboutFile(themePath, [&] {
        return HeldRows(bytes.size(), walk[i].Places[k], frame.Image->Width, frame.Image->Height);
      });
      heldRows[i].push_back(held);
      if (held > 0) pictureBytes += FrameBytes(frame);
    }
  if (pictureBytes > kMaxThemeSize)
    throw EThemeError(themePath + QStringLiteral(": ") + TooLarge(pictureBytes));

  int written = 0;
  const auto write = [&](const QString& name, const QImage& picture) {
    const QString path = QDir(dir).filePath(name);
    if (!QDir().mkpath(QFileInfo(path).path()))
      throw EThemeError(QStringLiteral("%1: cannot create the folder").arg(QFileInfo(path).path()));
    WritePng(path, picture);
    ++written;
  };
  write(kPreviewFile, ReadFrameWithAlpha(bytes, kPreviewOffset, kPreviewSide, kPreviewSide));

  QJsonArray colors;
  for (std::int32_t i = 0; i < layout.ColorCount; ++i) {
    const TColorEntry& c = layout.ThemeColors[static_cast<std::size_t>(i)];
    colors.append(QJsonObject{{QStringLiteral("index"), i},
                              {QStringLiteral("rgb"), ColorKeyText(c.Red, c.Green, c.Blue)},
                              {QStringLiteral("descr"), c.Descr}});
  }

  QJsonArray icons;
  QSet<QString> taken;  // folder names in use, as case-blind file systems see them
  for (std::size_t i = 0; i < walk.size(); ++i) {
    const TIconPlaces& icon = walk[i];
    // The section path, each part a safe name; a second icon of the same
    // path gets a number.
    QStringList parts{QStringLiteral("icons")};
    for (const QString& part : icon.Path.split(u'/')) parts << SafeFileName(part);
    QString base = parts.join(u'/');
    for (int n = 2; taken.contains(base.toCaseFolded()); ++n)
      base = parts.join(u'/') + QStringLiteral(" (%1)").arg(n);
    taken.insert(base.toCaseFolded());

    const bool whole =
        std::all_of(heldRows[i].begin(), heldRows[i].end(), [](int held) { return held > 0; });
    QJsonValue frames;
    if (strips && icon.Frames.size() > 1 && whole) {
      std::vector<QImage> pictures;
      for (std::size_t k = 0; k < icon.Frames.size(); ++k)
        pictures.push_back(ReadFrameWithAlpha(bytes, icon.Places[k], icon.Width, icon.Height));
      const QString name = base + QStringLiteral(".png");
      write(name, JoinStrip(pictures));
      frames = name;
    } else {
      QJsonArray list;
      for (std::size_t k = 0; k < icon.Frames.size(); ++k) {
        // A frame without pixels or wholly past the end of the file: no picture.
        if (heldRows[i][k] == 0) {
          list.append(QJsonValue::Null);
          continue;
        }
        const TSectionNode& frame = *icon.Frames[k];
        const QString name = base + QStringLiteral("/%1.png").arg(k + 1);
        write(name,
              ReadFrameWithAlpha(bytes, icon.Places[k], frame.Image->Width, frame.Image->Height));
        list.append(name);
      }
      frames = list;
    }
    icons.append(QJsonObject{
        {QStringLiteral("path"), icon.Path},
        {QStringLiteral("offset"), icon.Places.empty() ? QJsonValue(QJsonValue::Null)
                                                       : QJsonValue(qint64{icon.Places.front()})},
        {QStringLiteral("width"), icon.Width},
        {QStringLiteral("height"), icon.Height},
        {QStringLiteral("frames"), frames}});
  }

  const QJsonObject json{
      {QStringLiteral("model"), header.Model},
      {QStringLiteral("name"), layout.ThemeName},
      {QStringLiteral("author"), layout.Author},
      {QStringLiteral("reserved"), QString::fromLatin1(header.Reserved.toHex().toUpper())},
      {QStringLiteral("preview"), kPreviewFile},
      {QStringLiteral("colors"), colors},
      {QStringLiteral("icons"), icons}};
  const QString jsonPath = QDir(dir).filePath(kJsonFile);
  AboutFile(jsonPath,
            [&] { WriteWholeFile(jsonPath, QJsonDocument(json).toJson(QJsonDocument::Indented)); });
  return written;
}

void BuildThemePackage(TThemeModel& layout, const QString& dir, const QString& themePath,
                       const TPutChoice& choice, const std::function<void(const QString&)>& warn) {
  const QString jsonPath = QDir(dir).filePath(kJsonFile);
  const QByteArray text =
      AboutFile(jsonPath, [&] { return ReadWholeFile(jsonPath, kThemeJsonMaxSize); });
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
  const TJsonReader json(jsonPath);
  if (parseError.error != QJsonParseError::NoError)
    json.Fail(
        QStringLiteral("%1 at offset %2").arg(parseError.errorString()).arg(parseError.offset));
  if (!document.isObject()) json.Fail(QStringLiteral("not a JSON object"));
  const QJsonObject root = document.object();

  layout.PhoneModel = json.Text(root, "model");
  layout.ThemeName = json.Text(root, "name");
  layout.Author = json.Text(root, "author");
  const QString reserved = json.Text(root, "reserved");
  if (!IsHex(reserved, 8)) json.Fail(QStringLiteral("\"reserved\" is not 8 hexadecimal digits"));
  layout.ThemeHeader = QByteArray(kThemeHeaderSize, '\0');
  layout.ThemeHeader.replace(kReservedField.Offset, kReservedField.Size,
                             QByteArray::fromHex(reserved.toLatin1()));

  const QImage preview = FramePicture(QDir(dir).filePath(json.Text(root, "preview")), kPreviewSide,
                                      kPreviewSide, choice);
  layout.Preview.Image->Picture = preview.convertToFormat(QImage::Format_RGB888);
  layout.Preview.Transparent = false;
  layout.Preview.TranspKey.clear();

  for (TColorEntry& entry : layout.ThemeColors) entry.Red = entry.Green = entry.Blue = 0;
  const QJsonArray colors = json.Array(root, "colors");
  for (qsizetype i = 0; i < colors.size(); ++i) {
    const QString where = QStringLiteral("colour %1: ").arg(i);
    if (!colors[i].isObject()) json.Fail(where + QStringLiteral("not an object"));
    const QJsonObject color = colors[i].toObject();
    const qint64 index = json.Integer(color, "index", where);
    if (index < 0 || index >= layout.ColorCount)
      json.Fail(where + QStringLiteral("index %1 is outside the colour table (0 to %2)")
                            .arg(index)
                            .arg(layout.ColorCount - 1));
    const QString rgb = json.Text(color, "rgb", where);
    if (!IsHex(rgb, 6)) json.Fail(where + QStringLiteral("\"rgb\" is not 6 hexadecimal digits"));
    const std::uint64_t value = ParseHex(rgb);
    TColorEntry& entry = layout.ThemeColors[static_cast<std::size_t>(index)];
    entry.Red = static_cast<std::uint8_t>(value >> 16);
    entry.Green = static_cast<std::uint8_t>(value >> 8);
    entry.Blue = static_cast<std::uint8_t>(value);
  }

  const std::vector<TIconPlaces> walk = IconPlaces(layout);
  const QJsonArray icons = json.Array(root, "icons");
  if (icons.size() != static_cast<qsizetype>(walk.size()))
    json.Fail(QStringLiteral("%1 icons, the layout has %2").arg(icons.size()).arg(walk.size()));
  // A theme too large to write is refused before the frames' pictures are read.
  AboutFile(themePath, [&] { layout.SavedSize(); });
  TBlankFrames blanks;
  std::vector<std::vector<QImage>> pictures(walk.size());
  for (std::size_t i = 0; i < walk.size(); ++i) {
    const TIconPlaces& icon = walk[i];
    const QString where = QStringLiteral("icon %1 (%2): ").arg(i + 1).arg(icon.Path);
    if (!icons[i].isObject()) json.Fail(where + QStringLiteral("not an object"));
    const QJsonObject entry = icons[i].toObject();
    if (json.Text(entry, "path", where) != icon.Path ||
        json.Integer(entry, "width", where) != icon.Width ||
        json.Integer(entry, "height", where) != icon.Height)
      json.Fail(where + QStringLiteral("path or size differs from the layout"));
    // A list of pictures, or one file (an animation or a strip) holding them all.
    QJsonArray frames;
    std::vector<QImage> oneFile;
    QString oneFileName;
    if (entry.value(u"frames").isString()) {
      oneFileName = QDir(dir).filePath(entry.value(u"frames").toString());
      oneFile = FramesOfOneFile(oneFileName, static_cast<int>(icon.Frames.size()),
                                QSize(icon.Width, icon.Height));
      for (std::size_t k = 0; k < oneFile.size(); ++k) frames.append(oneFileName);
    } else {
      frames = json.Array(entry, "frames");
    }
    if (frames.size() != static_cast<qsizetype>(icon.Frames.size()))
      json.Fail(where + QStringLiteral("%1 frames, the layout has %2")
                            .arg(frames.size())
                            .arg(icon.Frames.size()));
    for (std::size_t k = 0; k < icon.Frames.size(); ++k) {
      TSectionNode& frame = *icon.Frames[k];
      frame.Transparent = false;
      frame.TranspKey.clear();
      // null: a frame without pixels, or one the exported theme did not hold,
      // written black as a load of that theme showed it.
      if (FrameBytes(frame) == 0 || frames[k].isNull()) {
        if (FrameBytes(frame) > 0) frame.Image->Picture = blanks.Get(icon.Width, icon.Height);
        pictures[i].emplace_back();
        continue;
      }
      if (!frames[k].isString())
        json.Fail(where + QStringLiteral("frame %1 has no picture").arg(k + 1));
      const QImage picture =
          oneFile.empty()
              ? FramePicture(QDir(dir).filePath(frames[k].toString()), frame.Image->Width,
                             frame.Image->Height, choice)
              : FramePicture(oneFile[k], QStringLiteral("%1, frame %2").arg(oneFileName).arg(k + 1),
                             frame.Image->Width, frame.Image->Height, choice);
      frame.Image->Picture = picture.convertToFormat(QImage::Format_RGB888);
      pictures[i].push_back(picture);
    }
  }

  if (warn) {
    WarnPixelsOnKey(preview, QStringLiteral("preview"), warn);
    for (std::size_t i = 0; i < walk.size(); ++i)
      for (std::size_t k = 0; k < walk[i].Frames.size(); ++k)
        WarnPixelsOnKey(pictures[i][k], QStringLiteral("%1 frame %2").arg(walk[i].Path).arg(k + 1),
                        warn);
  }

  // The model writes everything opaque; transparency is then set pixel by
  // pixel from the pictures' alpha, frame by frame in the order of the save.
  QByteArray bytes = AboutFile(themePath, [&] { return layout.SaveThemeBytes(); });
  WriteFrameWithAlpha(bytes, kPreviewOffset, preview);
  for (std::size_t i = 0; i < walk.size(); ++i)
    for (std::size_t k = 0; k < walk[i].Frames.size(); ++k)
      if (!pictures[i][k].isNull()) WriteFrameWithAlpha(bytes, walk[i].Places[k], pictures[i][k]);
  AboutFile(themePath, [&] { WriteWholeFile(themePath, bytes); });
}

void WriteFrameBitmap(const QImage& picture, const QString& path) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "BMP");
  if (!writer.write(picture.convertToFormat(QImage::Format_RGB888)))
    throw EThemeError(QCoreApplication::translate("theme::Pictures", "Cannot write file \"%1\". %2")
                          .arg(path, writer.errorString()));
  try {
    platform::SaveFile(path, bytes);
  } catch (const platform::EFileError& error) {
    throw EThemeError(
        QCoreApplication::translate("theme::Pictures", "Cannot create file \"%1\". %2")
            .arg(path, error.Message()));
  }
}

std::optional<TFit> FitByName(const QString& name) {
  static const std::pair<const char*, TFit> kNames[] = {
      {"exact", TFit::Exact},     {"corner", TFit::Corner}, {"center", TFit::Center},
      {"contain", TFit::Contain}, {"cover", TFit::Cover},   {"stretch", TFit::Stretch}};
  for (const auto& [text, fit] : kNames)
    if (name == QLatin1String(text)) return fit;
  return std::nullopt;
}

QImage FitPictureAs(const QImage& picture, int width, int height, TFit fit, QRgb padding,
                    bool smooth) {
  const auto room = [&] {
    QImage out(std::max(width, 0), std::max(height, 0), QImage::Format_ARGB32);
    if (!out.isNull()) out.fill(padding);
    return out;
  };
  if (picture.isNull() || width <= 0 || height <= 0) return room();
  const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
  QSize size = source.size();
  switch (fit) {
    case TFit::Exact:
    case TFit::Corner:
    case TFit::Center:
      break;
    case TFit::Contain:
    case TFit::Cover: {
      const double sx = double(width) / source.width();
      const double sy = double(height) / source.height();
      const double s = fit == TFit::Contain ? std::min(sx, sy) : std::max(sx, sy);
      size = QSize(std::max(1, int(std::lround(source.width() * s))),
                   std::max(1, int(std::lround(source.height() * s))));
      break;
    }
    case TFit::Stretch:
      size = QSize(width, height);
      break;
  }
  QImage placed = source;
  if (size != source.size()) {
    // Growing by a whole factor on both axes repeats pixels, so pixel art
    // stays crisp; shrinking on either axis averages every pixel that falls
    // into a target pixel, whatever the ratio, so thin lines stay whole.
    const auto grows = [](int from, int to) { return to >= from; };
    const auto wholeGrowth = [](int from, int to) { return to % from == 0; };
    const bool growsOnly =
        grows(source.width(), size.width()) && grows(source.height(), size.height());
    if (!smooth ||
        (wholeGrowth(source.width(), size.width()) && wholeGrowth(source.height(), size.height())))
      placed = source.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    else if (growsOnly)
      placed = source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    else
      placed = AreaScaled(source, size);
    if (placed.format() != QImage::Format_ARGB32)
      placed = placed.convertToFormat(QImage::Format_ARGB32);
  }
  if (placed.size() == QSize(width, height)) return placed;  // fills the frame
  QImage out = room();
  if (out.isNull()) return out;
  const QPoint at = fit == TFit::Corner || fit == TFit::Exact
                        ? QPoint(0, 0)
                        : QPoint((width - placed.width()) / 2, (height - placed.height()) / 2);
  for (int y = 0; y < placed.height(); ++y) {
    const int ty = y + at.y();
    if (ty < 0 || ty >= height) continue;
    const auto* in = reinterpret_cast<const QRgb*>(placed.constScanLine(y));
    auto* row = reinterpret_cast<QRgb*>(out.scanLine(ty));
    for (int x = 0; x < placed.width(); ++x) {
      const int tx = x + at.x();
      if (tx >= 0 && tx < width) row[tx] = in[x];
    }
  }
  return out;
}

std::vector<QPoint> PixelsOnKey(const QImage& picture, const QString& key) {
  std::vector<QPoint> on;
  if (!IsHex(key, 6)) return on;
  const std::uint64_t value = ParseHex(key);
  const int keyStored =
      Stored18(int(value >> 16) & 0xFF, int(value >> 8) & 0xFF, int(value) & 0xFF);
  const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < argb.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < argb.width(); ++x)
      if (const QRgb p = row[x];
          qAlpha(p) != 0 && Stored18(qRed(p), qGreen(p), qBlue(p)) == keyStored)
        on.emplace_back(x, y);
  }
  return on;
}

QString FreeKeyFor(const QImage& picture) {
  return KeyText(FreeKeyColor(UsedColors(picture.convertToFormat(QImage::Format_ARGB32))));
}

TKeyedPicture KeyedPicture(const QImage& picture, int width, int height, const QString& frameKey,
                           const TPutChoice& choice) {
  TKeyedPicture result;
  if (width <= 0 || height <= 0) return result;
  // A picture scaled to fit whole leaves bands that are no part of it: they
  // are transparent, taking the frame's key or one chosen below.
  const QRgb padding = choice.Fit == TFit::Contain ? qRgba(0, 0, 0, 0) : qRgb(0, 0, 0);
  QImage fitted =
      FitPictureAs(picture, width, height, choice.Fit == TFit::Exact ? TFit::Corner : choice.Fit,
                   padding, choice.Smooth);
  if (fitted.isNull())
    throw EThemeError(QCoreApplication::translate("theme::Pictures", "Out of memory"));
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(fitted.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const int a = qAlpha(row[x]);
      if (a == 0)
        result.HasTransparency = true;
      else if (a != 255)
        row[x] = OverColor(row[x], choice.Background);
    }
  }
  // Unless asked, colours are left to the save's own rounding.
  if (choice.Dither != TDither::None) DitherToPhone(fitted, choice.Dither);
  // Every pixel is opaque now but the transparent ones, which take the key
  // below: 24 bits in the same memory then lose nothing.
  const auto to24Bits = [&] {
    fitted.convertTo(QImage::Format_RGB888);
    result.Picture = std::move(fitted);
    if (result.Picture.isNull())
      throw EThemeError(QCoreApplication::translate("theme::Pictures", "Out of memory"));
  };
  // A picture without transparent pixels needs a key only where the frame
  // keeps one that its opaque pixels may fall on.
  if (!result.HasTransparency && !IsKeyInForce(frameKey)) {
    to24Bits();
    return result;
  }

  // What the opaque pixels become on the phone: needed to choose a key, and
  // to offer one when pixels fall on the frame's own.
  std::vector<bool> used;
  QRgb key = 0;
  if (!frameKey.isEmpty()) {
    const std::uint64_t value = ParseHex(frameKey);
    key = qRgb(int(value >> 16) & 0xFF, int(value >> 8) & 0xFF, int(value) & 0xFF);
  } else {
    used = UsedColors(fitted);
    key = FreeKeyColor(used);
  }
  result.Key = KeyText(key);
  const int keyStored = Stored18(qRed(key), qGreen(key), qBlue(key));
  const QRgb keyPixel = key | 0xFF000000u;
  // A key chosen above is one no opaque pixel falls on, unless every colour
  // is taken: only then, or with the frame's own key, are pixels compared.
  const bool mayCollide = used.empty() || used[static_cast<std::size_t>(keyStored)];
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(fitted.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const QRgb p = row[x];
      if (qAlpha(p) == 0) {
        row[x] = keyPixel;
      } else if (mayCollide && Stored18(qRed(p), qGreen(p), qBlue(p)) == keyStored) {
        // The phone cannot tell it from the key: made the key exactly, so
        // that the save marks it as every view shows it.
        row[x] = keyPixel;
        if (result.Collisions++ == 0) result.FirstCollision = QPoint(x, y);
      }
    }
  }
  if (result.Collisions > 0) {
    // Counted after the keying: the pixels that took the key still use its
    // colour, so the key offered is another.
    if (used.empty()) used = UsedColors(fitted);
    result.FreeKey = KeyText(FreeKeyColor(used));
  }
  to24Bits();
  return result;
}

std::vector<TKeyedPicture> KeyedFrames(const std::vector<QImage>& pictures, int width, int height,
                                       const std::vector<QString>& frameKeys,
                                       const TPutChoice& choice) {
  std::vector<TKeyedPicture> result;
  result.reserve(pictures.size());
  QString shared;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const QString own = i < frameKeys.size() ? frameKeys[i] : QString();
    TKeyedPicture keyed =
        KeyedPicture(pictures[i], width, height, own.isEmpty() ? shared : own, choice);
    // A frame without a key of its own takes the shared one only when it has
    // transparent pixels: else its transparency stays off, and no pixel of
    // it may be painted in a key.
    if (own.isEmpty() && !shared.isEmpty() && !keyed.HasTransparency) {
      // Untouched unless its pixels fell on the shared key: only then is it
      // put again, without one.
      if (keyed.Collisions == 0)
        keyed.Key.clear();
      else
        keyed = KeyedPicture(pictures[i], width, height, QString(), choice);
    }
    if (own.isEmpty() && shared.isEmpty() && keyed.HasTransparency) shared = keyed.Key;
    result.push_back(std::move(keyed));
  }
  return result;
}

}  // namespace theme
