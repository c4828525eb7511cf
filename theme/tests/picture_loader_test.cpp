#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdlib>
#include <functional>

#include "theme/core/picture/picture_loader.h"
#include "theme/core/theme_error.h"

namespace theme {
namespace {

// The known pictures the fixtures hold (drawn by data/picture/writers.py with
// the same formulas).
constexpr int kWidth = 40;
constexpr int kHeight = 10;
constexpr int kLevels[] = {0, 85, 170, 255};

enum class TKnown { Colour, Grey, Mono, ColourWithAlpha };

int Alpha(int x, int y) {
  return (x * 6 + y * 25) % 256;
}

QRgb Colour(int x, int y) {
  const int i = (x * 5 + y * 11) % 64;
  return qRgb(kLevels[(i >> 4) & 3], kLevels[(i >> 2) & 3], kLevels[i & 3]);
}

// The pixel as it is stored, alpha included.
QRgb Stored(TKnown picture, int x, int y) {
  switch (picture) {
    case TKnown::Colour:
      return Colour(x, y);
    case TKnown::Grey: {
      const int grey = ((x * 3 + y * 7) % 16) * 17;
      return qRgb(grey, grey, grey);
    }
    case TKnown::Mono:
      return (x + 2 * y) % 3 == 0 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    case TKnown::ColourWithAlpha:
      return (Colour(x, y) & 0xFFFFFF) | static_cast<QRgb>(Alpha(x, y)) << 24;
  }
  return 0;
}

// The pixel after flattening onto black.
QRgb Flat(TKnown picture, int x, int y) {
  const QRgb c = Stored(picture, x, y);
  const int a = qAlpha(c);
  return qRgb((qRed(c) * a + 127) / 255, (qGreen(c) * a + 127) / 255, (qBlue(c) * a + 127) / 255);
}

QString FixturePath(const QString& name) {
  return QStringLiteral(THEME_TEST_DATA_DIR "/picture/") + name;
}

QByteArray FixtureBytes(const QString& name) {
  QFile file(FixturePath(name));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
  return file.readAll();
}

void WriteFile(const QString& path, const QByteArray& data) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  ASSERT_EQ(file.write(data), data.size());
}

// Compares every pixel; reports the first few that differ by more than
// tolerance. With a scale, each known pixel is a scale x scale block and its
// centre is compared.
testing::AssertionResult SamePicture(const QImage& image,
                                     const std::function<QRgb(int, int)>& expected, int tolerance,
                                     int scale = 1) {
  if (image.size() != QSize(kWidth * scale, kHeight * scale))
    return testing::AssertionFailure() << "size " << image.width() << "x" << image.height();
  int wrong = 0;
  testing::AssertionResult result = testing::AssertionSuccess();
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const QRgb got = image.pixel(x * scale + scale / 2, y * scale + scale / 2);
      const QRgb want = expected(x, y);
      const int diff =
          std::max({std::abs(qRed(got) - qRed(want)), std::abs(qGreen(got) - qGreen(want)),
                    std::abs(qBlue(got) - qBlue(want)), std::abs(qAlpha(got) - qAlpha(want))});
      if (diff > tolerance && wrong++ < 3) {
        if (wrong == 1) result = testing::AssertionFailure();
        result << "(" << x << "," << y << ") is " << std::hex << got << " not " << want << std::dec
               << "; ";
      }
    }
  if (wrong) result << wrong << " pixels differ";
  return result;
}

struct TFixture {
  const char* File;
  TKnown Picture;
  int Tolerance;   // lossy formats only
  bool Signature;  // found by content, so any extension will do
  int Scale = 1;   // each known pixel drawn as a Scale x Scale block
  // Numbers in text: one whose last digits are cut off still reads.
  bool TextNumbers = false;
};

