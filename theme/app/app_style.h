#pragma once
// The application-wide set-up that Tintwell does before its window is built.

#include "platform/plain_text_font.h"

namespace theme {

using platform::PlainTextFont;

// Names the application, gives it platform::TDeferredIconStyle, and makes PlainTextFont its
// font, so that dialogs and the texts Qt lays out before a control takes the
// window's font share it. Call once, after the QApplication is made and
// before any window.
void PrepareApplication();

}  // namespace theme
