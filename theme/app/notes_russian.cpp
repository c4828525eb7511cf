/*
 * Looks up the window's fixed Russian texts through Qt's translator on each call, so the language
 * is the one installed at that moment.
 */
#include "theme/app/notes_russian.h"

#include <QCoreApplication>

namespace theme {

namespace {

// With no matching translation, translate() returns the source text itself. The context here must
// equal the one in each QT_TRANSLATE_NOOP, or the lookup misses.
QString Translated(const char* text) {
  return QCoreApplication::translate("theme::RussianNotes", text);
}

}  // namespace

QString AboutProjectNote() {
  return Translated(
      QT_TRANSLATE_NOOP("theme::RussianNotes",
                        "Tintwell — свободный редактор тем для телефонов серии QOR. "
                        "Новые версии, описание формата темы и ответы на частые вопросы "
                        "ищите на странице проекта. Замечания и пожелания присылайте по почте: "
                        "каждое письмо помогает сделать редактор лучше."));
}

QString HowToNote() {
  return Translated(QT_TRANSLATE_NOOP(
      "theme::RussianNotes",
      "Откройте тему через меню File, выберите раздел в дереве слева, "
      "подберите цвета на странице Color Theme или загрузите картинки для иконок, "
      "затем сохраните тему под новым именем.\n\n"
      "Прежде чем заменить тему на телефоне, сохраните копию старой: "
      "так её всегда можно будет вернуть."));
}

// The path goes in after the lookup, so a translation has to keep the %1.
QString LayoutNotFound(const QString& shownPath) {
  return Translated(QT_TRANSLATE_NOOP("theme::RussianNotes", "%1 не найден !")).arg(shownPath);
}

}  // namespace theme
