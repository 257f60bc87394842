# Builds of one commit give the same release files, byte for byte, whatever the folder, the clock,
# the time zone, the umask and the locale of the build.
# - HRMTOOLS_SOURCE_DATE_EPOCH: the time the packages give their files, that of the last commit
#   (cmake/source_date_epoch.cmake), or the time of configuring when none is known.
# - HRMTOOLS_MAN_DATE: the day of that time, in the footer of the manual pages.
# - HRM_REPRODUCIBLE (release and windows presets): the source and build folders are mapped to
#   "." and "build" in everything the compiler writes (__FILE__, debug information), and the
#   Windows programs carry no link time.
include(${CMAKE_CURRENT_LIST_DIR}/source_date_epoch.cmake)

hrmtools_source_date_epoch(${PROJECT_SOURCE_DIR} HRMTOOLS_SOURCE_DATE_EPOCH)
if(HRMTOOLS_SOURCE_DATE_EPOCH STREQUAL "")
  string(TIMESTAMP HRMTOOLS_SOURCE_DATE_EPOCH "%s" UTC)
  message(STATUS "No commit time known (no git checkout, no source tarball): the release files "
                 "carry the time of configuring, ${HRMTOOLS_SOURCE_DATE_EPOCH}")
endif()

# string(TIMESTAMP) takes its time from SOURCE_DATE_EPOCH; the configuring process alone sees it.
set(hrmtools_epoch_before "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${HRMTOOLS_SOURCE_DATE_EPOCH})
string(TIMESTAMP HRMTOOLS_MAN_DATE "%Y-%m-%d" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${hrmtools_epoch_before}")
if(hrmtools_epoch_before STREQUAL "")
  unset(ENV{SOURCE_DATE_EPOCH})
endif()

# A new commit changes the time: configure again when HEAD moves.
if(EXISTS ${PROJECT_SOURCE_DIR}/.git AND HRMTOOLS_GIT)
  execute_process(COMMAND ${HRMTOOLS_GIT} -C ${PROJECT_SOURCE_DIR} rev-parse --git-path logs/HEAD
                  OUTPUT_VARIABLE hrmtools_head_log OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(hrmtools_head_log)
    get_filename_component(hrmtools_head_log ${hrmtools_head_log} ABSOLUTE
                           BASE_DIR ${PROJECT_SOURCE_DIR})
    if(EXISTS ${hrmtools_head_log})
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${hrmtools_head_log})
    endif()
  endif()
endif()

option(HRM_REPRODUCIBLE
       "Keep the source and build folders and the time of linking out of the programs" OFF)
if(HRM_REPRODUCIBLE)
  # When two mappings match a path, the compiler takes the last: the build folder may lie inside
  # the source folder.
  add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.>"
                      "$<$<COMPILE_LANGUAGE:CXX>:-ffile-prefix-map=${PROJECT_BINARY_DIR}=build>")
  if(WIN32)
    add_link_options(LINKER:--no-insert-timestamp)
  endif()
endif()
