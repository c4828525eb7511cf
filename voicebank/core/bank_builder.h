#pragma once
// Builds dial_vox.mp3 from the 38 recordings of a folder.

#include <filesystem>
#include <iosfwd>

namespace voicebank {

struct TBuildOptions {
  // A recording that is empty or no MPEG audio fails the build instead of
  // being packed with a warning.
  bool Strict = false;
};

// Packs the recordings of `folder` (empty: the current folder) into
// `folder`/dial_vox.mp3, reporting each step on `console` and each doubtful
// recording on `problems`. The bank appears only when every recording was
// added; after a failure the folder holds what it held before. Returns the
// exit code: 0 on success, 1 after an error.
int BuildBank(const std::filesystem::path& folder, std::ostream& console, std::ostream& problems,
              const TBuildOptions& options = {});

}  // namespace voicebank
