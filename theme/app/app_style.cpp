#include "theme/app/app_style.h"

#include <QApplication>

#include "platform/deferred_icon_style.h"
#include "theme/app/main_form.h"

namespace theme {

void PrepareApplication() {
  QApplication::setApplicationName(TMainForm::AppTitle);
  QApplication::setStyle(new platform::TDeferredIconStyle);
  QApplication::setFont(PlainTextFont(QApplication::font()));
}

}  // namespace theme
