# Starts or ends the Wine server that the tests under Wine share (see tests/CMakeLists.txt):
#   cmake -DACTION=start|stop -DSERVER=wineserver -DPREFIX=dir -DEMULATOR=word,word,...
#         -P wine_server.cmake
# The server and the services that wineboot starts in it outlive this script: they are given
# files, not the pipes of ctest, which they would hold open and ctest wait on.
set(ENV{WINEPREFIX} ${PREFIX})
if(ACTION STREQUAL "start")
  # The configure step's wineboot may have left a server still finishing the prefix: it ends of
  # itself within seconds, and is waited for. One still there after 30 s was kept by a run that
  # did not end it, and is ended.
  execute_process(COMMAND ${SERVER} -w
                  INPUT_FILE /dev/null OUTPUT_FILE /dev/null ERROR_FILE /dev/null
                  TIMEOUT 30 RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    execute_process(COMMAND ${SERVER} -k
                    INPUT_FILE /dev/null OUTPUT_FILE /dev/null ERROR_FILE /dev/null)
  endif()
  # The server stays until it is told to end (-p with no time).
  execute_process(COMMAND ${SERVER} -p
                  INPUT_FILE /dev/null OUTPUT_FILE /dev/null ERROR_FILE /dev/null
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${SERVER} -p failed: ${status}")
  endif()
  string(REPLACE "," ";" emulator "${EMULATOR}")
  execute_process(COMMAND ${emulator} wineboot.exe
                  INPUT_FILE /dev/null OUTPUT_FILE /dev/null ERROR_FILE /dev/null
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "wineboot failed: ${status}")
  endif()
elseif(ACTION STREQUAL "stop")
  # Ends the server and every Wine program still running in the prefix.
  execute_process(COMMAND ${SERVER} -k
                  INPUT_FILE /dev/null OUTPUT_FILE /dev/null ERROR_FILE /dev/null)
else()
  message(FATAL_ERROR "ACTION must be start or stop")
endif()
