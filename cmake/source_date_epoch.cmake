# hrmtools_source_date_epoch(<source dir> <variable>)
# Sets <variable> to the time, in seconds since 1970, that the built files carry in place of the
# time of building, so that two builds of one commit give the same bytes:
# - SOURCE_DATE_EPOCH from the environment, when set (it must be a whole number);
# - else, in a git checkout, the committer time of the last commit;
# - else the time that git archive wrote into cmake/source_date_epoch.txt when it made the source
#   tarball (the file holds a placeholder in git: see .gitattributes).
# Sets <variable> empty when none of them is known. Only <source dir>/.git counts as a checkout:
# a source tarball unpacked inside some other repository must not take that repository's time.
function(hrmtools_source_date_epoch source_dir variable)
  set(epoch "")
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(epoch "$ENV{SOURCE_DATE_EPOCH}")
    if(NOT epoch MATCHES "^[0-9]+$")
      message(FATAL_ERROR "SOURCE_DATE_EPOCH must be a number of seconds, not \"${epoch}\"")
    endif()
  else()
    if(EXISTS "${source_dir}/.git")
      find_program(HRMTOOLS_GIT git)
      if(HRMTOOLS_GIT)
        execute_process(COMMAND ${HRMTOOLS_GIT} -C ${source_dir} log -1 --format=%ct
                        OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      endif()
    endif()
    if(NOT epoch MATCHES "^[0-9]+$" AND EXISTS "${source_dir}/cmake/source_date_epoch.txt")
      file(STRINGS "${source_dir}/cmake/source_date_epoch.txt" epoch LIMIT_COUNT 1)
    endif()
    if(NOT epoch MATCHES "^[0-9]+$")
      set(epoch "")
    endif()
  endif()
  set(${variable} "${epoch}" PARENT_SCOPE)
endfunction()
