/*
 * Redo and undo are the base store's; the constructor only replaces its history text.
 */
#include "palette/core/paste_color_command.h"

namespace palette {

TPasteColorCommand::TPasteColorCommand(TTableDocument& document, int id, std::uint16_t code)
    : TStoreColorCommand(document, id, code) {
  setText(QStringLiteral("Paste into ID %1").arg(id));
}

}  // namespace palette
