// tintwell-cli from the outside: runs the built program and checks its files,
// output and exit status.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include "platform/testing/run_program.h"
#include "theme/core/animation.h"
#include "theme/core/theme_file.h"

namespace theme {
namespace {

// Runs tintwell-cli as a separate process and judges it by exit status, both output streams and
// the files it leaves. The CliTest fixture gives each test a fresh folder with a small layout;
// EditorTheme builds matching theme bytes in process through TThemeModel, and tests export, build,
// check, diff or damage them. Byte offsets in the tests follow from that layout: a 60-byte header,
// the preview, the colour table at 5352, then the icons' frames. Status 0 means success and 2
// wrong usage; for check and diff, 1 means findings and 2 also covers unreadable input.
struct TRun {
  int Status = -1;
  QString Out;
  QString Err;
};

// The result is filled by position, so the order here must follow the fields of TRun: Out and Err
// have the same type, and swapping them would still compile.
TRun RunCli(const QStringList& args) {
  const auto run =
      platform::testing::RunProgram(QStringLiteral(TOOLKIT_BIN_DIR "/tintwell-cli"), args);
  return {run.Status, run.OutText(), run.ErrText()};
}

// A file that cannot be opened reads as empty bytes, so a missing output shows up as a mismatch
// against the non-empty bytes a test expects.
QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns void because ASSERT_TRUE needs that; a failure leaves this function but not the calling
// test. Existing content is replaced, and the file is closed on return, so a program started next
// sees all the bytes.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(bytes);
}

// QColor ignores the alpha byte of a QRgb, so callers can write a colour as plain 0xRRGGBB.
QImage Solid(int width, int height, QRgb color) {
  QImage image(width, height, QImage::Format_RGB888);
  image.fill(QColor(color));
  return image;
}

// Two groups, an icon below an icon, "ofs" 0, a frame without pixels.
constexpr char kLayout[] = R"(<layout>
  <t name="Colours" type="colors" count="3">
    <c name="Back" type="color" count="0" descr="Background"/>
    <c name="Text" type="color" count="2" descr="Текст"/>
  </t>
  <g name="Idle" type="grp">
    <i name="Clock" type="icon" width="4" height="3" count="2" ofs="0x0"/>
    <e name="Empty" type="icon" width="0" height="3" count="1" ofs="0x0"/>
    <n name="None" type="icon" width="3" height="3" count="0" ofs="0x5000"/>
  </g>
  <p name="Menu" type="icon" width="2" height="2" count="1" ofs="0x2000">
    <q name="Sub" type="icon" width="1" height="1" count="1" ofs="0x3000"/>
  </p>
</layout>)";

// GoogleTest makes a new fixture object for each test, so tests share no files and may damage or
// replace what they wrote.
class CliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    layout_ = Path(QStringLiteral("layout.xml"));
    WriteFile(layout_, kLayout);
  }
  QString Path(const QString& name) const { return dir_.filePath(name); }

  // A theme as the editor writes it: keyed transparency, a Cyrillic name,
  // kept header bytes.
  QByteArray EditorTheme() {
    TThemeModel model;
    // The layout comes first: it creates the tree of sections and frames that the lines below fill
    // in.
    model.ReadLayout(kLayout);
    model.PhoneModel = QString::fromUtf8("QOR-Ж5");
    model.ThemeName = QString::fromUtf8("Закат");
    model.Author = QStringLiteral("Anna");
    // The last 4 of the 60 header bytes, 56 to 59; export shows them as "reserved" and build has
    // to put them back.
    model.ThemeHeader.replace(56, 4, QByteArray::fromHex("0102A0FF"));
    // The preview starts right behind the header, and 42 x 42 pixels of 3 bytes are 5292 bytes, so
    // it ends at 60 + 5292 = 5352, where the colour table begins.
    model.Preview.Image->Picture = Solid(42, 42, 0x3F7FBF);
    // Column and row differ on purpose: the export test expects (5, 6) transparent and (6, 5)
    // opaque, which would catch swapped coordinates.
    model.Preview.Image->Picture.setPixelColor(5, 6, QColor(0xFF00FF));
    model.Preview.Transparent = true;
    model.Preview.TranspKey = QStringLiteral("FF00FF");
    model.ThemeColors[0] = {0xFF, 0x07, 0x83, {}};
    // Entry 1 is left alone and appears as 000000 in the dump test.
    model.ThemeColors[2] = {0x0B, 0xC3, 0x00, {}};
    // Children keep the order of the layout: 0 is the colour table, 1 is Idle, 2 is Menu. The
    // tests that load a built theme use the same indexes, so a change to kLayout has to be
    // followed there too.
    const auto& idle = model.RootNode()->Children.at(1);
    TSectionNode* clock = idle->Children.at(0)->Record;
    // The first Clock frame is filled with its key apart from (1, 1), so it has 11 transparent
    // pixels and one opaque; the second frame, reached through NextFrame, is opaque throughout.
    clock->Image->Picture = Solid(4, 3, 0xFF00FF);
    clock->Image->Picture.setPixelColor(1, 1, QColor(0x0B0B0B));
    clock->Transparent = true;
    clock->TranspKey = QStringLiteral("FF00FF");
    clock->NextFrame->Image->Picture = Solid(4, 3, 0x83FF07);
    TSectionNode* menu = model.RootNode()->Children.at(2)->Record;
    menu->Image->Picture = Solid(2, 2, 0x070707);
    // Menu/Sub is a single pixel at 0x3000, the furthest part of the theme, so the saved file is
    // 12288 + 3 = 12291 bytes long.
    model.RootNode()->Children.at(2)->Children.at(0)->Record->Image->Picture =
        Solid(1, 1, 0xFFFFFF);
    return model.SaveThemeBytes();
  }

  // Removes the folder and its content when the fixture is destroyed.
  QTemporaryDir dir_;
  QString layout_;
};

