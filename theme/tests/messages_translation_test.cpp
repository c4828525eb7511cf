// The libraries' messages as the window shows them in Russian: real failures
// of the core, worded by tintwell_messages_ru with their numbers and names
// filled in; without the translation they read as written.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTranslator>
#include <functional>

#include "platform/testing/run_program.h"
#include "platform/translations.h"
#include "theme/core/file_io.h"
#include "theme/core/picture/picture_loader.h"
#include "theme/core/theme_error.h"
#include "theme/core/theme_file.h"
#include "theme/core/theme_report.h"

namespace theme {
namespace {

// Preview 60..5351, colours 5352..5357, Battery's frames (2 x 3) at 5358 and
// 5376; a theme of 5394 bytes.
constexpr char kLayout[] = R"(<l>
  <t name="table" type="colors" count="2"/>
  <g name="Idle" type="grp">
    <a name="Battery" type="icon" width="2" height="3" count="2" ofs="0x0"/>
  </g>
</l>)";

// Runs the action and returns the text of the EThemeError it throws, worded in whatever
// translation is installed at that moment. Another kind of exception passes through and fails the
// test; an action that throws nothing yields "(no error)", which then shows up as a plain
// mismatch.
QString ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const EThemeError& e) {
    return e.Message();
  }
  return QStringLiteral("(no error)");
}

QStringList Texts(const QList<platform::TFinding>& findings) {
  QStringList texts;
  for (const platform::TFinding& finding : findings) texts << finding.Text;
  return texts;
}

// Each test starts from a fresh 5394-byte theme built from kLayout and cuts theme_ at a chosen
// offset to provoke a finding or a failure. Translations are installed on the application, which
// outlives a test, so TearDown takes them out again.
class MessagesTranslationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    layout_.ReadLayout(kLayout);
    layout_.NewTheme();
    theme_ = layout_.SaveThemeBytes();
    // The tests' cut points and expected offsets rest on this size: 60 of header, 5292 of preview,
    // 2 x 3 of colours and 2 x 18 of frames make 5394. A change to kLayout means working them all
    // out again.
    ASSERT_EQ(theme_.size(), 5394);
  }
  // Runs after a failed SetUp too, so translation_ may still be as constructed here.
  void TearDown() override { platform::RemoveTranslations(translation_); }

  void Speak(const QString& language) {
    translation_ = platform::InstallTranslations(*QCoreApplication::instance(),
                                                 {QStringLiteral("tintwell_messages")}, language,
                                                 platform::TranslationsFolder());
    ASSERT_FALSE(translation_.Installed.isEmpty());
    // The file name is checked as well, so that a catalogue of another language installed in its
    // place fails here and not in some later text.
    ASSERT_TRUE(translation_.Installed.front()->filePath().endsWith(
        QStringLiteral("tintwell_messages_%1.qm").arg(language)));
  }

  // The file is closed, and so flushed, when the local QFile goes out of scope; the returned path
  // can be read at once. The check is EXPECT because ASSERT needs a function returning void.
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = dir_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  QTemporaryDir dir_;
  TThemeModel layout_;
  QByteArray theme_;
  platform::TTranslation translation_;
};

TEST_F(MessagesTranslationTest, FailuresOfTheCoreReadInRussianWithTheirNumbersAndNames) {
  QImage picture(4, 4, QImage::Format_RGB888);
  picture.fill(Qt::red);
  QByteArray bmp;
  {
    const QString whole = dir_.filePath(QStringLiteral("whole.bmp"));
    ASSERT_TRUE(picture.save(whole, "BMP"));
    QFile file(whole);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    bmp = file.readAll();
  }
  // A 24-bit BMP has 54 bytes of headers and, at 4 pixels wide, 12 bytes a row: 70 bytes keep one
  // whole row and 4 bytes of the next, so the headers are sound and only pixels are missing.
  const QString cutPicture = Write(QStringLiteral("cut.bmp"), bmp.left(70));
  const QString missing = dir_.filePath(QStringLiteral("missing.thm"));
  // Battery's first frame starts at 5358 with rows of 2 x 3 = 6 bytes, so 5367 ends 3 bytes into
  // its second row.
  const QString cutTheme = Write(QStringLiteral("cut.thm"), theme_.left(5367));

  Speak(QStringLiteral("ru"));
  const struct {
    const char* What;
    std::function<void()> Action;
    QString Expected;
  } cases[] = {
      {"missing theme", [&] { layout_.LoadTheme(missing); }, QStringLiteral("Файл не найден")},
      {"theme cut inside a frame's row", [&] { layout_.LoadTheme(cutTheme); },
       QStringLiteral("Чтение за концом файла")},
      {"layout with a faulty number",
       [&] {
         // A model of its own, so the failed read leaves layout_ alone.
         TThemeModel bad;
         bad.ReadLayout(R"(<l><t name="table" type="colors" count="12x"/></l>)");
       },
       QStringLiteral("«12x» — недопустимое целое число")},
      {"picture cut short", [&] { ReadPicture(cutPicture); },
       QStringLiteral("Не удалось прочитать файл картинки «%1» (Точечные рисунки Windows): файл "
                      "обрезан, не хватает пикселей")
           .arg(cutPicture)},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.Action), c.Expected) << c.What;

  // Sizes take the plural form their last digits ask for.
  const struct {
    int Size;
    const char* Bytes;
  } sizes[] = {{21, "21 байт"}, {22, "22 байта"}, {25, "25 байт"}, {112, "112 байт"}};
  // Every size is over the limit of 20, so each read fails. 22 takes the form for 2, but 112 ends
  // in 12 and takes the same form as 25.
  for (const auto& s : sizes) {
    const QString path = Write(QStringLiteral("%1.bin").arg(s.Size), QByteArray(s.Size, 'x'));
    EXPECT_EQ(ErrorOf([&] { ReadWholeFile(path, 20); }),
              QStringLiteral("Файл слишком велик (%1; файл такого рода вмещает не больше 20)")
                  .arg(QString::fromUtf8(s.Bytes)))
        << s.Size;
  }

  // The same action now gives the source text. TearDown calls this once more on the same object,
  // so removal has to bear repeating.
  platform::RemoveTranslations(translation_);
  EXPECT_EQ(ErrorOf(cases[0].Action), QStringLiteral("File not found"));
}

