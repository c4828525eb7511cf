#include "theme/core/theme_file.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>

#include "platform/testing/run_program.h"
#include "theme/core/encodings.h"
#include "theme/core/theme_error.h"

namespace theme {
namespace {

// Components of the form 4c + 3 (or 0) survive the 6-bit file form exactly.
constexpr QRgb kRed = 0xFF0000;
constexpr QRgb kBlue = 0x0000FF;
constexpr QRgb kTeal = 0x077F43;
constexpr QRgb kGrey = 0x7F7F7F;

QImage Solid(int width, int height, QRgb color) {
  QImage image(width, height, QImage::Format_RGB888);
  image.fill(QColor(color));
  return image;
}

QRgb PixelAt(const QByteArray& bytes, qsizetype offset, bool* transparent = nullptr) {
  const TUnpackedPixel p = UnpackPixel({static_cast<std::uint8_t>(bytes.at(offset)),
                                        static_cast<std::uint8_t>(bytes.at(offset + 1)),
                                        static_cast<std::uint8_t>(bytes.at(offset + 2))});
  if (transparent != nullptr) *transparent = p.Transparent != 0;
  return qRgb(p.Red, p.Green, p.Blue) & 0xFFFFFF;
}

void PutPixel(QByteArray& bytes, qsizetype offset, QRgb color, bool transparent) {
  const TBytes3 p =
      PackPixel({static_cast<std::uint8_t>(qRed(color)), static_cast<std::uint8_t>(qGreen(color)),
                 static_cast<std::uint8_t>(qBlue(color)), static_cast<std::uint8_t>(transparent)});
  for (int i = 0; i < 3; ++i) bytes[offset + i] = static_cast<char>(p[i]);
}

const TTreeNode* Find(const TTreeNode* node, const QString& caption) {
  if (node->Caption == caption) return node;
  for (const auto& child : node->Children)
    if (const TTreeNode* found = Find(child.get(), caption)) return found;
  return nullptr;
}

TSectionNode& Icon(const TThemeModel& model, const char* caption) {
  const TTreeNode* node = Find(model.RootNode(), QString::fromUtf8(caption));
  if (node == nullptr) throw std::runtime_error(caption);
  return *node->Record;
}

QString LoadError(TThemeModel& model, const QByteArray& bytes) {
  try {
    model.LoadThemeBytes(bytes);
  } catch (const EThemeError& e) {
    return e.Message();
  }
  return {};
}

QString ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const EThemeError& e) {
    return e.Message();
  }
  return {};
}

// Icons in groups, an icon below an icon, "ofs" 0 and an icon that the walk
// never reaches (below an entry without a kind). Walk order and places:
//   colour table 5352..5357; a (2 frames of 2x1, ofs 0) 5358..5369;
//   b 0x2000 (8192..8194); q 0x3000 (12288..12290); p (1x2, ofs 0) 12291..12296.
constexpr char kWalkLayout[] = R"(<l>
  <t name="table" type="colors" count="2"/>
  <g name="g" type="grp">
    <a name="a" type="icon" width="2" height="1" count="2" ofs="0x0"/>
    <s name="s" type="grp"><b name="b" type="icon" width="1" height="1" count="1" ofs="0x2000"/></s>
  </g>
  <p name="p" type="icon" width="1" height="2" count="1" ofs="0x">
    <q name="q" type="icon" width="1" height="1" count="1" ofs="0x3000"/>
  </p>
  <x name="plain"><h name="h" type="icon" width="1" height="1" count="1" ofs="0x5000"/></x>
</l>)";
constexpr qsizetype kWalkSize = 12297;

void FillWalkTheme(TThemeModel& model) {
  model.ReadLayout(kWalkLayout);
  model.Preview.Image->Picture = Solid(42, 42, kGrey);
  model.ThemeColors[0] = {0xFF, 0x03, 0x7F, {}};
  model.ThemeColors[1] = {0x03, 0x43, 0xFF, {}};
  Icon(model, "a").Image->Picture = Solid(2, 1, kRed);
  Icon(model, "a").NextFrame->Image->Picture = Solid(2, 1, kBlue);
  Icon(model, "b").Image->Picture = Solid(1, 1, kTeal);
  Icon(model, "q").Image->Picture = Solid(1, 1, kBlue);
  Icon(model, "p").Image->Picture = Solid(1, 2, kRed);
  Icon(model, "h").Image->Picture = Solid(1, 1, kRed);
}

