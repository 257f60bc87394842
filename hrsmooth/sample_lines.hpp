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

// The whole number a sample line shows for `value`: trunc(value + 0.5). The one rounding of the
// smoothed values.
inline double written_whole(double value) { return std::trunc(value + 0.5); }

// Puts the text of written_whole(value) followed by CR LF at `to`, which must have room for
// sample_line_max bytes (bytes past the line may be overwritten). Returns the end of the line.
char* format_sample_line(double value, char* to);

// Whole numbers from 0 to table_whole_limit - 1 have their lines in a table.
constexpr std::uint32_t table_whole_limit = 1000;

// The line of `whole`, below table_whole_limit, from the table: the same bytes as
// format_sample_line gives. Puts eight bytes at `to` (those past the line may be overwritten) and
// returns the end of the line.
char* table_sample_line(std::uint32_t whole, char* to);

// How write_sample_lines puts the lines together: the tool takes them from the table where it has
// them; the plain reference, for tests, puts every line together by format_sample_line.
enum class LineWriter { table, general };

// Writes one sample line for each value.
void write_sample_lines(FileOutput& out, const double* values, std::size_t count,
                        LineWriter writer = LineWriter::table);