TEST_F(MessagesTranslationTest, ACheckOfACutThemeReadsInRussianAndItsDumpStaysAsWritten) {
  const QByteArray cutInRow = theme_.left(5367);
  const QByteArray cutInHeader = theme_.left(30);
  // Taken before Speak, to be compared with a dump made under the Russian translation.
  const QByteArray dump = DumpTheme(layout_, cutInHeader);

  Speak(QStringLiteral("ru"));
  EXPECT_EQ(Texts(CheckTheme(layout_, cutInRow)),
            QStringList({QStringLiteral("файл обрывается внутри строки 2 картинки «Idle/Battery 1» "
                                        "(2 × 3); такой файл не загрузится"),
                         QStringLiteral("1 картинка лежит за концом файла и загрузится черной "
                                        "(«Idle/Battery 2» по смещению 5376); по макету тема "
                                        "занимает 5394 байта")}));
  // At 30 bytes even the header is incomplete. The three pictures are the preview at 60 and
  // Battery's two frames; the colour table gets a finding of its own.
  EXPECT_EQ(
      Texts(CheckTheme(layout_, cutInHeader)),
      QStringList({QStringLiteral("файл обрывается внутри заголовка (30 из 60 байт)"),
                   QStringLiteral("3 картинки лежат за концом файла и загрузятся черными "
                                  "(первая: «значок предпросмотра» по смещению 60); по макету тема "
                                  "занимает 5394 байта"),
                   QStringLiteral("таблица цветов (2 цвета) лежит за концом файла")}));
  // What tools read back is no message: it stays as written.
  EXPECT_EQ(DumpTheme(layout_, cutInHeader), dump);
}

// The console tools install no translation: their texts read exactly as
// before they were translatable. The window's English mends a count of one.
TEST_F(MessagesTranslationTest, ACountOfOneReadsSingularInTheWindowAndAsBeforeInTheConsole) {
  const QByteArray cut = theme_.left(5367);
  const QString cutPath = Write(QStringLiteral("cut.ssf"), cut);
  // A separate process, which a translation installed in this one cannot reach. Only the end of
  // its output is compared, as the finding about the cut row comes earlier.
  const auto run = platform::testing::RunProgram(
      QStringLiteral(TOOLKIT_BIN_DIR "/tintwell-cli"),
      {QStringLiteral("--layout"), Write(QStringLiteral("layout.xml"), kLayout),
       QStringLiteral("check"), cutPath});
  EXPECT_EQ(run.Status, 1);
  EXPECT_TRUE(run.OutText().endsWith(
      cutPath +
      QStringLiteral(": offset 5367: 1 picture lies past the end of the file and load black (the "
                     "first: Idle/Battery 2 at offset 5376); the layout gives a theme of 5394 "
                     "bytes\n")))
      << run.OutText().toStdString();

  Speak(QStringLiteral("en"));
  const QString one = Write(QStringLiteral("one.bin"), QByteArray(1, 'x'));
  // One byte against a limit of 0 is the smallest failure that has a count of one.
  EXPECT_EQ(ErrorOf([&] { ReadWholeFile(one, 0); }),
            QStringLiteral("File too large (1 byte; this kind of file holds at most 0)"));
  // The finding about pictures past the end follows the one about the cut row, hence last().
  EXPECT_EQ(Texts(CheckTheme(layout_, cut)).last(),
            QStringLiteral("1 picture lies past the end of the file and loads black (the first: "
                           "Idle/Battery 2 at offset 5376); the layout gives a theme of 5394 "
                           "bytes"));
}

}  // namespace
}  // namespace theme
