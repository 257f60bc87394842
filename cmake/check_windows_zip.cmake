# cmake -DBUILD_DIR=... -DZIP_NAME=hrmtools-<version>-win64 -DEMULATOR=env,...,wine64
#       [-DWEB_SITE=ON] -P check_windows_zip.cmake
# Makes the Windows zip with CPack in a scratch folder, unpacks it, checks what it holds and runs
# pacecalc.exe from the unpacked folder through the emulator.
cmake_minimum_required(VERSION 3.25)
set(scratch ${BUILD_DIR}/zip-check)
file(REMOVE_RECURSE ${scratch})
file(MAKE_DIRECTORY ${scratch}/unpacked)
string(REPLACE "," ";" emulator "${EMULATOR}")

execute_process(COMMAND ${CMAKE_CPACK_COMMAND} -G ZIP --config ${BUILD_DIR}/CPackConfig.cmake
                        -B ${scratch}
                RESULT_VARIABLE failed OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(failed OR NOT EXISTS ${scratch}/${ZIP_NAME}.zip)
  message(FATAL_ERROR "cpack did not make ${ZIP_NAME}.zip:\n${log}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${scratch}/${ZIP_NAME}.zip
                WORKING_DIRECTORY ${scratch}/unpacked RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot unpack ${ZIP_NAME}.zip")
endif()

set(top ${scratch}/unpacked/${ZIP_NAME})
foreach(file IN ITEMS hrsmooth.exe finishcalc.exe pacecalc.exe watchsmooth.exe README.md LICENSE.txt)
  if(NOT EXISTS ${top}/${file})
    message(FATAL_ERROR "${ZIP_NAME}.zip has no ${file}")
  endif()
endforeach()
if(WEB_SITE)
  foreach(file IN ITEMS index.html app.js hrmtools.js uPlot.iife.min.js uPlot.LICENSE.txt
                      fflate.js fflate.LICENSE.txt)
    if(NOT EXISTS ${top}/web/${file})
      message(FATAL_ERROR "${ZIP_NAME}.zip has no web\\${file}")
    endif()
  endforeach()
endif()
foreach(program IN ITEMS hrsmooth finishcalc pacecalc watchsmooth)
  file(GLOB page ${top}/manual/${program}.*)
  if(NOT page)
    message(FATAL_ERROR "${ZIP_NAME}.zip has no manual page of ${program}")
  endif()
  file(READ ${page} text)
  if(NOT text MATCHES "${program}")
    message(FATAL_ERROR "the manual page ${page} does not name ${program}")
  endif()
endforeach()

# 5 km in 17:30: 1050 s over 5 / 1.60935 = 3.1068 miles is 337.96 s a mile, printed 5:38.0.
# CMake drops the CR of CR LF from captured output, so the bytes are compared through a file.
execute_process(COMMAND ${emulator} ${top}/pacecalc.exe 5k 17:30
                WORKING_DIRECTORY ${top}
                RESULT_VARIABLE status OUTPUT_FILE ${scratch}/pacecalc.out)
file(READ ${scratch}/pacecalc.out output HEX)
string(HEX "\r\nPace is 5:38.0 per mile\r\n" expected)
if(NOT status EQUAL 0 OR NOT output STREQUAL expected)
  message(FATAL_ERROR "pacecalc.exe from the zip: status ${status}, output ${output}")
endif()
message(STATUS "${ZIP_NAME}.zip: programs, README, LICENSE and manual pages; pacecalc.exe runs")
