#pragma once
// The application-wide set-up that Tintwell does before its window is built.

#include <QFont>

namespace theme {

// The font the window's texts are drawn in: base without shaping (kerning,
// ligatures) or hinting. Plain text needs neither, and they are a large share
// of the start: every glyph would be shaped, then hinted once to be measured
// and again to be drawn.
QFont PlainTextFont(QFont base);

// Names the application, gives it platform::TDeferredIconStyle, and makes PlainTextFont its
// font, so that dialogs and the texts Qt lays out before a control takes the
// window's font share it. Call once, after the QApplication is made and
// before any window.
void PrepareApplication();

}  // namespace theme
