#include "theme/app/app_style.h"

#include <QApplication>

#include "platform/deferred_icon_style.h"
#include "theme/app/main_form.h"

namespace theme {

QFont PlainTextFont(QFont base) {
  base.setStyleStrategy(QFont::PreferNoShaping);
  base.setHintingPreference(QFont::PreferNoHinting);
  return base;
}

void PrepareApplication() {
  QApplication::setApplicationName(TMainForm::AppTitle);
  QApplication::setStyle(new platform::TDeferredIconStyle);
  QApplication::setFont(PlainTextFont(QApplication::font()));
}

}  // namespace theme