TEST_F(CliTest, BuildOfExportGivesTheThemeBackByteForByte) {
  const QByteArray theme = EditorTheme();
  const QString themePath = Path(QStringLiteral("in.ssf"));
  WriteFile(themePath, theme);
  const QString out = Path(QStringLiteral("out"));

  const TRun exported =
      RunCli({QStringLiteral("--layout"), layout_, QStringLiteral("export"), themePath, out});
  ASSERT_EQ(exported.Status, 0) << exported.Err.toStdString();
  // The layout option follows the operands here and is joined with an equals sign, while the
  // export above has it first as two arguments; both forms have to work.
  const TRun built = RunCli({QStringLiteral("build"), out, Path(QStringLiteral("back.ssf")),
                             QStringLiteral("--layout=") + layout_});
  ASSERT_EQ(built.Status, 0) << built.Err.toStdString();
  EXPECT_TRUE(built.Err.isEmpty());
  EXPECT_EQ(ReadFile(Path(QStringLiteral("back.ssf"))), theme);

  // What the export holds.
  const QJsonObject json = QJsonDocument::fromJson(ReadFile(out + "/theme.json")).object();
  EXPECT_EQ(json[u"model"].toString(), QString::fromUtf8("QOR-Ж5"));
  EXPECT_EQ(json[u"name"].toString(), QString::fromUtf8("Закат"));
  EXPECT_EQ(json[u"author"].toString(), QStringLiteral("Anna"));
  EXPECT_EQ(json[u"reserved"].toString(), QStringLiteral("0102A0FF"));
  const QJsonArray colors = json[u"colors"].toArray();
  ASSERT_EQ(colors.size(), 3);
  EXPECT_EQ(colors[0][u"rgb"].toString(), QStringLiteral("FF0783"));
  EXPECT_EQ(colors[2][u"descr"].toString(), QString::fromUtf8("Текст"));
  EXPECT_EQ(colors[2][u"index"].toInt(), 2);
  const QJsonArray icons = json[u"icons"].toArray();
  ASSERT_EQ(icons.size(), 5);
  // Icons are listed with children before their parent, so Menu/Sub comes ahead of Menu. The
  // indexes into this list in other tests rely on that order.
  const char* paths[] = {"Idle/Clock", "Idle/Empty", "Idle/None", "Menu/Sub", "Menu"};
  // The colour table takes 3 x 3 = 9 bytes, so Clock starts at 5361. Its two frames of 4 x 3 x 3 =
  // 36 bytes put Empty at 5433. None has no frames and therefore no offset, although the layout
  // gives it one.
  const int offsets[] = {5352 + 9, 5352 + 9 + 72, -1, 0x3000, 0x2000};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(icons[i][u"path"].toString(), QString::fromUtf8(paths[i]));
    EXPECT_EQ(icons[i][u"offset"].toInt(-1), offsets[i]) << paths[i];  // -1: null
  }
  EXPECT_EQ(icons[0][u"frames"].toArray().size(), 2);
  // An icon of width 0 still has its frame in the list, but as null instead of a picture's path.
  EXPECT_TRUE(icons[1][u"frames"].toArray().at(0).isNull());

  // 8-bit RGBA PNGs; alpha 0 exactly where the transparency bits are set.
  const QString clockPng = out + "/" + icons[0][u"frames"].toArray().at(0).toString();
  const QByteArray png = ReadFile(clockPng);
  // Guards the two reads below. In a PNG the signature takes 8 bytes, the first chunk's length and
  // type 8 more, and width and height another 8, which puts the bit depth at 24 and the colour
  // type at 25.
  ASSERT_GT(png.size(), 26);
  EXPECT_EQ(png.at(24), 8);  // bit depth
  EXPECT_EQ(png.at(25), 6);  // colour type: RGBA
  const QImage clock(clockPng);
  // A transparent pixel keeps the key's colour under alpha 0, so that build can write the same
  // bytes again.
  EXPECT_EQ(clock.pixel(0, 0), qRgba(0xFF, 0x00, 0xFF, 0));
  EXPECT_EQ(clock.pixel(1, 1), qRgba(0x0B, 0x0B, 0x0B, 255));
  const QImage preview(out + "/" + json[u"preview"].toString());
  EXPECT_EQ(preview.pixel(5, 6), qRgba(0xFF, 0x00, 0xFF, 0));
  EXPECT_EQ(preview.pixel(6, 5), qRgba(0x3F, 0x7F, 0xBF, 255));
}

// Text in an SVG needs the font database, which only a GUI application
// has: the console tool reads such a picture as the window does.
// Pictures named after their icons; an icon's frames as one strip or one
// animation, read back by build.
TEST_F(CliTest, ExportNamesPicturesByIconAndBuildReadsStripsAndAnimations) {
  const QByteArray theme = EditorTheme();
  const QString themePath = Path(QStringLiteral("in.ssf"));
  WriteFile(themePath, theme);
  const QString out = Path(QStringLiteral("out"));
  const TRun exported = RunCli({"--layout", layout_, "export", themePath, out});
  ASSERT_EQ(exported.Status, 0) << exported.Err.toStdString();
  // The preview, two Clock frames, Menu and Menu/Sub make 5; Empty and None have no pixels and
  // give no file.
  EXPECT_EQ(exported.Out, QStringLiteral("5 pictures written to %1\n").arg(out));
  for (const char* name : {"preview.png", "icons/Idle/Clock/1.png", "icons/Idle/Clock/2.png",
                           "icons/Menu/1.png", "icons/Menu/Sub/1.png"})
    EXPECT_TRUE(QFile::exists(out + "/" + name)) << name;

  const QString strips = Path(QStringLiteral("strips"));
  ASSERT_EQ(RunCli({"--layout", layout_, "export", "--strips", themePath, strips}).Status, 0);
  const QJsonObject json = QJsonDocument::fromJson(ReadFile(strips + "/theme.json")).object();
  // With strips, "frames" is one path as a string instead of a list with a path per frame.
  EXPECT_EQ(json[u"icons"].toArray()[0][u"frames"].toString(), "icons/Idle/Clock.png");
  const QString strip = strips + "/icons/Idle/Clock.png";
  // Two frames of 4 x 3 side by side.
  EXPECT_EQ(QImage(strip).size(), QSize(8, 3));
  EXPECT_TRUE(json[u"icons"].toArray()[3][u"frames"].isArray());  // one frame: no strip
  const QString back = Path(QStringLiteral("back.ssf"));
  TRun built = RunCli({"--layout", layout_, "build", strips, back});
  ASSERT_EQ(built.Status, 0) << built.Err.toStdString();
  EXPECT_EQ(ReadFile(back), theme);

  // The same frames stacked.
  const QImage sideBySide(strip);
  QImage stacked(4, 6, QImage::Format_ARGB32);
  // y / 3 picks the frame and y % 3 the row inside it. For example, (1, 4) is frame 1, row 1,
  // taken from (5, 1) of the strip.
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 4; ++x) stacked.setPixel(x, y, sideBySide.pixel(x + 4 * (y / 3), y % 3));
  // Saved over the old strip, so theme.json can stay unchanged and build has to recognise the
  // direction from the picture's size.
  ASSERT_TRUE(stacked.save(strip));
  built = RunCli({"--layout", layout_, "build", strips, back});
  ASSERT_EQ(built.Status, 0) << built.Err.toStdString();
  EXPECT_EQ(ReadFile(back), theme);

  // An animated GIF of two opaque frames, in colours the phone keeps.
  const std::vector<QImage> frames = {Solid(4, 3, 0x0B4383), Solid(4, 3, 0x83FF07)};
  // Starts from the exported json on each call, so one animation leaves nothing behind for the
  // next. Qt hands out nested JSON arrays and objects as copies, which is why the changed clock is
  // put back into the list and the list into the object.
  const auto useAnimation = [&](const std::vector<QImage>& animation) {
    WriteFile(strips + "/clock.gif", AnimatedGif(animation, 10));
    QJsonObject changed = json;
    QJsonArray icons = changed[u"icons"].toArray();
    QJsonObject clock = icons[0].toObject();
    clock[u"frames"] = "clock.gif";
    icons[0] = clock;
    changed[u"icons"] = icons;
    WriteFile(strips + "/theme.json", QJsonDocument(changed).toJson());
    return RunCli({"--layout", layout_, "build", strips, back});
  };
  built = useAnimation(frames);
  ASSERT_EQ(built.Status, 0) << built.Err.toStdString();
  // Loaded in process rather than exported again, so the check does not depend on the tool's own
  // export.
  TThemeModel model;
  model.ReadLayout(kLayout);
  model.LoadTheme(back);
  const TSectionNode* first = model.RootNode()->Children.at(1)->Children.at(0)->Record;
  // The last pixel of the first frame and the first pixel of the second: both frames are there, in
  // order.
  EXPECT_EQ(first->Image->Picture.pixelColor(3, 2), QColor(0x0B4383));
  EXPECT_EQ(first->NextFrame->Image->Picture.pixelColor(0, 0), QColor(0x83FF07));

  // Counts that do not match are refused, naming both.
  built = useAnimation({frames[0], frames[1], frames[0]});
  EXPECT_EQ(built.Status, 1);
  EXPECT_TRUE(built.Err.contains("clock.gif: the animation has 3 frames, the icon 2"))
      << built.Err.toStdString();
  // theme.json still names clock.gif from the call above. The content is a PNG 9 pixels wide,
  // which 2 frames do not divide.
  ASSERT_TRUE(Solid(9, 3, 0).save(strips + "/clock.gif", "PNG"));  // a strip, whatever its name
  built = RunCli({"--layout", layout_, "build", strips, back});
  EXPECT_EQ(built.Status, 1);
  EXPECT_TRUE(built.Err.contains("the strip is 9 x 3 pixels; 2 frames do not divide its width"))
      << built.Err.toStdString();
  // The option belongs to export; with build it is wrong usage, hence 2 and not 1.
  EXPECT_EQ(RunCli({"--layout", layout_, "build", "--strips", strips, back}).Status, 2);
}

