/*
 * Locates the parts of an HRM text file as byte offsets without changing it. read_watch_layout
 * cuts the file at the first Ctrl-Z and refuses empty or binary input. It then calls
 * scan_watch_header, which records long Length hours, SMode, the note and sample starts, and the
 * length and interval that give the sample count. read_rows splits each sample line into
 * blank-separated fields. With a count it checks that each row starts with a number, that all rows
 * match row 1's column count and that there are enough rows. A refusal sets problem and detail and
 * ends the reading.
 */
#include "watch_layout.hpp"

#include "ascii_case.hpp"
#include "header_scan.hpp"
#include "number_text.hpp"

#include <algorithm>

namespace {

constexpr char ctrl_z = '\x1a';
constexpr double beat_to_beat_interval = 238.0;

bool begins_with(std::string_view line, std::string_view key)
{
    // Compares only the first key.size() bytes, ignoring ASCII case, so "length=5" passes for
    // "Length".
    return ascii_iequal(line.substr(0, std::min(line.size(), key.size())), key);
}

bool is_field_blank(char c) { return c == ' ' || c == '\t'; }

// A byte that a text file of numbers and words does not hold.
bool is_binary_byte(char c)
{
    const auto u = static_cast<unsigned char>(c);
    // Only bytes below 0x20 other than tab, LF, CR, VT and FF count; DEL and bytes above 0x7f
    // pass.
    return u < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f';
}

struct Line {
    std::size_t begin;
    std::size_t text_end;  // before CR LF or LF
    std::size_t end;       // after the line end
};

Line line_at(std::string_view text, std::size_t begin)
{
    const std::size_t lf = text.find('\n', begin);
    if (lf == std::string_view::npos)
        return {begin, text.size(), text.size()};
    // A CR just before the LF is kept out of the text; a last line without LF ends at the text's
    // end.
    const std::size_t text_end = lf > begin && text[lf - 1] == '\r' ? lf - 1 : lf;
    return {begin, text_end, lf + 1};
}

// The hours of a "Length" line when they take two or more digits before their colon.
bool long_hours_of(std::string_view line, std::size_t at, LongHours& hours)
{
    // Starts after the seven bytes of "Length=". The hours run to the first non-digit, which must
    // be a colon, and must take at least two digits (end of at least 9).
    std::size_t end = 7;
    while (end < line.size() && is_digit(line[end]))
        ++end;
    if (end < 9 || end >= line.size() || line[end] != ':')
        return false;
    const std::string_view digits = line.substr(7, end - 7);
    // under_ten holds when every digit but the last is '0'. For "05" the first non-zero digit is
    // at 1, which is size-1, so it is true. For "10" it is at 0, so it is false. "00" gives npos,
    // so it is true.
    hours = {at + 7, digits.size(), digits.find_first_not_of('0') >= digits.size() - 1};
    return true;
}

// The header, as hrsmooth's scan reads it: the Length and Interval values from "[Params]" on, the
// note, and "[HRData]" where the scan would take it (after the note, and after the length where
// "[Params]" came first). Fills `layout` and returns the length and interval found.
void scan_watch_header(std::string_view text, WatchLayout& layout, double& length, double& interval)
{
    bool params = false;
    bool note = false;
    for (std::size_t at = 0; at < text.size();) {
        const Line l = line_at(text, at);
        const std::string_view line = text.substr(l.begin, l.text_end - l.begin);
        LongHours hours;
        if (begins_with(line, "Length") && long_hours_of(line, l.begin, hours))
            layout.long_hours.push_back(hours);
        // This test applies to any Interval line, even before "[Params]". The scan goes on, and
        // read_watch_layout stops on the problem afterwards.
        if (begins_with(line, "Interval") && interval_from_line(line) == beat_to_beat_interval) {
            layout.problem = LayoutProblem::beat_to_beat;
            layout.detail = "Interval=238 marks beat-to-beat (R-R) times, not heart rates";
        }
        if (begins_with(line, "SMode="))
            layout.smode = std::string(line.substr(6));
        // Decided from the state before this line updates it. "[HRData]" counts only when "[Note]"
        // came on an earlier line and, once "[Params]" was seen, a nonzero length has been read.
        const bool hrdata = note && (!params || length != 0.0) && begins_with(line, "[HRData]");
        // Length and Interval are read only after "[Params]", and Interval only once a nonzero
        // length exists. Each keeps the first line giving a nonzero value.
        if (!params)
            params = begins_with(line, "[Params]");
        else if (length == 0.0 && begins_with(line, "Length"))
            length = length_from_line_whole_hours(line);
        else if (length != 0.0 && interval == 0.0 && begins_with(line, "Interval"))
            interval = interval_from_line(line);
        if (!note && begins_with(line, "[Note]")) {
            note = true;
            layout.note_text = l.end;
        }
        if (hrdata) {
            layout.samples = l.end;
            // Stops at the first qualifying "[HRData]"; without one, samples stays npos.
            return;
        }
        at = l.end;
    }
}

// True when the lines from `at` to the next section or the end hold blanks alone.
bool only_blank_lines_follow(std::string_view text, std::size_t at)
{
    // Stops at a line starting with '[', the next section. Each line before it must hold only
    // blanks and tabs.
    for (; at < text.size() && text[at] != '['; at = line_at(text, at).end) {
        const Line l = line_at(text, at);
        for (std::size_t p = l.begin; p < l.text_end; ++p)
            if (!is_field_blank(text[p]))
                return false;
    }
    return true;
}

void refuse(WatchLayout& layout, LayoutProblem problem, std::string detail)
{
    layout.problem = problem;
    layout.detail = std::move(detail);
}

// The rows from `layout.samples`: as many as the count, or the section when there is no count.
void read_rows(std::string_view text, WatchLayout& layout, bool counted)
{
    std::size_t number = 0;
    for (std::size_t at = layout.samples; at < text.size();) {
        const Line l = line_at(text, at);
        // A line starting with '[' opens the next section and ends the rows.
        if (text[l.begin] == '[')
            break;
        ++number;
        // Every offset starts at the line's begin, so a row without fields has an empty rate.
        SampleRow row{l.begin, l.begin, l.begin, l.text_end, l.end, 0};
        for (std::size_t p = l.begin; p < l.text_end;) {
            while (p < l.text_end && is_field_blank(text[p]))
                ++p;
            if (p == l.text_end)
                break;
            const std::size_t field = p;
            while (p < l.text_end && !is_field_blank(text[p]))
                ++p;
            // Only the first field becomes the rate; columns counts every field.
            if (row.columns++ == 0) {
                row.rate_begin = field;
                row.rate_end = p;
            }
        }
        at = l.end;
        // Rows past the count go unchecked into extra_rows. The loop runs on to the next section
        // or the end.
        if (counted && layout.rows.size() == layout.count.count) {
            layout.extra_rows.push_back(row);
            continue;
        }
        layout.rows.push_back(row);
        // Without a count the rows are kept with no check at all.
        if (!counted)
            continue;
        const std::string_view rate = text.substr(row.rate_begin, row.rate_end - row.rate_begin);
        // An empty row followed only by blank lines is dropped and ends the rows. An empty row
        // with data after it is refused.
        if (row.columns == 0 && only_blank_lines_follow(text, l.end)) {
            layout.rows.pop_back();
            break;
        }
        if (row.columns == 0)
            return refuse(layout, LayoutProblem::not_a_number,
                          "sample row " + std::to_string(number) + " is empty");
        if (!is_sample_number(rate))
            return refuse(layout, LayoutProblem::not_a_number,
                          "sample row " + std::to_string(number) + " begins with \"" +
                              quoted_text(rate) + "\", not a heart rate");
        if (row.columns != layout.rows.front().columns)
            return refuse(layout, LayoutProblem::columns_differ,
                          "sample row " + std::to_string(number) + " has " +
                              std::to_string(row.columns) + " numbers, row 1 " +
                              std::to_string(layout.rows.front().columns));
    }
    // Reached only when no row was refused. For example, a count of 100 with 98 rows before the
    // next section is refused.
    if (counted && layout.rows.size() < layout.count.count)
        refuse(layout, LayoutProblem::too_few_rows,
               "the header's length and interval give " + std::to_string(layout.count.count) +
                   " samples, the file has " + std::to_string(layout.rows.size()) + " rows");
}

}  // namespace

