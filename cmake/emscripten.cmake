# Toolchain of the web build: Debian's emscripten package. emcc's link step runs JavaScript tools
# that need the acorn modules under /usr/share/nodejs; a node that is not Debian's own does not look
# there, so every link runs with NODE_PATH pointing at them.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
