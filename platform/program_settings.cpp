/*
 * Opens the user's ini file with program as both organization and application name.
 */
#include "platform/program_settings.h"

namespace platform {

std::unique_ptr<QSettings> OpenProgramSettings(const QString& program) {
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, program, program);
}

}  // namespace platform
