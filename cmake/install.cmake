# Install rules for the manual pages (dated HRMTOOLS_MAN_DATE, from cmake/reproducible.cmake), the
# bash completion and the documentation, and the checks of the installed tree.
# The programs themselves are installed by the CMakeLists.txt that builds them.

set(hrmtools_programs hrsmooth finishcalc pacecalc watchsmooth)

foreach(program IN LISTS hrmtools_programs)
  configure_file(${PROJECT_SOURCE_DIR}/man/${program}.1.in
                 ${PROJECT_BINARY_DIR}/man/${program}.1 @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/man/${program}.1
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# Bash completion, one file per tool as bash-completion looks them up by the command's name; the
# calculators share theirs.
set(hrmtools_completion_sources hrsmooth calculators calculators watchsmooth)
foreach(program source IN ZIP_LISTS hrmtools_programs hrmtools_completion_sources)
  configure_file(${PROJECT_SOURCE_DIR}/completion/${source}
                 ${PROJECT_BINARY_DIR}/completion/${program} COPYONLY)
  install(FILES ${PROJECT_BINARY_DIR}/completion/${program}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
endforeach()

# The licence travels as the machine-readable copyright file a Debian package must have, and the
# changelog beside it; CPack compresses the changelog in the packages (cmake/package_staging.cmake).
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/packaging/copyright
              ${PROJECT_SOURCE_DIR}/packaging/changelog
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(BUILD_TESTING)
  # Installs the build into a scratch prefix inside the build tree (no root needed) and
  # checks that every program that is built, each manual page and the documents arrive.
  set(built_programs)
  foreach(program IN LISTS hrmtools_programs)
    if(TARGET ${program})
      list(APPEND built_programs ${program})
    endif()
  endforeach()
  # Lists travel comma-separated: a semicolon would split the test's command line.
  string(REPLACE ";" "," built_programs "${built_programs}")
  string(REPLACE ";" "," all_pages "${hrmtools_programs}")
  # A cross build's programs start through the emulator that runs its tests.
  string(REPLACE ";" "," emulator "${CMAKE_CROSSCOMPILING_EMULATOR}")
  add_test(NAME install_tree
           COMMAND ${CMAKE_COMMAND}
                   -DBUILD_DIR=${PROJECT_BINARY_DIR}
                   -DCONFIG=$<CONFIG>
                   -DPREFIX=${PROJECT_BINARY_DIR}/install-check
                   -DPROGRAMS=${built_programs}
                   -DPAGES=${all_pages}
                   -DEMULATOR=${emulator}
                   -DVERSION=${PROJECT_VERSION}
                   -DBINDIR=${CMAKE_INSTALL_BINDIR}
                   -DMANDIR=${CMAKE_INSTALL_MANDIR}
                   -DDATADIR=${CMAKE_INSTALL_DATADIR}
                   -DDOCDIR=${CMAKE_INSTALL_DOCDIR}
                   -P ${PROJECT_SOURCE_DIR}/cmake/check_install.cmake)

  # The completion functions, run in bash on their own and on top of bash-completion.
  find_program(HRMTOOLS_BASH bash)
  if(HRMTOOLS_BASH)
    add_test(NAME bash_completion
             COMMAND ${HRMTOOLS_BASH} ${PROJECT_SOURCE_DIR}/tests/completion/completion_test.sh
                     ${PROJECT_BINARY_DIR}/completion
                     /usr/share/bash-completion/bash_completion)
  endif()

  # Each manual page must format without a single warning.
  find_program(HRMTOOLS_GROFF groff)
  if(HRMTOOLS_GROFF)
    foreach(program IN LISTS hrmtools_programs)
      add_test(NAME man_page_${program}
               COMMAND ${CMAKE_COMMAND}
                       -DGROFF=${HRMTOOLS_GROFF}
                       -DPAGE=${PROJECT_BINARY_DIR}/man/${program}.1
                       -P ${PROJECT_SOURCE_DIR}/cmake/check_man_page.cmake)
    endforeach()
  endif()
endif()
