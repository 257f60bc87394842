# cmake -DAR=... -DWORK=<scratch folder> -P ar_member_modes_test.cmake
# hrmtools_fix_ar_member_modes (cmake/fixed_archives.cmake) on an ar archive made as under umask
# 077, with members of odd and even sizes (an odd one is padded by a byte, which the walk over the
# headers must step over): afterwards every member has the mode rw-r--r-- and its old bytes.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/fixed_archives.cmake)

file(REMOVE_RECURSE ${WORK})
set(members debian-binary odd even seven)
set(contents "2.0\n" "abc" "abcdef" "abcdefg")
foreach(member content IN ZIP_LISTS members contents)
  file(WRITE ${WORK}/${member} "${content}")
  file(CHMOD ${WORK}/${member} PERMISSIONS OWNER_READ OWNER_WRITE)
endforeach()
set(archive ${WORK}/test.deb)
# U: the members keep their own modes, as CPack's do (ar's default writes rw-r--r--).
execute_process(COMMAND ${AR} rcU ${archive} ${members} WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${AR} could not make ${archive}")
endif()

function(listing variable)
  execute_process(COMMAND ${AR} tv ${archive} OUTPUT_VARIABLE lines RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${AR} cannot read ${archive}")
  endif()
  string(REGEX REPLACE "\n$" "" lines "${lines}")
  string(REPLACE "\n" ";" lines "${lines}")
  set(${variable} "${lines}" PARENT_SCOPE)
endfunction()

listing(before)
list(FILTER before INCLUDE REGEX "^rw------- ")
list(LENGTH before count)
if(NOT count EQUAL 4)
  message(FATAL_ERROR "the test archive does not start with mode rw-------:\n${before}")
endif()

hrmtools_fix_ar_member_modes(${archive})

listing(after)
list(FILTER after INCLUDE REGEX "^rw-r--r-- ")
list(LENGTH after count)
if(NOT count EQUAL 4)
  listing(after)
  message(FATAL_ERROR "not every member has mode rw-r--r--:\n${after}")
endif()
foreach(member content IN ZIP_LISTS members contents)
  execute_process(COMMAND ${AR} p ${archive} ${member} OUTPUT_VARIABLE bytes)
  if(NOT bytes STREQUAL content)
    message(FATAL_ERROR "member ${member} holds \"${bytes}\", not \"${content}\"")
  endif()
endforeach()
