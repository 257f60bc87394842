# cmake -DSOURCE_DIR=... -DNAME=hrmtools-<version> -DOUTPUT_DIR=... -DGIT=... -DGZIP=...
#       -P source_archive.cmake
# Makes the source tarball OUTPUT_DIR/NAME.tar.gz of the last commit with git archive: the files
# of the commit under NAME/, all with the time of the commit, owner root and mode rw-r--r-- or
# rwxr-xr-x, and cmake/source_date_epoch.txt filled with the time of the commit, so that a build
# from the tarball makes the same release files as one from git. gzip -n stores no name and no
# time. Changes not committed are not in it; without a git checkout there is nothing to make.
cmake_minimum_required(VERSION 3.25)
if(NOT EXISTS ${SOURCE_DIR}/.git OR NOT GIT)
  message(STATUS "${SOURCE_DIR} is not a git checkout: no source tarball")
  return()
endif()

execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} status --porcelain --untracked-files=no
                OUTPUT_VARIABLE changes RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "git status failed in ${SOURCE_DIR}")
endif()
if(changes)
  message(WARNING "${NAME}.tar.gz holds the last commit, without the changes not committed:\n"
                  "${changes}")
endif()

set(tar ${OUTPUT_DIR}/${NAME}.tar)
execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} -c tar.umask=0022 archive --format=tar
                        --prefix=${NAME}/ -o ${tar} HEAD
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "git archive failed in ${SOURCE_DIR}")
endif()
execute_process(COMMAND ${GZIP} -9nf ${tar} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "gzip of ${tar} failed")
endif()
message(STATUS "Source tarball: ${tar}.gz")
