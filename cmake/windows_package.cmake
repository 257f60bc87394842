# The Windows release: hrmtools-<version>-win64.zip with the four programs at its top, README,
# LICENSE and the manual pages as HTML (Windows has no man), made by CPack.
#   cmake --workflow --preset windows-package      (the zip lands in build/windows)
# The programs install into the top folder (CMAKE_INSTALL_BINDIR "." in the windows preset).

set(hrmtools_programs hrsmooth finishcalc pacecalc watchsmooth)

# mandoc makes HTML; without it groff makes plain text.
find_program(HRMTOOLS_MANDOC mandoc)
find_program(HRMTOOLS_GROFF groff)
set(manual_pages)
foreach(program IN LISTS hrmtools_programs)
  set(page ${PROJECT_BINARY_DIR}/man/${program}.1)
  configure_file(${PROJECT_SOURCE_DIR}/man/${program}.1.in ${page} @ONLY)
  if(HRMTOOLS_MANDOC)
    set(formatted ${PROJECT_BINARY_DIR}/man/${program}.html)
    set(format_command ${HRMTOOLS_MANDOC} -T html -O style=none ${page})
  elseif(HRMTOOLS_GROFF)
    set(formatted ${PROJECT_BINARY_DIR}/man/${program}.txt)
    set(format_command ${HRMTOOLS_GROFF} -man -T utf8 -P -cbou ${page})
  else()
    message(FATAL_ERROR "mandoc or groff is needed to format the manual pages for Windows")
  endif()
  add_custom_command(OUTPUT ${formatted}
                     COMMAND ${format_command} > ${formatted}
                     DEPENDS ${page}
                     COMMENT "Formatting the manual page of ${program}")
  list(APPEND manual_pages ${formatted})
endforeach()
add_custom_target(manual_pages ALL DEPENDS ${manual_pages})
install(FILES ${manual_pages} DESTINATION manual)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)

set(CPACK_PACKAGE_NAME hrmtools)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The hrmtools authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(hrmtools_zip_name hrmtools-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_FILE_NAME ${hrmtools_zip_name})
set(CPACK_GENERATOR ZIP)
set(CPACK_STRIP_FILES ON)
# The same zip from every build of one commit, and SHA256SUMS beside it (see cmake/packaging.cmake).
find_program(HRMTOOLS_ZIP zip)
set(CPACK_HRMTOOLS_ZIP "${HRMTOOLS_ZIP}")
set(CPACK_HRMTOOLS_SOURCE_DATE_EPOCH ${HRMTOOLS_SOURCE_DATE_EPOCH})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/package_environment.cmake)
set(CPACK_HRMTOOLS_RELEASE_FILES ${hrmtools_zip_name}.zip)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/package_normalise.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/package_archives.cmake)
include(CPack)

if(BUILD_TESTING AND CMAKE_CROSSCOMPILING_EMULATOR)
  # Makes the zip afresh, unpacks it and runs a tool from it. The emulator's words travel
  # comma-separated: a semicolon would split the test's command line.
  string(REPLACE ";" "," emulator "${CMAKE_CROSSCOMPILING_EMULATOR}")
  add_test(NAME windows_zip
           COMMAND ${CMAKE_COMMAND}
                   -DBUILD_DIR=${PROJECT_BINARY_DIR}
                   -DZIP_NAME=${hrmtools_zip_name}
                   -DEMULATOR=${emulator}
                   -DWEB_SITE=${HRM_WEB_SITE}
                   -P ${PROJECT_SOURCE_DIR}/cmake/check_windows_zip.cmake)
  # In the Wine server the tests share (tests/CMakeLists.txt).
  set_tests_properties(windows_zip PROPERTIES FIXTURES_REQUIRED wine_server)
endif()
