/*
 * Checks the copies kept of unsaved work, from their bytes on disk to the hand-over between
 * editors. The first tests cover the encoding and the signature that tells whether the edited file
 * has changed. The later ones follow a copy's life: a writer writes it and holds it while it
 * exists, a claim holds it once the writer is gone, and a new writer takes it over or the claim
 * discards it. Writes finish in the background, so the tests call Wait before they look at a
 * result.
 */
#include "platform/recovery.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace platform {
namespace {

// Values chosen to break a careless format: the name has a percent sign, Cyrillic letters and a
// line break, and the times have odd milliseconds that rounding to seconds would lose.
TRecoveryCopy SampleCopy() {
  TRecoveryCopy copy;
  copy.FileName = QStringLiteral("/home/user/темы/sky 100%.ssf\nsecond line");
  copy.Written = QDateTime::fromMSecsSinceEpoch(1'800'000'000'123, Qt::UTC);
  copy.Base = {true, 4096, 1'700'000'000'456, QByteArray(32, '\x5A')};
  // The length is given because the bytes begin and end with a zero, where a plain C string would
  // stop. The two line feeds near the start must not be taken for the end of the header.
  copy.Bytes = QByteArray("\0\n\nbytes\r\n\0", 11);
  return copy;
}

TEST(RecoveryCopyTest, HeaderAndBytesComeBackAndACutCopyIsNoCopy) {
  const TRecoveryCopy copy = SampleCopy();
  const QByteArray file = EncodeRecoveryHeader(copy) + copy.Bytes;
  const std::optional<TRecoveryCopy> back = DecodeRecoveryCopy(file);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->FileName, copy.FileName);
  EXPECT_EQ(back->Written, copy.Written);
  EXPECT_TRUE(back->Base.Exists);
  EXPECT_EQ(back->Base.Size, copy.Base.Size);
  EXPECT_EQ(back->Base.ModifiedMs, copy.Base.ModifiedMs);
  EXPECT_EQ(back->Base.Hash, copy.Base.Hash);
  EXPECT_EQ(back->Bytes, copy.Bytes);

  // Every shorter prefix, the empty one included, must be refused, so a write that stopped halfway
  // is never offered as a whole copy. One byte too many is refused as well.
  for (qsizetype cut = 0; cut < file.size(); ++cut)
    EXPECT_FALSE(DecodeRecoveryCopy(file.left(cut))) << cut;
  EXPECT_FALSE(DecodeRecoveryCopy(file + 'x'));
  EXPECT_FALSE(DecodeRecoveryCopy("not a copy\n\n"));
}

// Equal size and time settle the matter without the hash; with equal size but another time the
// hash decides; another size means a change whatever the hash says.
TEST(RecoveryCopyTest, SameFileAsKnown) {
  const TFileSignature known{true, 10, 1000, "hash"};
  const struct {
    TFileSignature Now;
    bool Same;
  } cases[] = {
      {{true, 10, 1000, "other"}, true},   // same size and time: not read again
      {{true, 10, 2000, "hash"}, true},    // touched, or written with the same bytes
      {{true, 10, 2000, "other"}, false},  // same size, new content
      {{true, 11, 1000, "hash"}, false},   // another size
      {{false, 0, 0, {}}, false},          // gone
  };
  for (const auto& c : cases)
    EXPECT_EQ(SameFile(known, c.Now), c.Same) << c.Now.Size << ' ' << c.Now.ModifiedMs;
  // A file that did not exist and still does not is unchanged.
  EXPECT_TRUE(SameFile({}, {}));
  EXPECT_FALSE(SameFile({true, 10, 1000, {}}, {true, 10, 2000, {}}));  // unreadable: changed
}

