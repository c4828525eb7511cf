#pragma once
// A colour pasted into an ID: a store of the pasted code, named as a paste
// in the history.

#include "palette/core/store_color_command.h"

namespace palette {

class TPasteColorCommand : public TStoreColorCommand {
 public:
  TPasteColorCommand(TTableDocument& document, int id, std::uint16_t code);
};

}  // namespace palette
