/*
 * Prepares the QApplication in a fixed order: translators first, then name, style and font. The
 * result is what RemoveTranslations needs to take the translators out again.
 */
#include "theme/app/app_style.h"

#include <QApplication>

#include "platform/deferred_icon_style.h"
#include "theme/app/main_form.h"

namespace theme {

QStringList TranslationBases(bool languageAskedFor) {
  QStringList bases{QStringLiteral("tintwell"), QStringLiteral("tintwell_messages")};
  if (languageAskedFor) bases << QStringLiteral("tintwell_notes");
  return bases;
}

platform::TTranslation PrepareApplication(QApplication& app) {
  // Before anything else, so that every text below is made in that language.
  const QString asked = platform::AskedLanguage(TMainForm::AppTitle);
  // With no language asked for, English is installed without the notes' translation, so the notes
  // stay in Russian.
  platform::TTranslation translation =
      platform::InstallTranslations(app, TranslationBases(!asked.isEmpty()),
                                    asked.isEmpty() ? QStringLiteral("en") : asked);
  QApplication::setApplicationName(TMainForm::AppTitle);
  // QApplication takes ownership of the style.
  QApplication::setStyle(new platform::TDeferredIconStyle);
  QApplication::setFont(PlainTextFont(QApplication::font()));
  return translation;
}

}  // namespace theme
