// Installs the toolkit from the build tree under test into a scratch DESTDIR
// with cmake --install, once for the whole suite, and checks the result as a
// user meets it: programs started through their links in bin/, menu entries,
// file types, and the Debian package.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <filesystem>
#include <memory>

#include <unistd.h>

namespace {

// The prefix handed to cmake --install and the start of the installed paths below. These paths are
// written as a user's system has them; Installed() puts the scratch root before them, so "/usr" +
// "/bin/tintwell-cli" is read from <scratch>/root/usr/bin/tintwell-cli.
const QString kPrefix = QStringLiteral("/usr");
const QString kPackage = QStringLiteral(TOOLKIT_PACKAGE_NAME);
// Built from kPackage while the program starts, so it must stay below it: within one source file
// such constants are initialized in the order they are written.
const QString kProgramDir = QStringLiteral("/usr/lib/") + kPackage;
// A name here stands for several things at once: a file in kProgramDir, a link in bin/, a manual
// page and a program that answers --help. A new program needs all four or the tests that walk this
// list fail.
const QStringList kPrograms = {"Tintwell",     "Huebook_Editor", "Dial_Vox",   "voicebank",
                               "tintwell-cli", "huebook-cli",    "dialvox-cli"};
const QStringList kDesktopEntries = {"tintwell.desktop", "huebook-editor.desktop",
                                     "dial-vox.desktop"};
// The programs that must come with a bash completion file. The completion test picks its script by
// the first word of the typed line, so its cases start with one of these names.
const QStringList kCompletedTools = {"tintwell-cli", "huebook-cli", "dialvox-cli", "voicebank"};
// AppStream ids, each with the menu entry that starts it.
const struct {
  // Used twice: as the base name of the installed .metainfo.xml file and as the text its id
  // element must hold.
  QString Id;
  QString DesktopEntry;
} kListings[] = {
    {TOOLKIT_APPSTREAM_DOMAIN ".Tintwell", "tintwell.desktop"},
    {TOOLKIT_APPSTREAM_DOMAIN ".HuebookEditor", "huebook-editor.desktop"},
    {TOOLKIT_APPSTREAM_DOMAIN ".DialVox", "dial-vox.desktop"},
};
// Any fixed moment: what matters is that both builds of the package get the same.
const QString kSourceDateEpoch = QStringLiteral("1797465600");
// These two names must agree with the installed MIME description: they are compared with what
// xdg-mime answers for real files.
const QString kThemeType = QStringLiteral("application/x-phone-theme");
const QString kTableType = QStringLiteral("application/x-phone-color-table");

// The outcome of one child process. Status starts at -1 so that a run that never happened fails
// the same check against 0 as a failed one; SetUp relies on this for install_. Out stays apart
// from Err because some tests compare standard output exactly. Text() puts the whole of Out before
// Err, so it does not show the order in which the two were written.
struct TRun {
  int Status = -1;  // -1: did not start, crashed or timed out
  QByteArray Out;
  QByteArray Err;
  QString Text() const { return QString::fromUtf8(Out + Err); }
};

// Runs a program to its end and collects its output, blocking the test meanwhile. The given
// environment replaces the inherited one, so callers that want to change a few variables start
// from a copy of the system's. An empty workingDir leaves the child in the test's own folder.
TRun Launch(const QString& program, const QStringList& args,
            const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
            const QString& workingDir = QString(), int timeoutMs = 120000) {
  QProcess process;
  process.setProcessEnvironment(env);
  if (!workingDir.isEmpty()) process.setWorkingDirectory(workingDir);
  process.start(program, args);
  TRun run;
  // False both when the time ran out and when the program could not be started. In the first case
  // the child is killed and waited for again, so that it is gone before `process` is destroyed and
  // what it wrote up to then can still be read below; in the second both calls have nothing to do.
  // Either way Status stays -1.
  if (!process.waitForFinished(timeoutMs)) {
    process.kill();
    process.waitForFinished();
  } else if (process.exitStatus() == QProcess::NormalExit) {
    // Read after a normal exit alone: after a crash the exit code means nothing, and -1 keeps a
    // crash from passing as an ordinary status.
    run.Status = process.exitCode();
  }
  run.Out = process.readAllStandardOutput();
  run.Err = process.readAllStandardError();
  return run;
}

// An unreadable file gives the same empty array as an empty one. Where the content decides what a
// test proves, assert that it is not empty first, as the desktop entry test does with the MIME
// description.
QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces what the file held, since WriteOnly alone truncates. It does not create folders: a path
// below a new folder needs mkpath first, or this returns false.
bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Taken from the source tree, not from the installed copy, so it can serve as the fixed reference
// that a rebuilt theme is compared with.
QString Demo() {
  return QStringLiteral(TOOLKIT_SOURCE_DIR "/examples/demo.ssf");
}

// A colour table: 320 two-byte entries, each a different code.
QByteArray ColourTable() {
  // The low byte is id * 7 modulo 256, the high byte id / 8. Id 0 gives 00 00, which the dump test
  // expects in its first line; id 40 gives 280 & 0xFF = 0x18 and 5. Eight neighbours share a high
  // byte, but their low bytes lie at most 49 apart, so no code comes twice. The result is 640
  // bytes.
  QByteArray bytes;
  for (int id = 0; id < 320; ++id) bytes.append(char(id * 7 & 0xFF)).append(char(id >> 3));
  return bytes;
}

// The value of `key=` in a desktop entry, or nothing.
QString DesktopValue(const QString& entry, const QString& key) {
  // MultilineOption lets ^ and $ match at each line instead of the whole text. The '=' must follow
  // the key directly, so asking for Name does not pick up a translated Name[ru] line. With several
  // matching lines the first wins.
  const auto match = QRegularExpression("^" + QRegularExpression::escape(key) + "=(.*)$",
                                        QRegularExpression::MultilineOption)
                         .match(entry);
  return match.hasMatch() ? match.captured(1) : QString();
}

// Returns the absent tools joined by blanks, or an empty string when PATH has them all. The
// callers skip in their own body, because GTEST_SKIP returns just from the function it stands in.
QString MissingTools(const QStringList& tools) {
  QStringList missing;
  for (const QString& tool : tools)
    if (QStandardPaths::findExecutable(tool).isEmpty()) missing << tool;
  return missing.join(u' ');
}

// The suite installs once into scratch_ and the tests then share that tree, so they must treat it
// as read-only and put their own files under Work(). GoogleTest makes a new fixture object for
// each test, which gives each one a fresh work_ folder. The .deb is packed on the first call of
// Package() and shared in the same way; a test that needs a second one packs it into its own
// folder.
class InstalledToolkit : public ::testing::Test {
 protected:
  // Records the result of the install and does not judge it; SetUp does, so that each test reports
  // the install's own output. Should the scratch folder fail, the assertion returns early,
  // install_ keeps its -1 and the tests stop in SetUp.
  static void SetUpTestSuite() {
    scratch_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(scratch_->isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // cmake --install puts DESTDIR before the prefix, so the files land in <scratch>/root/usr and
    // the machine's own /usr is left alone.
    env.insert(QStringLiteral("DESTDIR"), Root());
    install_ = Launch(QStringLiteral(CMAKE_COMMAND_PATH),
                      {"--install", TOOLKIT_BUILD_DIR, "--prefix", kPrefix}, env);
  }
  // Deletes the scratch folder with the installed tree and the shared package in it. Root(),
  // Installed() and Link() go through scratch_, so they must not be called after this.
  static void TearDownTestSuite() { scratch_.reset(); }

  // Packs the build under test with CPack into `out` and returns the .deb's
  // path, or the reason it could not.
  static QString Pack(const QString& out, QString* error) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Time stamps in the package come from this variable instead of the clock. Without it two
    // packings at different moments would differ and the byte comparison of the packages would
    // fail.
    env.insert(QStringLiteral("SOURCE_DATE_EPOCH"), kSourceDateEpoch);
    const TRun pack =
        Launch(QStringLiteral(CPACK_COMMAND_PATH),
               {"-G", "DEB", "--config", TOOLKIT_BUILD_DIR "/CPackConfig.cmake", "-B", out}, env);
    const QStringList debs = QDir(out).entryList({"*.deb"}, QDir::Files);
    // Exactly one .deb must lie in `out`, otherwise it would be unclear which to return; so give
    // each call a folder of its own. When the count is wrong, the names found are added to the
    // error.
    if (pack.Status != 0 || debs.size() != 1) {
      *error = pack.Text() + debs.join(u' ');
      return QString();
    }
    return QDir(out).filePath(debs[0]);
  }

