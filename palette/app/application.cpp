/*
 * Gives the application its name, style, accessibility and language, which must be in place before
 * the window is made.
 */
#include "palette/app/application.h"

#include <QApplication>

#include "palette/app/accessibility.h"
#include "palette/app/main_form.h"
#include "platform/deferred_icon_style.h"

namespace palette {

platform::TTranslation PrepareApplication(QApplication& app) {
  QApplication::setApplicationName(QStringLiteral("Huebook Editor"));
  // QApplication takes ownership of the style, so nothing here deletes it.
  QApplication::setStyle(new platform::TDeferredIconStyle);
  InstallAccessibility();
  return platform::InstallTranslations(
      app, {QStringLiteral("huebook_editor")},
      platform::ChosenLanguage(TMainForm::ProgramId, QStringLiteral("ru")));
}

}  // namespace palette