// The whole theme in one picture, the same bytes every time.
TEST_F(CliTest, SheetDrawsTheWholeThemeTheSameEveryTime) {
  const QString themePath = Path(QStringLiteral("in.ssf"));
  WriteFile(themePath, EditorTheme());
  const TRun first = RunCli({"--layout", layout_, "sheet", themePath, Path("a.png")});
  ASSERT_EQ(first.Status, 0) << first.Err.toStdString();
  ASSERT_EQ(RunCli({"--layout", layout_, "sheet", themePath, Path("b.png")}).Status, 0);
  // The two runs differ in nothing but the name of the output, so the bytes must agree.
  EXPECT_EQ(ReadFile(Path("a.png")), ReadFile(Path("b.png")));
  const QImage sheet(Path("a.png"));
  ASSERT_FALSE(sheet.isNull());
  // The preview icon at twice its size in the top left corner.
  EXPECT_EQ(sheet.pixelColor(16 + 40, 16 + 40), QColor(0x3F, 0x7F, 0xBF).toRgb())
      << qPrintable(sheet.pixelColor(56, 56).name());
  // The colours' swatches and the second clock frame, drawn larger, are there.
  QSet<QRgb> colours;
  // Collects the colours of the whole sheet, so the checks below do not depend on where a swatch
  // or frame is placed. Setting the alpha bits makes the comparison one of colour alone.
  for (int y = 0; y < sheet.height(); ++y)
    for (int x = 0; x < sheet.width(); ++x) colours.insert(sheet.pixel(x, y) | 0xFF000000u);
  for (const QRgb colour : {qRgb(0xFF, 0x07, 0x83), qRgb(0x0B, 0xC3, 0x00), qRgb(0x83, 0xFF, 0x07)})
    EXPECT_TRUE(colours.contains(colour)) << std::hex << colour;

  const TRun missing = RunCli({"--layout", layout_, "sheet", Path("none.ssf"), Path("c.png")});
  EXPECT_EQ(missing.Status, 1);
  EXPECT_TRUE(missing.Err.contains("none.ssf: File not found")) << missing.Err.toStdString();
  // The output path is missing, which is wrong usage, unlike the unreadable theme above that gives
  // 1.
  EXPECT_EQ(RunCli({"--layout", layout_, "sheet", themePath}).Status, 2);
}

TEST_F(CliTest, BuildReadsAnSvgWithText) {
  const QString themePath = Path(QStringLiteral("in.ssf"));
  WriteFile(themePath, EditorTheme());
  const QString out = Path(QStringLiteral("out"));
  ASSERT_EQ(RunCli({"--layout", layout_, "export", themePath, out}).Status, 0);
  // The export provides a complete theme.json; one frame is then pointed at the SVG, and the
  // changed copies are put back level by level.
  QJsonObject json = QJsonDocument::fromJson(ReadFile(out + "/theme.json")).object();
  QJsonArray icons = json[u"icons"].toArray();
  QJsonObject clock = icons[0].toObject();
  QJsonArray frames = clock[u"frames"].toArray();
  frames[0] = QStringLiteral("text.svg");
  clock[u"frames"] = frames;
  icons[0] = clock;
  json[u"icons"] = icons;
  WriteFile(out + "/theme.json", QJsonDocument(json).toJson());
  // The drawing has the frame's exact size of 4 x 3, so build takes it without a --fit option. The
  // path in theme.json is relative to the exported folder.
  WriteFile(out + "/text.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="3">)"
                               R"(<rect width="4" height="3" fill="#0b0b0b"/>)"
                               R"(<text x="0" y="3" font-size="3" fill="#ffffff">A</text></svg>)");

  const TRun built = RunCli({"--layout", layout_, "build", out, Path("back.ssf")});
  ASSERT_EQ(built.Status, 0) << built.Err.toStdString();
  TThemeModel back;
  back.ReadLayout(kLayout);
  back.LoadTheme(Path("back.ssf"));
  const QImage frame = back.RootNode()->Children.at(1)->Children.at(0)->Record->Image->Picture;
  // Looks at the top right corner, which shows the rectangle; the letter starts at the left edge,
  // and its exact shape depends on the installed font.
  EXPECT_EQ(frame.pixelColor(3, 0), QColor(0x0B, 0x0B, 0x0B));  // the drawing, not black
}

// A picture of another size goes in only as --fit says.
TEST_F(CliTest, BuildFitsPicturesOfAnotherSizeOnlyWhenAsked) {
  const QString themePath = Path(QStringLiteral("in.ssf"));
  WriteFile(themePath, EditorTheme());
  const QString out = Path(QStringLiteral("out"));
  ASSERT_EQ(RunCli({"--layout", layout_, "export", themePath, out}).Status, 0);
  const QJsonObject json = QJsonDocument::fromJson(ReadFile(out + "/theme.json")).object();
  const QString clock = out + "/" + json[u"icons"].toArray()[0][u"frames"].toArray()[0].toString();
  QImage small(2, 1, QImage::Format_RGB888);  // the clock's frames are 4 x 3
  small.fill(QColor(0x0B, 0x43, 0x83));
  // Overwrites the exported first Clock frame, so theme.json stays valid and the picture's size is
  // the one thing wrong.
  ASSERT_TRUE(small.save(clock));

  const TRun exact = RunCli({"--layout", layout_, "build", out, Path("exact.ssf")});
  EXPECT_EQ(exact.Status, 1);
  EXPECT_TRUE(exact.Err.contains("the picture is 2 x 1 pixels, its frame 4 x 3"))
      << exact.Err.toStdString();
  // The refused build must not leave a theme behind, not even a partial one.
  EXPECT_FALSE(QFile::exists(Path("exact.ssf")));

  const TRun centred =
      RunCli({"--layout", layout_, "build", "--fit", "center", out, Path("c.ssf")});
  ASSERT_EQ(centred.Status, 0) << centred.Err.toStdString();
  TThemeModel back;
  back.ReadLayout(kLayout);
  back.LoadTheme(Path("c.ssf"));
  const QImage frame = back.RootNode()->Children.at(1)->Children.at(0)->Record->Image->Picture;
  // 2 x 1 in 4 x 3 leaves (4 - 2) / 2 = 1 column on the left and (3 - 1) / 2 = 1 row above, so the
  // picture covers (1, 1) and (2, 1). The rest is opaque black: centring an opaque picture brings
  // no transparency with it.
  EXPECT_EQ(frame.pixelColor(1, 1), QColor(0x0B, 0x43, 0x83));
  EXPECT_EQ(frame.pixelColor(2, 1), QColor(0x0B, 0x43, 0x83));
  EXPECT_EQ(frame.pixelColor(0, 0), QColor(Qt::black));
  EXPECT_FALSE(back.RootNode()->Children.at(1)->Children.at(0)->Record->Transparent);

  // Scaled to fit whole (twice, 4 x 2): the band below is no part of the
  // picture and transparent, in a key no opaque pixel uses, as the editor
  // reads it back.
  const TRun contained =
      RunCli({"--layout", layout_, "build", "--fit", "contain", out, Path("fit.ssf")});
  ASSERT_EQ(contained.Status, 0) << contained.Err.toStdString();
  EXPECT_EQ(contained.Err, "");
  back.LoadTheme(Path("fit.ssf"));
  const TSectionNode& fitted = *back.RootNode()->Children.at(1)->Children.at(0)->Record;
  EXPECT_TRUE(fitted.Transparent);
  EXPECT_EQ(fitted.TranspKey, "FF00FF");
  const QImage withAlpha = FrameWithAlpha(fitted);
  // The factor is the smaller of 4 / 2 and 3 / 1, so 2, and the picture becomes 4 x 2. It fills
  // rows 0 and 1, and the one spare row ends up whole at the bottom.
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(withAlpha.pixel(x, 0), qRgb(0x0B, 0x43, 0x83)) << x;
    EXPECT_EQ(withAlpha.pixel(x, 1), qRgb(0x0B, 0x43, 0x83)) << x;
    EXPECT_EQ(qAlpha(withAlpha.pixel(x, 2)), 0) << x;
  }

  // Half transparent pixels over a chosen colour, dithered to the phone's
  // levels: a save then keeps every colour as built.
  QImage half(4, 3, QImage::Format_ARGB32);
  // Black at alpha 128 over 0x12 = 18 gives 18 x 127 / 255, about 9, the grey expected below.
  half.fill(qRgba(0, 0, 0, 128));
  // One opaque pixel in a colour the phone keeps: neither the background nor the dithering may
  // change it.
  half.setPixel(0, 0, qRgba(0x0B, 0x43, 0x83, 255));
  ASSERT_TRUE(half.save(clock));
  const TRun over = RunCli(
      {"--layout", layout_, "build", "--over", "121212", "--dither=ordered", out, Path("o.ssf")});
  ASSERT_EQ(over.Status, 0) << over.Err.toStdString();
  back.LoadTheme(Path("o.ssf"));
  const QImage composed = back.RootNode()->Children.at(1)->Children.at(0)->Record->Image->Picture;
  EXPECT_EQ(composed.pixelColor(0, 0), QColor(0x0B, 0x43, 0x83));
  // Composed: grey 9, between the phone's levels 7 and 11, which the
  // pattern mixes.
  QSet<int> greys;
  // Row 0 starts at x = 1 to leave out that opaque pixel. The set must hold both levels and
  // nothing else: plain rounding would give a single level, and missing dithering some other one.
  for (int y = 0; y < 3; ++y)
    for (int x = y == 0 ? 1 : 0; x < 4; ++x) greys.insert(qRed(composed.pixel(x, y)));
  EXPECT_EQ(greys, (QSet<int>{7, 11}));

  // An unknown value, an option without its value, a colour that is not in hexadecimal, and
  // build's options given to info. Wrong usage has to be told from a failed build, so the status
  // is 2 for all of them.
  for (const QStringList& wrong : {QStringList{"build", "--fit", "sideways", out, Path("x.ssf")},
                                   QStringList{"build", out, Path("x.ssf"), "--fit"},
                                   QStringList{"build", "--dither", "floyd", out, Path("x.ssf")},
                                   QStringList{"build", "--over", "white", out, Path("x.ssf")},
                                   QStringList{"--dither=none", "info", themePath},
                                   QStringList{"--fit=center", "info", themePath}})
    EXPECT_EQ(RunCli(QStringList{"--layout", layout_} + wrong).Status, 2)
        << wrong.join(' ').toStdString();
}

