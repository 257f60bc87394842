# Run by CPack on the staged files of every package, after the other staging steps: each file and
# folder gets the time of the last commit and the mode a release expects (rwxr-xr-x for folders
# and programs, rw-r--r-- for the rest), whatever the clock and the umask of the build.
# Expects CPACK_TEMPORARY_DIRECTORY and CPACK_HRMTOOLS_SOURCE_DATE_EPOCH.
set(stage "${CPACK_TEMPORARY_DIRECTORY}")

include(${CMAKE_CURRENT_LIST_DIR}/fixed_archives.cmake)

file(GLOB_RECURSE entries LIST_DIRECTORIES true "${stage}/*")
hrmtools_run_or_fail(COMMAND chmod -R u=rwX,go=rX ${stage})
hrmtools_run_or_fail(COMMAND touch -h -d @${CPACK_HRMTOOLS_SOURCE_DATE_EPOCH} ${stage} ${entries})
