// The whole hrsmooth run: hrsmooth MODE IN OUT.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Checks the arguments, smooths IN into OUT and returns the exit status. Messages go to `console`.
int run_hrsmooth(int argc, char** argv, std::FILE* console);

// The same run with the input read in blocks of `input_block` bytes (at least 1) instead of the
// tool's own size, so that tests can make lines and numbers cross block boundaries. It also uses
// the processor's vector paths however few the samples, which the tool does only for many.
int run_hrsmooth_in_blocks(int argc, char** argv, std::FILE* console, std::size_t input_block);

// The same run with the hours of the "Length" line read whole (length_from_line_whole_hours), for
// lengths of ten hours or more that have no one-digit form; used by watchsmooth.
int run_hrsmooth_whole_hours(int argc, char** argv, std::FILE* console);

// The filter mode text read as a whole number: blanks skipped, optional sign, digits; no digits
// gives 0, and the value wraps around in 32 bits.
std::int32_t parse_mode(const char* text);
