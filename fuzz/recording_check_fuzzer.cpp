// voicebank's look at the head of a recording. Whatever the bytes, it answers
// without reading outside the file, and every problem has words to print.

#include <cstring>

#include "fuzz/fuzz_support.h"
#include "voicebank/core/recording_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  int reads = 0;
  const voicebank::TRecordingProblem problem = voicebank::CheckRecording(
      size, [&](std::uint64_t offset, char* out, std::size_t count) -> std::optional<std::size_t> {
        ++reads;
        fuzz::Require(count > 0 && offset < size && count <= size - offset,
                      "a read reaches outside the recording");
        std::memcpy(out, data + offset, count);
        return count;
      });
  fuzz::Require((problem == voicebank::TRecordingProblem::Empty) == (size == 0),
                "an empty recording is not called empty, or another one is");
  fuzz::Require(problem == voicebank::TRecordingProblem::None ||
                    !voicebank::ProblemText(problem).empty(),
                "a problem without words");
  // The tag walk reads again only past a window's end: a few reads at most.
  fuzz::Require(reads <= 4 + 2 * static_cast<int>(size / 4096), "the head is read over and over");
  return 0;
}
