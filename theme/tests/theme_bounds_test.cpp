// Loads, saves, exports and builds held to what a theme file holds: a short
// theme under a layout whose frames would take terabytes if each had pixels
// of its own, and layouts that pile frames on the same bytes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>
#include <ctime>
#include <functional>

#include "platform/testing/peak_memory.h"
#include "platform/testing/run_program.h"
#include "theme/core/theme_error.h"
#include "theme/core/theme_file.h"

namespace theme {
namespace {

// 65,536 frames of 4096 x 4096 after an empty colour table: 3 TB of pixels.
constexpr char kHugeLayout[] = R"(<l><t type="colors" count="0"/>
  <i name="Huge" type="icon" width="4096" height="4096" count="65536" ofs="0x0"/></l>)";
// The size the saved file would need: 3,298,534,888,680 bytes. The first factor is 64 bits wide so
// that the whole product is computed in 64 bits; as int it would overflow.
constexpr std::int64_t kHugeEnd = 5352 + std::int64_t{65536} * 4096 * 4096 * 3;

// Icons of side x side pixels, all at 0x2000: each begins inside a theme of
// 0x2000 + one row, so each needs a picture of its own (200 of 4096 x 4096:
// 9.6 GB).
constexpr qsizetype kPiledAt = 0x2000;
// Separate icons of one frame each, because the frames of a single icon lie one after the other
// and would not overlap. The colour table is child 0 of the root, so icon I0 is child 1 and I9 is
// child 10.
QByteArray PiledLayout(int icons, int side) {
  QByteArray xml = R"(<l><t type="colors" count="0"/>)";
  for (int i = 0; i < icons; ++i)
    xml += "<i name=\"I" + QByteArray::number(i) + "\" type=\"icon\" width=\"" +
           QByteArray::number(side) + "\" height=\"" + QByteArray::number(side) +
           "\" count=\"1\" ofs=\"0x2000\"/>";
  return xml + "</l>";
}

// A theme of exactly the size asked for: a real saved one, cut off if it is longer and filled up
// with zero bytes if it is shorter. Even 60 bytes still hold the theme name, which the tests read
// back.
QByteArray ShortTheme(qsizetype size) {
  TThemeModel model;
  model.ThemeName = QStringLiteral("Short");
  model.Preview.Image->Picture = QImage(42, 42, QImage::Format_RGB888);
  model.Preview.Image->Picture.fill(Qt::white);
  QByteArray bytes = model.SaveThemeBytes().left(size);
  // Never a negative count, since the cut above leaves at most size bytes; after a real cut it is
  // 0 and nothing is added.
  bytes.append(size - bytes.size(), '\0');
  return bytes;
}

// Takes a function so that loads and saves can both be checked. An empty result means that no
// EThemeError was thrown.
QString ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const EThemeError& e) {
    return e.Message();
  }
  return {};
}

// The assertion ends just this function, not the test that called it. The bytes are flushed when
// the QFile goes out of scope.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(bytes);
}

// A file that cannot be opened reads as empty, so comparing with known content also fails if the
// file is gone.
QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

platform::testing::TProgramRun RunCli(const QStringList& args) {
  return platform::testing::RunProgram(QStringLiteral(TOOLKIT_BIN_DIR "/tintwell-cli"), args);
}

TEST(ThemeBoundsTest, FramesPastTheEndShareOneBlackPictureAndASaveRefusesTheirBytes) {
  TThemeModel model;
  model.ReadLayout(kHugeLayout);
  model.LoadThemeBytes(ShortTheme(60));
  EXPECT_EQ(model.ThemeName, QStringLiteral("Short"));
  const TSectionNode* first = model.RootNode()->Children.at(1)->Record;
  int frames = 0;
  // Asserts instead of expectations, so that a break stops at the first bad frame and is not
  // reported 65,536 times.
  for (const TSectionNode* f = first; f != nullptr; f = f->NextFrame, ++frames) {
    ASSERT_EQ(f->Image->Picture.size(), QSize(4096, 4096)) << frames;
    // The same address means the same pixel data. constBits is needed: bits on a shared QImage
    // would detach it and make a full copy for each frame.
    ASSERT_EQ(f->Image->Picture.constBits(), first->Image->Picture.constBits()) << frames;
    ASSERT_FALSE(f->Transparent);
  }
  EXPECT_EQ(frames, 65536);
  EXPECT_EQ(first->Image->Picture.pixel(4095, 4095), qRgb(0, 0, 0));

  // Writing them would take terabytes: refused before anything is made.
  const QString tooLarge =
      QStringLiteral(
          "The theme's file would take %1 bytes, more than a theme file can hold (2147483647)")
          .arg(kHugeEnd);
  // The limit in the message is 2^31 - 1. The check has to work on the computed size, since the
  // frames share one picture in memory and give no sign of how large they would be in the file.
  EXPECT_EQ(ErrorOf([&] { model.SaveThemeBytes(); }), tooLarge);
  // A picture put into one frame detaches it from the shared one.
  TSectionNode* second = first->NextFrame;
  // QImage copies on write: this frame gets pixels of its own and the others go on sharing the
  // black ones, which is why the first frame still reads black.
  second->Image->Picture.setPixel(0, 0, qRgb(255, 255, 255));
  EXPECT_EQ(first->Image->Picture.pixel(0, 0), qRgb(0, 0, 0));
}

