# Run by CPack once the files are installed into its staging folder, before they are packed: what
# dh_strip and dh_compress do for a Debian package. The programs lose their symbols and the
# .comment and .note sections; the manual pages and the changelog are compressed with gzip -9n
# (no name, no time stamp, so the same files give the same bytes).
# Expects CPACK_TEMPORARY_INSTALL_DIRECTORY, CPACK_HRMTOOLS_STRIP, CPACK_HRMTOOLS_GZIP and
# CPACK_PACKAGE_VERSION.
set(stage "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")

function(run_or_fail)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN}: status ${status}\n${errors}")
  endif()
endfunction()

file(GLOB_RECURSE staged LIST_DIRECTORIES false RELATIVE "${stage}" "${stage}/*")
set(programs ${staged})
list(FILTER programs INCLUDE REGEX "(^|/)bin/[^/]+$")
set(changelogs ${staged})
list(FILTER changelogs INCLUDE REGEX "(^|/)doc/hrmtools/changelog$")
set(pages ${staged})
list(FILTER pages INCLUDE REGEX "(^|/)man/man1/[^/]+\\.1$")
foreach(program IN LISTS programs)
  run_or_fail(${CPACK_HRMTOOLS_STRIP} --remove-section=.comment --remove-section=.note
              ${stage}/${program})
endforeach()

# The changelog's latest entry must be the version being packaged.
foreach(changelog IN LISTS changelogs)
  file(STRINGS ${stage}/${changelog} first_line LIMIT_COUNT 1)
  if(NOT first_line MATCHES "^hrmtools \\(${CPACK_PACKAGE_VERSION}\\) ")
    message(FATAL_ERROR "packaging/changelog: the latest entry is not version "
                        "${CPACK_PACKAGE_VERSION}: ${first_line}")
  endif()
endforeach()

foreach(file IN LISTS pages changelogs)
  run_or_fail(${CPACK_HRMTOOLS_GZIP} -9nf ${stage}/${file})
endforeach()
