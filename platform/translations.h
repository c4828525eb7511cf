#pragma once
// Qt's own translations of its standard texts (dialog buttons, the colour and
// file dialogs), for the programs whose windows speak Russian.

#include <QString>

class QCoreApplication;
class QTranslator;

namespace platform {

// Installs Qt's translation of its standard texts for `language` ("ru") on
// `app`, from the folder Qt keeps its translations in, or from `folder` when
// one is given. A missing translation is no error: the texts stay English.
// Returns the installed translator (owned by `app`), or null when none was.
QTranslator* InstallQtTranslation(QCoreApplication& app, const QString& language,
                                  const QString& folder = QString());

}  // namespace platform