  // The package, packed once for the tests that look at it.
  static QString Package() {
    // Both strings empty means that packing was not tried yet. A failure is remembered in
    // packError_ too, so later tests report it at once instead of packing in vain again.
    if (package_.isEmpty() && packError_.isEmpty()) {
      package_ = Pack(scratch_->filePath(QStringLiteral("package")), &packError_);
      // A packing that fails without a word would leave both strings empty, which reads as "not
      // tried". The substitute text keeps the one-time rule and gives the tests something to
      // print.
      if (package_.isEmpty() && packError_.isEmpty()) packError_ = QStringLiteral("no package");
    }
    return package_;
  }

  // A failed ASSERT here keeps the test body from running, so a broken install is reported as such
  // and not as many missing files.
  void SetUp() override {
    ASSERT_EQ(install_.Status, 0) << install_.Text().toStdString();
    ASSERT_TRUE(work_.isValid());
  }

  static QString Root() { return scratch_->filePath(QStringLiteral("root")); }
  // Takes a path that starts with '/'. The two are joined as plain text because filePath() does
  // not join an absolute name to its folder.
  static QString Installed(const QString& absolutePath) { return Root() + absolutePath; }
  // The link itself, not the file it leads to. Starting a program by this path makes it find its
  // data the way it must for a user: by following the link first.
  static QString Link(const QString& program) { return Installed(kPrefix + "/bin/" + program); }
  // A path in the test's own folder, which goes away with the fixture. An empty name gives the
  // folder itself, which the voicebank run uses as its working folder.
  QString Work(const QString& name) const { return work_.filePath(name); }

  // Runs a window program with the probe, which reports its windows and
  // message boxes on stderr and closes it once it is idle.
  // Runs a window program on a desktop in `locale`, with settings of its own
  // (no language chosen), so that what it says does not depend on the
  // machine's desktop.
  static TRun RunWindow(const QString& program, const QStringList& args,
                        const QString& locale = QStringLiteral("C.UTF-8")) {
    // The environment decides three things: the language, by the LC_ALL and LANG set below; the
    // settings folder; and the probe. Settings lie under scratch_, so the user's own are neither
    // read nor changed, but window runs of the whole suite share that folder.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // This variable can name other languages of its own, as can LC_MESSAGES, so both are taken out
    // and `locale` alone decides.
    env.remove(QStringLiteral("LANGUAGE"));
    env.remove(QStringLiteral("LC_MESSAGES"));
    env.insert(QStringLiteral("LC_ALL"), locale);
    env.insert(QStringLiteral("LANG"), locale);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), scratch_->filePath(QStringLiteral("config")));
    // The offscreen platform needs no display, so the tests also run where there is no desktop.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Qt looks for plugins in this folder as well, and the next variable makes it load the probe
    // as a generic plugin at start. So the installed program is tested as it is, with nothing
    // built into it for the test.
    env.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(WINDOW_PROBE_DIR));
    env.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("windowprobe"));
    // A window that does not close by itself is killed after 60 seconds and comes back with Status
    // -1, so a hanging program fails its test and does not block the suite.
    return Launch(program, args, env, QString(), 60000);
  }

  // Held by pointer so that the folder is made in SetUpTestSuite and deleted in TearDownTestSuite,
  // not during the start and exit of the test program.
  static std::unique_ptr<QTemporaryDir> scratch_;
  static TRun install_;
  // At most one of package_ and packError_ is filled: the path after a success, the reason after a
  // failure.
  static QString package_;
  static QString packError_;
  QTemporaryDir work_;
};

std::unique_ptr<QTemporaryDir> InstalledToolkit::scratch_;
TRun InstalledToolkit::install_;
QString InstalledToolkit::package_;
QString InstalledToolkit::packError_;

TEST_F(InstalledToolkit, ProgramsShareOneFolderWithTheirDataAndRelativeLinksInBin) {
  for (const QString& program : kPrograms) {
    SCOPED_TRACE(program.toStdString());
    // Describes the link, whose target is then read with std::filesystem because that returns the
    // text as stored; Qt would turn it into an absolute path and hide whether the link is
    // relative.
    const QFileInfo link(Link(program));
    ASSERT_TRUE(link.isSymLink());
    // Relative, so the link holds inside DESTDIR, the package and any prefix.
    EXPECT_EQ(std::filesystem::read_symlink(link.filePath().toStdString()).string(),
              ("../lib/" + kPackage + "/" + program).toStdString());
    // canonicalFilePath() is empty when the target does not exist, so a dangling link fails here
    // too.
    EXPECT_TRUE(QFileInfo(link.canonicalFilePath()).isExecutable());
  }
  for (const char* data :
       {"Tintwell.xml", "ColorDescriptions/Black.desc", "ColorDescriptions/White.desc",
        "libtheme_picture_magick.so", "translations/tintwell_ru.qm",
        "translations/tintwell_messages_ru.qm", "translations/tintwell_notes_en.qm",
        "translations/huebook_editor_en.qm", "translations/dial_vox_en.qm"}) {
    EXPECT_TRUE(QFileInfo(Installed(kProgramDir + "/" + data)).isFile()) << data;
  }
}

