# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (the posix thread
# variant, which std::thread and GoogleTest need). Programs are linked
# statically, so a built .exe runs on any Windows, or under wine, without DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# ctest runs the Windows programs through wine, where it is installed.
find_program(TOOLKIT_WINE wine)
if(TOOLKIT_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TOOLKIT_WINE})
endif()
