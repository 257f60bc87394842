# Binary packages of the installed tree: a Debian package and a compressed tar archive; the source
# tarball of the last commit (target source_archive); and SHA256SUMS, the checksums of all three.
#   cmake --workflow --preset package       (or: cd build/release && cpack)
# All land in build/release. Two builds of one commit make them byte for byte the same
# (cmake/reproducible.cmake, cmake/package_normalise.cmake, cmake/package_archives.cmake).

set(CPACK_PACKAGE_NAME hrmtools)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The hrmtools authors")
# Maintainer field of the Debian package: a name and an address in angle brackets.
set(HRMTOOLS_MAINTAINER "The hrmtools maintainers <maintainers@hrmtools.invalid>"
    CACHE STRING "Maintainer of the packages: Name <address>")
set(CPACK_PACKAGE_CONTACT "${HRMTOOLS_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${HRMTOOLS_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION [[
Four command-line tools for runners who train with a heart-rate monitor:
hrsmooth smooths the heart-rate samples of an HRM exercise file with one
of seven moving-average filters, watchsmooth does the same for the files
watches write (two-digit hours, speed, cadence or altitude beside the
heart rate, many files at once), finishcalc prints the finish time of a
race run at a given pace per mile, and pacecalc prints the average pace
per mile of a race run in a given time.]])
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_GENERATOR DEB TGZ)
# Stripping, without .comment and .note, and the compression of the manual pages and the
# changelog are done on the staged files, as Debian's tools do them.
find_program(HRMTOOLS_STRIP NAMES ${CMAKE_STRIP} strip)
find_program(HRMTOOLS_GZIP gzip)
set(CPACK_HRMTOOLS_STRIP "${HRMTOOLS_STRIP}")
set(CPACK_HRMTOOLS_GZIP "${HRMTOOLS_GZIP}")
# The same files from every build of one commit: CPack runs with the commit's time, the staged
# files get it and fixed modes, and the archives are made again in a fixed form.
find_program(HRMTOOLS_TAR tar)
set(CPACK_HRMTOOLS_TAR "${HRMTOOLS_TAR}")
set(CPACK_HRMTOOLS_SOURCE_DATE_EPOCH ${HRMTOOLS_SOURCE_DATE_EPOCH})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/package_environment.cmake)
set(CPACK_HRMTOOLS_RELEASE_FILES "hrmtools_${PROJECT_VERSION}_*.deb"
    "hrmtools-${PROJECT_VERSION}-*.tar.gz" "hrmtools-${PROJECT_VERSION}.tar.gz")
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/package_staging.cmake
    ${PROJECT_SOURCE_DIR}/cmake/package_normalise.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/package_archives.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries the programs link (the C library; the C++ run-time is linked in by the
# release preset) are found by dpkg-shlibdeps where it is installed (package dpkg-dev); without
# it they are named here.
find_program(HRMTOOLS_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(HRMTOOLS_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6")
endif()

include(CPack)

# The source tarball hrmtools-<version>.tar.gz of the last commit, made by git archive; the package
# workflow builds it before CPack runs, so that SHA256SUMS lists it.
find_program(HRMTOOLS_GIT git)
add_custom_target(source_archive
  COMMAND ${CMAKE_COMMAND}
          -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
          -DNAME=hrmtools-${PROJECT_VERSION}
          -DOUTPUT_DIR=${PROJECT_BINARY_DIR}
          -DGIT=${HRMTOOLS_GIT}
          -DGZIP=${HRMTOOLS_GZIP}
          -P ${PROJECT_SOURCE_DIR}/cmake/source_archive.cmake
  VERBATIM)
