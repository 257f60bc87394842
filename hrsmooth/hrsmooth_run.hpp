// The whole hrsmooth run: hrsmooth MODE IN OUT.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Exit statuses of hrsmooth.
enum HrsmoothStatus : int {
    status_ok = 0,
    status_usage = 1,
    status_same_file = 2,
    status_input_open = 3,
    status_output_open = 4,
    status_input_read = 5,
    status_times = 6,
    status_too_few = 7,
    status_memory = 8,
    status_hr_data = 9,
    status_output_write = 10,
};

// The message of status_memory, wherever the memory ran out.
inline constexpr char not_enough_memory[] = "Error: not enough memory.\n";

// Checks the arguments, smooths IN into OUT and returns the exit status. Messages go to `console`.
int run_hrsmooth(int argc, char** argv, std::FILE* console);

// The same run with the input read in blocks of `input_block` bytes (at least 1) instead of the
// tool's own size, so that tests can make lines and numbers cross block boundaries.
int run_hrsmooth_in_blocks(int argc, char** argv, std::FILE* console, std::size_t input_block);

// The same run with the hours of the "Length" line read whole (length_from_line_whole_hours), for
// lengths of ten hours or more that have no one-digit form; used by watchsmooth.
int run_hrsmooth_whole_hours(int argc, char** argv, std::FILE* console);

// The filter mode text read as a whole number: blanks skipped, optional sign, digits; no digits
// gives 0, and the value wraps around in 32 bits.
std::int32_t parse_mode(const char* text);

// The mode from its text (parse_mode), brought into the rows of the filter table: a mode above
// the last or below 0 becomes that row, with its notice written to `console`.
std::int32_t settle_mode(std::FILE* console, const char* text);