TEST_F(CliTest, InfoAndExportOfATruncatedTheme) {
  // Ends after the Clock's first frame and one row of its second.
  const QByteArray theme = EditorTheme().left(5352 + 9 + 36 + 12);
  const QString themePath = Path(QStringLiteral("short.ssf"));
  WriteFile(themePath, theme);

  const TRun info =
      RunCli({QStringLiteral("--layout"), layout_, QStringLiteral("info"), themePath});
  ASSERT_EQ(info.Status, 0) << info.Err.toStdString();
  EXPECT_TRUE(info.Out.contains(QString::fromUtf8("Name:     Закат\n"))) << info.Out.toStdString();
  // 5352 + 9 + 36 + 12 = 5409: header, preview, colours, one whole Clock frame and one row of 4
  // pixels.
  EXPECT_TRUE(info.Out.contains(QStringLiteral("Size:     5409 bytes\n")));
  EXPECT_TRUE(info.Out.contains(QStringLiteral("Reserved: 0102A0FF\n")));
  EXPECT_TRUE(info.Out.contains(QStringLiteral("Colors:   3\n")));
  // Clock needs the bytes from 5361 to 5433 but the file ends at 5409, so it lies partly outside;
  // Menu starts at 8192 and lies wholly outside.
  EXPECT_TRUE(info.Out.contains(
      QStringLiteral("Idle/Clock: offset 5361 (0x14F1), 4 x 3, 2 frames, partly outside\n")))
      << info.Out.toStdString();
  EXPECT_TRUE(info.Out.contains(
      QStringLiteral("Idle/Empty: offset 5433 (0x1539), 0 x 3, 1 frame, no pixels\n")));
  EXPECT_TRUE(
      info.Out.contains(QStringLiteral("Menu: offset 8192 (0x2000), 2 x 2, 1 frame, outside\n")));
  EXPECT_TRUE(info.Out.contains(QStringLiteral("Idle/None: no frames\n")));
  EXPECT_TRUE(info.Out.endsWith(u'\n'));

  // Rows past the end export as opaque black, frames wholly past it as no
  // picture at all.
  const QString out = Path(QStringLiteral("out"));
  const TRun exported =
      RunCli({QStringLiteral("--layout"), layout_, QStringLiteral("export"), themePath, out});
  ASSERT_EQ(exported.Status, 0) << exported.Err.toStdString();
  const QImage second(out + "/icons/Idle/Clock/2.png");
  ASSERT_FALSE(second.isNull());
  // Row 0 of the second frame was still in the file and keeps its colour; row 1 was not and comes
  // out black.
  EXPECT_EQ(second.pixel(0, 0), qRgba(0x83, 0xFF, 0x07, 255));
  EXPECT_EQ(second.pixel(0, 1), qRgba(0, 0, 0, 255));
  const QJsonArray icons =
      QJsonDocument::fromJson(ReadFile(out + "/theme.json")).object()[u"icons"].toArray();
  // Icons without data stay in the list, so their places and order in theme.json are the same as
  // for a whole theme.
  ASSERT_EQ(icons.size(), 5);
  EXPECT_TRUE(icons[4][u"frames"].toArray().at(0).isNull());
  EXPECT_FALSE(QFile::exists(out + "/icons/Menu/Sub/1.png"));

  // Built back, the theme is what the editor saves after loading the short
  // file: everything it did not hold written black.
  const QString back = Path(QStringLiteral("back.ssf"));
  const TRun built =
      RunCli({QStringLiteral("--layout"), layout_, QStringLiteral("build"), out, back});
  ASSERT_EQ(built.Status, 0) << built.Err.toStdString();
  // The expected bytes come from loading the same short file and saving it in process, not from
  // the original theme, whose pictures past the cut held other colours.
  TThemeModel model;
  model.ReadLayout(kLayout);
  model.PhoneModel = QString::fromUtf8("QOR-Ж5");
  model.LoadThemeBytes(theme);
  EXPECT_EQ(ReadFile(back), model.SaveThemeBytes());
}

// A file that does not start as every theme does is still described (themes
// from other tools may lack the signature), after a warning on stderr.
TEST_F(CliTest, InfoWarnsOfAFileWithoutTheThemeSignature) {
  const QByteArray theme = EditorTheme();
  QByteArray picture;
  {
    // The buffer lives in a scope of its own, so it is closed and gone before picture is copied
    // into the table below.
    QBuffer buffer(&picture);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(Solid(42, 42, 0x3F7FBF).save(&buffer, "PNG"));
  }
  struct Case {
    const char* Name;
    QByteArray Bytes;
    bool Warned;
  };
  // The cases pin down where the signature ends: a change at byte 13 is noticed and one at byte 14
  // is not, so it covers bytes 0 to 13.
  const Case cases[] = {
      {"theme", theme, false},
      {"first byte changed", QByteArray(theme).replace(0, 1, "X"), true},
      {"last signature byte changed", QByteArray(theme).replace(13, 1, "X"), true},
      {"byte behind the signature changed", QByteArray(theme).replace(14, 1, "X"), false},
      {"colour table", QByteArray(640, '\xF8'), true},
      {"picture", picture, true},
  };
  // The warning changes neither the status nor the description: stdout still gives the size and
  // the 5 icons, which come from the layout and not from the file.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString path = Path(QStringLiteral("file"));
    WriteFile(path, c.Bytes);
    const TRun run = RunCli({QStringLiteral("--layout"), layout_, QStringLiteral("info"), path});
    EXPECT_EQ(run.Status, 0);
    EXPECT_TRUE(run.Out.startsWith("Theme:    " + path +
                                   "\nSize:     " + QString::number(c.Bytes.size()) + " bytes\n"))
        << run.Out.toStdString();
    EXPECT_TRUE(run.Out.contains(QStringLiteral("Icons:    5\n"))) << run.Out.toStdString();
    EXPECT_EQ(run.Err, c.Warned ? "tintwell-cli: warning: " + path +
                                      " does not start with the theme signature; it may not "
                                      "be a theme\n"
                                : QString());
  }
}

