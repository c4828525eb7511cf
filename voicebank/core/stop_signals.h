#pragma once
// A run stopped from outside (Ctrl+C, a termination or hang-up signal) must
// not leave its scratch file behind. While a TStopCleanup lives, such a signal
// removes the one file it was told of and then ends the program as the signal
// would have. The handler touches only a fixed buffer and the system's own
// removal call, so it is safe at any point of the run.

#include <filesystem>

namespace voicebank {

class TStopCleanup {
 public:
  // Takes over the stop signals that are not ignored; gives them back at the end.
  TStopCleanup();
  ~TStopCleanup();
  TStopCleanup(const TStopCleanup&) = delete;
  TStopCleanup& operator=(const TStopCleanup&) = delete;

  // Holds stop signals back while it lives, so that creating a file and
  // remembering it (or renaming it and forgetting it) happen as one step.
  class THold {
   public:
    THold();
    ~THold();
    THold(const THold&) = delete;
    THold& operator=(const THold&) = delete;
  };

  // Remembers `path` as the file to remove on a stop; false when the path is
  // too long to remember, in which case nothing is remembered.
  bool RemoveOnStop(const std::filesystem::path& path);
  void Forget();
};

}  // namespace voicebank
