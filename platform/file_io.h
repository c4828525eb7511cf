#pragma once
// The file layer every program shares: reading a regular file whole, with a
// size cap, and the one durable save. Each program words the failure in its
// own texts from EFileError's kind, error number and reason.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <span>

#include "platform/error.h"

namespace platform {

enum class TFileProblem {
  System,      // the system refused (ErrorNumber() says why)
  NotRegular,  // a pipe, a device or another special file where a file is read
  TooLarge,    // larger than its format can hold
};

// Message() is the reason alone, in the system's words ("No such file or
// directory", "No space left on device"); the caller puts the file name and
// its program's wording around it.
class EFileError : public TError {
 public:
  EFileError(TFileProblem problem, int errorNumber, const QString& reason);
  TFileProblem Problem() const noexcept { return problem_; }
  // errno-style number; EISDIR for a folder, EFBIG for TooLarge.
  int ErrorNumber() const noexcept { return errorNumber_; }

 private:
  TFileProblem problem_;
  int errorNumber_;
};

// The system's text for an error number.
QString SystemErrorText(int errorNumber);

// Reads the whole of a regular file of at most maxSize bytes. A folder, a
// pipe or a device is refused at once, without reading from it (so a named
// pipe cannot hang the program, nor /dev/zero fill its memory), and so is a
// file larger than maxSize. Throws EFileError.
QByteArray ReadRegularFile(const QString& path, std::int64_t maxSize);

// Replaces the content of the file at path with bytes:
// - through any chain of symbolic links the bytes reach the file at its end;
//   the links stay links;
// - the bytes go to a new file in the same folder, which is synced to disk
//   before it is renamed over the old one; so after a crash the old file or
//   the new one is found, never a mix. The folder is not synced: a power cut
//   just after a save may leave the old file, with the new one beside it;
// - a failed save leaves the old file as it was and no stray file;
// - an existing file keeps its permissions and, where the user may set
//   them, its owner and group; a new one gets the usual ones (umask);
// - a file the user may write in a folder the user may not is written in
//   place (its space reserved first where the file system can);
// - a device or pipe is written in place.
// Every short write is an error. Throws EFileError.
void SaveFile(const QString& path, QByteArrayView bytes);

// The same save of the pieces one after the other, without joining them
// first (a large document behind a small header).
using TPieces = std::span<const QByteArrayView>;
void SaveFilePieces(const QString& path, TPieces pieces);

}  // namespace platform