// One per format and variant. The tolerances were set from what the lossy
// encoders give for these pictures, with some headroom.
const TFixture kFixtures[] = {
    {"colour.png", TKnown::Colour, 0, true},
    {"palette.png", TKnown::Colour, 0, true},
    {"alpha.png", TKnown::ColourWithAlpha, 1, true},
    {"colour.jpg", TKnown::Colour, 24, true},
    {"colour.gif", TKnown::Colour, 0, true},
    {"v3.bmp", TKnown::Colour, 0, true},
    {"palette8.bmp", TKnown::Colour, 0, true},
    {"v5.bmp", TKnown::Colour, 0, true},
    {"preview.tif", TKnown::Colour, 0, true},
    {"grey.tif", TKnown::Grey, 0, true},
    {"lossless.webp", TKnown::Colour, 0, true},
    // Lossy WebP halves the colour resolution, so its picture is drawn in
    // 8x8 blocks.
    {"lossy.webp", TKnown::Colour, 24, true, 8},
    {"raw.psd", TKnown::Colour, 0, true},
    {"packbits.psd", TKnown::Colour, 0, true},
    {"palette8.pcx", TKnown::Colour, 0, true},
    {"planes24.pcx", TKnown::Colour, 0, true},
    {"rle.sgi", TKnown::Colour, 0, true},
    {"verbatim.rgb", TKnown::Colour, 0, true},
    {"alpha.sgi", TKnown::ColourWithAlpha, 1, true},
    {"preview.eps", TKnown::Colour, 0, true},
    {"mono.pbm", TKnown::Mono, 0, true},
    {"plain.pbm", TKnown::Mono, 0, true, 1, true},
    {"grey.pgm", TKnown::Grey, 0, true},
    {"plain.pgm", TKnown::Grey, 0, true, 1, true},
    {"colour.ppm", TKnown::Colour, 0, true},
    {"plain.ppm", TKnown::Colour, 0, true, 1, true},
    {"colour.pam", TKnown::Colour, 0, true},
    {"colour.cel", TKnown::Colour, 0, true},
    {"bottom_up.tga", TKnown::Colour, 0, false},
    {"top_down_rle.tga", TKnown::Colour, 0, false},
    {"bottom_up_rle_alpha.tga", TKnown::ColourWithAlpha, 1, false},
    {"colour.ico", TKnown::Colour, 0, false},
    {"colour.cut", TKnown::Colour, 0, false},
    {"colour.rla", TKnown::Colour, 0, false},
    // The metafile renderer blurs rectangle edges, so it draws 8x8 blocks.
    {"colour.wmf", TKnown::Colour, 0, false, 8},
    {"colour.xpm", TKnown::Colour, 0, false},
    {"colour.svg", TKnown::Colour, 0, false},
    {"colour.svgz", TKnown::Colour, 0, false},
    {"mono.xbm", TKnown::Mono, 0, false, 1, true},
};

class PictureFixtureTest : public testing::TestWithParam<TFixture> {};

TEST_P(PictureFixtureTest, LoadsAsTheKnownPictureFlattenedTo24Bits) {
  const TFixture& fixture = GetParam();
  const QImage image = LoadPicture(FixturePath(fixture.File));
  EXPECT_EQ(image.format(), QImage::Format_RGB888);
  EXPECT_TRUE(SamePicture(
      image, [&](int x, int y) { return Flat(fixture.Picture, x, y); }, fixture.Tolerance,
      fixture.Scale));
}

TEST_P(PictureFixtureTest, EveryTruncatedPrefixFailsUnlessThePictureIsWhole) {
  // A cut-short file must fail with the loader's error, never crash (this runs
  // under the sanitizers too) and never come back padded with black or grey.
  // A prefix may still load when all of the picture lies in it (a missing
  // end chunk or closing newline): then it must be the whole picture.
  const TFixture& fixture = GetParam();
  const QByteArray data = FixtureBytes(fixture.File);
  const QString name = FixturePath(fixture.File);
  const QImage whole = ReadPictureData(data, name);
  const qsizetype end = fixture.TextNumbers ? data.size() - 8 : data.size();
  const qsizetype step = std::max<qsizetype>(1, data.size() / 64);
  for (qsizetype length = 0; length < end;
       length += (length < 64 || length > end - 64 ? 1 : step)) {
    try {
      const QImage image = ReadPictureData(data.left(length), name);
      EXPECT_EQ(image, whole) << "a picture from the first " << length << " of " << data.size()
                              << " bytes";
    } catch (const EThemeError& error) {
      // Too short for its signature, a file whose extension no reader takes
      // is unknown; anything else is damaged.
      EXPECT_TRUE(
          error.Message().startsWith(QStringLiteral("Cannot read picture file \"%1\"").arg(name)) ||
          error.Message().startsWith(QStringLiteral("Unknown picture file extension")))
          << error.Message().toStdString();
    }
  }
}

