#include "palette/app/application.h"

#include <QApplication>

#include "palette/app/accessibility.h"
#include "platform/translations.h"

namespace palette {

QTranslator* PrepareApplication(QApplication& app) {
  QApplication::setApplicationName(QStringLiteral("Huebook Editor"));
  InstallAccessibility();
  return platform::InstallQtTranslation(app, QStringLiteral("ru"));
}

}  // namespace palette
