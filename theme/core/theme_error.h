#pragma once
// The theme editor's one exception type; its message is what the error box shows.

#include "platform/error.h"

namespace theme {

class EThemeError : public platform::TError {
 public:
  using platform::TError::TError;
};

}  // namespace theme