TEST(ThemeFileTest, WalkOrderAndOffsetZeroPlaceEveryFrame) {
  TThemeModel model;
  FillWalkTheme(model);
  const QByteArray bytes = model.SaveThemeBytes();

  ASSERT_EQ(bytes.size(), kWalkSize);  // ends with the furthest section
  EXPECT_EQ(PixelAt(bytes, 60), kGrey);
  EXPECT_EQ(bytes.mid(5352, 6), QByteArray::fromHex("07FC030F0103"));
  EXPECT_EQ(PixelAt(bytes, 5358), kRed);  // a, frame 1: right after the colour table
  EXPECT_EQ(PixelAt(bytes, 5361), kRed);
  EXPECT_EQ(PixelAt(bytes, 5364), kBlue);   // a, frame 2 follows frame 1
  EXPECT_EQ(PixelAt(bytes, 8192), kTeal);   // b at its "ofs"
  EXPECT_EQ(PixelAt(bytes, 12288), kBlue);  // q, below p, comes before p's own frame
  EXPECT_EQ(PixelAt(bytes, 12291), kRed);   // p where q ended
  EXPECT_EQ(PixelAt(bytes, 12294), kRed);
  // Gaps stay zero; h (below an entry without a kind) is never written.
  EXPECT_EQ(bytes.mid(5370, 8192 - 5370), QByteArray(8192 - 5370, '\0'));
  EXPECT_EQ(bytes.mid(8195, 12288 - 8195), QByteArray(12288 - 8195, '\0'));

  TThemeModel loaded;
  loaded.ReadLayout(kWalkLayout);
  loaded.LoadThemeBytes(bytes);
  for (const char* name : {"a", "b", "q", "p"})
    for (const TSectionNode* f = &Icon(loaded, name); f; f = f->NextFrame)
      EXPECT_EQ(f->Image->Picture, [&] {
        const TSectionNode* g = &Icon(model, name);
        for (const TSectionNode* h = &Icon(loaded, name); h != f; h = h->NextFrame)
          g = g->NextFrame;
        return g->Image->Picture;
      }()) << name;
  EXPECT_TRUE(Icon(loaded, "h").Image->Picture.isNull());
  EXPECT_EQ(loaded.ThemeColors[0].Red, 0xFF);
  EXPECT_EQ(loaded.ThemeColors[1].Green, 0x43);
  EXPECT_EQ(loaded.Preview.Image->Picture, model.Preview.Image->Picture);
  EXPECT_EQ(loaded.SaveThemeBytes(), bytes);
}

// A second load of the same layout writes over the first one's pictures;
// one that an undo step still holds keeps its pixels.
TEST(ThemeFileTest, LoadingAgainLeavesPicturesHeldElsewhereAlone) {
  TThemeModel first;
  FillWalkTheme(first);
  TThemeModel second;
  FillWalkTheme(second);
  Icon(second, "a").Image->Picture = Solid(2, 1, kTeal);
  Icon(second, "a").NextFrame->Image->Picture = Solid(2, 1, kGrey);

  TThemeModel model;
  model.ReadLayout(kWalkLayout);
  model.LoadThemeBytes(first.SaveThemeBytes());
  const QImage held = Icon(model, "a").Image->Picture;
  model.LoadThemeBytes(second.SaveThemeBytes());

  EXPECT_EQ(held, Solid(2, 1, kRed));
  EXPECT_EQ(Icon(model, "a").Image->Picture, Solid(2, 1, kTeal));
  EXPECT_EQ(Icon(model, "a").NextFrame->Image->Picture, Solid(2, 1, kGrey));
  EXPECT_EQ(model.SaveThemeBytes(), second.SaveThemeBytes());
}

