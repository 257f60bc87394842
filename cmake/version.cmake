# The version of project() as a header the programs include for their banners: hrm_version.
configure_file(${PROJECT_SOURCE_DIR}/cmake/version.hpp.in
               ${PROJECT_BINARY_DIR}/generated/hrmtools_version.hpp @ONLY)
add_library(hrm_version INTERFACE)
target_include_directories(hrm_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
