// The sample lines of the smoothed file: each smoothed value as a whole number, then CR LF.
#pragma once

#include "file_output.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>

// The longest sample line: the digits of the largest double, a sign and CR LF, with room to spare.
constexpr std::size_t sample_line_max = 320;

// The whole number a sample line shows for `value`: trunc(value + 0.5).
inline double written_whole(double value)
{
    const double shifted = value + 0.5;
    return std::trunc(shifted);
}

// Puts the text of written_whole(value) followed by CR LF at `to`, which must have room for
// sample_line_max bytes (bytes past the line may be overwritten). Returns the end of the line.
char* format_sample_line(double value, char* to);

// Whole numbers from 0 to table_whole_limit - 1, heart rates among them, have their lines in a
// table.
constexpr std::int32_t table_whole_limit = 1000;

// The whole number written for a value from -0.5 up to (not including) table_whole_limit - 0.5:
// trunc(value + 0.5), which is value + 0.5 cut to an integer there.
inline std::int32_t table_whole(double value)
{
    const double shifted = value + 0.5;
    return static_cast<std::int32_t>(shifted);
}

// The most lines write_table_lines takes at a time.
constexpr std::size_t table_lines_max = 2048;

// Writes the lines of `n` whole numbers, each from 0 to table_whole_limit - 1, from the table;
// n at most table_lines_max.
void write_table_lines(FileOutput& out, const std::int32_t* wholes, std::size_t n);

// Writes one sample line for each value: table_lines_max values at a time, from the table when
// each of them is written as a whole number below table_whole_limit, otherwise each line put
// together by format_sample_line.
void write_sample_lines(FileOutput& out, const double* values, std::size_t count);