TEST(ThemeFileTest, HeaderFields) {
  TThemeModel model;
  model.Preview.Image->Picture = Solid(42, 42, kGrey);
  model.PhoneModel = QStringLiteral("QOR-D500 and more");
  model.ThemeName = QString::fromUtf8("Небо");
  model.Author = QStringLiteral("ABCDEFGHIJKLMNOPQ");
  QByteArray bytes = model.SaveThemeBytes();

  ASSERT_EQ(bytes.size(), 5763);  // default 137 colours, no icons
  EXPECT_EQ(bytes.left(14), QByteArray("SAMSUNG THEME", 14));
  EXPECT_EQ(bytes.mid(14, 9), QByteArray("QOR-D500 "));
  EXPECT_EQ(bytes.at(23), 1);
  EXPECT_EQ(bytes.mid(24, 16), QString::fromUtf8("Небо").toUtf8() + QByteArray(8, '\0'));
  EXPECT_EQ(bytes.mid(40, 16), QByteArray("ABCDEFGHIJKLMNO") + QByteArray(1, '\0'));
  EXPECT_EQ(bytes.mid(56, 4), QByteArray(4, '\0'));
  TThemeHeader header = DecodeThemeHeader(bytes);
  EXPECT_TRUE(header.Signed);
  EXPECT_EQ(header.Model, QStringLiteral("QOR-D500 "));
  EXPECT_EQ(header.Name, QString::fromUtf8("Небо"));
  EXPECT_EQ(header.Author, QStringLiteral("ABCDEFGHIJKLMNO"));
  EXPECT_EQ(header.Reserved, QByteArray(4, '\0'));

  // A loaded header: the kept bytes come back, the rest is written anew.
  bytes.replace(0, 24, QByteArray("NOT A THEME AT ALL\x07\x07\x07\x07\x07\x09", 24));
  bytes.replace(56, 4, QByteArray::fromHex("DEADBEEF"));
  TThemeModel loaded;
  loaded.PhoneModel = QStringLiteral("etc");
  loaded.LoadThemeBytes(bytes);
  EXPECT_EQ(loaded.ThemeName, QString::fromUtf8("Небо"));
  EXPECT_EQ(loaded.Author, QStringLiteral("ABCDEFGHIJKLMNO"));
  EXPECT_EQ(loaded.PhoneModel, QStringLiteral("etc"));
  EXPECT_EQ(loaded.ThemeHeader, bytes.left(60));
  header = DecodeThemeHeader(bytes);
  EXPECT_FALSE(header.Signed);
  EXPECT_EQ(header.Model, QStringLiteral(" ALL\x07\x07\x07\x07\x07"));
  EXPECT_EQ(header.Reserved, QByteArray::fromHex("DEADBEEF"));
  const QByteArray again = loaded.SaveThemeBytes();
  EXPECT_EQ(again.left(14), QByteArray("SAMSUNG THEME", 14));
  EXPECT_EQ(again.mid(14, 10), QByteArray("etc\0\0\0\0\0\0\x01", 10));
  EXPECT_EQ(again.mid(24, 32), bytes.mid(24, 32));
  EXPECT_EQ(again.mid(56, 4), QByteArray::fromHex("DEADBEEF"));
  EXPECT_EQ(again.mid(60), bytes.mid(60));
}

TEST(ThemeFileTest, InvalidUtf8NameShowsReplacementCharacter) {
  TThemeModel model;
  model.Preview.Image->Picture = Solid(42, 42, kGrey);
  QByteArray bytes = model.SaveThemeBytes();
  bytes.replace(24, 3,
                QByteArray("A\xFF"
                           "B"));
  model.LoadThemeBytes(bytes);
  EXPECT_EQ(model.ThemeName, QString::fromUtf16(u"A\uFFFDB"));
}

// A theme of one 3 x 1 icon right after an empty colour table (5352).
constexpr char kOneIcon[] =
    R"(<l><t type="colors" count="0"/><i name="i" type="icon" width="3" height="1" count="1"/></l>)";

// A frame whose transparent pixels carry two colours, with an opaque pixel
// of the key colour, and a preview with one transparent pixel.
struct TMixedTransparency {
  QByteArray Plain;  // the same theme with no transparent pixel
  QByteArray Bytes;
};

