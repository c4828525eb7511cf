#pragma once
// The application-wide set-up that Tintwell does before its window is built.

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

// Names the application, gives it TAppStyle, and a font drawn without
// shaping or hinting. Call once, after the QApplication is made and before
// any window.
void PrepareApplication();

}  // namespace theme
