# Configures the source tree as if GoogleTest were not installed and checks that configuring stops
# with a message naming the package to install (run by the configure_without_googletest test).
# Expects SOURCE_DIR, BINARY_DIR, GENERATOR and CXX_COMPILER.
file(REMOVE_RECURSE ${BINARY_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BINARY_DIR} -G ${GENERATOR}
                        -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DBUILD_TESTING=ON
                        -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
                RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
file(REMOVE_RECURSE ${BINARY_DIR})
if(status EQUAL 0)
  message(FATAL_ERROR "configuring without GoogleTest succeeded:\n${log}")
endif()
# CMake wraps long messages; join the lines to look for whole phrases.
string(REGEX REPLACE "[ \n]+" " " flat "${log}")
foreach(phrase "The tests need GoogleTest" "sudo apt install libgtest-dev"
               "cmake --workflow --preset demo")
  string(FIND "${flat}" "${phrase}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "configuring without GoogleTest does not say \"${phrase}\":\n${log}")
  endif()
endforeach()
string(FIND "${flat}" "Could NOT find GTest" raw)
if(NOT raw EQUAL -1)
  message(FATAL_ERROR "configuring without GoogleTest shows CMake's raw error:\n${log}")
endif()
message("configuring without GoogleTest stops and names libgtest-dev")
