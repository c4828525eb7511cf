// Installs the toolkit from the build tree under test into a scratch DESTDIR
// with cmake --install, once for the whole suite, and checks the result as a
// user meets it: programs started through their links in bin/, menu entries,
// file types, and the Debian package.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>

namespace {

const QString kPrefix = QStringLiteral("/usr");
const QString kPackage = QStringLiteral(TOOLKIT_PACKAGE_NAME);
const QString kProgramDir = QStringLiteral("/usr/lib/") + kPackage;
const QStringList kPrograms = {"Tintwell",     "Huebook_Editor", "Dial_Vox",   "voicebank",
                               "tintwell-cli", "huebook-cli",    "dialvox-cli"};
const QStringList kDesktopEntries = {"tintwell.desktop", "huebook-editor.desktop",
                                     "dial-vox.desktop"};
const QString kThemeType = QStringLiteral("application/x-phone-theme");
const QString kTableType = QStringLiteral("application/x-phone-color-table");

struct TRun {
  int Status = -1;  // -1: did not start, crashed or timed out
  QByteArray Out;
  QByteArray Err;
  QString Text() const { return QString::fromUtf8(Out + Err); }
};

TRun Launch(const QString& program, const QStringList& args,
            const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
            const QString& workingDir = QString(), int timeoutMs = 120000) {
  QProcess process;
  process.setProcessEnvironment(env);
  if (!workingDir.isEmpty()) process.setWorkingDirectory(workingDir);
  process.start(program, args);
  TRun run;
  if (!process.waitForFinished(timeoutMs)) {
    process.kill();
    process.waitForFinished();
  } else if (process.exitStatus() == QProcess::NormalExit) {
    run.Status = process.exitCode();
  }
  run.Out = process.readAllStandardOutput();
  run.Err = process.readAllStandardError();
  return run;
}

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString Demo() {
  return QStringLiteral(TOOLKIT_SOURCE_DIR "/examples/demo.ssf");
}

// A colour table: 320 two-byte entries, each a different code.
QByteArray ColourTable() {
  QByteArray bytes;
  for (int id = 0; id < 320; ++id) bytes.append(char(id * 7 & 0xFF)).append(char(id >> 3));
  return bytes;
}

QString MissingTools(const QStringList& tools) {
  QStringList missing;
  for (const QString& tool : tools)
    if (QStandardPaths::findExecutable(tool).isEmpty()) missing << tool;
  return missing.join(u' ');
}

class InstalledToolkit : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(scratch_->isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DESTDIR"), Root());
    install_ = Launch(QStringLiteral(CMAKE_COMMAND_PATH),
                      {"--install", TOOLKIT_BUILD_DIR, "--prefix", kPrefix}, env);
  }
  static void TearDownTestSuite() { scratch_.reset(); }

  void SetUp() override {
    ASSERT_EQ(install_.Status, 0) << install_.Text().toStdString();
    ASSERT_TRUE(work_.isValid());
  }

  static QString Root() { return scratch_->filePath(QStringLiteral("root")); }
  static QString Installed(const QString& absolutePath) { return Root() + absolutePath; }
  static QString Link(const QString& program) { return Installed(kPrefix + "/bin/" + program); }
  QString Work(const QString& name) const { return work_.filePath(name); }

  // Runs a window program with the probe, which reports its windows and
  // message boxes on stderr and closes it once it is idle.
  static TRun RunWindow(const QString& program, const QStringList& args) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(WINDOW_PROBE_DIR));
    env.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("windowprobe"));
    return Launch(program, args, env, QString(), 60000);
  }

  static std::unique_ptr<QTemporaryDir> scratch_;
  static TRun install_;
  QTemporaryDir work_;
};

std::unique_ptr<QTemporaryDir> InstalledToolkit::scratch_;
TRun InstalledToolkit::install_;

