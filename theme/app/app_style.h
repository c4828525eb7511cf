#pragma once
// The application-wide set-up that Tintwell does before its window is built.

#include <QFont>
#include <QIcon>
#include <QProxyStyle>

namespace theme {

// The platform's style, except that the menu bar's extension-button icons
// are read only when first drawn. Reading them probes every picture-format
// plugin (each with its libraries), which would cost more at start than
// building the whole window; the button shows only when the menu overflows.
class TAppStyle : public QProxyStyle {
 public:
  TAppStyle();

  QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};

// The font the window's texts are drawn in: base without shaping (kerning,
// ligatures) or hinting. Plain text needs neither, and they are a large share
// of the start: every glyph would be shaped, then hinted once to be measured
// and again to be drawn.
QFont PlainTextFont(QFont base);

// Names the application, gives it TAppStyle, and makes PlainTextFont its
// font, so that dialogs and the texts Qt lays out before a control takes the
// window's font share it. Call once, after the QApplication is made and
// before any window.
void PrepareApplication();

}  // namespace theme
