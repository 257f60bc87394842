# cmake -DGIT=... -DWORK=<scratch folder> -P source_date_epoch_test.cmake
# Where the time of the release files comes from (cmake/source_date_epoch.cmake): one row per
# kind of source folder and environment, each run in a cmake process of its own.
# With -DPROBE=<folder> the script prints the time found for <folder> instead.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/source_date_epoch.cmake)
if(DEFINED PROBE)
  hrmtools_source_date_epoch(${PROBE} epoch)
  message("epoch [${epoch}]")
  return()
endif()

function(git)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment} ${GIT} -C ${checkout} ${ARGN}
                  RESULT_VARIABLE failed OUTPUT_QUIET ERROR_VARIABLE errors)
  if(failed)
    message(FATAL_ERROR "git ${ARGN}: ${errors}")
  endif()
endfunction()

# A checkout of two commits, the last one written long after it was authored: its committer time
# is the one to take.
file(REMOVE_RECURSE ${WORK})
set(checkout ${WORK}/checkout)
file(MAKE_DIRECTORY ${checkout}/cmake)
file(WRITE ${checkout}/cmake/source_date_epoch.txt "$Format:%ct$\n")
set(environment GIT_AUTHOR_NAME=test GIT_AUTHOR_EMAIL=test@example.invalid
    GIT_COMMITTER_NAME=test GIT_COMMITTER_EMAIL=test@example.invalid)
git(init -q)
git(add cmake/source_date_epoch.txt)
list(APPEND environment "GIT_AUTHOR_DATE=@1400000000 +0000" "GIT_COMMITTER_DATE=@1500000000 +0000")
git(commit -q -m first)
file(WRITE ${checkout}/second "second\n")
git(add second)
list(APPEND environment "GIT_AUTHOR_DATE=@1450000000 +0000" "GIT_COMMITTER_DATE=@1600000000 +0000")
git(commit -q -m second)

# A source tarball as git archive fills it, one unpacked inside the checkout, and a plain copy of
# the files of a checkout, without git.
file(WRITE ${WORK}/tarball/cmake/source_date_epoch.txt "1700000000\n")
file(WRITE ${checkout}/unpacked/cmake/source_date_epoch.txt "1700000001\n")
file(WRITE ${WORK}/copy/cmake/source_date_epoch.txt "$Format:%ct$\n")

# Each row: folder|environment|what the probe prints, or FAILS: and a part of the error.
set(rows
    "${checkout}||epoch [1600000000]"
    "${checkout}|SOURCE_DATE_EPOCH=1234567890|epoch [1234567890]"
    "${WORK}/tarball|SOURCE_DATE_EPOCH=1234567890|epoch [1234567890]"
    "${WORK}/tarball||epoch [1700000000]"
    "${checkout}/unpacked||epoch [1700000001]"
    "${WORK}/copy||epoch []"
    "${WORK}/nothing||epoch []"
    "${checkout}|SOURCE_DATE_EPOCH=yesterday|FAILS:must be a number of seconds")
set(failures)
foreach(row IN LISTS rows)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 folder)
  list(GET fields 1 variable)
  list(GET fields 2 expected)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=SOURCE_DATE_EPOCH ${variable}
                          ${CMAKE_COMMAND} -DPROBE=${folder} -P ${CMAKE_CURRENT_LIST_FILE}
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  string(STRIP "${output}" output)
  if(expected MATCHES "^FAILS:(.*)")
    string(FIND "${output}" "${CMAKE_MATCH_1}" found)
    if(status EQUAL 0 OR found EQUAL -1)
      list(APPEND failures "${row}: status ${status}, ${output}")
    endif()
  elseif(NOT status EQUAL 0 OR NOT output STREQUAL expected)
    list(APPEND failures "${row}: status ${status}, ${output}")
  endif()
endforeach()
if(failures)
  list(JOIN failures "\n" failures)
  message(FATAL_ERROR "wrong time of the release files:\n${failures}")
endif()
