#pragma once
// The colour table editor's one exception type; its message is what the error box shows.

#include "platform/error.h"

namespace palette {

class EPaletteError : public platform::TError {
 public:
  using platform::TError::TError;
};

}  // namespace palette
