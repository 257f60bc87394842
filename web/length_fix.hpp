// Files whose "Length" line gives the hours with two digits ("Length=00:17:51.0"), which hrsmooth
// reads as no length: the one-line change that makes a working copy of them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct LengthFix {
    std::string text;     // the file with each such line changed
    std::size_t changed;  // lines changed; 0 when the file has none
};

// Every line that begins "Length=0" followed by a digit and ":" loses that "0", so hours under ten
// take one digit ("00:" becomes "0:", "01:" becomes "1:"); every other byte stays as it is.
LengthFix one_digit_hours(std::string_view file);
