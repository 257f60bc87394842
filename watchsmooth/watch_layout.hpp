// Where the parts of an HRM file as watches write it lie: the Length lines, the note, the sample
// rows and their columns, found in the bytes without changing them.
#pragma once

#include "sample_stage.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// What makes a file one that watchsmooth does not smooth; `none` when the layout is usable.
enum class LayoutProblem {
    none,
    empty,           // no bytes at all
    binary,          // a NUL or another control byte that text does not hold
    beat_to_beat,    // Interval=238: the rows hold times between beats, not heart rates
    too_few_rows,    // fewer rows than the header's length and interval give
    columns_differ,  // two rows with different numbers of columns
    not_a_number,    // a row whose first field is not a number
};

// One sample row: byte offsets into the file.
struct SampleRow {
    std::size_t begin;       // first byte of the line
    std::size_t rate_begin;  // first byte of the heart rate, the first field
    std::size_t rate_end;    // one past its last byte
    std::size_t text_end;    // end of the line's text, before its CR LF or LF
    std::size_t end;         // one past the line end (or the end of the text)
    std::size_t columns;     // number of fields, separated by blanks and tabs
};

// A "Length" line whose hours take more than one digit ("Length=00:52:10.0").
struct LongHours {
    std::size_t first_digit;  // offset of the hours' first digit
    std::size_t digits;       // how many digits the hours take
    bool under_ten;           // the leading digits are all "0": a one-digit form exists
};

struct WatchLayout {
    LayoutProblem problem = LayoutProblem::none;
    std::string detail;                 // for a problem: what and where, in words
    std::size_t text_end = 0;           // the first Ctrl-Z, or the size: the text hrsmooth reads
    std::vector<LongHours> long_hours;  // every header Length line with two or more hour digits
    std::size_t note_text = std::string_view::npos;  // start of the line after "[Note]"
    std::size_t samples = std::string_view::npos;    // start of the line after "[HRData]"
    std::string smode;  // the digits after "SMode=", when there is such a line
    SampleCount count{CountVerdict::too_few, 0};  // hrsmooth's count from Length and Interval
    std::vector<SampleRow> rows;        // the rows hrsmooth reads (all of the section when the
                                        // count is not known)
    std::vector<SampleRow> extra_rows;  // the rows after the count, up to the next section
};

// Finds the layout of `file`. The sample rows and their checks apply only where the header gives
// hrsmooth a count; a file it refuses for its header is left for hrsmooth to report.
WatchLayout read_watch_layout(std::string_view file);

// `text` as a report line may quote it: its first 24 bytes, control bytes written as \xNN, and
// "..." when it goes on, so that a quote never breaks the line.
std::string quoted_text(std::string_view text);

// True when `field` is a whole number as hrsmooth reads a sample: optional sign, digits with an
// optional point and fraction, an optional exponent.
bool is_sample_number(std::string_view field);
