/*
 * Hands out the version string that the build defines as TOOLKIT_VERSION.
 */
#include "platform/version.h"

namespace platform {

const char* ToolkitVersion() {
  return TOOLKIT_VERSION;
}

}  // namespace platform
