# Doubles are read with std::from_chars and printed with std::to_chars where the C++ library has
# them for floating point. Where it lacks them (the libc++ of Debian's Emscripten, for one), the C
# library's strtod and snprintf take their place: both are correctly rounded and exact there too,
# and the tests show the two ways give the same bytes. HRM_NUMBER_FALLBACK forces the C library
# way on any build (the number-fallback preset), so CI tests it on Linux.
option(HRM_NUMBER_FALLBACK
       "Read and print doubles with strtod and snprintf instead of std::from_chars and std::to_chars"
       OFF)

include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_QUIET ON)
check_cxx_source_compiles([[
#include <charconv>
int main()
{
    char text[32] = "1.5";
    double value = 0.0;
    const auto read = std::from_chars(text, text + 3, value);
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 0);
    return read.ptr == written.ptr ? 0 : 1;
}
]] HRM_HAVE_FLOAT_CHARCONV)
unset(CMAKE_REQUIRED_QUIET)

if(HRM_NUMBER_FALLBACK OR NOT HRM_HAVE_FLOAT_CHARCONV)
  set(HRM_USE_NUMBER_FALLBACK ON)
  message(STATUS "Numbers: read with strtod, printed with snprintf")
else()
  set(HRM_USE_NUMBER_FALLBACK OFF)
  message(STATUS "Numbers: read with std::from_chars, printed with std::to_chars")
endif()
