#include "platform/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace platform {

QTranslator* InstallQtTranslation(QCoreApplication& app, const QString& language,
                                  const QString& folder) {
  const QString from =
      folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
  // The application owns the translator, so it lives exactly as long as the
  // texts it translates.
  auto* translator = new QTranslator(&app);
  if (!translator->load(QStringLiteral("qtbase_") + language, from)) {
    delete translator;
    return nullptr;
  }
  QCoreApplication::installTranslator(translator);
  return translator;
}

}  // namespace platform