TMixedTransparency MixedTransparencyTheme(TThemeModel& model) {
  model.ReadLayout(kOneIcon);
  model.Preview.Image->Picture = Solid(42, 42, kGrey);
  Icon(model, "i").Image->Picture = Solid(3, 1, kRed);
  TMixedTransparency theme;
  theme.Plain = model.SaveThemeBytes();
  theme.Bytes = theme.Plain;
  PutPixel(theme.Bytes, 5352, kRed, true);
  PutPixel(theme.Bytes, 5355, kBlue, true);
  PutPixel(theme.Bytes, 5358, kBlue, false);
  PutPixel(theme.Bytes, 60 + 3 * 5, kTeal, true);
  return theme;
}

TEST(ThemeFileTest, TransparencyOfEveryPixelSurvivesLoadAndSave) {
  TThemeModel model;
  const TMixedTransparency theme = MixedTransparencyTheme(model);
  ASSERT_EQ(theme.Bytes.size(), 5352 + 9);
  model.LoadThemeBytes(theme.Bytes);
  TSectionNode& icon = Icon(model, "i");
  // The key shown is the colour of the last transparent pixel.
  EXPECT_TRUE(icon.Transparent);
  EXPECT_EQ(icon.TranspKey, QStringLiteral("0000FF"));
  EXPECT_TRUE(model.Preview.Transparent);
  EXPECT_EQ(model.Preview.TranspKey, QStringLiteral("077F43"));
  EXPECT_EQ(ReadTransparencyMask(icon), QByteArray("\1\1\0", 3));
  EXPECT_EQ(model.SaveThemeBytes(), theme.Bytes);

  // Bits 01 and 10 read as transparent and are written as 11.
  QByteArray odd = theme.Bytes;
  odd[5352 + 2] = static_cast<char>((odd[5352 + 2] & 0xFC) | 1);
  odd[60 + 3 * 5 + 2] = static_cast<char>((odd[60 + 3 * 5 + 2] & 0xFC) | 2);
  model.LoadThemeBytes(odd);
  EXPECT_EQ(model.SaveThemeBytes(), theme.Bytes);

  // A second theme without transparent pixels leaves nothing of the first.
  model.LoadThemeBytes(theme.Plain);
  EXPECT_FALSE(icon.Transparent);
  EXPECT_TRUE(icon.TranspKey.isEmpty());
  EXPECT_FALSE(model.Preview.Transparent);
  EXPECT_TRUE(ReadTransparencyMask(icon).isEmpty());
  EXPECT_EQ(model.SaveThemeBytes(), theme.Plain);
}

