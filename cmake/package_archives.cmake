# Run by CPack once it has made a package, before it copies it to the package folder. CPack's own
# archives depend on the build: a .tar.gz lists its files in the order the file system gives them,
# a .zip holds the owner and local times, and the members of a .deb get the umask's modes. Here
# each is made fixed (cmake/fixed_archives.cmake) from the staged files, whose times and modes
# cmake/package_normalise.cmake has fixed. Then SHA256SUMS is written anew in the package folder:
# this package and the release files already there (CPACK_HRMTOOLS_RELEASE_FILES, names with
# wildcards).
# Expects CPACK_PACKAGE_FILES, CPACK_TEMPORARY_DIRECTORY, CPACK_PACKAGE_DIRECTORY,
# CPACK_HRMTOOLS_RELEASE_FILES, and CPACK_HRMTOOLS_TAR and CPACK_HRMTOOLS_GZIP, or
# CPACK_HRMTOOLS_ZIP.
include(${CMAKE_CURRENT_LIST_DIR}/fixed_archives.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/sha256sums.cmake)

# The staged folder is the archive's top folder.
get_filename_component(folder "${CPACK_TEMPORARY_DIRECTORY}" DIRECTORY)
get_filename_component(top "${CPACK_TEMPORARY_DIRECTORY}" NAME)

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(package MATCHES "\\.tar\\.gz$")
    hrmtools_make_tar_gz(${package} ${folder} ${top} "${CPACK_HRMTOOLS_TAR}"
                         "${CPACK_HRMTOOLS_GZIP}")
  elseif(package MATCHES "\\.zip$")
    hrmtools_make_zip(${package} ${folder} ${top} "${CPACK_HRMTOOLS_ZIP}")
  elseif(package MATCHES "\\.deb$")
    hrmtools_fix_ar_member_modes(${package})
  else()
    message(FATAL_ERROR "no fixed form known for ${package}")
  endif()
endforeach()

hrmtools_write_sha256sums(${CPACK_PACKAGE_DIRECTORY} PATTERNS ${CPACK_HRMTOOLS_RELEASE_FILES}
                          STAGED ${CPACK_PACKAGE_FILES})
