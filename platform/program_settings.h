#pragma once
// Where a program keeps what it remembers between runs (its language, its
// window's place, its choices): one ini file per program in the user's
// settings folder, named after the program.

#include <QSettings>
#include <QString>
#include <memory>

namespace platform {

std::unique_ptr<QSettings> OpenProgramSettings(const QString& program);

}  // namespace platform
