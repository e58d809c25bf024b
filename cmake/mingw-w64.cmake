# Cross-compiling for Windows with Debian's mingw-w64 (posix threads). Everything is linked
# statically, so the programs need only the DLLs every Windows has.
#   MINGW_ARCH       x86_64 (default) or i686
#   WIN_DEPS_PREFIX  where scripts/win-deps installed SQLite, libxml2 and GoogleTest
#   WIN_QT_PREFIX    where scripts/win-qt installed Qt for Windows (the dialog; optional)
# Programs built here run under Wine (tests, and GoogleTest's discovery at build time).
if(NOT DEFINED MINGW_ARCH)
  set(MINGW_ARCH x86_64)
endif()
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${MINGW_ARCH})
set(_triple ${MINGW_ARCH}-w64-mingw32)
set(CMAKE_C_COMPILER ${_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${_triple}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${_triple} ${WIN_DEPS_PREFIX} ${WIN_QT_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/wine)
# Both are passed on to try_compile projects.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MINGW_ARCH WIN_DEPS_PREFIX WIN_QT_PREFIX)
