# Cross build for Linux on IBM Z (s390x, big-endian) with Debian's cross compiler (package
# g++-s390x-linux-gnu), with the programs run under qemu-user (package qemu-user): CTest starts
# every test program, and GoogleTest's test listing, through CMAKE_CROSSCOMPILING_EMULATOR, and the
# process tests start the tools through it too.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)

set(HRM_S390X_PREFIX s390x-linux-gnu)
set(CMAKE_C_COMPILER ${HRM_S390X_PREFIX}-gcc)
set(CMAKE_CXX_COMPILER ${HRM_S390X_PREFIX}-g++)
set(CMAKE_STRIP /usr/bin/${HRM_S390X_PREFIX}-strip CACHE FILEPATH "")
set(CMAKE_FIND_ROOT_PATH /usr/${HRM_S390X_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# qemu runs the programs, with the target's C and C++ libraries and dynamic loader from Debian's
# cross sysroot (-L). It is named on every command: a container may have no binfmt_misc entry that
# would run s390x programs by themselves.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(HRM_QEMU_S390X NAMES qemu-s390x qemu-s390x-static NO_CMAKE_FIND_ROOT_PATH)
  if(HRM_QEMU_S390X)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${HRM_QEMU_S390X} -L /usr/${HRM_S390X_PREFIX})
  endif()
endif()
