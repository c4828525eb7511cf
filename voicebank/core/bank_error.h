#pragma once
// The builder's one exception type; its message is the exact console text.

#include <stdexcept>

namespace voicebank {

class TBankError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace voicebank
