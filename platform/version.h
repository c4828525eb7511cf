#pragma once

namespace platform {

// The toolkit's version as the build gives it ("1.0"), for the console tools'
// --version and the package; set in one place, the top CMakeLists.txt.
const char* ToolkitVersion();

}  // namespace platform
