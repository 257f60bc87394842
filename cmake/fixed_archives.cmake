# Archives whose bytes depend on nothing but the files they hold: not on the order the file system
# lists them in, the owner, the clock, the time zone or the umask of the build. The times and modes
# of the files themselves are fixed before (cmake/package_normalise.cmake).
#
# hrmtools_make_tar_gz(<archive> <folder> <top> <tar> <gzip>)
#   <archive> (.tar.gz) of <folder>/<top> and everything in it, made with GNU tar: members sorted
#   by name, owner and group root, no other metadata; gzip -9n stores no name and no time.
# hrmtools_make_zip(<archive> <folder> <top> <zip>)
#   <archive> (.zip) of the same, made with zip: members sorted by name; -X stores no owner and no
#   extra times; the DOS times of the members are taken in UTC, as zip writes local time.
# hrmtools_fix_ar_member_modes(<archive>)
#   Gives every member of the ar archive <archive> (a .deb) the mode rw-r--r--, as dpkg-deb
#   writes it, in place.

# hrmtools_run_or_fail(COMMAND <command>... [WORKING_DIRECTORY <dir>] [INPUT_FILE <file>])
# Runs a command in the C locale and the time zone UTC; any failure stops with its output.
function(hrmtools_run_or_fail)
  cmake_parse_arguments(ARG "" "WORKING_DIRECTORY;INPUT_FILE" "COMMAND" ${ARGN})
  set(options)
  if(ARG_WORKING_DIRECTORY)
    list(APPEND options WORKING_DIRECTORY ${ARG_WORKING_DIRECTORY})
  endif()
  if(ARG_INPUT_FILE)
    list(APPEND options INPUT_FILE ${ARG_INPUT_FILE})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C TZ=UTC0 ${ARG_COMMAND}
                  ${options}
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARG_COMMAND}: status ${status}\n${output}")
  endif()
endfunction()

function(hrmtools_make_tar_gz archive folder top tar gzip)
  if(NOT tar OR NOT gzip)
    message(FATAL_ERROR "GNU tar and gzip are needed to make ${archive}")
  endif()
  string(REGEX REPLACE "\\.gz$" "" uncompressed ${archive})
  file(REMOVE ${archive} ${uncompressed})
  hrmtools_run_or_fail(COMMAND ${tar} --create --file=${uncompressed} --directory=${folder}
                               --format=gnu --sort=name --owner=root:0 --group=root:0 ${top})
  hrmtools_run_or_fail(COMMAND ${gzip} -9n ${uncompressed})
endfunction()

function(hrmtools_make_zip archive folder top zip)
  if(NOT zip)
    message(FATAL_ERROR "zip (the Debian package zip) is needed to make ${archive}")
  endif()
  file(GLOB_RECURSE members LIST_DIRECTORIES true RELATIVE ${folder} ${folder}/${top}/*)
  list(APPEND members ${top})
  list(SORT members)
  list(JOIN members "\n" names)
  file(WRITE ${archive}.members "${names}\n")
  file(REMOVE ${archive})
  hrmtools_run_or_fail(COMMAND ${zip} -X -9 -q ${archive} -@
                       WORKING_DIRECTORY ${folder} INPUT_FILE ${archive}.members)
  file(REMOVE ${archive}.members)
endfunction()

# An ar archive is "!<arch>\n" and then, per member, a 60-byte header (name 16 bytes, time 12,
# owner 6, group 6, mode 8, size 10, "`\n") and the data, padded to an even length.
function(hrmtools_fix_ar_member_modes archive)
  file(READ ${archive} magic LIMIT 8)
  if(NOT magic STREQUAL "!<arch>\n")
    message(FATAL_ERROR "${archive} is not an ar archive")
  endif()
  file(SIZE ${archive} size)
  file(WRITE ${archive}.mode "100644  ")
  set(offset 8)
  while(offset LESS size)
    file(READ ${archive} header OFFSET ${offset} LIMIT 60)
    string(SUBSTRING "${header}" 48 10 member_size)
    string(STRIP "${member_size}" member_size)
    if(NOT member_size MATCHES "^[0-9]+$")
      message(FATAL_ERROR "${archive}: no member header at byte ${offset}")
    endif()
    math(EXPR mode_offset "${offset} + 40")
    hrmtools_run_or_fail(COMMAND dd if=${archive}.mode of=${archive} bs=1 seek=${mode_offset}
                                 conv=notrunc status=none)
    math(EXPR offset "${offset} + 60 + ${member_size} + ${member_size} % 2")
  endwhile()
  file(REMOVE ${archive}.mode)
endfunction()
