#pragma once
// The platform's style, except that the tool and menu bars' extension-button
// icons are read only when first drawn. Every QMenuBar asks for one when it
// is made, and reading it probes each picture-format plugin with its
// libraries, which costs a window with a menu bar more at start than all of
// its controls; the button shows only when the bar overflows.

#include <QProxyStyle>

namespace platform {

class TDeferredIconStyle : public QProxyStyle {
 public:
  TDeferredIconStyle() = default;

  QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};

}  // namespace platform
