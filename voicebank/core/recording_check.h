#pragma once
// A quick look at the head of a recording: does it begin with MPEG audio?
// The bank takes any bytes, but an empty file or one that is no MPEG audio
// plays on the phone as silence or noise, so the builder warns about it.
// Only a few small reads at the head are made: the recording's bytes are
// copied by the kernel and never pass through here.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace voicebank {

enum class TRecordingProblem {
  None,
  Empty,
  // Neither an ID3v2 tag nor a frame where the audio should begin.
  NoFrame,
  // One or more ID3v2 tags, and nothing that is a frame behind them.
  TagWithoutFrame,
};

// Reads up to `size` bytes at `offset` into `data`: the count read, fewer
// only at the file's end, or nothing when the read failed.
using TReadAt =
    std::function<std::optional<std::size_t>(std::uint64_t offset, char* data, std::size_t size)>;

// Looks at a recording of `size` bytes. After any ID3v2 tags (10-byte header,
// syncsafe size, optional 10-byte footer) and up to HeadPaddingLimit zero
// bytes of padding, a valid MPEG audio frame header must follow; when the file
// reaches past that frame, the next frame header (or an ID3v1 tag) must follow
// it, so that stray bytes that merely look like a header are not taken for
// audio. A read that fails reports no problem: the copy finds and names it.
TRecordingProblem CheckRecording(std::uint64_t size, const TReadAt& readAt);

// Zero bytes that some tools leave between the tag and the first frame.
inline constexpr std::size_t HeadPaddingLimit = 4096;

// "is empty" and the like: what follows a recording's name in a warning.
std::string_view ProblemText(TRecordingProblem problem);

}  // namespace voicebank