TEST(ThemeBoundsTest, FramesPiledOnTheSameBytesAreRefusedBeforeAnyIsRead) {
  TThemeModel model;
  model.ReadLayout(PiledLayout(200, 4096));
  // 8192 + 12288 = 20480 bytes: one row of a 4096 pixel wide icon and nothing more. Since every
  // icon begins inside the file, none can use the shared black picture.
  const QByteArray theme = ShortTheme(kPiledAt + 4096 * 3);
  EXPECT_EQ(ErrorOf([&] { model.LoadThemeBytes(theme); }),
            QStringLiteral("The theme's frames would take %1 bytes, more than a theme file can "
                           "hold (2147483647)")
                .arg(std::int64_t{200} * 4096 * 4096 * 3));
  // Still null, so the total of 10,066,329,600 bytes was added up before the first picture was
  // made. A check frame by frame would have left some filled.
  EXPECT_TRUE(model.RootNode()->Children.at(1)->Record->Image->Picture.isNull());
  EXPECT_EQ(model.ThemeName, QStringLiteral("Short"));  // the header came first

  // Fewer fit: each gets its own picture, its first row from the file.
  TThemeModel few;
  // Ten pictures of 64 * 64 * 3 = 12288 bytes come to 122,880, far below the limit, although they
  // overlap in the file just the same.
  few.ReadLayout(PiledLayout(10, 64));
  QByteArray marked = ShortTheme(kPiledAt + 64 * 3);
  marked[kPiledAt] = char(0xFC);  // the first pixel's red
  few.LoadThemeBytes(marked);
  const TSectionNode* a = few.RootNode()->Children.at(1)->Record;
  const TSectionNode* b = few.RootNode()->Children.at(10)->Record;
  EXPECT_NE(a->Image->Picture.constBits(), b->Image->Picture.constBits());
  // The byte 0xFC comes out as a full 255, so stored channel values are widened on reading and not
  // copied as they are.
  EXPECT_EQ(b->Image->Picture.pixel(0, 0), qRgb(255, 0, 0));
  // The file ends after one row of 192 bytes; the second row has no bytes and is filled with
  // black.
  EXPECT_EQ(b->Image->Picture.pixel(0, 1), qRgb(0, 0, 0));
}

// Run by HugeLayoutLoadsInASecondAndUnder100MiB in a process of its own, so
// that the peak figures are this load's alone.
TEST(ThemeBoundsChildProcess, MeasuresOneLoad) {
  // The variable is both the switch and the input: in a normal run it is unset and the test skips,
  // and the child finds its two files in the folder it names.
  const QString dir = qEnvironmentVariable("THEME_BOUNDS_CHILD_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "run in a child process by ThemeBoundsTest";
  const QString layout = QDir(dir).filePath(QStringLiteral("layout.xml"));
  const QString theme = QDir(dir).filePath(QStringLiteral("theme.ssf"));
  // The command first: a child's figure also counts what this process held
  // when it started the child.
  const auto info = RunCli({QStringLiteral("--layout"), layout, QStringLiteral("info"), theme});
  const auto infoKiB = platform::testing::PeakChildMemoryKiB();
  const auto infoSeconds = platform::testing::ChildCpuSeconds();

  // A peak never goes down, so the difference to the later reading is what the load added, even
  // though the model is gone by then. The inner block also puts the model's destruction inside the
  // time measured.
  const auto before = platform::testing::PeakMemoryKiB();
  const std::clock_t start = std::clock();
  {
    TThemeModel model;
    model.ReadLayoutFile(layout);
    model.LoadTheme(theme);
  }
  const double seconds = double(std::clock() - start) / CLOCKS_PER_SEC;
  const auto after = platform::testing::PeakMemoryKiB();
  ASSERT_TRUE(before && after && infoKiB && infoSeconds);
  // One line of 13 words split by single spaces, which the parent picks apart by position: the
  // values are words 2, 4, 6, 8, 10 and 12. A change to the wording or order here has to be made
  // there too.
  QTextStream(stdout) << "measured load-kib " << (*after - *before) << " load-seconds " << seconds
                      << " info-status " << info.Status << " info-kib " << *infoKiB
                      << " info-seconds " << *infoSeconds << " info-lines " << info.Out.count('\n')
                      << '\n';
}

TEST(ThemeBoundsTest, HugeLayoutLoadsInASecondAndUnder100MiB) {
  // Checked before anything is started, since the child would fail its own assertion if there were
  // no figures.
  if (!platform::testing::PeakMemoryKiB()) GTEST_SKIP() << "no memory figures on this system";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  WriteFile(dir.filePath(QStringLiteral("layout.xml")), kHugeLayout);
  WriteFile(dir.filePath(QStringLiteral("theme.ssf")), ShortTheme(60));

  // The child inherits the environment, so this has to be set before it starts. It is removed
  // straight after, so that MeasuresOneLoad still skips if it runs later in this process.
  qputenv("THEME_BOUNDS_CHILD_DIR", dir.path().toLocal8Bit());
  const auto run = platform::testing::RunProgram(
      QCoreApplication::applicationFilePath(),
      {QStringLiteral("--gtest_filter=ThemeBoundsChildProcess.MeasuresOneLoad")});
  qunsetenv("THEME_BOUNDS_CHILD_DIR");
  ASSERT_EQ(run.Status, 0) << run.Out.toStdString() << run.Err.toStdString();

  // CPU time, not wall time: the figure holds on a busy machine.
  const QString out = run.OutText();
  const QString line = out.mid(out.indexOf(QStringLiteral("measured "))).section(u'\n', 0, 0);
  const QStringList words = line.split(u' ');
  // Guards the indexes below. A child that skipped also ends with status 0, but prints no such
  // line.
  ASSERT_EQ(words.size(), 13) << out.toStdString();
  EXPECT_LT(words[2].toLongLong(), 100 * 1024) << "load, KiB";
  EXPECT_LT(words[4].toDouble(), 1.0) << "load, seconds";
  EXPECT_EQ(words[6].toInt(), 0) << "info status";
  EXPECT_LT(words[8].toLongLong(), 100 * 1024) << "info, KiB";
  EXPECT_LT(words[10].toDouble(), 1.0) << "info, seconds";
  EXPECT_GE(words[12].toInt(), 9) << "info lines";
}

// Gives each test an empty folder that is deleted with the fixture. Path only builds a name, so
// "out" does not exist until the command makes it.
class ThemeBoundsCliTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QString Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
  QTemporaryDir dir_;
};

