# Cross build for 64-bit Windows with Debian's mingw-w64 (package g++-mingw-w64-x86-64-posix, the
# posix thread model), with the programs run under Wine: CTest starts every test program, and
# GoogleTest's test listing, through CMAKE_CROSSCOMPILING_EMULATOR.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(HRM_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${HRM_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${HRM_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${HRM_MINGW_PREFIX}-windres)
set(CMAKE_STRIP /usr/bin/${HRM_MINGW_PREFIX}-strip CACHE FILEPATH "")
set(CMAKE_FIND_ROOT_PATH /usr/${HRM_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every program, tests included, needs only the system's DLLs (KERNEL32 and msvcrt): the C++
# run-time, libgcc and winpthread are linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Wine runs the programs, with its own prefix in the build tree and without its debug chatter.
# Debian's wine64 puts the loader in /usr/lib/wine.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(HRM_WINE_LOADER NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
  # The server itself, which the tests keep running for the whole run.
  find_program(HRM_WINE_SERVER NAMES wineserver64 wineserver PATHS /usr/lib/wine
               NO_CMAKE_FIND_ROOT_PATH)
  if(HRM_WINE_LOADER)
    set(HRM_WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
    set(CMAKE_CROSSCOMPILING_EMULATOR
        /usr/bin/env WINEPREFIX=${HRM_WINE_PREFIX} WINEDEBUG=-all ${HRM_WINE_LOADER})
  endif()
endif()
