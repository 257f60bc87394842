// Files whose "Length" line gives the hours with two digits ("Length=00:17:51.0"), which hrsmooth
// reads as no length: the one-line change that makes a working copy of them.
#pragma once

#include <cstddef>
#include <string_view>

// True when `line` (a line's text from its first character) begins "Length=0", a digit and ":".
bool has_two_digit_hours(std::string_view line);

// Hands `write` the copy of `file` in which every line that begins "Length=0", a digit and ":"
// loses that "0", so hours under ten take one digit ("00:" becomes "0:", "01:" becomes "1:"),
// piece by piece and in order; every other byte stays as it is. Returns the number of lines
// changed. The pieces point into `file`: nothing is copied.
template <typename Write>
std::size_t write_one_digit_hours(std::string_view file, Write write)
{
    constexpr std::size_t zero_at = 7;  // the "0" after "Length="
    std::size_t changed = 0;
    std::size_t piece = 0;  // start of the bytes not yet handed over
    for (std::size_t line = 0; line < file.size();) {
        if (has_two_digit_hours(file.substr(line))) {
            write(file.substr(piece, line + zero_at - piece));
            piece = line + zero_at + 1;
            ++changed;
        }
        const std::size_t end = file.find('\n', line);
        line = end == std::string_view::npos ? file.size() : end + 1;
    }
    write(file.substr(piece));
    return changed;
}