// The bundled layout and demo theme: every section has a place of its own
// (a save and load of distinct colours per frame gives them all back), the
// demo lies inside the file and survives export and build.
TEST(CliBundleTest, BundledLayoutAndDemoTheme) {
  const QString layout = QStringLiteral(THEME_SOURCE_DIR "/Tintwell.xml");
  const QString demo = QStringLiteral(THEME_SOURCE_DIR "/../examples/demo.ssf");

  TThemeModel model;
  model.ReadLayoutFile(layout);
  EXPECT_EQ(model.ColorCount, 137);
  for (int i = 0; i < model.ColorCount; ++i)
    EXPECT_FALSE(model.ThemeColors[static_cast<std::size_t>(i)].Descr.isEmpty()) << i;
  model.Preview.Image->Picture = Solid(42, 42, 0x070707);
  std::vector<TSectionNode*> frames;
  // A std::function, because the lambda calls itself by name. It adds to frames, which it holds by
  // reference, so whatever that vector contains at the time of a call is extended.
  std::function<void(const TTreeNode*)> collect = [&](const TTreeNode* node) {
    for (const auto& child : node->Children) {
      // A section without a kind is skipped together with everything below it.
      if (child->Record->Kind.isEmpty()) continue;
      collect(child.get());
      if (child->Record->Kind == u"icon")
        for (TSectionNode* f = child->Record; f; f = f->NextFrame) frames.push_back(f);
    }
  };
  collect(model.RootNode());
  ASSERT_GT(frames.size(), 10u);
  // Gives each frame a colour of its own: red goes through 62 steps of 4 from 7 to 251, then blue
  // moves on by 4. Frame 0 is (7, 255, 7), frame 61 (251, 255, 7) and frame 62 (7, 255, 11). If
  // two sections shared bytes in the file, one would overwrite the other and come back in the
  // wrong colour. The colours stay distinct for up to 62 x 62 = 3844 frames.
  for (std::size_t i = 0; i < frames.size(); ++i)
    frames[i]->Image->Picture = Solid(frames[i]->Image->Width, frames[i]->Image->Height,
                                      qRgb(4 * (int(i) % 62) + 7, 255, 4 * (int(i) / 62) + 7));
  const QByteArray saved = model.SaveThemeBytes();
  TThemeModel loaded;
  loaded.ReadLayoutFile(layout);
  loaded.LoadThemeBytes(saved);
  std::vector<TSectionNode*> loadedFrames;
  // Empties frames for the next collect. From here on loadedFrames holds the frames of model and
  // frames those of loaded; the comparison below works either way round.
  frames.swap(loadedFrames);
  collect(loaded.RootNode());
  ASSERT_EQ(frames.size(), loadedFrames.size());
  for (std::size_t i = 0; i < frames.size(); ++i)
    EXPECT_EQ(frames[i]->Image->Picture, loadedFrames[i]->Image->Picture) << i;
  EXPECT_EQ(loaded.Preview.Image->Picture, model.Preview.Image->Picture);

  const TRun info = RunCli({QStringLiteral("--layout"), layout, QStringLiteral("info"), demo});
  ASSERT_EQ(info.Status, 0) << info.Err.toStdString();
  EXPECT_EQ(info.Err, "");
  // Each icon with an offset must be reported as inside, so the two counts agree; an icon without
  // frames has no offset and is not counted.
  EXPECT_EQ(info.Out.count(QStringLiteral(", inside\n")),
            static_cast<qsizetype>(info.Out.count(QStringLiteral(": offset "))));
  EXPECT_FALSE(info.Out.contains(QStringLiteral("outside")));
  // Without --layout the layout beside the program is used: the bundled one.
  EXPECT_EQ(RunCli({QStringLiteral("info"), demo}).Out, info.Out);

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Exports straight into the temporary folder, and the rebuilt theme is later written beside the
  // exported files.
  ASSERT_EQ(RunCli({QStringLiteral("--layout"), layout, QStringLiteral("export"), demo, dir.path()})
                .Status,
            0);
  const QString rebuilt = dir.filePath(QStringLiteral("demo.ssf"));
  ASSERT_EQ(
      RunCli({QStringLiteral("--layout"), layout, QStringLiteral("build"), dir.path(), rebuilt})
          .Status,
      0);
  EXPECT_EQ(ReadFile(rebuilt), ReadFile(demo));
}

// The same theme exported twice gives the same files byte for byte, whatever
// the theme file and the folders are called, the time, the time zone and the
// language: builds can cache the pictures and commit them.
TEST(CliBundleTest, ExportOfTheSameThemeGivesTheSameBytes) {
  const QString layout = QStringLiteral(THEME_SOURCE_DIR "/Tintwell.xml");
  const QString demo = QStringLiteral(THEME_SOURCE_DIR "/../examples/demo.ssf");
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString copy = dir.filePath(QStringLiteral("another name.ssf"));
  // The copy has another file name, so a name that slipped into the exported files would show as a
  // difference.
  ASSERT_TRUE(QFile::copy(demo, copy));

  const QString first = dir.filePath(QStringLiteral("first"));
  ASSERT_EQ(
      RunCli({QStringLiteral("--layout"), layout, QStringLiteral("export"), demo, first}).Status,
      0);
  // A second later, elsewhere on the clock and in Russian.
  QThread::msleep(1100);
  // Read before they are changed. A variable that is not set gives a null array, an empty one does
  // not, which lets the restoring lines below unset it instead of leaving it empty.
  const QByteArray tz = qgetenv("TZ"), lcAll = qgetenv("LC_ALL");
  qputenv("TZ", "Asia/Vladivostok");
  qputenv("LC_ALL", "ru_RU.UTF-8");
  const TRun again = RunCli({QStringLiteral("--layout"), layout, QStringLiteral("export"), copy,
                             dir.filePath(QStringLiteral("second/deeper"))});
  // Put back before the status is asserted: a failed ASSERT leaves the test at once, and the
  // changed time zone and language would reach the tests that follow in this process.
  tz.isNull() ? qunsetenv("TZ") : qputenv("TZ", tz);
  lcAll.isNull() ? qunsetenv("LC_ALL") : qputenv("LC_ALL", lcAll);
  ASSERT_EQ(again.Status, 0) << again.Err.toStdString();

  // Every file below a folder, by its path inside it.
  const auto filesBelow = [](const QString& root) {
    QStringList names;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) names << it.next().mid(root.size() + 1);
    // The directory iterator promises no order, so the names are sorted before two lists are
    // compared.
    names.sort();
    return names;
  };
  const QString second = dir.filePath(QStringLiteral("second/deeper"));
  const QStringList files = filesBelow(first);
  // Makes sure there is something to compare: two empty folders would otherwise agree.
  ASSERT_GT(files.size(), 10);
  EXPECT_TRUE(files.contains(QStringLiteral("theme.json")));
  // Same names first, then the bytes of each file, so a missing or additional file is caught as
  // well.
  EXPECT_EQ(filesBelow(second), files);
  for (const QString& name : files) {
    EXPECT_EQ(ReadFile(second + u'/' + name), ReadFile(first + u'/' + name)) << name.toStdString();
  }
}

