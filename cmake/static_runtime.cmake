# A short run of a tool is mostly process start-up, and a tool linked with the shared C++ run-time
# spends most of that loading and relocating libstdc++: with it linked in (HRM_STATIC_RUNTIME, on
# in the release and bench presets), hrsmooth on a one-hour ride takes less time than `cp` of it,
# and the calculators start in about the time of an empty C program. The C library stays shared,
# so the programs are not static: they keep the system's libc and its security updates. The
# linker drops the parts of the run-time the tools never call (hrsmooth: 1.9 MB to 0.3 MB).
#
# libstdc++'s number conversion names fegetround and fesetround of libm in code for long double,
# which the tools never convert and the linker drops. Linked by GNU ld, that name alone loads the
# whole libm at every start (about 70 microseconds, a twentieth of a one-hour ride's run), since
# ld decides which libraries are needed before it drops unused code. lld decides after, so where
# it is installed the tools are linked by lld with --as-needed, and libm.so is left out of a tool
# that calls nothing of it (hrsmooth, watchsmooth); the calculators keep it for fmod. Without
# lld, GNU ld links them and they load libm.
option(HRM_STATIC_RUNTIME "Link libstdc++ and libgcc into the tool programs, for a faster start-up"
       OFF)
if(HRM_STATIC_RUNTIME)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    message(WARNING "HRM_STATIC_RUNTIME needs g++ or clang++; the tools are linked as usual")
  elseif(HRM_SANITIZE)
    message(WARNING "HRM_STATIC_RUNTIME is ignored in a sanitizer build")
  else()
    include(CheckLinkerFlag)
    check_linker_flag(CXX "-fuse-ld=lld" HRM_LINKER_LLD)
    foreach(tool IN ITEMS hrsmooth finishcalc pacecalc watchsmooth)
      if(TARGET ${tool})
        target_link_options(${tool} PRIVATE -static-libstdc++ -static-libgcc LINKER:--gc-sections)
        if(HRM_LINKER_LLD)
          target_link_options(${tool} PRIVATE -fuse-ld=lld LINKER:--as-needed)
        endif()
      endif()
    endforeach()
  endif()
endif()
