#include "sample_lines.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#if HRM_NUMBER_FALLBACK
#include <cstdio>
#endif

namespace {

// The number of digits of a whole number below table_whole_limit.
constexpr std::size_t table_digits(std::size_t whole) { return 1 + (whole >= 10) + (whole >= 100); }

// The line of each whole number below table_whole_limit: its digits and CR LF, at the start of
// eight bytes; writing a line stores all eight. Its length is in table_line_sizes.
using TableLine = std::array<char, 8>;
constexpr auto table_lines = [] {
    std::array<TableLine, table_whole_limit> lines{};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t digits = table_digits(i);
        TableLine& line = lines[i];
        for (std::size_t d = 0, rest = i; d < digits; ++d, rest /= 10)
            line[digits - 1 - d] = static_cast<char>('0' + rest % 10);
        line[digits] = '\r';
        line[digits + 1] = '\n';
    }
    return lines;
}();

constexpr auto table_line_sizes = [] {
    std::array<std::uint8_t, table_whole_limit> sizes{};
    for (std::size_t i = 0; i < sizes.size(); ++i)
        sizes[i] = static_cast<std::uint8_t>(table_digits(i) + 2);
    return sizes;
}();

// Writes every digit of a whole number of any size, with its sign, at `to`, which has room for
// sample_line_max - 2 characters. Returns the end of the digits.
char* put_whole_number(double whole, char* to)
{
#if HRM_NUMBER_FALLBACK
    const int length = std::snprintf(to, sample_line_max - 2, "%.0f", whole);
    return to + length;
#else
    return std::to_chars(to, to + sample_line_max - 2, whole, std::chars_format::fixed, 0).ptr;
#endif
}

// The table's whole numbers of `values` into `wholes`, when every one of them has a line there;
// false otherwise.
bool table_wholes_of(const double* values, std::size_t n, std::int32_t* wholes)
{
    for (std::size_t k = 0; k < n; ++k) {
        if (!in_table(values[k]))
            return false;
        wholes[k] = table_whole(values[k]);
    }
    return true;
}

// The lines of any values, each put together on its own.
void write_any_lines(FileOutput& out, const double* values, std::size_t count)
{
    std::size_t i = 0;
    while (i < count) {
        const std::span<char> space = output_space(out, sample_line_max);
        char* to = space.data();
        // A line of any length fits from every position up to `last`.
        const char* const last = space.data() + space.size() - sample_line_max;
        for (; i < count && to <= last; ++i)
            to = format_sample_line(values[i], to);
        output_filled(out, static_cast<std::size_t>(to - space.data()));
    }
}

}  // namespace

char* format_sample_line(double value, char* to)
{
    const double whole = written_whole(value);
    if (std::fabs(whole) < 9.2e18) {
        to = std::to_chars(to, to + 20, static_cast<std::int64_t>(whole)).ptr;
    } else {
        to = put_whole_number(whole, to);
    }
    *to++ = '\r';
    *to++ = '\n';
    return to;
}

void write_table_lines(FileOutput& out, const std::int32_t* wholes, std::size_t n)
{
    constexpr std::size_t longest = 5;  // three digits and CR LF
    const std::span<char> space = output_space(out, n * longest + sizeof(TableLine));
    char* to = space.data();
#pragma GCC unroll 2
    for (std::size_t k = 0; k < n; ++k) {
        const auto whole = static_cast<std::uint32_t>(wholes[k]);
        std::memcpy(to, table_lines[whole].data(), sizeof(TableLine));
        to += table_line_sizes[whole];
    }
    output_filled(out, static_cast<std::size_t>(to - space.data()));
}

void write_sample_lines(FileOutput& out, const double* values, std::size_t count, LineWriter writer)
{
    std::int32_t wholes[table_lines_max];
    while (count > 0) {
        const std::size_t n = std::min(count, table_lines_max);
        if (writer == LineWriter::table && table_wholes_of(values, n, wholes))
            write_table_lines(out, wholes, n);
        else
            write_any_lines(out, values, n);
        values += n;
        count -= n;
    }
}