TEST_F(CliTest, ErrorsAreOneLineAndWriteNoTheme) {
  const QString themePath = Path(QStringLiteral("in.ssf"));
  WriteFile(themePath, EditorTheme());
  const QString src = Path(QStringLiteral("src"));
  ASSERT_EQ(RunCli({QStringLiteral("--layout"), layout_, QStringLiteral("export"), themePath, src})
                .Status,
            0);
  const QString json = src + "/theme.json";
  // Kept so that a case can damage the original text and the faults of earlier cases do not add
  // up.
  const QByteArray goodJson = ReadFile(json);
  const QString clockPng = src + "/icons/Idle/Clock/1.png";
  const QString target = Path(QStringLiteral("target.ssf"));
  // The target exists beforehand, so the loop can tell that a failed build leaves an existing
  // theme as it was, not merely that it creates none.
  WriteFile(target, "previous content");

  struct Case {
    const char* name;
    std::function<void()> breakIt;
    QStringList args;
    QString message;  // the line on stderr, after "tintwell-cli: "
  };
  const QStringList build = {QStringLiteral("--layout"), layout_, QStringLiteral("build"), src,
                             target};
  // The order matters at the end: "wrong size" writes the good theme.json back before it replaces
  // the picture, and "missing picture" just removes that picture and relies on the good json being
  // there.
  const Case cases[] = {
      {"missing layout",
       [] {},
       {QStringLiteral("--layout"), Path(QStringLiteral("nope.xml")), QStringLiteral("info"),
        themePath},
       Path(QStringLiteral("nope.xml")) + QStringLiteral(": File not found")},
      {"missing theme",
       [] {},
       {QStringLiteral("--layout"), layout_, QStringLiteral("info"), Path(QStringLiteral("x.ssf"))},
       Path(QStringLiteral("x.ssf")) + QStringLiteral(": File not found")},
      {"malformed json", [&] { WriteFile(json, "{\"model\": "); }, build,
       json + QStringLiteral(": unterminated object at offset 10")},
      {"json of another kind", [&] { WriteFile(json, "[1, 2]"); }, build,
       json + QStringLiteral(": not a JSON object")},
      {"bad reserved",
       [&] { WriteFile(json, QByteArray(goodJson).replace("0102A0FF", "0102A0F")); }, build,
       json + QStringLiteral(": \"reserved\" is not 8 hexadecimal digits")},
      {"index out of range",
       [&] { WriteFile(json, QByteArray(goodJson).replace("\"index\": 0", "\"index\": 1e300")); },
       build, json + QStringLiteral(": colour 0: \"index\" is out of range: 1e+300")},
      {"size out of range",
       [&] { WriteFile(json, QByteArray(goodJson).replace("\"width\": 4", "\"width\": -4e19")); },
       build, json + QStringLiteral(": icon 1 (Idle/Clock): \"width\" is out of range: -4e+19")},
      {"fraction",
       [&] { WriteFile(json, QByteArray(goodJson).replace("\"index\": 2", "\"index\": 2.5")); },
       build, json + QStringLiteral(": colour 2: \"index\" is missing or not a whole number")},
      {"wrong size",
       [&] {
         // Undoes the damage of the case before, so that the picture is the only thing wrong.
         WriteFile(json, goodJson);
         ASSERT_TRUE(Solid(5, 3, 0).save(clockPng, "PNG"));
       },
       build, clockPng + QStringLiteral(": the picture is 5 x 3 pixels, its frame 4 x 3")},
      {"missing picture", [&] { QFile::remove(clockPng); }, build, QString()},
  };
  for (const Case& c : cases) {
    c.breakIt();
    const TRun run = RunCli(c.args);
    EXPECT_EQ(run.Status, 1) << c.name;
    EXPECT_TRUE(run.Out.isEmpty()) << c.name;
    // One line break means one message: neither a second complaint nor a usage text follows it.
    EXPECT_EQ(run.Err.count(u'\n'), 1) << c.name << ": " << run.Err.toStdString();
    EXPECT_TRUE(run.Err.startsWith(QStringLiteral("tintwell-cli: "))) << c.name;
    // A case without a message leaves the wording open and asks only that the picture's path is
    // named.
    if (!c.message.isEmpty()) {
      EXPECT_EQ(run.Err.trimmed(), QStringLiteral("tintwell-cli: ") + c.message) << c.name;
    } else {
      EXPECT_TRUE(run.Err.contains(clockPng)) << c.name << ": " << run.Err.toStdString();
    }
    EXPECT_EQ(ReadFile(target), QByteArray("previous content")) << c.name;
  }
  // Counts the files directly in the folder; src is a directory and not among them. A temporary
  // file left by a failed save would make it more than 3.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files).size(), 3);  // layout, theme, target

  // An export of a theme cut inside a row fails and names the theme.
  WriteFile(themePath, EditorTheme().left(5352 + 9 + 5));
  // The file now ends 5 bytes into Clock's first row of 12 bytes. The short theme above ended
  // exactly between two rows and could be exported; a cut inside a row is an error.
  const TRun cut = RunCli({QStringLiteral("--layout"), layout_, QStringLiteral("export"), themePath,
                           Path(QStringLiteral("cut"))});
  EXPECT_EQ(cut.Status, 1);
  EXPECT_EQ(cut.Err.trimmed(), QStringLiteral("tintwell-cli: ") + themePath +
                                   QStringLiteral(": Read beyond end of file"));
  // theme.json must not appear for a failed export, or the folder could pass for a complete one.
  EXPECT_FALSE(QFile::exists(Path(QStringLiteral("cut/theme.json"))));
}