// Once its picture, flag or key changes, a frame follows the key rule: every
// pixel of the key colour transparent while the flag is on, no other. Set
// back as read (as an undo does), it writes what was read again.
TEST(ThemeFileTest, ChangedFrameFollowsItsKeyAndUnchangedAgainWritesWhatWasRead) {
  struct Case {
    const char* what;
    std::function<void(TSectionNode&)> change;
    std::function<void(TSectionNode&)> restore;
    bool red;  // the transparency the key rule gives, pixel by pixel
    bool blue;
    bool lastBlue;
  };
  QImage asRead;
  const std::vector<Case> cases = {
      {"key", [](TSectionNode& f) { f.TranspKey = QStringLiteral("FF0000"); },
       [](TSectionNode& f) { f.TranspKey = QStringLiteral("0000FF"); }, true, false, false},
      {"flag", [](TSectionNode& f) { f.Transparent = false; },
       [](TSectionNode& f) { f.Transparent = true; }, false, false, false},
      {"picture (same colours)",
       [&](TSectionNode& f) {
         asRead = f.Image->Picture;
         f.Image->Picture = asRead.copy();
       },
       [&](TSectionNode& f) { f.Image->Picture = asRead; }, false, true, true},
  };
  for (const Case& c : cases) {
    TThemeModel model;
    const TMixedTransparency theme = MixedTransparencyTheme(model);
    model.LoadThemeBytes(theme.Bytes);
    TSectionNode& icon = Icon(model, "i");
    c.change(icon);
    EXPECT_TRUE(ReadTransparencyMask(icon).isEmpty()) << c.what;
    const QByteArray saved = model.SaveThemeBytes();
    bool t[3];
    EXPECT_EQ(PixelAt(saved, 5352, &t[0]), kRed) << c.what;
    EXPECT_EQ(PixelAt(saved, 5355, &t[1]), kBlue) << c.what;
    EXPECT_EQ(PixelAt(saved, 5358, &t[2]), kBlue) << c.what;
    EXPECT_EQ(t[0], c.red) << c.what;
    EXPECT_EQ(t[1], c.blue) << c.what;
    EXPECT_EQ(t[2], c.lastBlue) << c.what;
    EXPECT_EQ(saved.left(5352), theme.Bytes.left(5352)) << c.what;  // the preview as read
    c.restore(icon);
    EXPECT_EQ(model.SaveThemeBytes(), theme.Bytes) << c.what;
  }

  // A key text that ColorKeyText cannot give matches no pixel.
  TThemeModel model;
  const TMixedTransparency theme = MixedTransparencyTheme(model);
  model.LoadThemeBytes(theme.Bytes);
  Icon(model, "i").TranspKey = QStringLiteral("0000ff");
  const QByteArray lowerKey = model.SaveThemeBytes();
  for (const int at : {5352, 5355, 5358}) {
    bool transparent = true;
    PixelAt(lowerKey, at, &transparent);
    EXPECT_FALSE(transparent) << at;
  }

  // A new theme keeps nothing of the file read before.
  model.LoadThemeBytes(theme.Bytes);
  model.NewTheme();
  EXPECT_TRUE(ReadTransparencyMask(Icon(model, "i")).isEmpty());
  EXPECT_TRUE(ReadTransparencyMask(model.Preview).isEmpty());
  model.Preview.Transparent = true;
  model.Preview.TranspKey = QStringLiteral("000000");
  bool previewTransparent = false;
  PixelAt(model.SaveThemeBytes(), 60, &previewTransparent);
  EXPECT_TRUE(previewTransparent);
}

TEST(ThemeFileTest, PicturesThatDoNotFitTheirFrame) {
  TThemeModel model;
  model.ReadLayout(kOneIcon);
  model.Preview.Image->Picture = Solid(42, 42, kGrey);
  TSectionNode& icon = Icon(model, "i");

  // No picture yet, or too few rows: the save stops.
  EXPECT_EQ(ErrorOf([&] { model.SaveThemeBytes(); }),
            QStringLiteral("Scan line index out of range"));
  icon.Image->Picture = Solid(3, 0, kRed);
  EXPECT_EQ(ErrorOf([&] { model.SaveThemeBytes(); }),
            QStringLiteral("Scan line index out of range"));
  TThemeModel noPreview;
  EXPECT_EQ(ErrorOf([&] { noPreview.SaveThemeBytes(); }),
            QStringLiteral("Scan line index out of range"));

  // Narrower or of another format: written as the frame's size, black beyond.
  QImage narrow(1, 1, QImage::Format_ARGB32);
  narrow.fill(QColor(kTeal));
  icon.Image->Picture = narrow;
  const QByteArray bytes = model.SaveThemeBytes();
  EXPECT_EQ(PixelAt(bytes, 5352), kTeal);
  EXPECT_EQ(PixelAt(bytes, 5355), 0u);
  EXPECT_EQ(bytes.size(), 5352 + 9);
}

