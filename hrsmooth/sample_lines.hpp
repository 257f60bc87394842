// The sample lines of the smoothed file: each smoothed value as a whole number, then CR LF.
// format_sample_line puts together the line of any value; whole numbers below table_whole_limit,
// heart rates among them, take the same line from a table, which is faster.
#pragma once

#include "file_output.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>

// The longest sample line: the digits of the largest double, a sign and CR LF, with room to spare.
constexpr std::size_t sample_line_max = 320;

// A smoothed value moved up by a half, which a sample line shows cut toward zero to a whole
// number: the one rounding of the smoothed values, which written_whole and table_whole both take.
inline double half_up(double value) { return value + 0.5; }

// The whole number a sample line shows for `value`: trunc(value + 0.5).
inline double written_whole(double value) { return std::trunc(half_up(value)); }

// Whole numbers from 0 to table_whole_limit - 1 have their lines in a table.
constexpr std::int32_t table_whole_limit = 1000;

// True when the line of `value` is in the table.
inline bool in_table(double value)
{
    const double shifted = half_up(value);
    return shifted >= 0.0 && shifted < table_whole_limit;
}

// written_whole(value) as the integer that indexes the table, for a value in_table: there the
// conversion, which cuts toward zero, is trunc.
inline std::int32_t table_whole(double value) { return static_cast<std::int32_t>(half_up(value)); }

// Puts the text of written_whole(value) followed by CR LF at `to`, which must have room for
// sample_line_max bytes (bytes past the line may be overwritten). Returns the end of the line.
char* format_sample_line(double value, char* to);

// The most lines write_table_lines takes at a time.
constexpr std::size_t table_lines_max = 2048;

// Writes the lines of `n` whole numbers, each from 0 to table_whole_limit - 1, from the table:
// the same bytes as format_sample_line gives for them. n at most table_lines_max.
void write_table_lines(FileOutput& out, const std::int32_t* wholes, std::size_t n);

// How write_sample_lines puts the lines together: the tool takes them from the table, a
// table_lines_max of them at a time, where it has all of them; the plain reference, for tests,
// puts every line together by format_sample_line.
enum class LineWriter { table, general };

// Writes one sample line for each value.
void write_sample_lines(FileOutput& out, const double* values, std::size_t count,
                        LineWriter writer = LineWriter::table);