// Checks the layout first, by comparing the installed tool's output with the build tree's, and
// then the picture module, by taking the demo theme apart and building it again with its preview
// in another format.
TEST_F(InstalledToolkit, TintwellCliReadsTheInstalledLayoutAndPictureModule) {
  // bin/ holds no layout: the tool must look beside its real file.
  const TRun installed = Launch(Link("tintwell-cli"), {"info", Demo()});
  ASSERT_EQ(installed.Status, 0) << installed.Text().toStdString();
  // The tool from the build tree serves as the reference. The two checks after the comparison look
  // for real content, so that two equally empty outputs would not pass.
  const TRun built =
      Launch(QStringLiteral(TOOLKIT_BUILD_DIR "/bin/tintwell-cli"), {"info", Demo()});
  EXPECT_EQ(installed.Out, built.Out);
  EXPECT_TRUE(installed.Out.contains("Name:     Demo Sunset")) << installed.Out.toStdString();
  EXPECT_TRUE(
      QRegularExpression("Icons: +[1-9]").match(QString::fromUtf8(installed.Out)).hasMatch());

  // A PCX preview is read by the GraphicsMagick module beside the program.
  if (const QString missing = MissingTools({"gm"}); !missing.isEmpty())
    GTEST_SKIP() << "not installed: " << missing.toStdString();
  // Reached only with gm at hand. The checks above have run by then, so a machine without gm still
  // tests the installed layout.
  const QString dir = Work("export");
  const TRun exported = Launch(Link("tintwell-cli"), {"export", Demo(), dir});
  ASSERT_EQ(exported.Status, 0) << exported.Text().toStdString();
  ASSERT_EQ(Launch("gm", {"convert", dir + "/preview.png", dir + "/preview.pcx"}).Status, 0);
  QByteArray json = ReadFile(dir + "/theme.json");
  // replace() does nothing when the text is absent. Without this check the build would then read
  // the old PNG, and the test would pass without touching the PCX module.
  ASSERT_TRUE(json.contains("\"preview.png\""));
  ASSERT_TRUE(WriteFile(dir + "/theme.json", json.replace("\"preview.png\"", "\"preview.pcx\"")));
  const TRun rebuilt = Launch(Link("tintwell-cli"), {"build", dir, Work("rebuilt.ssf")});
  ASSERT_EQ(rebuilt.Status, 0) << rebuilt.Text().toStdString();
  // The bytes must match the demo exactly, so the way through export, conversion to PCX and build
  // may not lose a pixel or a field.
  EXPECT_EQ(ReadFile(Work("rebuilt.ssf")), ReadFile(Demo()));
}

TEST_F(InstalledToolkit, OtherConsoleToolsWorkThroughTheirLinks) {
  ASSERT_TRUE(WriteFile(Work("colors_black.tab"), ColourTable()));
  const TRun dump = Launch(Link("huebook-cli"), {"dump", Work("colors_black.tab")});
  EXPECT_EQ(dump.Status, 0) << dump.Text().toStdString();
  // One line for each of the 320 entries of ColourTable().
  EXPECT_EQ(dump.Out.count('\n'), 320);
  EXPECT_TRUE(dump.Out.startsWith("ID 0 0000 0 0 0\n")) << dump.Out.left(40).toStdString();

  // The rules are out of numeric order and the second ends in Cyrillic letters written as UTF-8
  // bytes. The dump must give back the same bytes, so neither the order nor the encoding may
  // change on the way through the .cfg file.
  const QByteArray rules = "2|8495|xxx-xx-xx|office\n1|903|x|\xD0\xB7\xD0\xB2\xD1\x83\xD0\xBA\n";
  ASSERT_TRUE(WriteFile(Work("rules.txt"), rules));
  const TRun build = Launch(Link("dialvox-cli"), {"build", Work("rules.txt"), Work("rules.cfg")});
  ASSERT_EQ(build.Status, 0) << build.Text().toStdString();
  const TRun back = Launch(Link("dialvox-cli"), {"dump", Work("rules.cfg")});
  EXPECT_EQ(back.Status, 0) << back.Text().toStdString();
  EXPECT_EQ(back.Out, rules);

  // voicebank gets no arguments and finds the recordings in its working folder, where it also
  // writes dial_vox.mp3. They are copied so that the source tree is not written to.
  const QDir recordings(QStringLiteral(TOOLKIT_SOURCE_DIR "/examples/recordings"));
  for (const QString& name : recordings.entryList({"*.mp3"}, QDir::Files))
    ASSERT_TRUE(QFile::copy(recordings.filePath(name), Work(name)));
  const TRun bank =
      Launch(Link("voicebank"), {}, QProcessEnvironment::systemEnvironment(), Work(""));
  EXPECT_EQ(bank.Status, 0) << bank.Text().toStdString();
  EXPECT_GT(QFileInfo(Work("dial_vox.mp3")).size(), 0);
}

// A window line shows that the probe was loaded and saw the program. Only with that does the
// missing message line prove anything: it says that the program found its data and had nothing to
// complain of.
TEST_F(InstalledToolkit, WindowsStartThroughTheirLinksAndFindTheirData) {
  ASSERT_TRUE(WriteFile(Work("colors_black.tab"), ColourTable()));
  const struct {
    QString Program;
    QStringList Args;
  } cases[] = {
      {"Tintwell", {Demo()}},
      {"Huebook_Editor", {Work("colors_black.tab")}},
      {"Dial_Vox", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Program.toStdString());
    const TRun run = RunWindow(Link(c.Program), c.Args);
    const QString text = run.Text();
    EXPECT_EQ(run.Status, 0) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("window: "))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("message: "))) << text.toStdString();
  }
}