// A damaged theme: every problem is found, each at its offset, not only the
// first; a clean one gives nothing and status 0.
TEST_F(CliTest, CheckFindsEveryProblemWithItsOffset) {
  const QByteArray good = EditorTheme();
  // Offsets in the expected texts depend on this length, so a change to the layout or to
  // EditorTheme stops the test here instead of failing line by line.
  ASSERT_EQ(good.size(), 12291);
  QByteArray damaged = good;
  damaged[0] = 'x';                              // signature
  damaged[16] = '\x07';                          // phone model
  damaged[23] = '\x02';                          // mark byte
  // The name takes bytes 24 to 39. With all 16 filled there is no room for the closing zero, and
  // the finding names the last byte, 39.
  damaged.replace(24, 16, QByteArray(16, 'n'));  // name without its closing zero
  // 0xC3 opens a two-byte UTF-8 character, and the 'A' behind it cannot be its second byte.
  damaged[40] = '\xC3';                          // author: no UTF-8
  damaged[40 + 1] = 'A';
  // The third byte of pixel 2 of Menu, with its two low bits set to 01 where both should agree.
  // The finding names the pixel's first byte, 8192 + 3 x 2 = 8198, not the changed one at 8200.
  damaged[8192 + 3 * 2 + 2] = static_cast<char>((damaged[8192 + 3 * 2 + 2] & ~3) | 1);
  damaged += "tail";
  struct TCase {
    const char* Name;
    QByteArray Bytes;
    QStringList Lines;  // "offset: text"
  };
  // Frames and rows are counted from 1 but colours from 0: 5400 is 3 bytes into the second Clock
  // frame, which starts at 5397, and so in its row 1, while 5355 is just behind colour 0 and so at
  // colour 1. "The first" picture past the end is the first in icon order, which is why Menu/Sub
  // at 12288 is named before Menu at 8192.
  const TCase cases[] = {
      {"clean", good, {}},
      {"damaged",
       damaged,
       {"0: the file does not start with the theme signature",
        "16: the phone model holds the byte 0x07, which the phone cannot show",
        "23: the header's mark byte is 0x02; every theme has 0x01 there",
        "39: the theme name fills its 16 bytes without the closing zero byte",
        "40: the author is not UTF-8",
        "8198: Menu 1: 1 pixels have one transparency bit of two; they show transparent and a "
        "save sets both",
        "12291: 4 bytes behind the last part the layout places (the layout gives a theme of "
        "12291 bytes)"}},
      {"cut in a frame",
       good.left(5400),
       {"5400: the file ends inside row 1 of Idle/Clock 2 (4 x 3); loading it fails",
        "5400: 2 pictures lie past the end of the file and load black (the first: Menu/Sub 1 at "
        "offset 12288); the layout gives a theme of 12291 bytes"}},
      {"cut in the header",
       good.left(30),
       {"30: the file ends inside the header (30 of 60 bytes)",
        "30: 5 pictures lie past the end of the file and load black (the first: preview at offset "
        "60); the layout gives a theme of 12291 bytes",
        "5352: the colour table (3 colours) lies past the end of the file"}},
      {"cut in the colours",
       good.left(5355),
       {"5355: the file ends inside the colour table, at colour 1 of 3",
        "5355: 4 pictures lie past the end of the file and load black (the first: Idle/Clock 1 at "
        "offset 5361); the layout gives a theme of 12291 bytes"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The theme is named after its case, and the runs below the loop use "clean.ssf" and "cut in
    // the colours.ssf" again, so these cases must keep their names.
    const QString theme = Path(QString::fromLatin1(c.Name) + ".ssf");
    WriteFile(theme, c.Bytes);
    const TRun run = RunCli({"--layout", layout_, "check", theme});
    EXPECT_EQ(run.Status, c.Lines.isEmpty() ? 0 : 1);
    QString expected;
    for (const QString& line : c.Lines) {
      // Splits at the first colon, since the texts contain more of them. "16: the phone" becomes
      // "offset 16: the phone" behind the file's name; the second part still begins with the
      // colon.
      const qsizetype colon = line.indexOf(u':');
      expected += theme + ": offset " + line.left(colon) + line.mid(colon) + u'\n';
    }
    EXPECT_EQ(run.Out, expected) << run.Out.toStdString();
    EXPECT_EQ(run.Err, "");
  }
  const TRun json =
      RunCli({"--layout", layout_, "check", "--json", Path("cut in the colours.ssf")});
  EXPECT_EQ(json.Status, 1);
  EXPECT_TRUE(json.Out.startsWith("{\"file\":\"" + Path("cut in the colours.ssf") +
                                  "\",\"findings\":[{\"kind\":\"problem\",\"offset\":5355,"));
  // A theme or layout that cannot be read gives 2, because 1 already says that the check ran and
  // found problems.
  for (const QStringList& args :
       {QStringList{"--layout", layout_, "check", Path("missing.ssf")},
        QStringList{"--layout", Path("missing.xml"), "check", Path("clean.ssf")},
        QStringList{"--layout", layout_, "check", dir_.path()}}) {
    const TRun run = RunCli(args);
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err.count(u'\n'), 1);
  }
}

TEST_F(CliTest, DiffNamesFieldsColoursAndFramesAndDrawsThem) {
  const QByteArray a = EditorTheme();
  QByteArray b = a;
  // The length is passed because the text contains zero bytes, where a plain C string would end.
  // The old name is longer than the 6 bytes replaced, so the rest of it stays behind the zeros,
  // where it no longer counts.
  b.replace(24, 6, "Dawn\0\0", 6);  // name
  b[5352 + 3 * 2 + 1] = '\x00';     // colour 2
  b[5397 + 3 * 5] = '\x00';         // Clock 2, pixel 5
  b[5397 + 3 * 7 + 2] = '\x03';     // Clock 2, pixel 7 made transparent
  // Cuts the file to 12288 bytes, exactly where Menu/Sub starts. Its pixel then loads black
  // instead of white and counts as a difference.
  b.chop(3);                        // Menu/Sub 1: its one pixel no longer held
  WriteFile(Path("a.ssf"), a);
  WriteFile(Path("b.ssf"), b);
  // A theme compared with itself: no output and status 0, so a script can rely on the status
  // alone.
  TRun run = RunCli({"--layout", layout_, "diff", Path("a.ssf"), Path("a.ssf")});
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Out, "");
  run = RunCli(
      {"--layout", layout_, "diff", "--pictures", Path("pictures"), Path("a.ssf"), Path("b.ssf")});
  EXPECT_EQ(run.Status, 1);
  // Pixels 5 and 7 of the second Clock frame were changed, hence 2 of 12; the first frame is equal
  // and gets no line.
  EXPECT_EQ(run.Out, QString("name: Закат | Dawn\ncolor 2: 0BC300 | 000000\n"
                             "Idle/Clock 2 (4 x 3): 2 of 12 pixels differ\n"
                             "Menu/Sub 1 (1 x 1): 1 of 1 pixels differ\n"))
      << run.Out.toStdString();
  EXPECT_EQ(run.Err, "");
  // Only frames that differ are drawn. The names carry a running number, and the slash and the
  // space of a frame's name become underscores.
  EXPECT_EQ(QDir(Path("pictures")).entryList(QDir::Files),
            (QStringList{"001-Idle_Clock_2.png", "002-Menu_Sub_1.png"}));
  const QImage clock(Path("pictures/001-Idle_Clock_2.png"));
  // Three panels of 4 columns with a column between them: 3 x 4 + 2 = 14. The second panel, theme
  // B, starts at x = 5 and the panel of differences at x = 10.
  ASSERT_EQ(clock.size(), QSize(3 * 4 + 2, 3));
  // Pixel 7 of a frame 4 wide is column 3, row 1, so it is found at 5 + 3 = 8 in the panel of B.
  // Pixel 5 is column 1, row 1, which gives 10 + 1 = 11 in the panel of differences.
  EXPECT_EQ(qAlpha(clock.pixel(4 + 1 + 3, 1)), 0);        // pixel 7 of B is transparent
  EXPECT_EQ(clock.pixel(2 * 4 + 2 + 1, 1), 0xFFFF0000u);  // pixel 5 differs
  EXPECT_EQ(clock.pixel(2 * 4 + 2 + 0, 0), 0xFF000000u);  // pixel 0 does not

  run = RunCli({"--layout", layout_, "diff", Path("a.ssf"), Path("missing.ssf")});
  EXPECT_EQ(run.Status, 2);
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(run.Err, "tintwell-cli: " + Path("missing.ssf") + ": File not found\n");
  // --json belongs to check, so diff refuses it as wrong usage.
  EXPECT_EQ(RunCli({"--layout", layout_, "diff", "--json", Path("a.ssf"), Path("b.ssf")}).Status,
            2);
  EXPECT_EQ(RunCli({"--layout", layout_, "diff", Path("a.ssf")}).Status, 2);
}

// dump is what git's textconv shows: the same theme gives the same text, and
// a change shows on the line of the part it touches.
TEST_F(CliTest, DumpIsStableAndOneLinePerPart) {
  const QByteArray a = EditorTheme();
  QByteArray b = a;
  b[8192] = '\x11';  // Menu 1
  WriteFile(Path("a.ssf"), a);
  WriteFile(Path("b.ssf"), b);
  const TRun first = RunCli({"--layout", layout_, "dump", Path("a.ssf")});
  ASSERT_EQ(first.Status, 0);
  EXPECT_EQ(RunCli({"--layout", layout_, "dump", Path("a.ssf")}).Out, first.Out);
  const QStringList lines = first.Out.split(u'\n');
  EXPECT_EQ(lines.mid(0, 7),
            (QStringList{"signature: theme", "model: QOR-Ж5", "mark: 01", "name: Закат",
                         "author: Anna", "reserved: 0102A0FF", "size: 12291 bytes"}));
  EXPECT_TRUE(lines[7].startsWith("preview: 42 x 42 at 60: "));
  EXPECT_EQ(lines.mid(8, 3), (QStringList{"color 0: FF0783", "color 1: 000000", "color 2: 0BC300"}))
      << first.Out.toStdString();
  EXPECT_TRUE(lines[11].startsWith("Idle/Clock 1: 4 x 3 at 5361: "));
  const QStringList changed = RunCli({"--layout", layout_, "dump", Path("b.ssf")}).Out.split(u'\n');
  // Stops the test if the numbers of lines differ, since the loop below reads both lists with the
  // same index.
  ASSERT_EQ(changed.size(), lines.size());
  QStringList differing;
  // Keeps the text before the first colon, which names the part, so the result does not depend on
  // how the content itself is written.
  for (qsizetype i = 0; i < lines.size(); ++i)
    if (lines[i] != changed[i]) differing << lines[i].section(u':', 0, 0);
  EXPECT_EQ(differing, QStringList{"Menu 1"});
}