TEST_F(InstalledToolkit, ProgramsShareOneFolderWithTheirDataAndRelativeLinksInBin) {
  for (const QString& program : kPrograms) {
    SCOPED_TRACE(program.toStdString());
    const QFileInfo link(Link(program));
    ASSERT_TRUE(link.isSymLink());
    // Relative, so the link holds inside DESTDIR, the package and any prefix.
    EXPECT_EQ(std::filesystem::read_symlink(link.filePath().toStdString()).string(),
              ("../lib/" + kPackage + "/" + program).toStdString());
    EXPECT_TRUE(QFileInfo(link.canonicalFilePath()).isExecutable());
  }
  for (const char* data : {"Tintwell.xml", "ColorDescriptions/Black.desc",
                           "ColorDescriptions/White.desc", "libtheme_picture_magick.so"}) {
    EXPECT_TRUE(QFileInfo(Installed(kProgramDir + "/" + data)).isFile()) << data;
  }
}

TEST_F(InstalledToolkit, TintwellCliReadsTheInstalledLayoutAndPictureModule) {
  // bin/ holds no layout: the tool must look beside its real file.
  const TRun installed = Launch(Link("tintwell-cli"), {"info", Demo()});
  ASSERT_EQ(installed.Status, 0) << installed.Text().toStdString();
  const TRun built =
      Launch(QStringLiteral(TOOLKIT_BUILD_DIR "/bin/tintwell-cli"), {"info", Demo()});
  EXPECT_EQ(installed.Out, built.Out);
  EXPECT_TRUE(installed.Out.contains("Name:     Demo Sunset")) << installed.Out.toStdString();
  EXPECT_TRUE(
      QRegularExpression("Icons: +[1-9]").match(QString::fromUtf8(installed.Out)).hasMatch());

  // A PCX preview is read by the GraphicsMagick module beside the program.
  if (const QString missing = MissingTools({"gm"}); !missing.isEmpty())
    GTEST_SKIP() << "not installed: " << missing.toStdString();
  const QString dir = Work("export");
  const TRun exported = Launch(Link("tintwell-cli"), {"export", Demo(), dir});
  ASSERT_EQ(exported.Status, 0) << exported.Text().toStdString();
  ASSERT_EQ(Launch("gm", {"convert", dir + "/preview.png", dir + "/preview.pcx"}).Status, 0);
  QByteArray json = ReadFile(dir + "/theme.json");
  ASSERT_TRUE(json.contains("\"preview.png\""));
  ASSERT_TRUE(WriteFile(dir + "/theme.json", json.replace("\"preview.png\"", "\"preview.pcx\"")));
  const TRun rebuilt = Launch(Link("tintwell-cli"), {"build", dir, Work("rebuilt.ssf")});
  ASSERT_EQ(rebuilt.Status, 0) << rebuilt.Text().toStdString();
  EXPECT_EQ(ReadFile(Work("rebuilt.ssf")), ReadFile(Demo()));
}

