// The texts the Russian-written windows share, as they say them: the editor
// session's and the Language menu's. Kept apart from the shared layer's other
// sources: they are written in Russian, so the programs written in Russian
// translate them (into English), and not the one written in English, which
// passes texts of its own.
#include <QCoreApplication>

#include "platform/editor_session.h"
#include "platform/translations.h"

namespace platform {

TEditorSession::TTexts TEditorSession::TTexts::Russian() {
  TTexts texts;
  texts.Untitled = QCoreApplication::translate("platform::TEditorSession", "без имени");
  texts.RecoverQuestion = QCoreApplication::translate(
      "platform::TEditorSession", "Восстановить несохраненные изменения файла %1 от %2?");
  texts.Recover = QCoreApplication::translate("platform::TEditorSession", "Восстановить");
  texts.Discard = QCoreApplication::translate("platform::TEditorSession", "Удалить");
  texts.Later = QCoreApplication::translate("platform::TEditorSession", "Позже");
  texts.ChangedQuestion = QCoreApplication::translate(
      "platform::TEditorSession",
      "Файл %1 изменен другой программой. Загрузить его заново и потерять ваши изменения?");
  texts.Reloaded = QCoreApplication::translate(
      "platform::TEditorSession", "Файл %1 изменен другой программой и загружен заново.");
  texts.Gone = QCoreApplication::translate(
      "platform::TEditorSession",
      "Файл %1 удален или перемещен другой программой. При сохранении он будет записан заново.");
  texts.OverwriteQuestion = QCoreApplication::translate(
      "platform::TEditorSession", "Файл изменен другой программой. Перезаписать его?");
  return texts;
}

TLanguageMenuTexts TLanguageMenuTexts::Russian(const QString& messageTitle) {
  return {QCoreApplication::translate("platform::TLanguageMenu", "&Язык"),
          QCoreApplication::translate("platform::TLanguageMenu", "Как в системе"),
          QCoreApplication::translate("platform::TLanguageMenu",
                                      "Новый язык будет использован при следующем запуске программы."),
          messageTitle};
}

}  // namespace platform
