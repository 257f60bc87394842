# The hardening a distribution expects of its programs (HRM_HARDEN, on in the release and bench
# presets): position-independent executables, a stack protector, checked memory and string
# functions (_FORTIFY_SOURCE, which needs an optimised build), and a relocation table that is
# resolved at start and then made read-only (full RELRO).
option(HRM_HARDEN "Build PIE programs with -fstack-protector-strong, _FORTIFY_SOURCE=2 and full RELRO"
       OFF)
if(HRM_HARDEN)
  if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
    message(WARNING "HRM_HARDEN is only supported on Linux; the programs are built as usual")
  else()
    include(CheckPIESupported)
    check_pie_supported()
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    # -U first: some compilers define _FORTIFY_SOURCE already, and a second definition warns.
    add_compile_options(-fstack-protector-strong -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
    add_link_options(LINKER:-z,relro,-z,now)
  endif()
endif()
