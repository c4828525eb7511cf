// The GraphicsMagick readers come from a module opened on first use: a
// missing or broken module must fail those formats with a reason, never crash,
// and leave every other format working.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "theme/core/picture/magick_loader.h"
#include "theme/core/picture/picture_readers.h"

namespace theme::picture {
namespace {

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  return file.readAll();
}

QString PictureFixture(const char* name) {
  return QStringLiteral(THEME_TEST_DATA_DIR "/picture/") + QString::fromLatin1(name);
}

// The module's file name as this platform spells it, from the build.
QString ModuleFileName() {
  const QStringList found =
      QDir(QStringLiteral(TOOLKIT_BIN_DIR))
          .entryList(
              {QStringLiteral("*") + QString::fromLatin1(kMagickModuleName) + QStringLiteral(".*")},
              QDir::Files);
  return found.value(0);
}

TEST(MagickModuleTest, TheBuiltModuleReadsThroughItsEntryPoint) {
  const TMagickModule module{QStringLiteral(TOOLKIT_BIN_DIR)};
  ASSERT_TRUE(module.Loaded()) << module.Problem().toStdString();
  EXPECT_TRUE(module.Problem().isEmpty());
  const QByteArray pcx = ReadBytes(PictureFixture("palette8.pcx"));
  const QImage image = module.Read({TMagickRead::Format, &pcx, "PCX", nullptr});
  EXPECT_EQ(image.size(), QSize(40, 10));

  // A reader's complaint comes back as the reason, not as a crash.
  const QByteArray junk("not a picture at all");
  try {
    module.Read({TMagickRead::Format, &junk, "PCX", nullptr});
    ADD_FAILURE() << "junk read as a picture";
  } catch (const TPictureDamage& damage) {
    EXPECT_FALSE(damage.Reason.isEmpty());
  }
}

// A 139-byte metafile whose canvas would take 544 MB to draw is refused as
// too large instead.
TEST(MagickModuleTest, AMetafileAskingForAHugeCanvasIsRefused) {
  const TMagickModule module{QStringLiteral(TOOLKIT_BIN_DIR)};
  ASSERT_TRUE(module.Loaded()) << module.Problem().toStdString();
  const QByteArray metafile = ReadBytes(PictureFixture("huge-canvas.wmf"));
  try {
    const QImage image = module.Read({TMagickRead::Metafile, &metafile, nullptr, nullptr});
    ADD_FAILURE() << "read as " << image.width() << " x " << image.height();
  } catch (const TPictureDamage& damage) {
    EXPECT_FALSE(damage.Reason.isEmpty());
  }
}

TEST(MagickModuleTest, AMissingOrBrokenModuleFailsEveryReadWithTheReason) {
  const QString moduleFile = ModuleFileName();
  ASSERT_FALSE(moduleFile.isEmpty()) << "no module in " TOOLKIT_BIN_DIR;
  QTemporaryDir empty;
  QTemporaryDir broken;
  ASSERT_TRUE(empty.isValid() && broken.isValid());
  {
    QFile fake(broken.filePath(moduleFile));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("not a library");
  }
  struct TCase {
    const char* Name;
    QString Folder;
    QString Expected;  // a part of the problem
  };
  const TCase cases[] = {
      {"no module", empty.path(), empty.path()},
      {"not a library", broken.path(), broken.path()},
      {"no folder", QString(), QStringLiteral("the program's folder is not known")},
  };
  const QByteArray pcx = ReadBytes(PictureFixture("palette8.pcx"));
  const QString cutName = PictureFixture("colour.cut");
  const TMagickRequest requests[] = {{TMagickRead::Format, &pcx, "PCX", nullptr},
                                     {TMagickRead::PhotoCd, &pcx, nullptr, nullptr},
                                     {TMagickRead::Metafile, &pcx, nullptr, nullptr},
                                     {TMagickRead::HaloCut, &pcx, nullptr, &cutName}};
  for (const TCase& c : cases) {
    const TMagickModule module(c.Folder);
    EXPECT_FALSE(module.Loaded()) << c.Name;
    EXPECT_TRUE(module.Problem().startsWith(QStringLiteral("the GraphicsMagick reader module")))
        << c.Name << ": " << module.Problem().toStdString();
    EXPECT_TRUE(module.Problem().contains(c.Expected))
        << c.Name << ": " << module.Problem().toStdString();
    for (const TMagickRequest& request : requests) {
      try {
        module.Read(request);
        ADD_FAILURE() << c.Name << ": read without a module";
      } catch (const TPictureDamage& damage) {
        EXPECT_EQ(damage.Reason, module.Problem()) << c.Name;
      }
    }
  }
}

// A program whose module is not beside it: the picture that needs the module
// fails with the file's name and the reason; the program ends cleanly.
TEST(MagickModuleTest, AProgramWithoutTheModuleNamesThePictureAndWhy) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString alone = dir.filePath(QStringLiteral("alone"));
  ASSERT_TRUE(QDir().mkpath(alone));
  const QString lonelyCli = alone + QStringLiteral("/tintwell-cli");
  ASSERT_TRUE(QFile::copy(QStringLiteral(TOOLKIT_BIN_DIR "/tintwell-cli"), lonelyCli));
  const QString layout = QStringLiteral(THEME_SOURCE_DIR "/Tintwell.xml");
  const QString exported = dir.filePath(QStringLiteral("export"));
  auto run = [&](const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, QStringList{QStringLiteral("--layout"), layout} + args);
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return std::make_pair(process.exitCode(), QString::fromUtf8(process.readAllStandardError()));
  };
  const auto [exportStatus, exportError] =
      run(lonelyCli, {QStringLiteral("export"),
                      QStringLiteral(THEME_SOURCE_DIR "/../examples/demo.ssf"), exported});
  ASSERT_EQ(exportStatus, 0) << exportError.toStdString();

  // A PCX in place of one frame: recognised by its content, read by the module.
  QStringList frames;
  for (QDirIterator it(exported + QStringLiteral("/icons"), {QStringLiteral("*.png")}, QDir::Files,
                       QDirIterator::Subdirectories);
       it.hasNext();)
    frames << it.next();
  ASSERT_FALSE(frames.isEmpty());
  frames.sort();
  const QString frame = frames.first();
  ASSERT_TRUE(QFile::remove(frame));
  ASSERT_TRUE(QFile::copy(PictureFixture("palette8.pcx"), frame));

  const QString target = dir.filePath(QStringLiteral("built.ssf"));
  const auto [lonelyStatus, lonelyError] =
      run(lonelyCli, {QStringLiteral("build"), exported, target});
  EXPECT_EQ(lonelyStatus, 1);
  EXPECT_TRUE(lonelyError.startsWith(QStringLiteral("tintwell-cli: ")));
  EXPECT_EQ(lonelyError.count(QLatin1Char('\n')), 1) << lonelyError.toStdString();
  EXPECT_TRUE(lonelyError.contains(QStringLiteral("Cannot read picture file \"%1\"").arg(frame)))
      << lonelyError.toStdString();
  EXPECT_TRUE(
      lonelyError.contains(QStringLiteral("the GraphicsMagick reader module could not be loaded")))
      << lonelyError.toStdString();
  EXPECT_FALSE(QFile::exists(target));

  // Beside its module the same program reads the picture (and finds it the
  // wrong size for its frame).
  const auto [status, error] = run(QStringLiteral(TOOLKIT_BIN_DIR "/tintwell-cli"),
                                   {QStringLiteral("build"), exported, target});
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(error.contains(QStringLiteral("the picture is 40 x 10 pixels")))
      << error.toStdString();
}

}  // namespace
}  // namespace theme::picture