// Transparent pixels in black beside opaque ones the phone stores as black:
// the key the editor reads back (black) cannot tell them apart, and build
// says which pixels and which key is free.
TEST_F(CliTest, BuildNamesOpaquePixelsOnTheKeyAndAFreeKey) {
  const QString themePath = Path(QStringLiteral("in.ssf"));
  WriteFile(themePath, EditorTheme());
  const QString out = Path(QStringLiteral("out"));
  ASSERT_EQ(RunCli({"--layout", layout_, "export", themePath, out}).Status, 0);
  const QJsonObject json = QJsonDocument::fromJson(ReadFile(out + "/theme.json")).object();
  // The second Clock frame, which was opaque in the exported theme; it is replaced by a picture
  // with one transparent pixel.
  const QString clock = out + "/" + json[u"icons"].toArray()[0][u"frames"].toArray()[1].toString();
  QImage picture(4, 3, QImage::Format_ARGB32);
  picture.fill(qRgb(0x40, 0x80, 0xC0));
  // The transparent pixel is black, so black becomes the frame's key.
  picture.setPixel(0, 0, qRgba(0, 0, 0, 0));
  // (1, 1, 1) and (3, 2, 0) are not black in the picture but are stored as black on the phone, so
  // both collide with the key. The blue-grey background does not, and the warning must list these
  // two pixels and no others.
  picture.setPixel(2, 1, qRgb(1, 1, 1));
  picture.setPixel(3, 2, qRgb(3, 2, 0));
  ASSERT_TRUE(picture.save(clock));

  const TRun run = RunCli({"--layout", layout_, "build", out, Path("k.ssf")});
  // A collision is a warning and not an error: the theme is still written and the status stays 0.
  ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(run.Err,
            "tintwell-cli: warning: Idle/Clock frame 2: 2 opaque pixel(s) have the colour of its "
            "transparency key 000000 on the phone: (2, 1), (3, 2); they are opaque in the file, "
            "but share the colour of the key an editor reads back for the frame; FF00FF is a key "
            "no opaque pixel uses\n");
  // The file holds them opaque, as the warning says.
  TThemeModel back;
  back.ReadLayout(kLayout);
  back.LoadTheme(Path("k.ssf"));
  const QImage frame =
      FrameWithAlpha(*back.RootNode()->Children.at(1)->Children.at(0)->Record->NextFrame);
  // Transparent and opaque black come back as different pixels, although they share one colour.
  EXPECT_EQ(qAlpha(frame.pixel(0, 0)), 0);
  EXPECT_EQ(frame.pixel(2, 1), qRgb(0, 0, 0));
  EXPECT_EQ(frame.pixel(3, 2), qRgb(0, 0, 0));
}

// The command lines that do not fit: nothing at all, an unknown command, a missing operand for
// info and for export, one operand too many, and an option without its value.
TEST(CliConventionsTest, HelpVersionAndUsage) {
  platform::testing::ExpectConsoleToolConventions(QStringLiteral(TOOLKIT_BIN_DIR "/tintwell-cli"),
                                                  QStringLiteral("tintwell-cli"),
                                                  {{},
                                                   {"frobnicate"},
                                                   {"info"},
                                                   {"export", "a"},
                                                   {"info", "a", "b"},
                                                   {"info", "a", "--layout"}});
}

// Every file the tool reads is taken only as a regular file of a sensible
// size: a pipe, a device or an oversized file is refused at once (a run
// that waits is stopped after 10 s and fails the test).
TEST_F(CliTest, PipesDevicesAndOversizedFilesAreRefusedAtOnce) {
  const QString themePath = Path(QStringLiteral("in.ssf"));
  WriteFile(themePath, EditorTheme());
  const QString pipe = Path(QStringLiteral("pipe"));
  // Opening a named pipe for reading normally waits until someone opens it for writing, which
  // nobody does here, so a tool that simply opened its input would hang.
  ASSERT_EQ(platform::testing::RunProgram(QStringLiteral("mkfifo"), {pipe}).Status, 0);
  const QString big = Path(QStringLiteral("big.ssf"));
  {
    // Sets the length without writing data, so the file takes hardly any room on disk. 1 << 31 is
    // 2147483648 bytes, one more than the limit named in the message below. The 64-bit type keeps
    // the shift from overflowing.
    QFile file(big);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(qint64{1} << 31));  // sparse
  }
  // Two exports, one with theme.json and one with a frame replaced by a pipe.
  const QString jsonPipe = Path(QStringLiteral("a")) + "/theme.json";
  const QString framePipe = Path(QStringLiteral("b")) + "/icons/Idle/Clock/1.png";
  // Each pipe needs a folder of its own: build stops at an unreadable theme.json and would not
  // reach a broken frame in the same export.
  for (const auto& [folder, replaced] :
       {std::pair{Path("a"), jsonPipe}, std::pair{Path("b"), framePipe}}) {
    ASSERT_EQ(RunCli({"--layout", layout_, "export", themePath, folder}).Status, 0);
    ASSERT_TRUE(QFile::remove(replaced));
    ASSERT_EQ(platform::testing::RunProgram(QStringLiteral("mkfifo"), {replaced}).Status, 0);
  }
  const QString out = Path(QStringLiteral("out.ssf"));
  struct Case {
    QStringList args;
    QString message;  // after "tintwell-cli: "
  };
  // Covers each kind of input: the theme, the layout, theme.json and a frame's picture. A
  // directory given as the theme is refused like a pipe or a device.
  const Case cases[] = {
      {{"--layout", layout_, "info", pipe}, pipe + ": File access denied"},
      {{"--layout", layout_, "info", "/dev/zero"}, "/dev/zero: File access denied"},
      {{"--layout", layout_, "export", dir_.path(), Path("x")},
       dir_.path() + ": File access denied"},
      {{"--layout", layout_, "info", big},
       big + ": File too large (2147483648 bytes; this kind of file holds at most 2147483647)"},
      {{"--layout", pipe, "info", themePath}, pipe + ": File access denied"},
      {{"--layout", "/dev/zero", "info", themePath}, "/dev/zero: File access denied"},
      {{"--layout", layout_, "build", Path("a"), out}, jsonPipe + ": File access denied"},
      {{"--layout", layout_, "build", Path("b"), out},
       "Cannot open file \"" + framePipe + "\". Not a regular file"},
  };
  for (const Case& c : cases) {
    // Calls RunProgram directly because RunCli passes no time limit; the 10000 are milliseconds.
    const auto run = platform::testing::RunProgram(QStringLiteral(TOOLKIT_BIN_DIR "/tintwell-cli"),
                                                   c.args, {}, 10000);
    EXPECT_EQ(run.Status, 1) << c.args.join(u' ').toStdString();
    EXPECT_EQ(run.ErrText(), "tintwell-cli: " + c.message + "\n");
  }
  // Two of the cases were builds into this path, and neither may leave a file there.
  EXPECT_FALSE(QFile::exists(out));
}

}  // namespace
}  // namespace theme
