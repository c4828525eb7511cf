/*
 * Checks SaveFile and ReadRegularFile on a real Unix file system: what becomes of links, owners,
 * permissions and stray files when a save succeeds or fails, and which files a read refuses. A
 * save normally puts a new file in place of the old one but can also write in place, and the inode
 * number tells the two apart. Cases that need a size limit or another user run a probe program in
 * a child process, so the test process keeps its own limits and identity. Changing owner and user
 * requires root.
 */
#include "platform/file_io.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <system_error>

#include "platform/testing/run_program.h"

#if defined(Q_OS_UNIX)
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;
using platform::testing::RunProgram;

QByteArray Contents(const QString& path) {
  QFile file(path);
  // The marker keeps a file that cannot be opened distinct from an empty one.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void Put(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // ASSERT macros return from this helper only, so it has to be void, and the calling test goes on
  // after a failure here.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// The word struct is required because stat is also the name of a function. lstat() describes a
// link itself and not its target.
struct stat StatOf(const QString& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
  return st;
}

// Everything in the folder, hidden files included: a stray temporary file shows.
QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(
      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Returns the error that the action throws. If none comes, the test is marked as failed and a
// placeholder error lets the caller finish its comparisons.
EFileError ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const EFileError& e) {
    return e;
  }
  ADD_FAILURE() << "no error";
  return EFileError(TFileProblem::System, 0, {});
}

class FileIoTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QString Path(const QString& name) const { return dir_.filePath(name); }
  QTemporaryDir dir_;
};

TEST_F(FileIoTest, SaveReachesTheFileAtTheEndOfALinkChain) {
  ASSERT_TRUE(QDir(dir_.path()).mkdir("sub"));
  Put(Path("real.ssf"), "old");
  // A relative target counts from the folder of the link, here sub, so it leads to the real.ssf
  // beside that folder.
  fs::create_symlink("../real.ssf", Path("sub/mid.ssf").toStdString());                  // relative
  fs::create_symlink(Path("sub/mid.ssf").toStdString(), Path("top.ssf").toStdString());  // absolute
  // The target does not exist yet: the save has to create it and leave the link as it is.
  fs::create_symlink("fresh.ssf", Path("dangling.ssf").toStdString());

  SaveFile(Path("top.ssf"), "new bytes");
  SaveFile(Path("dangling.ssf"), "made");

  EXPECT_EQ(Contents(Path("real.ssf")), "new bytes");
  EXPECT_EQ(fs::read_symlink(Path("top.ssf").toStdString()), Path("sub/mid.ssf").toStdString());
  EXPECT_EQ(fs::read_symlink(Path("sub/mid.ssf").toStdString()), "../real.ssf");
  EXPECT_EQ(fs::read_symlink(Path("dangling.ssf").toStdString()), "fresh.ssf");
  EXPECT_EQ(Contents(Path("fresh.ssf")), "made");
  EXPECT_EQ(Entries(dir_.path()),
            (QStringList{"dangling.ssf", "fresh.ssf", "real.ssf", "sub", "top.ssf"}));
  EXPECT_EQ(Entries(Path("sub")), QStringList{"mid.ssf"});
}

TEST_F(FileIoTest, SaveKeepsPermissionsAndOwner) {
  const QString path = Path("kept.tab");
  Put(path, "old");
  // Mode and owner are chosen to differ from what a newly created file would normally get, so
  // finding them afterwards shows that they were carried over.
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
  ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
  const ino_t before = StatOf(path).st_ino;

  SaveFile(path, "new");
  const struct stat after = StatOf(path);
  EXPECT_EQ(Contents(path), "new");
  EXPECT_NE(after.st_ino, before) << "a new file replaces the old one";
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(after.st_uid, 65534u);
  EXPECT_EQ(after.st_gid, 65534u);

  // A new file gets the permissions the user's umask gives.
  const mode_t mask = ::umask(022);
  ::umask(mask);
  // umask() can be read only by setting it, hence the pair of calls above. With a mask of 022 the
  // expected mode is 0666 & ~022 = 0644.
  SaveFile(Path("new.tab"), "x");
  EXPECT_EQ(StatOf(Path("new.tab")).st_mode & 0777, 0666u & ~mask);
}