TEST(RecoveryCopyTest, SignatureOfARealFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("f"));
  EXPECT_FALSE(ReadFileSignature(path).Exists);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("abc");
  // Closing flushes the three bytes, so the signature is read from the finished file.
  file.close();
  const TFileSignature signature = ReadFileSignature(path);
  EXPECT_TRUE(signature.Exists);
  EXPECT_EQ(signature.Size, 3);
  // The well-known SHA-256 of "abc".
  EXPECT_EQ(signature.Hash.toHex(),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

// Each test's copies apart from the others'.
QString ProgramId() {
  // The running test's name goes into the id, as in "recovery-DiscardRemovesTheCopy", and with it
  // into the folder.
  return QStringLiteral("recovery-%1")
      .arg(::testing::UnitTest::GetInstance()->current_test_info()->name());
}

TEST(RecoveryWriterTest, OnlyCopiesOfEditorsThatAreGoneAreClaimed) {
  TRecoveryCopy copy = SampleCopy();
  QString path;
  {
    TRecoveryWriter writer(ProgramId());
    writer.Write(copy);
    writer.Wait();
    path = writer.CopyPath();
    ASSERT_FALSE(path.isEmpty()) << writer.LastError().toStdString();
    EXPECT_EQ(QFileInfo(path).absolutePath(), RecoveryFolder(ProgramId()));
    // The group and all others must have no right to read or enter the folder, since the copies
    // hold the user's unsaved work.
    EXPECT_EQ(QFileInfo(RecoveryFolder(ProgramId())).permissions() &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther),
              QFile::Permissions());
    // Its editor runs (even in this same process): not claimed.
    EXPECT_TRUE(ClaimLeftCopies(ProgramId()).empty());
    copy.Bytes = "newer";
    // No Wait here: the writer's destructor has to finish the pending write, or the claim below
    // would still find the older bytes.
    writer.Write(copy);
  }  // the editor ends with unsaved changes: the copy stays, with the last bytes

  std::vector<TRecoveryClaim> claims = ClaimLeftCopies(ProgramId());
  ASSERT_EQ(claims.size(), 1u);
  EXPECT_EQ(claims[0].Copy().Bytes, "newer");
  EXPECT_EQ(claims[0].Path(), path);
  // Held by this claim: a second editor starting now finds nothing.
  EXPECT_TRUE(ClaimLeftCopies(ProgramId()).empty());
  claims.clear();  // let go ("Later")
  claims = ClaimLeftCopies(ProgramId());
  ASSERT_EQ(claims.size(), 1u);

  // Taken over by a new editor, then saved: gone with its lock.
  {
    TRecoveryWriter writer(ProgramId());
    // The claim is moved into the writer, so the copy stays held throughout and keeps its path;
    // new bytes replace the old ones there.
    writer.TakeOver(std::move(claims[0]));
    EXPECT_EQ(writer.CopyPath(), path);
    copy.Bytes = "after recovery";
    writer.Write(copy);
    writer.Wait();
    EXPECT_TRUE(ClaimLeftCopies(ProgramId()).empty());
    writer.Remove();
    writer.Wait();
  }
  // Neither the copy nor its lock file may remain.
  EXPECT_TRUE(QDir(RecoveryFolder(ProgramId())).isEmpty());
}

TEST(RecoveryWriterTest, DiscardRemovesTheCopy) {
  {
    TRecoveryWriter writer(ProgramId());
    writer.Write(SampleCopy());
  }
  std::vector<TRecoveryClaim> claims = ClaimLeftCopies(ProgramId());
  ASSERT_EQ(claims.size(), 1u);
  // Discard deletes the copy; clearing the vector then ends the claim itself.
  claims[0].Discard();
  claims.clear();
  EXPECT_TRUE(ClaimLeftCopies(ProgramId()).empty());
  EXPECT_TRUE(QDir(RecoveryFolder(ProgramId())).isEmpty());
}

TEST(RecoveryWriterTest, AWriteThatFailsIsReportedAndTheNextOneWorks) {
  // A file where the folder must go.
  const QString folder = RecoveryFolder(ProgramId());
  // Only the parent is made, so that a plain file can take the folder's own name and make the
  // first write fail.
  ASSERT_TRUE(QDir().mkpath(QFileInfo(folder).absolutePath()));
  QFile blocker(folder);
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  TRecoveryWriter writer(ProgramId());
  writer.Write(SampleCopy());
  writer.Wait();
  EXPECT_FALSE(writer.LastError().isEmpty());
  EXPECT_TRUE(writer.CopyPath().isEmpty());
  ASSERT_TRUE(QFile::remove(folder));
  writer.Write(SampleCopy());
  writer.Wait();
  // A write that succeeds also clears the error of the one before.
  EXPECT_TRUE(writer.LastError().isEmpty()) << writer.LastError().toStdString();
  EXPECT_FALSE(writer.CopyPath().isEmpty());
  writer.Remove();
}

}  // namespace
}  // namespace platform