std::string quoted_text(std::string_view text)
{
    // Shows at most 24 bytes. A control byte or DEL becomes \x and two lowercase hex digits; a
    // tab, for example, becomes "\x09".
    constexpr std::size_t shown = 24;
    std::string quoted;
    for (const char c : text.substr(0, shown)) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            constexpr char hex[] = "0123456789abcdef";
            quoted += {'\\', 'x', hex[u >> 4], hex[u & 15]};
        } else {
            quoted += c;
        }
    }
    return text.size() > shown ? quoted + "..." : quoted;
}

bool is_sample_number(std::string_view field)
{
    // Needs a digit before or after the point, so "." and "-" fail while ".5" and "5." pass. An
    // exponent needs at least one digit, and nothing may follow the number.
    std::size_t p = 0;
    if (p < field.size() && (field[p] == '+' || field[p] == '-'))
        ++p;
    std::size_t digits = 0;
    for (; p < field.size() && is_digit(field[p]); ++p)
        ++digits;
    if (p < field.size() && field[p] == '.')
        for (++p; p < field.size() && is_digit(field[p]); ++p)
            ++digits;
    if (digits == 0)
        return false;
    if (p < field.size() && (field[p] == 'e' || field[p] == 'E')) {
        ++p;
        if (p < field.size() && (field[p] == '+' || field[p] == '-'))
            ++p;
        const std::size_t exponent = p;
        while (p < field.size() && is_digit(field[p]))
            ++p;
        if (p == exponent)
            return false;
    }
    return p == field.size();
}

WatchLayout read_watch_layout(std::string_view file)
{
    WatchLayout layout;
    if (file.empty()) {
        refuse(layout, LayoutProblem::empty, "the file is empty");
        return layout;
    }
    // find gives npos when there is no Ctrl-Z, and min turns that into the size.
    layout.text_end = std::min(file.find(ctrl_z), file.size());
    const std::string_view text = file.substr(0, layout.text_end);
    if (std::find_if(text.begin(), text.end(), is_binary_byte) != text.end()) {
        refuse(layout, LayoutProblem::binary, "the file holds binary bytes, not HRM text");
        return layout;
    }
    double length = 0.0;
    double interval = 0.0;
    scan_watch_header(text, layout, length, interval);
    // Without a usable "[HRData]" the layout comes back with no rows and no problem.
    if (layout.problem != LayoutProblem::none || layout.samples == std::string_view::npos)
        return layout;
    // Both values must be nonzero for a count. Otherwise count keeps its default verdict, too_few,
    // and the rows are read uncounted.
    if (length != 0.0 && interval != 0.0)
        layout.count = sample_count(length, interval);
    read_rows(text, layout, layout.count.verdict == CountVerdict::counted);
    return layout;
}