TEST(ThemeFileTest, EmptyFramesAndNegativeOffsets) {
  TThemeModel model;
  model.ReadLayout(R"(<l><t type="colors" count="1"/>
    <z name="z" type="icon" width="4" height="0" count="2" ofs="0x9000"/>
    <n name="n" type="icon" width="4" height="4" count="0" ofs="0x9900"/>
    <i name="i" type="icon" width="1" height="1" count="1"/></l>)");
  model.Preview.Image->Picture = Solid(42, 42, kGrey);
  Icon(model, "i").Image->Picture = Solid(1, 1, kBlue);
  const QByteArray bytes = model.SaveThemeBytes();
  // z moved the position to 0x9000 but wrote nothing; i follows there.
  ASSERT_EQ(bytes.size(), 0x9000 + 3);
  EXPECT_EQ(PixelAt(bytes, 0x9000), kBlue);
  model.LoadThemeBytes(bytes);
  EXPECT_TRUE(Icon(model, "z").Image->Picture.isNull());
  EXPECT_EQ(Icon(model, "i").Image->Picture, Solid(1, 1, kBlue));

  TThemeModel negative;
  negative.ReadLayout(R"(<l><i type="icon" width="1" height="1" count="1" ofs="0xFFFFFFFF"/></l>)");
  negative.Preview.Image->Picture = Solid(42, 42, kGrey);
  negative.RootNode()->Children[0]->Record->Image->Picture = Solid(1, 1, kBlue);
  const QString invalid = QStringLiteral("I/O error %1").arg(EINVAL);
  EXPECT_EQ(ErrorOf([&] { negative.SaveThemeBytes(); }), invalid);
  EXPECT_EQ(LoadError(negative, bytes), invalid);
}

// Every prefix of a valid theme either loads or stops with "Read beyond end
// of file": rows that begin at or past the end are skipped, a row cut by the
// end is an error, and so is a colour table that does not fit.
TEST(ThemeFileTest, EveryTruncatedPrefixLoadsOrFailsCleanly) {
  TThemeModel source;
  FillWalkTheme(source);
  const QByteArray full = source.SaveThemeBytes();
  const std::pair<qsizetype, qsizetype> cutRows[] = {
      {5358, 5364}, {5364, 5370}, {8192, 8195}, {12288, 12291}, {12291, 12294}, {12294, 12297}};

  TThemeModel model;
  model.ReadLayout(kWalkLayout);
  for (qsizetype length = 0; length <= full.size(); ++length) {
    bool expectLoad = length >= 5358;
    for (const auto& [begin, end] : cutRows)
      if (length > begin && length < end) expectLoad = false;
    const QString error = LoadError(model, full.left(length));
    if (expectLoad) {
      ASSERT_EQ(error, QString()) << length;
    } else {
      ASSERT_EQ(error, QStringLiteral("Read beyond end of file")) << length;
    }
  }

  // Ends right after frame a's second frame: the rest loads blank.
  model.LoadThemeBytes(full.left(5370));
  EXPECT_EQ(Icon(model, "a").NextFrame->Image->Picture, Solid(2, 1, kBlue));
  EXPECT_EQ(Icon(model, "b").Image->Picture, Solid(1, 1, 0));
  EXPECT_EQ(Icon(model, "p").Image->Picture, Solid(1, 2, 0));
}

TEST(ThemeFileTest, FailedLoadKeepsWhatWasReadBeforeTheFailingStep) {
  TThemeModel source;
  FillWalkTheme(source);
  source.ThemeName = QStringLiteral("Sky");
  const QByteArray full = source.SaveThemeBytes();

  TThemeModel model;
  model.ReadLayout(kWalkLayout);
  EXPECT_EQ(LoadError(model, full.left(59)), QStringLiteral("Read beyond end of file"));
  EXPECT_TRUE(model.ThemeName.isEmpty());
  EXPECT_EQ(model.ThemeHeader, QByteArray(60, '\0'));

  // Cut inside the second frame of a: header, preview, colours and frame 1
  // are in; frame 2 keeps its old (empty) picture.
  EXPECT_EQ(LoadError(model, full.left(5366)), QStringLiteral("Read beyond end of file"));
  EXPECT_EQ(model.ThemeName, QStringLiteral("Sky"));
  EXPECT_EQ(model.Preview.Image->Picture, Solid(42, 42, kGrey));
  EXPECT_EQ(model.ThemeColors[1].Blue, 0xFF);
  EXPECT_EQ(Icon(model, "a").Image->Picture, Solid(2, 1, kRed));
  EXPECT_TRUE(Icon(model, "a").NextFrame->Image->Picture.isNull());
}

