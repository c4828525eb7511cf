/*
 * Sets the application's style and then installs the translations for the chosen language,
 * returning the installed set to the caller; Russian is the fallback passed on.
 */
#include "callerid/app/application.h"

#include <QApplication>

#include "callerid/app/configurator_window.h"
#include "platform/deferred_icon_style.h"

namespace callerid {

platform::TTranslation PrepareApplication(QApplication& app) {
  QApplication::setStyle(new platform::TDeferredIconStyle);
  return platform::InstallTranslations(
      app, {QStringLiteral("dial_vox")},
      platform::ChosenLanguage(ConfiguratorWindow::ProgramId, QStringLiteral("ru")));
}

}  // namespace callerid