TEST_F(ThemeBoundsCliTest, ExportWritesOnlyWhatTheFileHoldsAndBuildRefusesTerabytes) {
  WriteFile(Path("huge.xml"), kHugeLayout);
  WriteFile(Path("short.ssf"), ShortTheme(60));
  const auto exported = RunCli({QStringLiteral("--layout"), Path("huge.xml"),
                                QStringLiteral("export"), Path("short.ssf"), Path("out")});
  ASSERT_EQ(exported.Status, 0) << exported.ErrText().toStdString();
  const QJsonObject json =
      QJsonDocument::fromJson(ReadFile(Path("out/theme.json"))).object()[u"icons"][0].toObject();
  // Each frame keeps its place in the list, as null when the theme has no bytes for it; no image
  // file is written for those. That keeps the export small although the layout describes
  // terabytes.
  const QJsonArray frames = json[u"frames"].toArray();
  ASSERT_EQ(frames.size(), 65536);
  EXPECT_TRUE(frames.at(0).isNull() && frames.at(65535).isNull());
  EXPECT_TRUE(QDir(Path("out/icons")).isEmpty());

  // Something must already be there to show that a refused build leaves the old target untouched.
  WriteFile(Path("back.ssf"), "previous");
  const auto built = RunCli({QStringLiteral("--layout"), Path("huge.xml"), QStringLiteral("build"),
                             Path("out"), Path("back.ssf")});
  EXPECT_EQ(built.Status, 1);
  EXPECT_EQ(built.ErrText(),
            QStringLiteral("tintwell-cli: %1: The theme's file would take %2 bytes, more than a "
                           "theme file can hold (2147483647)\n")
                .arg(Path("back.ssf"))
                .arg(kHugeEnd));
  EXPECT_EQ(ReadFile(Path("back.ssf")), QByteArray("previous"));
}

// Here no frame can be written as null, because all 200 begin inside the file. The total is
// checked before the output folder is made, so a refused export leaves nothing to clear up.
TEST_F(ThemeBoundsCliTest, ExportOfFramesPiledOnTheSameBytesWritesNothing) {
  WriteFile(Path("piled.xml"), PiledLayout(200, 4096));
  WriteFile(Path("theme.ssf"), ShortTheme(kPiledAt + 4096 * 3));
  const auto run = RunCli({QStringLiteral("--layout"), Path("piled.xml"), QStringLiteral("export"),
                           Path("theme.ssf"), Path("out")});
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.ErrText(), QStringLiteral("tintwell-cli: %1: the frames to export would take %2 "
                                          "bytes, more than a theme file can hold (2147483647)\n")
                               .arg(Path("theme.ssf"))
                               .arg(std::int64_t{200} * 4096 * 4096 * 3));
  EXPECT_FALSE(QFile::exists(Path("out")));
}

}  // namespace
}  // namespace theme
