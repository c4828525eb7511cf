#include "palette/app/application.h"

#include <QApplication>

#include "palette/app/accessibility.h"
#include "platform/deferred_icon_style.h"
#include "platform/translations.h"

namespace palette {

QTranslator* PrepareApplication(QApplication& app) {
  QApplication::setApplicationName(QStringLiteral("Huebook Editor"));
  QApplication::setStyle(new platform::TDeferredIconStyle);
  InstallAccessibility();
  return platform::InstallQtTranslation(app, QStringLiteral("ru"));
}

}  // namespace palette