std::string FixtureName(const testing::TestParamInfo<TFixture>& param) {
  return QString::fromLatin1(param.param.File)
      .replace(QLatin1Char('.'), QLatin1Char('_'))
      .toStdString();
}

INSTANTIATE_TEST_SUITE_P(Formats, PictureFixtureTest, testing::ValuesIn(kFixtures), FixtureName);

// The fixtures whose format is recognised by content.
class PictureSignatureTest : public PictureFixtureTest {};

std::vector<TFixture> WithSignature() {
  std::vector<TFixture> fixtures;
  for (const TFixture& fixture : kFixtures)
    if (fixture.Signature) fixtures.push_back(fixture);
  return fixtures;
}

TEST_P(PictureSignatureTest, LoadsUnderAWrongExtension) {
  const TFixture& fixture = GetParam();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // .tga is a format found by extension, so content must win over it.
  const QString renamed = folder.filePath(QStringLiteral("renamed.tga"));
  WriteFile(renamed, FixtureBytes(fixture.File));
  EXPECT_TRUE(SamePicture(
      LoadPicture(renamed), [&](int x, int y) { return Flat(fixture.Picture, x, y); },
      fixture.Tolerance, fixture.Scale));
}

INSTANTIATE_TEST_SUITE_P(Formats, PictureSignatureTest, testing::ValuesIn(WithSignature()),
                         FixtureName);

TEST(PictureLoaderTest, ReadPictureKeepsAlphaWhereLoadPictureFlattensIt) {
  for (const char* file : {"alpha.png", "bottom_up_rle_alpha.tga", "alpha.sgi"}) {
    const QImage image = ReadPicture(FixturePath(QString::fromLatin1(file)));
    EXPECT_EQ(image.format(), QImage::Format_ARGB32) << file;
    // Where alpha is 0 the colour is meaningless; compare the rest exactly.
    EXPECT_TRUE(SamePicture(
        image,
        [&](int x, int y) {
          return Alpha(x, y) == 0 ? image.pixel(x, y) : Stored(TKnown::ColourWithAlpha, x, y);
        },
        0))
        << file;
  }
}

TEST(PictureLoaderTest, PhotoCdLoadsAtItsFullBaseSize) {
  // Kept deflated: the full-size file is large. Photo-CD colours pass through
  // PhotoYCC, so they are only close; each known pixel is a 19x51 block.
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("photo.pcd"));
  WriteFile(path, qUncompress(FixtureBytes(QStringLiteral("photo.pcd.qz"))));
  const QImage image = LoadPicture(path);
  ASSERT_EQ(image.size(), QSize(768, 512));
  int worst = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const QRgb got = image.pixel(x * 19 + 9, y * 51 + 25);
      const QRgb want = Colour(x, y);
      worst = std::max({worst, std::abs(qRed(got) - qRed(want)),
                        std::abs(qGreen(got) - qGreen(want)), std::abs(qBlue(got) - qBlue(want))});
    }
  EXPECT_LE(worst, 40);
}

TEST(PictureLoaderTest, CutFindsItsPaletteBesideItWhateverTheCase) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  WriteFile(folder.filePath(QStringLiteral("Halo.CUT")),
            FixtureBytes(QStringLiteral("colour.cut")));
  WriteFile(folder.filePath(QStringLiteral("Halo.PAL")),
            FixtureBytes(QStringLiteral("colour.pal")));
  EXPECT_TRUE(SamePicture(
      LoadPicture(folder.filePath(QStringLiteral("Halo.CUT"))),
      [](int x, int y) { return Colour(x, y); }, 0));
}

TEST(PictureLoaderTest, FilesThatCannotBeOpenedNameTheFileAndTheReason) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString missing = folder.filePath(QStringLiteral("missing.png"));
  const QString tooLong = folder.filePath(QString(300, QLatin1Char('n')) + QStringLiteral(".png"));
  for (const QString& path : {missing, folder.path(), tooLong}) {
    try {
      LoadPicture(path);
      ADD_FAILURE() << "loaded " << path.toStdString();
    } catch (const EThemeError& error) {
      const QString prefix = QStringLiteral("Cannot open file \"%1\". ").arg(path);
      EXPECT_TRUE(error.Message().startsWith(prefix)) << error.Message().toStdString();
      EXPECT_GT(error.Message().size(), prefix.size()) << "no reason given";
    }
  }
}

