#pragma once
// The texts Tintwell has always shown in Russian: the About page's two notes
// and the message for a missing layout file. As written they stay Russian;
// a window asked to speak English (by its Language menu or the desktop) gets
// them in English from a translation of their own, loaded only then.
#include <QString>

namespace theme {

QString AboutProjectNote();
QString HowToNote();
QString LayoutNotFound(const QString& shownPath);

}  // namespace theme