// A larger theme: 200 frames of 48 x 48 (about 1.4 MB), each a colour of
// its own.
struct TLargeTheme {
  static constexpr int kFrames = 200;
  static constexpr int kSide = 48;
  static constexpr char kLayout[] =
      "<l><t name=\"c\" type=\"colors\" count=\"1\"/>"
      "<i name=\"big\" type=\"icon\" width=\"48\" height=\"48\" count=\"200\" ofs=\"0x0\"/></l>";
  static QRgb Colour(int k, int generation) {
    // Components of the form 4c + 3, c from 1: what the file form keeps.
    return qRgb(4 * (k % 62 + 1) + 3, 4 * (k / 62 + 1 + 10 * generation) + 3, 0x43);
  }
  static QByteArray Bytes(int generation) {
    TThemeModel model;
    model.ReadLayout(kLayout);
    model.Preview.Image->Picture = Solid(42, 42, kGrey);
    int k = 0;
    for (TSectionNode* f = &Icon(model, "big"); f; f = f->NextFrame, ++k) {
      f->Image->Picture = Solid(kSide, kSide, Colour(k, generation));
      if (k % 7 == 0) {  // some frames with a transparent pixel, kept per pixel
        f->Image->Picture.setPixelColor(k % kSide, 3, QColor(0xFF00FF));
        f->Transparent = true;
        f->TranspKey = QStringLiteral("FF00FF");
      }
    }
    return model.SaveThemeBytes();
  }
};

TEST(ThemeFileTest, LargeThemeLoadsWholeAndACutLeavesTheRestAsItWas) {
  const QByteArray first = TLargeTheme::Bytes(0);
  const QByteArray second = TLargeTheme::Bytes(1);
  ASSERT_GT(first.size(), 1 << 20);
  const qsizetype frameBytes = TLargeTheme::kSide * TLargeTheme::kSide * 3;
  const qsizetype start = first.size() - TLargeTheme::kFrames * frameBytes;

  TThemeModel model;
  model.ReadLayout(TLargeTheme::kLayout);
  model.LoadThemeBytes(first);
  EXPECT_EQ(model.SaveThemeBytes(), first);

  // Cut in the middle of a row of frame `cut`: the frames before it are the
  // new theme's, the rest stay as they were.
  for (const int cut : {30, 150, TLargeTheme::kFrames - 1}) {
    SCOPED_TRACE(cut);
    model.LoadThemeBytes(first);
    EXPECT_EQ(LoadError(model, second.left(start + cut * frameBytes + 100)),
              QStringLiteral("Read beyond end of file"));
    int k = 0;
    for (const TSectionNode* f = &Icon(model, "big"); f; f = f->NextFrame, ++k)
      ASSERT_EQ(f->Image->Picture.pixel(40, 40), TLargeTheme::Colour(k, k < cut ? 1 : 0)) << k;
  }
  model.LoadThemeBytes(second);
  EXPECT_EQ(model.SaveThemeBytes(), second);
}

// The first icon's frames lie at the end of the file and the second icon's
// before them: a cut in the first icon leaves the second as it was, though
// all its pixels are in the file.
TEST(ThemeFileTest, ACutLeavesFramesLaterInTheWalkAsTheyWereWhereverTheyLie) {
  constexpr char kLayout[] =
      "<l><t name=\"c\" type=\"colors\" count=\"1\"/>"
      "<a name=\"a\" type=\"icon\" width=\"48\" height=\"48\" count=\"100\" "
      "ofs=\"0x180000\"/>"
      "<b name=\"b\" type=\"icon\" width=\"48\" height=\"48\" count=\"100\" "
      "ofs=\"0x10000\"/></l>";
  const auto bytes = [&](int generation) {
    TThemeModel model;
    model.ReadLayout(kLayout);
    model.Preview.Image->Picture = Solid(42, 42, kGrey);
    for (const char* name : {"a", "b"})
      for (TSectionNode* f = &Icon(model, name); f; f = f->NextFrame)
        f->Image->Picture = Solid(48, 48, generation == 0 ? kTeal : kRed);
    return model.SaveThemeBytes();
  };
  const QByteArray first = bytes(0);
  const QByteArray second = bytes(1);
  TThemeModel model;
  model.ReadLayout(kLayout);
  model.LoadThemeBytes(first);
  EXPECT_EQ(LoadError(model, second.left(0x180000 + 30 * 48 * 48 * 3 + 100)),
            QStringLiteral("Read beyond end of file"));
  int k = 0;
  for (const TSectionNode* f = &Icon(model, "a"); f; f = f->NextFrame, ++k)
    ASSERT_EQ(f->Image->Picture.pixel(0, 0), k < 30 ? kRed | 0xFF000000 : kTeal | 0xFF000000) << k;
  for (const TSectionNode* f = &Icon(model, "b"); f; f = f->NextFrame)
    ASSERT_EQ(f->Image->Picture.pixel(0, 0), kTeal | 0xFF000000);
}

class ThemeFileDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    model_.ReadLayout(kOneIcon);
    model_.Preview.Image->Picture = Solid(42, 42, kGrey);
    Icon(model_, "i").Image->Picture = Solid(3, 1, kRed);
  }
  QString Path(const QString& name) const { return dir_.filePath(name); }

  QTemporaryDir dir_;
  TThemeModel model_;
};

TEST_F(ThemeFileDiskTest, SaveAndLoadThroughFiles) {
  const QString path = Path(QStringLiteral("a.ssf"));
  model_.ThemeName = QStringLiteral("Disk");
  model_.SaveTheme(path);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), model_.SaveThemeBytes());
  file.close();

  TThemeModel loaded;
  loaded.ReadLayout(kOneIcon);
  loaded.LoadTheme(path);
  EXPECT_EQ(loaded.ThemeName, QStringLiteral("Disk"));
  EXPECT_EQ(Icon(loaded, "i").Image->Picture, Solid(3, 1, kRed));
}

TEST_F(ThemeFileDiskTest, FileErrors) {
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("folder")));
  const QString tooLong = Path(QString(300, u'n'));
  const QString nameTooLong = QStringLiteral("I/O error %1").arg(ENAMETOOLONG);
  struct Case {
    QString path;
    QString loadError;
    QString saveError;
  };
  const Case cases[] = {
      {Path(QStringLiteral("missing.ssf")), QStringLiteral("File not found"), QString()},
      {Path(QStringLiteral("no/such/folder.ssf")), QStringLiteral("File not found"),
       QStringLiteral("File not found")},
      {Path(QStringLiteral("folder")), QStringLiteral("File access denied"),
       QStringLiteral("File access denied")},
      {tooLong, nameTooLong, nameTooLong},
      {QStringLiteral("/dev/full"), QStringLiteral("File access denied"),
       QStringLiteral("Disk full")},
      // Devices and pipes are never read: /dev/zero would not end, a pipe
      // would wait for a writer.
      {QStringLiteral("/dev/zero"), QStringLiteral("File access denied"), QString()},
      {Path(QStringLiteral("pipe")), QStringLiteral("File access denied"), QString()},
  };
  ASSERT_EQ(platform::testing::RunProgram(QStringLiteral("mkfifo"), {Path(QStringLiteral("pipe"))})
                .Status,
            0);
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorOf([&] { model_.LoadTheme(c.path); }), c.loadError) << c.path.toStdString();
    if (!c.saveError.isNull()) {
      EXPECT_EQ(ErrorOf([&] { model_.SaveTheme(c.path); }), c.saveError) << c.path.toStdString();
    }
  }
}

TEST_F(ThemeFileDiskTest, FailedSaveLeavesThePreviousFile) {
  const QString path = Path(QStringLiteral("keep.ssf"));
  model_.SaveTheme(path);
  Icon(model_, "i").Image->Picture = QImage();
  EXPECT_EQ(ErrorOf([&] { model_.SaveTheme(path); }),
            QStringLiteral("Scan line index out of range"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.size(), 5352 + 9);
  EXPECT_EQ(PixelAt(file.readAll(), 5352), kRed);
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("keep.ssf")});
}

}  // namespace
}  // namespace theme
