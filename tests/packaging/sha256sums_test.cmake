# cmake -DSHA256SUM=... -DWORK=<scratch folder> -P sha256sums_test.cmake
# SHA256SUMS as the package post-build script writes it (cmake/sha256sums.cmake): while CPack
# makes the second package of a run, the first already lies in the package folder, the second is
# still staged and an older copy of it may lie in the folder. Once CPack has copied the staged
# package over it, `sha256sum --strict -c` must accept every line, and the lines must name the
# release files of this version, and nothing else, sorted by name.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/sha256sums.cmake)

file(REMOVE_RECURSE ${WORK})
set(folder ${WORK}/release)
file(WRITE ${folder}/hrmtools_1.1.0_amd64.deb "the Debian package\n")
file(WRITE ${folder}/hrmtools-1.1.0.tar.gz "the source tarball\n")
file(WRITE ${folder}/hrmtools-1.1.0-Linux.tar.gz "an older build\n")
file(WRITE ${folder}/hrmtools-1.0.0.tar.gz "an older version\n")
file(WRITE ${folder}/notes.txt "not a release file\n")
file(WRITE ${folder}/SHA256SUMS "0000  an older list\n")
file(WRITE ${WORK}/staging/hrmtools-1.1.0-Linux.tar.gz "the tar archive made now\n")

hrmtools_write_sha256sums(${folder}
                          PATTERNS hrmtools_1.1.0_*.deb hrmtools-1.1.0-*.tar.gz
                                   hrmtools-1.1.0.tar.gz
                          STAGED ${WORK}/staging/hrmtools-1.1.0-Linux.tar.gz)
file(COPY_FILE ${WORK}/staging/hrmtools-1.1.0-Linux.tar.gz
               ${folder}/hrmtools-1.1.0-Linux.tar.gz)

execute_process(COMMAND ${SHA256SUM} --strict -c SHA256SUMS WORKING_DIRECTORY ${folder}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "sha256sum -c rejects SHA256SUMS:\n${output}")
endif()
# GNU sha256sum also takes one space; other checkers want the two of the standard form.
file(STRINGS ${folder}/SHA256SUMS lines)
set(names)
foreach(line IN LISTS lines)
  string(LENGTH "${line}" length)
  if(NOT line MATCHES "^([0-9a-f]+)  ([^ ].*)$" OR length LESS 67)
    message(FATAL_ERROR "not <sha256>, two spaces, <name>: \"${line}\"")
  endif()
  list(APPEND names ${CMAKE_MATCH_2})
endforeach()
set(expected hrmtools-1.1.0-Linux.tar.gz hrmtools-1.1.0.tar.gz hrmtools_1.1.0_amd64.deb)
if(NOT names STREQUAL expected)
  message(FATAL_ERROR "SHA256SUMS lists ${names}, not ${expected}")
endif()