// The other side of the test above: a program copied away from its data does
// show the missing-data message, and the probe sees it.
TEST_F(InstalledToolkit, WindowsAwayFromTheirDataShowTheMissingDataMessage) {
  ASSERT_TRUE(WriteFile(Work("colors_black.tab"), ColourTable()));
  ASSERT_TRUE(QDir().mkpath(Work("alone")));
  // The two programs react differently: without its layout Tintwell gives up with status 1, while
  // Huebook_Editor warns, carries on and ends with 0. The expected texts are Russian because
  // RunWindow uses the C locale unless told otherwise, and there the messages stay as written.
  const struct {
    QString Program;
    QStringList Args;
    int Status;
    QString Message;
  } cases[] = {
      {"Tintwell",
       {},
       1,
       "message: Tintwell: " + QDir::toNativeSeparators(Work("alone/Tintwell.xml")) +
           " не найден !"},
      {"Huebook_Editor",
       {Work("colors_black.tab")},
       0,
       "Внимание! Файл описания черного типа цветов не найден!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Program.toStdString());
    const QString lone = Work("alone/" + c.Program);
    // Copies the real file from the program folder, without the data beside it. Starting the link
    // would not do, since it leads back to the complete folder.
    ASSERT_TRUE(QFile::copy(Installed(kProgramDir + "/" + c.Program), lone));
    ASSERT_TRUE(QFile::setPermissions(lone, QFile::ReadOwner | QFile::ExeOwner));
    const TRun run = RunWindow(lone, c.Args);
    const QString text = run.Text();
    EXPECT_EQ(run.Status, c.Status) << text.toStdString();
    // Checked apart from the text because the expected text for Huebook_Editor does not include
    // the probe's prefix.
    EXPECT_TRUE(text.contains(QStringLiteral("message: "))) << text.toStdString();
    EXPECT_TRUE(text.contains(c.Message)) << text.toStdString();
  }
}

// Tintwell's Russian-written missing-layout message reads in English on an
// English desktop, from the translation installed beside the program, and as
// written on a C one (above).
TEST_F(InstalledToolkit, TintwellsRussianWrittenMessageReadsInEnglishOnAnEnglishDesktop) {
  ASSERT_TRUE(QDir().mkpath(Work("english")));
  const QString lone = Work("english/Tintwell");
  ASSERT_TRUE(QFile::copy(Installed(kProgramDir + "/Tintwell"), lone));
  ASSERT_TRUE(QFile::setPermissions(lone, QFile::ReadOwner | QFile::ExeOwner));
  // Only the translations are put beside the copy, not the layout. So the missing-layout message
  // still appears, but the program can now say it in English.
  ASSERT_TRUE(QFile::link(Installed(kProgramDir + "/translations"), Work("english/translations")));
  const TRun run = RunWindow(lone, {}, QStringLiteral("en_US.UTF-8"));
  EXPECT_EQ(run.Status, 1) << run.Text().toStdString();
  EXPECT_TRUE(run.Text().contains("message: Tintwell: " +
                                  QDir::toNativeSeparators(Work("english/Tintwell.xml")) +
                                  " was not found."))
      << run.Text().toStdString();
}

// The installed windows find their translations beside them and speak the
// desktop's language, or as written under the C locale.
TEST_F(InstalledToolkit, WindowsSpeakTheDesktopsLanguage) {
  // Covers translation in both directions: Tintwell's title is written in English and translated
  // into Russian, Dial_Vox's is written in Russian and translated into English. The [*] is Qt's
  // place for the mark of unsaved changes, as it stands in the raw title. Tintwell's version
  // number is left out of the expected text, so a new release does not break the test.
  const struct {
    QString Program;
    QString Locale;
    QString Window;
  } cases[] = {
      {"Tintwell", "ru_RU.UTF-8", "window: Без имени[*] - Tintwell - версия"},
      {"Tintwell", "C.UTF-8", "window: Untitled[*] - Tintwell - version"},
      {"Dial_Vox", "en_US.UTF-8", "window: Untitled[*] - Dial_Vox patch configurator"},
      {"Dial_Vox", "C.UTF-8", "window: Без имени[*] - Конфигуратор патча Dial_Vox"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((c.Program + " " + c.Locale).toStdString());
    const TRun run = RunWindow(Link(c.Program), {}, c.Locale);
    EXPECT_EQ(run.Status, 0) << run.Text().toStdString();
    EXPECT_TRUE(run.Text().contains(c.Window)) << run.Text().toStdString();
  }
}

TEST_F(InstalledToolkit, DesktopEntriesValidateAndNameInstalledProgramsIconsAndTypes) {
  if (const QString missing = MissingTools({"desktop-file-validate"}); !missing.isEmpty())
    GTEST_SKIP() << "not installed: " << missing.toStdString();
  const QByteArray mime =
      ReadFile(Installed(kPrefix + "/share/mime/packages/" + kPackage + ".xml"));
  ASSERT_FALSE(mime.isEmpty());
  for (const QString& name : kDesktopEntries) {
    SCOPED_TRACE(name.toStdString());
    const QString path = Installed(kPrefix + "/share/applications/" + name);
    const TRun validate = Launch("desktop-file-validate", {path});
    EXPECT_EQ(validate.Status, 0) << validate.Text().toStdString();
    EXPECT_EQ(validate.Text().toStdString(), "");  // no hints either

    const QString entry = QString::fromUtf8(ReadFile(path));
    auto value = [&](const QString& key) { return DesktopValue(entry, key); };
    // Exec names the link in bin/ by its installed path and passes the file.
    const QStringList exec = value("Exec").split(u' ');
    // Must be an ASSERT, as exec[1] is read below: an entry without Exec would split into a single
    // empty string.
    ASSERT_EQ(exec.size(), 2);
    EXPECT_TRUE(exec[0].startsWith(kPrefix + "/bin/")) << exec[0].toStdString();
    // The entry's path is looked up inside the scratch root. The link in bin/ is relative, so it
    // resolves within that root too and not to a copy installed on the machine.
    EXPECT_TRUE(QFileInfo(QFileInfo(Installed(exec[0])).canonicalFilePath()).isExecutable());
    EXPECT_EQ(exec[1], "%f");
    const QString icon = value("Icon");
    for (const QString& place : {"scalable/apps/" + icon + ".svg", "48x48/apps/" + icon + ".png",
                                 "256x256/apps/" + icon + ".png"}) {
      EXPECT_TRUE(QFileInfo(Installed(kPrefix + "/share/icons/hicolor/" + place)).isFile())
          << place.toStdString();
    }
    // The list ends in ';', which would otherwise yield an empty type. The search includes the
    // quotes, so a type is not found as the beginning of a longer name.
    for (const QString& type : value("MimeType").split(u';', Qt::SkipEmptyParts))
      EXPECT_TRUE(mime.contains(("type=\"" + type + "\"").toUtf8())) << type.toStdString();
  }
}

// Builds a MIME database from the installed description in the test's folder and asks xdg-mime
// about sample files, with the types known and, for the theme, without. Files that merely look
// similar, such as other.tab, must not be claimed.
TEST_F(InstalledToolkit, FileTypesRegisterAndNameOnlyOurFiles) {
  if (const QString missing = MissingTools({"xmllint", "update-mime-database", "xdg-mime", "gio"});
      !missing.isEmpty())
    GTEST_SKIP() << "not installed: " << missing.toStdString();
  const QString xml = Installed(kPrefix + "/share/mime/packages/" + kPackage + ".xml");
  const TRun lint = Launch("xmllint", {"--noout", xml});
  EXPECT_EQ(lint.Status, 0) << lint.Text().toStdString();

  // A database of our types alone, as the system's trigger would build it.
  const QString share = Work("share");
  ASSERT_TRUE(QDir().mkpath(share + "/mime/packages"));
  ASSERT_TRUE(QFile::copy(xml, share + "/mime/packages/" + kPackage + ".xml"));
  QProcessEnvironment updateEnv = QProcessEnvironment::systemEnvironment();
  updateEnv.insert("XDG_DATA_DIRS", share);  // else it notes the folder is not searched
  const TRun update = Launch("update-mime-database", {share + "/mime"}, updateEnv);
  EXPECT_EQ(update.Status, 0) << update.Text().toStdString();
  EXPECT_EQ(update.Text().toStdString(), "");

  ASSERT_TRUE(QDir().mkpath(Work("files")));
  ASSERT_TRUE(QDir().mkpath(Work("home")));
  const QString theme = Work("files/demo.ssf");
  ASSERT_TRUE(QFile::copy(Demo(), theme));
  ASSERT_TRUE(QFile::copy(Demo(), Work("files/sunset")));
  for (const QString name : {"colors_black.tab", "colors_white.tab", "other.tab"})
    ASSERT_TRUE(WriteFile(Work("files/" + name), ColourTable()));
  ASSERT_TRUE(WriteFile(Work("files/notes.cfg"), "volume = 3\n"));

  // Asks for the type of one file. The two modes differ in our share folder alone; the system's
  // types in /usr/share are there in both, so that folder must not know our types already if the
  // final check is to hold.
  auto query = [&](const QString& file, bool withOurTypes) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // xdg-mime asks GIO (the freedesktop database) on a GNOME-like desktop;
    // its fallback, file(1), knows only its own types.
    env.insert("XDG_CURRENT_DESKTOP", "GNOME");
    // Points to an empty folder, so types the user has registered do not influence the answer.
    env.insert("XDG_DATA_HOME", Work("home"));
    env.insert("XDG_DATA_DIRS",
               withOurTypes ? share + ":/usr/share" : QStringLiteral("/usr/share"));
    return QString::fromUtf8(Launch("xdg-mime", {"query", "filetype", file}, env).Out).trimmed();
  };
  const struct {
    QString File;
    QString Type;  // empty: anything but ours
  } cases[] = {
      {"demo.ssf", kThemeType},
      {"sunset", kThemeType},  // by its signature
      {"colors_black.tab", kTableType},
      {"colors_white.tab", kTableType},
      {"other.tab", ""},
      {"notes.cfg", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.File.toStdString());
    const QString type = query(Work("files/" + c.File), true);
    // The answer must not be empty either: an xdg-mime that failed would print nothing, and
    // nothing is also different from our types.
    if (c.Type.isEmpty()) {
      EXPECT_FALSE(type.isEmpty());
      EXPECT_NE(type, kThemeType);
      EXPECT_NE(type, kTableType);
    } else {
      EXPECT_EQ(type, c.Type);
    }
  }
  // Without our database the same query knows nothing of the theme.
  EXPECT_NE(query(theme, false), kThemeType);
}

TEST_F(InstalledToolkit, DebianPackageHoldsEverythingAndNamesItsDependencies) {
  if (const QString missing = MissingTools({"dpkg-deb", "dpkg-shlibdeps"}); !missing.isEmpty())
    GTEST_SKIP() << "not installed: " << missing.toStdString();
  const QString deb = Package();
  ASSERT_FALSE(deb.isEmpty()) << packError_.toStdString();
  // A package file is named name_version_architecture.deb. The architecture is left open, so the
  // test holds on other machines too.
  EXPECT_TRUE(QFileInfo(deb).fileName().startsWith(kPackage + "_" TOOLKIT_VERSION "_"))
      << deb.toStdString();

  const TRun contents = Launch("dpkg-deb", {"-c", deb});
  ASSERT_EQ(contents.Status, 0) << contents.Text().toStdString();
  const QString listing = QString::fromUtf8(contents.Out);
  // Paths as dpkg-deb lists them, starting with "./". For a link the arrow and the target belong
  // to the text, so a link to a wrong place counts as missing. Files in the package beyond this
  // list are not reported.
  QStringList expected;
  for (const QString& program : kPrograms) {
    expected << "./usr/lib/" + kPackage + "/" + program
             << "./usr/bin/" + program + " -> ../lib/" + kPackage + "/" + program;
  }
  expected << "./usr/lib/" + kPackage + "/Tintwell.xml"
           << "./usr/lib/" + kPackage + "/ColorDescriptions/Black.desc"
           << "./usr/lib/" + kPackage + "/ColorDescriptions/White.desc"
           << "./usr/lib/" + kPackage + "/libtheme_picture_magick.so"
           << "./usr/share/mime/packages/" + kPackage + ".xml";
  for (const QString& entry : kDesktopEntries) expected << "./usr/share/applications/" + entry;
  for (const QString& program : kPrograms) expected << "./usr/share/man/man1/" + program + ".1.gz";
  for (const QString& tool : kCompletedTools)
    expected << "./usr/share/bash-completion/completions/" + tool;
  for (const auto& appstream : kListings)
    expected << "./usr/share/metainfo/" + appstream.Id + ".metainfo.xml";
  for (const QString doc :
       {"copyright", "changelog.gz", "examples/demo.ssf", "examples/colors_black.tab",
        "examples/rules.cfg", "examples/recordings/nophone.mp3"})
    expected << "./usr/share/doc/" + kPackage + "/" + doc;
  for (const QString icon : {"tintwell", "huebook-editor", "dial-vox"}) {
    expected << "./usr/share/icons/hicolor/scalable/apps/" + icon + ".svg"
             << "./usr/share/icons/hicolor/48x48/apps/" + icon + ".png"
             << "./usr/share/icons/hicolor/256x256/apps/" + icon + ".png";
  }
  // The blank before the path and the end of the line after it demand the whole path: the line of
  // Tintwell.xml cannot stand in for the program Tintwell.
  for (const QString& path : expected) {
    // A listing line ends with the path (and a link's target).
    EXPECT_TRUE(QRegularExpression(" " + QRegularExpression::escape(path) + "$",
                                   QRegularExpression::MultilineOption)
                    .match(listing)
                    .hasMatch())
        << path.toStdString();
  }

  const TRun info = Launch("dpkg-deb", {"-I", deb});
  ASSERT_EQ(info.Status, 0) << info.Text().toStdString();
  const QString control = QString::fromUtf8(info.Out);
  EXPECT_TRUE(control.contains(QStringLiteral("Package: ") + kPackage)) << control.toStdString();
  // The line break belongs to the search, so a longer version that merely begins with the expected
  // one does not match.
  EXPECT_TRUE(control.contains(QStringLiteral("Version: " TOOLKIT_VERSION "\n")))
      << control.toStdString();
  EXPECT_TRUE(control.contains(QStringLiteral("Maintainer: "))) << control.toStdString();
  // dpkg-deb -I indents the control fields by one blank, hence the blank after ^. It also keeps a
  // Pre-Depends line from matching.
  const auto depends =
      QRegularExpression("^ Depends: (.*)$", QRegularExpression::MultilineOption).match(control);
  ASSERT_TRUE(depends.hasMatch()) << control.toStdString();
  // Found from the binaries: Qt's widgets and GraphicsMagick (the picture
  // module); named by hand: the plugins Qt loads.
  for (const char* dependency :
       {"libqt6widgets6", "libgraphicsmagick++", "libc6", "qt6-qpa-plugins"}) {
    EXPECT_TRUE(depends.captured(1).contains(QLatin1String(dependency))) << dependency;
  }
}

TEST_F(InstalledToolkit, ManualPagesCoverEveryProgramCommandAndOption) {
  if (const QString missing = MissingTools({"man"}); !missing.isEmpty())
    GTEST_SKIP() << "not installed: " << missing.toStdString();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Fixes the language and character set of the page and, with MANWIDTH, its line length, so the
  // text searched below does not depend on the tester's terminal.
  env.insert("LC_ALL", "C.UTF-8");
  env.insert("MANWIDTH", "80");
  const QString manPath = Installed(kPrefix + "/share/man");
  for (const QString& program : kPrograms) {
    SCOPED_TRACE(program.toStdString());
    const QString page = manPath + "/man1/" + program + ".1.gz";
    const QByteArray gz = ReadFile(page);
    // Ten bytes is the fixed part of a gzip header. The check comes first because bytes 3 to 7 are
    // read next.
    ASSERT_GE(gz.size(), 10);
    // gzip -n: no file name (flag 0x08) and no time in the header.
    EXPECT_EQ(gz[3] & 0x08, 0);
    // Bytes 4 to 7 hold the time of the packed file. Zeros there keep a later build from producing
    // other bytes for the same page.
    EXPECT_EQ(gz.mid(4, 4), QByteArray(4, '\0'));

    // Found by name, as `man tintwell-cli` finds it once the package is in.
    const TRun shown = Launch("man", {"--warnings", "--nh", "--nj", "-M", manPath, program}, env);
    ASSERT_EQ(shown.Status, 0) << shown.Text().toStdString();
    EXPECT_EQ(shown.Err, "");  // groff has nothing to warn of
    // Formatted without hyphenation and justification (--nh, --nj), so options and words are not
    // split at line ends and can be searched for whole.
    const QString text = QString::fromUtf8(shown.Out);
    for (const char* section :
         {"NAME", "SYNOPSIS", "DESCRIPTION", "EXIT STATUS", "FILES", "EXAMPLES", "SEE ALSO"})
      EXPECT_TRUE(text.contains(QStringLiteral("\n%1\n").arg(QLatin1String(section)))) << section;

    // Every command, option and option value the program's usage names is
    // in the page, so the two cannot drift apart unseen (every program
    // answers --help, the windows without a display).
    const TRun help = Launch(Link(program), {"--help"});
    ASSERT_EQ(help.Status, 0) << help.Text().toStdString();
    // The usage is the first paragraph of the help, up to the first empty line; descriptions after
    // it are not searched for words.
    const QString usage = QString::fromUtf8(help.Out).section(QStringLiteral("\n\n"), 0, 0);
    QStringList words;
    // Matches options such as --fit and words in small letters. The look-behind and look-ahead
    // refuse pieces of something longer: a placeholder in capitals gives nothing, and in #rrggbb
    // neither the letters after the '#' nor a rest of them counts.
    const QRegularExpression word(QStringLiteral("(?<![\\w#])(--?[a-z][a-z-]*|[a-z]+)(?![\\w.])"));
    for (const QString& line : usage.split(u'\n')) {
      // After the program's name, or the whole of a continued line.
      const QString rest = line.contains(program) ? line.section(program, 1) : line;
      for (auto it = word.globalMatch(rest); it.hasNext();) words << it.next().captured(1);
    }
    words.removeDuplicates();
    // Guards the loop below: if the usage changed its form and no words were found, the loop would
    // check nothing and pass.
    EXPECT_GE(words.size(), 2) << usage.toStdString();
    for (const QString& w : words) EXPECT_TRUE(text.contains(w)) << w.toStdString();
  }
}

// Runs the installed completion for `line` (a command line being typed, the
// cursor at its end) in `folder`, as bash does on Tab: the sorted candidates,
// or what went wrong.
QString Complete(const QString& script, const QString& line, const QString& folder) {
  // Plays bash's part in a completion; $1 is the script, $2 the typed line. A line ending in a
  // blank gets an empty last word, since the cursor is then on a new one: "tintwell-cli info "
  // becomes three words with COMP_CWORD 2. The function's name is cut out of what complete -p
  // prints, between "-F " and the next blank, and called with command, current and previous word.
  // Statuses 3, 4 and 5 tell a missing bash-completion, a script that fails to load and a command
  // without a completion apart.
  static const char kHarness[] = R"(
source /usr/share/bash-completion/bash_completion || exit 3
source "$1" || exit 4
read -ra COMP_WORDS <<<"$2"
[[ $2 == *' ' || -z $2 ]] && COMP_WORDS+=('')
COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
COMP_LINE=$2
COMP_POINT=${#2}
registered=$(complete -p "${COMP_WORDS[0]}") || exit 5
function=${registered#*-F }
function=${function%% *}
compopt() { :; }  # works only inside a completion that bash itself started
COMPREPLY=()
"$function" "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd' '
)";
  // The word "complete" fills $0, so script and line arrive as $1 and $2. Running in `folder`
  // makes the completion offer the files the test has put there.
  const TRun run = Launch("bash", {"--norc", "-c", kHarness, "complete", script, line},
                          QProcessEnvironment::systemEnvironment(), folder);
  // The error takes the place of the candidates, so the caller's comparison fails and prints the
  // reason.
  if (run.Status != 0) return QStringLiteral("status %1: %2").arg(run.Status).arg(run.Text());
  return QString::fromUtf8(run.Out).trimmed();
}

TEST_F(InstalledToolkit, CompletionOffersCommandsOptionsAndTheRightFiles) {
  if (!QFileInfo::exists("/usr/share/bash-completion/bash_completion"))
    GTEST_SKIP() << "not installed: bash-completion";
  const QString folder = Work("files");
  // A subfolder is expected wherever a file or folder is completed, because the wanted file may
  // lie inside it. The files below have one extension each, so an expected list shows exactly
  // which kinds a position accepts.
  ASSERT_TRUE(QDir().mkpath(folder + "/sub"));
  for (const QString name :
       {"a.ssf", "layout.xml", "c.tab", "d.gpl", "e.csv", "f.cfg", "g.txt", "h.pal", "i.png"})
    ASSERT_TRUE(WriteFile(folder + "/" + name, "x"));
  const struct {
    QString Line;
    // Candidates in the order of LC_ALL=C sort, joined by one blank, as Complete() returns them.
    // An empty string means that nothing may be offered.
    QString Expected;
  } cases[] = {
      {"tintwell-cli ", "build check diff dump export info sheet"},
      {"tintwell-cli --", "--help --layout --version"},
      {"tintwell-cli --layout ", "layout.xml sub"},
      {"tintwell-cli --layout layout.xml ex", "export"},
      {"tintwell-cli info ", "a.ssf sub"},
      {"tintwell-cli export a.ssf ", "sub"},
      {"tintwell-cli build sub ", "a.ssf sub"},
      {"tintwell-cli build --fit c", "center contain corner cover"},
      {"tintwell-cli build -", "--dither --fit --layout --over --sharp"},
      {"tintwell-cli build --dither ", "diffuse none ordered"},
      {"tintwell-cli build --over 102030 sub ", "a.ssf sub"},
      {"tintwell-cli export -", "--layout --strips"},
      {"tintwell-cli sheet a.ssf ", "i.png sub"},
      {"tintwell-cli diff a.ssf -", "--layout --pictures"},
      {"tintwell-cli diff a.ssf a.ssf ", ""},
      {"huebook-cli ", "check diff dump export import set"},
      {"huebook-cli dump ", "c.tab sub"},
      {"huebook-cli export c.tab ", "csv gpl hex pal"},
      {"huebook-cli export c.tab gpl ", "d.gpl sub"},
      {"huebook-cli export c.tab csv ", "e.csv sub"},
      {"huebook-cli import c.tab ", "d.gpl e.csv g.txt h.pal sub"},
      {"huebook-cli import c.tab d.gpl ", "c.tab sub"},
      {"huebook-cli set c.tab 5 #FF0000 ", "c.tab sub"},
      {"huebook-cli set c.tab ", ""},
      {"huebook-cli check -", "--json"},
      {"dialvox-cli ", "build check dump export import"},
      {"dialvox-cli dump ", "f.cfg sub"},
      {"dialvox-cli build ", "g.txt sub"},
      {"dialvox-cli build g.txt ", "f.cfg sub"},
      {"dialvox-cli export f.cfg ", "e.csv sub"},
      {"dialvox-cli import ", "e.csv sub"},
      {"voicebank -", "--help --strict --version"},
      {"voicebank ", "--help --strict --version"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Line.toStdString());
    const QString tool = c.Line.section(u' ', 0, 0);
    const QString script = Installed(kPrefix + "/share/bash-completion/completions/" + tool);
    EXPECT_EQ(Complete(script, c.Line, folder).toStdString(), c.Expected.toStdString());
  }
}

TEST_F(InstalledToolkit, AppStreamListingsValidateAndMatchTheMenuEntries) {
  if (const QString missing = MissingTools({"appstreamcli"}); !missing.isEmpty())
    GTEST_SKIP() << "not installed: " << missing.toStdString();
  for (const auto& listing : kListings) {
    SCOPED_TRACE(listing.Id.toStdString());
    const QString path = Installed(kPrefix + "/share/metainfo/" + listing.Id + ".metainfo.xml");
    // --no-net keeps the result independent of a network connection: addresses in the listing are
    // not looked up.
    const TRun validate = Launch("appstreamcli", {"validate", "--no-net", "--no-color", path});
    EXPECT_EQ(validate.Status, 0) << validate.Text().toStdString();
    // Not even a note: only the pedantic level, which this run leaves out, may speak.
    EXPECT_FALSE(
        QRegularExpression(QStringLiteral("^\\s*[EWI]: "), QRegularExpression::MultilineOption)
            .match(validate.Text())
            .hasMatch())
        << validate.Text().toStdString();

    QXmlStreamReader xml(ReadFile(path));
    QString id, launchable;
    QStringList binaries, types, russian;
    QMap<QString, QStringList> images;  // by language, "" for the default; in order
    // Elements that hold plain text. readElementText() below reports an error on a nested element,
    // so a container such as description must not be listed here; its paragraphs are met one by
    // one instead.
    const QStringList leaves = {"id",      "launchable", "binary", "mediatype", "image",
                                "summary", "p",          "li",     "caption"};
    while (!xml.atEnd()) {
      // readNext() stands first because it moves the reader on; the name is then tested for the
      // new position.
      if (xml.readNext() != QXmlStreamReader::StartElement || !leaves.contains(xml.name()))
        continue;
      const QString name = xml.name().toString();
      const QString language = xml.attributes().value(QStringLiteral("xml:lang")).toString();
      const QString text = xml.readElementText().trimmed();
      // Collects the names of the elements that have a Russian form, not their text. The check
      // further down needs each kind to occur once at least, so it does not notice a single
      // untranslated paragraph among several.
      if (language == u"ru") russian << name;
      if (name == u"id") id = text;
      if (name == u"launchable") launchable = text;
      if (name == u"binary") binaries << text;
      if (name == u"mediatype") types << text;
      if (name == u"image") images[language].append(text);
    }
    // The loop also ends at malformed XML, as atEnd() is true after an error. Without this check a
    // listing cut short would be judged by the part that was read.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(id, listing.Id);
    // Launched by its menu entry, which starts a program the listing provides
    // and opens the types the listing says it opens.
    EXPECT_EQ(launchable, listing.DesktopEntry);
    const QString entry =
        QString::fromUtf8(ReadFile(Installed(kPrefix + "/share/applications/" + launchable)));
    ASSERT_FALSE(entry.isEmpty());
    EXPECT_TRUE(
        binaries.contains(QFileInfo(DesktopValue(entry, "Exec").section(u' ', 0, 0)).fileName()))
        << binaries.join(u' ').toStdString();
    // Both lists are sorted before they are compared, so their order is free, but neither may name
    // a type the other lacks or name one twice by itself.
    QStringList entryTypes = DesktopValue(entry, "MimeType").split(u';', Qt::SkipEmptyParts);
    entryTypes.sort();
    types.sort();
    EXPECT_EQ(types, entryTypes);
    for (const QString& binary : binaries)
      EXPECT_TRUE(QFileInfo(Installed(kPrefix + "/bin/" + binary)).isSymLink())
          << binary.toStdString();
    // Russian beside English for what a software centre shows.
    for (const char* field : {"summary", "p", "li", "caption"})
      EXPECT_TRUE(russian.contains(QLatin1String(field))) << field;
    // The screenshots keep stable names in docs/images/, made by
    // scripts/screenshots.sh, one per language; the first is the window's own.
    const QString icon = DesktopValue(entry, "Icon");
    // A QMap returns its keys sorted, the empty one for English first. So there must be images in
    // these two languages and no third.
    EXPECT_EQ(images.keys(), QStringList({"", "ru"}));
    ASSERT_FALSE(images[""].isEmpty());
    EXPECT_EQ(images[""].size(), images["ru"].size());
    // With Icon=tintwell the first image must end in /docs/images/tintwell.en.png.
    EXPECT_TRUE(images[""].first().endsWith("/docs/images/" + icon + ".en.png"))
        << images[""].first().toStdString();
    for (const QString& language : {QStringLiteral(""), QStringLiteral("ru")}) {
      for (const QString& image : images[language]) {
        const QString name = image.section(u'/', -1);
        EXPECT_TRUE(name.endsWith((language.isEmpty() ? ".en" : ".ru") + QStringLiteral(".png")))
            << name.toStdString();
        // The listing names the image by address; here its last part is looked up in the source
        // tree, so a renamed or forgotten screenshot is found without a network.
        EXPECT_TRUE(QFileInfo(QStringLiteral(TOOLKIT_SOURCE_DIR "/docs/images/") + name).isFile())
            << name.toStdString();
      }
    }
  }
}

TEST_F(InstalledToolkit, LintianFindsNoErrorOrWarningInThePackage) {
  if (const QString missing = MissingTools({"lintian"}); !missing.isEmpty())
    GTEST_SKIP() << "not installed: " << missing.toStdString();
  const QString deb = Package();
  ASSERT_FALSE(deb.isEmpty()) << packError_.toStdString();
  // Errors and warnings make the status nonzero, and a display limit of 0 prints each occurrence
  // of a finding instead of the first few. The run gets 180 seconds instead of the usual 120.
  const TRun lint =
      Launch("lintian", {"--fail-on", "error,warning", "--tag-display-limit", "0", deb},
             QProcessEnvironment::systemEnvironment(), QString(), 180000);
  EXPECT_EQ(lint.Status, 0) << lint.Text().toStdString();
  EXPECT_FALSE(QRegularExpression(QStringLiteral("^[EW]: "), QRegularExpression::MultilineOption)
                   .match(QString::fromUtf8(lint.Out))
                   .hasMatch())
      << lint.Out.toStdString();
}

TEST_F(InstalledToolkit, PackageIsTheSameBytesWhenPackedAgain) {
  if (const QString missing = MissingTools({"dpkg-deb"}); !missing.isEmpty())
    GTEST_SKIP() << "not installed: " << missing.toStdString();
  const QString deb = Package();
  ASSERT_FALSE(deb.isEmpty()) << packError_.toStdString();
  QString error;
  // Packs into another folder with the same SOURCE_DATE_EPOCH. The error goes into a local
  // variable, so a failure here does not mark the shared package as failed.
  const QString again = Pack(Work("again"), &error);
  ASSERT_FALSE(again.isEmpty()) << error.toStdString();
  EXPECT_EQ(ReadFile(again), ReadFile(deb))
      << "diffoscope " << deb.toStdString() << " " << again.toStdString();

  // What would differ between two builds in different folders: nothing in
  // the package names the folders it was built in. A sanitizer build names
  // its sources in its reports by design; it is tested, never shipped.
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "an AddressSanitizer build keeps its source paths for its reports";
#endif
  // The files are searched unpacked, because the compressed contents of the .deb would hide a
  // path.
  const QString root = Work("unpacked");
  const TRun unpack = Launch("dpkg-deb", {"-x", deb, root});
  ASSERT_EQ(unpack.Status, 0) << unpack.Text().toStdString();
  QDirIterator it(root, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  int files = 0;
  while (it.hasNext()) {
    const QString file = it.next();
    const QByteArray bytes = ReadFile(file);
    ++files;
    EXPECT_FALSE(bytes.contains(TOOLKIT_BUILD_DIR)) << file.toStdString();
    EXPECT_FALSE(bytes.contains(TOOLKIT_SOURCE_DIR)) << file.toStdString();
  }
  // Shows that the walk really went through the package; over an empty folder the loop would find
  // no forbidden path and prove nothing.
  EXPECT_GT(files, 20);
}

// dpkg itself installs the package into an empty root and purges it again:
// the package's list of files is whole, and nothing stays behind.
TEST_F(InstalledToolkit, PackageInstallsAndPurgesWithoutLeftovers) {
  if (const QString missing = MissingTools({"dpkg"}); !missing.isEmpty())
    GTEST_SKIP() << "not installed: " << missing.toStdString();
  if (geteuid() != 0) GTEST_SKIP() << "dpkg installs as root only";
  const QString deb = Package();
  ASSERT_FALSE(deb.isEmpty()) << packError_.toStdString();
  const QString root = Work("system");
  // dpkg expects its administrative folder to exist. The three folders and the two empty files
  // describe a system with no packages installed.
  const QString admin = root + "/var/lib/dpkg";
  for (const char* dir : {"info", "updates", "triggers"})
    ASSERT_TRUE(QDir().mkpath(admin + "/" + dir));
  ASSERT_TRUE(WriteFile(admin + "/status", ""));
  ASSERT_TRUE(WriteFile(admin + "/available", ""));
  // Lists what is in the root at the moment of the call, and is called again after the purge.
  // Entries below /var/lib/dpkg/ are left out because dpkg keeps its own records there; the folder
  // itself stays in both lists. QDir::System makes broken links show up as well, so a link left
  // behind without its target is noticed.
  const auto before = [&] {
    QStringList paths;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next().mid(root.size());
      if (!path.startsWith(u"/var/lib/dpkg/")) paths << path;
    }
    paths.sort();
    return paths;
  };
  const QStringList empty = before();
  // The dependencies are not in this root: they are the system's business.
  // The package has no maintainer scripts, which could not run in it either.
  const QStringList dpkg = {"--root=" + root, "--force-depends"};
  // --root moves both the files and dpkg's records into the test's folder, so the machine's own
  // packages are not touched.
  const TRun install = Launch("dpkg", dpkg + QStringList{"--install", deb});
  ASSERT_EQ(install.Status, 0) << install.Text().toStdString();
  EXPECT_TRUE(QFileInfo(root + "/usr/bin/tintwell-cli").isSymLink());
  EXPECT_TRUE(QFileInfo(root + "/usr/share/man/man1/tintwell-cli.1.gz").isFile());
  const TRun purge = Launch("dpkg", dpkg + QStringList{"--purge", kPackage});
  ASSERT_EQ(purge.Status, 0) << purge.Text().toStdString();
  // Compared as one text with a path per line, so a failure names the paths that were left behind.
  EXPECT_EQ(before().join(u'\n').toStdString(), empty.join(u'\n').toStdString());
}

}  // namespace