TEST_F(FileIoTest, FailedSaveLeavesTheOldFileAndNoStrayFile) {
  Put(Path("old.cfg"), "previous");
  ASSERT_TRUE(QDir(dir_.path()).mkdir("folder"));
  // Writes to /dev/full fail with ENOSPC, which gives a full disk without filling one.
  fs::create_symlink("/dev/full", Path("full.cfg").toStdString());
  const QStringList before = Entries(dir_.path());
  struct Case {
    QString path;
    int errorNumber;
  };
  // The rows fail in turn because the target is a folder, its parent is missing, its parent is a
  // plain file, the name of 300 bytes exceeds the usual limit of 255, and the device is full.
  const Case cases[] = {
      {Path("folder"), EISDIR},           {Path("missing/out.cfg"), ENOENT},
      {Path("old.cfg/out.cfg"), ENOTDIR}, {Path(QString(300, u'n')), ENAMETOOLONG},
      {Path("full.cfg"), ENOSPC},  // through a link to a device: written in place
  };
  for (const Case& c : cases) {
    const EFileError error = ErrorOf([&] { SaveFile(c.path, "new content"); });
    EXPECT_EQ(error.Problem(), TFileProblem::System) << c.path.toStdString();
    EXPECT_EQ(error.ErrorNumber(), c.errorNumber) << c.path.toStdString();
    EXPECT_EQ(error.Message(), SystemErrorText(c.errorNumber));
  }
  EXPECT_EQ(Contents(Path("old.cfg")), "previous");
  EXPECT_EQ(Entries(dir_.path()), before);
  EXPECT_TRUE(Entries(Path("folder")).isEmpty());
}

// The file size limit makes a write stop short and the next one fail, as a
// nearly full disk does.
TEST_F(FileIoTest, CutShortWriteIsAFailureThatKeepsTheOldFile) {
  const QByteArray old(100, 'o');
  Put(Path("out.cfg"), old);
  // Ignoring XFSZ, which exec preserves, makes a write past the limit fail with EFBIG instead of
  // killing the process. Of 9602 bytes only 8192 fit, so the write stops 1410 short. The first
  // argument after the script becomes $0, so "$0" "$@" is the probe with its arguments.
  const auto run = RunProgram("sh", {"-c", "trap '' XFSZ; exec prlimit --fsize=8192 \"$0\" \"$@\"",
                                     SAVE_FILE_PROBE, Path("out.cfg"), "9602", "n"});
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.ErrText(), SystemErrorText(EFBIG) + '\n');
  EXPECT_EQ(Contents(Path("out.cfg")), old);
  EXPECT_EQ(Entries(dir_.path()), QStringList{"out.cfg"});
}

// As an unprivileged user, in a folder only root may write. That user runs a
// copy of the probe from a folder it may enter: the build tree may lie where
// only its owner can (a home folder of mode 0700). The probe needs no library
// of the build tree (the platform library is linked in statically).
class FileIoAsNobodyTest : public FileIoTest {
 protected:
  void SetUp() override {
    FileIoTest::SetUp();
    // QTemporaryDir makes its folder for the owner alone. 0755 lets the other user enter but still
    // not create files in it.
    ASSERT_EQ(::chmod(QFile::encodeName(dir_.path()).constData(), 0755), 0);
    ASSERT_TRUE(probeDir_.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(probeDir_.path()).constData(), 0755), 0);
    probe_ = probeDir_.filePath("save_file_probe");
    std::error_code error;
    // The error_code overload reports a failure through the assertion below instead of throwing.
    fs::copy_file(SAVE_FILE_PROBE, probe_.toStdString(), error);
    ASSERT_FALSE(error) << error.message();
  }
  testing::TProgramRun SaveAsNobody(const QString& path, int count, const char* limit = nullptr) {
    // Clearing the groups matters, since root's supplementary groups could still grant access
    // after the user changes.
    QString command = "exec setpriv --reuid=65534 --regid=65534 --clear-groups ";
    // The limit is set after setpriv has changed the user, which works because lowering one's own
    // limit needs no privilege.
    if (limit) command = QString("trap '' XFSZ; ") + command + "prlimit --fsize=" + limit + ' ';
    return RunProgram("sh",
                      {"-c", command + "\"$0\" \"$@\"", probe_, path, QString::number(count), "n"},
                      probeDir_.path());
  }

  QTemporaryDir probeDir_;
  QString probe_;
};