TEST(PictureLoaderTest, FilesNoReaderTakesAreAnUnknownExtension) {
  const struct {
    QByteArray Data;
    const char* Name;
    const char* Message;
  } cases[] = {
      {"plain text", "notes.txt", "Unknown picture file extension (.txt)"},
      {"plain text", "noextension", "Unknown picture file extension (.)"},
      // PostScript is not read, only a DOS-binary EPS's TIFF preview.
      {FixtureBytes(QStringLiteral("no_preview.eps")), "no_preview.eps",
       "Unknown picture file extension (.eps)"},
      {"%!PS-Adobe-3.0 EPSF-3.0\n", "plain.eps", "Unknown picture file extension (.eps)"},
      // Paint Shop Pro and enhanced metafiles are left out.
      {QByteArray("Paint Shop Pro Image File\n\x1a\0\0\0\0\0", 32), "layers.psp",
       "Unknown picture file extension (.psp)"},
      {QByteArray("\x01\0\0\0\x6c\0\0\0", 8), "drawing.emf",
       "Unknown picture file extension (.emf)"},
  };
  for (const auto& c : cases) {
    try {
      ReadPictureData(c.Data, QString::fromLatin1(c.Name));
      ADD_FAILURE() << "read " << c.Name;
    } catch (const EThemeError& error) {
      EXPECT_EQ(error.Message(), QString::fromLatin1(c.Message));
    }
  }
}

QByteArray Patched(QByteArray data, qsizetype offset, const QByteArray& bytes) {
  data.replace(offset, bytes.size(), bytes);
  return data;
}

QByteArray Le32(quint32 value) {
  QByteArray bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(value >> (8 * i));
  return bytes;
}

TEST(PictureLoaderTest, QtsTiffReaderStillComplainsAfterGraphicsMagickReadATiff) {
  // BigTIFF's signature is none of the loader's: by its extension this goes to
  // GraphicsMagick, which reads it as a TIFF all the same.
  const QByteArray bigTiff("II+\0\x08\0\0\0\0\0\0\0\0\0\0\0", 16);
  EXPECT_THROW(ReadPictureData(bigTiff, QStringLiteral("big.pcx")), EThemeError);
  // A TIFF whose only tag is its width: libtiff complains of the missing ones.
  const QByteArray widthOnly("II*\0\x08\0\0\0\x01\0\0\x01\x03\0\x01\0\0\0\x01\0\0\0\0\0\0\0", 26);
  EXPECT_THROW(ReadPictureData(widthOnly, QStringLiteral("width_only.tif")), EThemeError);
}

