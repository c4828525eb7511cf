#pragma once
// The font the windows draw their texts in.

#include <QFont>

namespace platform {

// base without shaping (kerning, ligatures) or hinting. Plain Cyrillic and
// Latin text needs neither, and they are a large share of a window's start:
// every glyph would be shaped, then hinted once to be measured and again to
// be drawn. Family and size stay base's.
inline QFont PlainTextFont(QFont base) {
  base.setStyleStrategy(QFont::PreferNoShaping);
  base.setHintingPreference(QFont::PreferNoHinting);
  return base;
}

}  // namespace platform