TEST_F(InstalledToolkit, OtherConsoleToolsWorkThroughTheirLinks) {
  ASSERT_TRUE(WriteFile(Work("colors_black.tab"), ColourTable()));
  const TRun dump = Launch(Link("huebook-cli"), {"dump", Work("colors_black.tab")});
  EXPECT_EQ(dump.Status, 0) << dump.Text().toStdString();
  EXPECT_EQ(dump.Out.count('\n'), 320);
  EXPECT_TRUE(dump.Out.startsWith("ID 0 0000 0 0 0\n")) << dump.Out.left(40).toStdString();

  const QByteArray rules = "2|8495|xxx-xx-xx|office\n1|903|x|\xD0\xB7\xD0\xB2\xD1\x83\xD0\xBA\n";
  ASSERT_TRUE(WriteFile(Work("rules.txt"), rules));
  const TRun build = Launch(Link("dialvox-cli"), {"build", Work("rules.txt"), Work("rules.cfg")});
  ASSERT_EQ(build.Status, 0) << build.Text().toStdString();
  const TRun back = Launch(Link("dialvox-cli"), {"dump", Work("rules.cfg")});
  EXPECT_EQ(back.Status, 0) << back.Text().toStdString();
  EXPECT_EQ(back.Out, rules);

  const QDir recordings(QStringLiteral(TOOLKIT_SOURCE_DIR "/examples/recordings"));
  for (const QString& name : recordings.entryList({"*.mp3"}, QDir::Files))
    ASSERT_TRUE(QFile::copy(recordings.filePath(name), Work(name)));
  const TRun bank =
      Launch(Link("voicebank"), {}, QProcessEnvironment::systemEnvironment(), Work(""));
  EXPECT_EQ(bank.Status, 0) << bank.Text().toStdString();
  EXPECT_GT(QFileInfo(Work("dial_vox.mp3")).size(), 0);
}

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
    ASSERT_TRUE(QFile::copy(Installed(kProgramDir + "/" + c.Program), lone));
    ASSERT_TRUE(QFile::setPermissions(lone, QFile::ReadOwner | QFile::ExeOwner));
    const TRun run = RunWindow(lone, c.Args);
    const QString text = run.Text();
    EXPECT_EQ(run.Status, c.Status) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("message: "))) << text.toStdString();
    EXPECT_TRUE(text.contains(c.Message)) << text.toStdString();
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
    auto value = [&](const QString& key) {
      const auto match = QRegularExpression("^" + QRegularExpression::escape(key) + "=(.*)$",
                                            QRegularExpression::MultilineOption)
                             .match(entry);
      return match.hasMatch() ? match.captured(1) : QString();
    };
    // Exec names the link in bin/ by its installed path and passes the file.
    const QStringList exec = value("Exec").split(u' ');
    ASSERT_EQ(exec.size(), 2);
    EXPECT_TRUE(exec[0].startsWith(kPrefix + "/bin/")) << exec[0].toStdString();
    EXPECT_TRUE(QFileInfo(QFileInfo(Installed(exec[0])).canonicalFilePath()).isExecutable());
    EXPECT_EQ(exec[1], "%f");
    const QString icon = value("Icon");
    for (const QString& place : {"scalable/apps/" + icon + ".svg", "48x48/apps/" + icon + ".png",
                                 "256x256/apps/" + icon + ".png"}) {
      EXPECT_TRUE(QFileInfo(Installed(kPrefix + "/share/icons/hicolor/" + place)).isFile())
          << place.toStdString();
    }
    for (const QString& type : value("MimeType").split(u';', Qt::SkipEmptyParts))
      EXPECT_TRUE(mime.contains(("type=\"" + type + "\"").toUtf8())) << type.toStdString();
  }
}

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

  auto query = [&](const QString& file, bool withOurTypes) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // xdg-mime asks GIO (the freedesktop database) on a GNOME-like desktop;
    // its fallback, file(1), knows only its own types.
    env.insert("XDG_CURRENT_DESKTOP", "GNOME");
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
  const QString out = Work("package");
  const TRun pack =
      Launch(QStringLiteral(CPACK_COMMAND_PATH),
             {"-G", "DEB", "--config", TOOLKIT_BUILD_DIR "/CPackConfig.cmake", "-B", out});
  ASSERT_EQ(pack.Status, 0) << pack.Text().toStdString();
  const QStringList debs = QDir(out).entryList({"*.deb"}, QDir::Files);
  ASSERT_EQ(debs.size(), 1) << debs.join(u' ').toStdString();
  EXPECT_TRUE(debs[0].startsWith(kPackage + "_" TOOLKIT_VERSION "_")) << debs[0].toStdString();
  const QString deb = QDir(out).filePath(debs[0]);

  const TRun contents = Launch("dpkg-deb", {"-c", deb});
  ASSERT_EQ(contents.Status, 0) << contents.Text().toStdString();
  const QString listing = QString::fromUtf8(contents.Out);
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
  for (const QString icon : {"tintwell", "huebook-editor", "dial-vox"}) {
    expected << "./usr/share/icons/hicolor/scalable/apps/" + icon + ".svg"
             << "./usr/share/icons/hicolor/48x48/apps/" + icon + ".png"
             << "./usr/share/icons/hicolor/256x256/apps/" + icon + ".png";
  }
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
  EXPECT_TRUE(control.contains(QStringLiteral("Version: " TOOLKIT_VERSION "\n")))
      << control.toStdString();
  EXPECT_TRUE(control.contains(QStringLiteral("Maintainer: "))) << control.toStdString();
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

}  // namespace
