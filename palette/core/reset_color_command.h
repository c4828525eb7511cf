#pragma once
// An ID's colour back to the one the table held when it was opened: a store
// of that colour, named as a reset in the history.

#include "palette/core/store_color_command.h"

namespace palette {

class TResetColorCommand : public TStoreColorCommand {
 public:
  TResetColorCommand(TTableDocument& document, int id, std::uint16_t openedCode);
};

}  // namespace palette
