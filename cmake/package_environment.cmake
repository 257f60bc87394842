# Read by CPack before it makes each package: SOURCE_DATE_EPOCH, the time of the last commit, for
# CPack and every tool it runs, so that no time of building gets into a package. The Debian
# package's members and their archives take it as their time, and strip writes it as the link
# time of the Windows programs.
# Expects CPACK_HRMTOOLS_SOURCE_DATE_EPOCH.
set(ENV{SOURCE_DATE_EPOCH} ${CPACK_HRMTOOLS_SOURCE_DATE_EPOCH})