TEST_F(FileIoAsNobodyTest, WritableFileInAnUnwritableFolderIsWrittenInPlace) {
  const QString path = Path("theme.ssf");
  Put(path, QByteArray(5000, 'o'));
  // The user may write this file, but the folder's 0755 forbids creating a temporary one beside
  // it, so replacing is impossible.
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0666), 0);
  const ino_t inode = StatOf(path).st_ino;

  const auto run = SaveAsNobody(path, 300);
  EXPECT_EQ(run.Status, 0) << run.ErrText().toStdString();
  // The old content was longer, 5000 bytes against 300, so equality also shows that its tail was
  // cut off.
  EXPECT_EQ(Contents(path), QByteArray(300, 'n'));
  EXPECT_EQ(StatOf(path).st_ino, inode);
  EXPECT_EQ(StatOf(path).st_mode & 07777, 0666u);

  // Too little room for the new content: nothing of the old one is overwritten.
  const auto limited = SaveAsNobody(path, 9602, "8192");
  EXPECT_EQ(limited.Status, 1);
  EXPECT_EQ(limited.ErrText(), SystemErrorText(EFBIG) + '\n');
  EXPECT_EQ(Contents(path), QByteArray(300, 'n'));
  EXPECT_EQ(Entries(dir_.path()), QStringList{"theme.ssf"});
}

TEST_F(FileIoAsNobodyTest, FileTheUserMayNotWriteIsRefused) {
  Put(Path("theirs.ssf"), "old");  // 0644, root's
  // The first file exists but is not writable for this user; the second cannot be created in the
  // folder. Both end in EACCES.
  for (const QString& name : {QString("theirs.ssf"), QString("new.ssf")}) {
    const auto run = SaveAsNobody(Path(name), 10);
    EXPECT_EQ(run.Status, 1) << name.toStdString();
    EXPECT_EQ(run.ErrText(), SystemErrorText(EACCES) + '\n');
  }
  EXPECT_EQ(Contents(Path("theirs.ssf")), "old");
  EXPECT_EQ(Entries(dir_.path()), QStringList{"theirs.ssf"});
}

TEST_F(FileIoTest, ReadTakesRegularFilesWithinTheirCap) {
  Put(Path("eight"), "12345678");
  fs::create_symlink("eight", Path("link").toStdString());
  // The cap is inclusive: 8 bytes pass with a cap of 8, and below an empty file passes with a cap
  // of 0.
  EXPECT_EQ(ReadRegularFile(Path("eight"), 8), "12345678");
  EXPECT_EQ(ReadRegularFile(Path("link"), 100), "12345678");
  Put(Path("empty"), "");
  EXPECT_EQ(ReadRegularFile(Path("empty"), 0), "");

  // An ordinary blocking open of a pipe for reading waits for a writer. This one has none, so the
  // read must refuse it without hanging.
  ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe")).constData(), 0600), 0);
  ASSERT_TRUE(QDir(dir_.path()).mkdir("folder"));
  struct Case {
    QString path;
    TFileProblem problem;
    int errorNumber;
  };
  const Case cases[] = {
      {Path("eight"), TFileProblem::TooLarge, EFBIG},  // cap 7 below
      {Path("pipe"), TFileProblem::NotRegular, EINVAL},
      {"/dev/zero", TFileProblem::NotRegular, EINVAL},
      {Path("folder"), TFileProblem::System, EISDIR},
      {Path("missing"), TFileProblem::System, ENOENT},
  };
  for (const Case& c : cases) {
    const EFileError error = ErrorOf([&] { ReadRegularFile(c.path, 7); });
    EXPECT_EQ(error.Problem(), c.problem) << c.path.toStdString();
    EXPECT_EQ(error.ErrorNumber(), c.errorNumber) << c.path.toStdString();
  }
  EXPECT_EQ(ErrorOf([&] { ReadRegularFile(Path("eight"), 7); }).Message(),
            "File too large (8 bytes; this kind of file holds at most 7)");
  EXPECT_EQ(ErrorOf([&] { ReadRegularFile(Path("pipe"), 7); }).Message(), "Not a regular file");
}

}  // namespace
}  // namespace platform

#endif