TEST(PictureLoaderTest, DamagedFilesAnswerWithAnErrorNamingFileAndFormat) {
  const QByteArray cel = FixtureBytes(QStringLiteral("colour.cel"));
  const QByteArray eps = FixtureBytes(QStringLiteral("preview.eps"));
  const QByteArray huge16("\xFF\xFF", 2);
  const struct {
    QByteArray Data;
    const char* Name;
    const char* Format;
    const char* Reason;  // a part of the reason, where it is ours
  } cases[] = {
      {Patched(cel, 2, huge16 + huge16), "huge.cel", "Autodesk CEL/PIC",
       "implausible picture size 65535 x 65535"},
      {cel.left(500), "short.cel", "Autodesk CEL/PIC", "the file ends before its 40 x 10 pixels"},
      {cel.left(20), "header.cel", "Autodesk CEL/PIC", "the CEL header is cut short"},
      {Patched(cel, 10, "\x10"), "deep.cel", "Autodesk CEL/PIC", "16 bits per pixel"},
      {Patched(cel, 11, "\x01"), "packed.cel", "Autodesk CEL/PIC", "compression 1"},
      {Patched(cel, 32, "\x40"), "palette.cel", "Autodesk CEL/PIC", "palette entry 0 holds 64"},
      {Patched(eps, 20, Le32(0xFFFFFFF0)), "far.eps", "EPS with TIFF preview",
       "lies beyond the end of the file"},
      {Patched(eps, 24, Le32(0xFFFFFFFF)), "long.eps", "EPS with TIFF preview",
       "lies beyond the end of the file"},
      {Patched(eps, 20, Le32(4)), "overlap.eps", "EPS with TIFF preview", "at offset 4"},
      {eps.left(12), "header.eps", "EPS with TIFF preview", "the EPS header is cut short"},
      {Patched(FixtureBytes(QStringLiteral("bottom_up.tga")), 12, huge16 + huge16), "huge.tga",
       "Targa", ""},
      {Patched(FixtureBytes(QStringLiteral("raw.psd")), 14, "\x7F\xFF\xFF\xFF\x7F\xFF\xFF\xFF"),
       "huge.psd", "Photoshop", ""},
      {Patched(FixtureBytes(QStringLiteral("palette8.pcx")), 8, huge16 + huge16), "huge.pcx",
       "Paintbrush PCX", ""},
      {Patched(FixtureBytes(QStringLiteral("rle.sgi")), 6, huge16 + huge16), "huge.sgi", "SGI", ""},
      {Patched(FixtureBytes(QStringLiteral("colour.rla")), 8,
               QByteArray("\x80\0\x7F\xFF\x80\0\x7F\xFF", 8)),
       "huge.rla", "RLA", ""},
      {Patched(FixtureBytes(QStringLiteral("v3.bmp")), 18, Le32(0x7FFFFFFF) + Le32(0x7FFFFFFF)),
       "huge.bmp", "Windows bitmaps", ""},
      // Qt fills a canvas holding the screen and the first image's far corner.
      {Patched(FixtureBytes(QStringLiteral("colour.gif")), 6, QByteArray("\x1C\x49\x00\x3D", 4)),
       "huge.gif", "GIF", "implausible picture size 18716 x 15616"},
      {QByteArray("GIF89a\x01\0\x01\0\0\0\0\x2C\xFF\xFF\0\0\x01\0\x01\0\0\x02\0\x3B", 26),
       "far.gif", "GIF", "implausible picture size 65536 x 1"},
      {QByteArray("\x89PNG\r\n\x1a\n", 8), "empty.png", "PNG", ""},
      {QByteArray(), "empty.tga", "Targa", ""},
  };
  for (const auto& c : cases) {
    try {
      const QImage image = ReadPictureData(c.Data, QString::fromLatin1(c.Name));
      ADD_FAILURE() << "read " << c.Name << " as " << image.width() << "x" << image.height();
    } catch (const EThemeError& error) {
      const QString prefix =
          QStringLiteral("Cannot read picture file \"%1\" (%2): ").arg(c.Name, c.Format);
      EXPECT_TRUE(error.Message().startsWith(prefix)) << error.Message().toStdString();
      EXPECT_GT(error.Message().size(), prefix.size()) << c.Name << ": no reason";
      EXPECT_TRUE(error.Message().contains(QString::fromLatin1(c.Reason)))
          << error.Message().toStdString();
    }
  }
}

TEST(PictureLoaderTest, FilterOffersAllPicturesFirstThenEveryFormat) {
  const QStringList parts = PictureFileFilter().split(QLatin1Char('|'));
  ASSERT_EQ(parts.size() % 2, 0);
  ASSERT_GE(parts.size(), 4);
  EXPECT_EQ(parts[0], QStringLiteral("All pictures"));
  const QStringList all = parts[1].split(QLatin1Char(';'));
  QStringList offered;
  for (qsizetype i = 2; i < parts.size(); i += 2) {
    const QStringList patterns = parts[i + 1].split(QLatin1Char(';'));
    EXPECT_TRUE(parts[i].endsWith(QStringLiteral(" (%1)").arg(parts[i + 1])))
        << parts[i].toStdString();
    offered << patterns;
  }
  EXPECT_EQ(all, offered);
  for (const char* pattern :
       {"*.png", "*.jpg", "*.gif", "*.bmp", "*.tif", "*.webp", "*.psd", "*.pcx", "*.sgi", "*.pcd",
        "*.eps", "*.ppm", "*.cel", "*.tga", "*.ico", "*.cut", "*.rla", "*.wmf"})
    EXPECT_TRUE(all.contains(QLatin1String(pattern))) << pattern;
  EXPECT_FALSE(all.contains(QStringLiteral("*.psp")));
  EXPECT_FALSE(all.contains(QStringLiteral("*.emf")));
}

}  // namespace
}  // namespace theme
