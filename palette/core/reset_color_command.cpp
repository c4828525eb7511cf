/*
 * The caller supplies the opened code; writing and undoing it are inherited unchanged.
 */
#include "palette/core/reset_color_command.h"

namespace palette {

TResetColorCommand::TResetColorCommand(TTableDocument& document, int id, std::uint16_t openedCode)
    : TStoreColorCommand(document, id, openedCode) {
  setText(QStringLiteral("Reset ID %1").arg(id));
}

}  // namespace palette
