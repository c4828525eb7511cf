#include "callerid/core/rule_list.h"

#include <QCoreApplication>
#include <iterator>

namespace callerid {
namespace {

constexpr const char* kModeNames[] = {QT_TRANSLATE_NOOP("callerid::Modes", "Неизвестные"),
                                      QT_TRANSLATE_NOOP("callerid::Modes", "Выключено"),
                                      QT_TRANSLATE_NOOP("callerid::Modes", "Включено")};

}  // namespace

const QStringList ModeNames = {QString::fromUtf8(kModeNames[0]), QString::fromUtf8(kModeNames[1]),
                               QString::fromUtf8(kModeNames[2])};

QString ModeName(quint8 mode) {
  return mode < std::size(kModeNames)
             ? QCoreApplication::translate("callerid::Modes", kModeNames[mode])
             : QString::number(mode);
}

QStringList ShownModeNames() {
  QStringList names;
  for (const char* name : kModeNames) names << QCoreApplication::translate("callerid::Modes", name);
  return names;
}

}  // namespace callerid
