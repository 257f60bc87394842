# Run by CPack once it has made a package, before it copies it to the package folder. CPack's own
# archives depend on the build: a .tar.gz lists its files in the order the file system gives them,
# a .zip holds the owner and local times, and the members of a .deb get the umask's modes. Here
# each is made fixed (cmake/fixed_archives.cmake) from the staged files, whose times and modes
# cmake/package_normalise.cmake has fixed.
# Expects CPACK_PACKAGE_FILES, CPACK_TEMPORARY_DIRECTORY, and CPACK_HRMTOOLS_TAR and
# CPACK_HRMTOOLS_GZIP, or CPACK_HRMTOOLS_ZIP.
include(${CMAKE_CURRENT_LIST_DIR}/fixed_archives.cmake)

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
