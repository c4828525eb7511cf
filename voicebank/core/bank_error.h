#pragma once
// The builder's one exception type; its message is the exact console text.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>

namespace voicebank {

class TBankError : public std::runtime_error {
 public:
  explicit TBankError(const std::string& message, std::optional<std::size_t> recording = {})
      : std::runtime_error(message), Recording(recording) {}

  // The position of the recording the build stopped at when the fault lies in
  // that recording (it cannot be opened, or a strict build refuses it): the
  // recordings behind it are then looked at too, so that one run names them all.
  std::optional<std::size_t> Recording;
};

}  // namespace voicebank
