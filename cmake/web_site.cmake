# The web page in the packages (HRM_WEB_SITE, on in the package and windows presets). The site is
# made by the project's own web build, with emscripten, as an external project in
# <build>/web-site, and installed beside the programs: /usr/share/hrmtools/web in the Debian
# package, web\ in the Windows zip.
option(HRM_WEB_SITE "Build the web page with emscripten and install it with the programs" OFF)
if(NOT HRM_WEB_SITE)
  return()
endif()

find_program(HRM_EMXX em++)
find_program(HRM_NPM npm)
if(NOT HRM_EMXX OR NOT HRM_NPM)
  message(FATAL_ERROR "The packages carry the web page, which needs emscripten and npm "
                      "(on Debian: apt-get install emscripten npm, or .ci/install-deps)")
endif()

include(ExternalProject)
set(hrm_web_build ${PROJECT_BINARY_DIR}/web-site)
ExternalProject_Add(web_site_build
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${hrm_web_build}
  CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/emscripten.cmake
             -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
  BUILD_COMMAND ${CMAKE_COMMAND} --build . --target web_site
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON)

if(WIN32)
  install(DIRECTORY ${hrm_web_build}/site/ DESTINATION web)
else()
  # uPlot's and fflate's licences go into the package's copyright file, where Debian wants every
  # licence.
  install(DIRECTORY ${hrm_web_build}/site/ DESTINATION ${CMAKE_INSTALL_DATADIR}/hrmtools/web
          PATTERN "*LICENSE*" EXCLUDE)
endif()
