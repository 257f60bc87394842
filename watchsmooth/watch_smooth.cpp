#include "watch_smooth.hpp"

#include "hrsmooth_run.hpp"
#include "watch_layout.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace {

// The SMode flags that add a column to each row, by position, in the order the columns follow
// the heart rate.
struct ColumnFlag {
    std::size_t position;
    const char* name;
};
constexpr ColumnFlag column_flags[] = {
    {0, "speed"},
    {1, "cadence"},
    {2, "altitude"},
    {3, "power"},
    {4, "power balance and pedalling index"},
    {7, "air pressure"},
};

// The columns of the rows, named by the SMode flags when they account for them all.
std::string column_words(const WatchLayout& layout)
{
    const std::size_t columns = layout.rows.empty() ? 0 : layout.rows.front().columns;
    if (columns == 1)
        return "heart rate alone";
    std::string names = "heart rate";
    std::size_t named = 1;
    for (const ColumnFlag& flag : column_flags)
        if (flag.position < layout.smode.size() && layout.smode[flag.position] == '1') {
            names += ", " + std::string(flag.name);
            ++named;
        }
    if (named == columns)
        return names;
    return std::to_string(columns) +
           " columns, heart rate first (SMode=" + quoted_text(layout.smode) + ")";
}

bool has_ten_hours_or_more(const WatchLayout& layout)
{
    return std::any_of(layout.long_hours.begin(), layout.long_hours.end(),
                       [](const LongHours& h) { return !h.under_ten; });
}

std::string hours_words(const WatchLayout& layout)
{
    if (layout.long_hours.empty())
        return "one-digit hours";
    return has_ten_hours_or_more(layout) ? "hours of ten or more, read whole" : "two-digit hours";
}

// The input with the leading zeros of hours under ten dropped and each row of the sample section
// cut to its heart rate, keeping the blanks before it and its line end.
std::string make_working_copy(std::string_view input, const WatchLayout& layout)
{
    const std::size_t header_end = std::min(layout.samples, layout.text_end);
    std::string copy;
    std::size_t from = 0;
    for (const LongHours& h : layout.long_hours) {
        if (!h.under_ten)
            continue;
        copy.append(input.substr(from, h.first_digit - from));
        from = h.first_digit + h.digits - 1;
    }
    copy.append(input.substr(from, header_end - from));
    std::size_t rest = header_end;
    for (const auto* rows : {&layout.rows, &layout.extra_rows})
        for (const SampleRow& row : *rows) {
            copy.append(input.substr(row.begin, row.rate_end - row.begin));
            copy.append(input.substr(row.text_end, row.end - row.text_end));
            rest = row.end;
        }
    return copy.append(input.substr(rest));
}

bool write_whole_file(const std::string& name, std::string_view bytes)
{
    std::FILE* f = std::fopen(name.c_str(), "wb");
    if (f == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && written;
}

// The whole of `f` from its start; false when a read failed.
bool read_whole_file(std::FILE* f, std::string& bytes)
{
    char block[4096];
    std::rewind(f);
    while (std::size_t n = std::fread(block, 1, sizeof block, f))
        bytes.append(block, n);
    return std::ferror(f) == 0;
}

struct HrsmoothOutcome {
    int status;
    std::string console;
    std::string output;
};

// hrsmooth MODE on `copy`, through files named from `work`, all removed afterwards.
HrsmoothOutcome run_hrsmooth_on(std::string_view copy, std::int32_t mode, bool whole_hours,
                                const std::string& work)
{
    const std::string in = work + ".in";
    const std::string out = work + ".out";
    const std::string console_name = work + ".console";
    HrsmoothOutcome outcome{-1, "", ""};
    std::FILE* console = std::fopen(console_name.c_str(), "w+b");
    if (console != nullptr && write_whole_file(in, copy)) {
        std::string program = "hrsmooth";
        std::string mode_text = std::to_string(mode);
        std::string in_name = in;
        std::string out_name = out;
        std::array<char*, 5> argv = {program.data(), mode_text.data(), in_name.data(),
                                     out_name.data(), nullptr};
        const int argc = 4;
        outcome.status = whole_hours ? run_hrsmooth_whole_hours(argc, argv.data(), console)
                                     : run_hrsmooth(argc, argv.data(), console);
        read_whole_file(console, outcome.console);  // only for the message of a refusal
        std::FILE* f = std::fopen(out.c_str(), "rb");
        if (outcome.status == 0 && (f == nullptr || !read_whole_file(f, outcome.output)))
            outcome.status = -1;
        if (f != nullptr)
            std::fclose(f);
    }
    if (console != nullptr)
        std::fclose(console);
    std::remove(in.c_str());
    std::remove(out.c_str());
    std::remove(console_name.c_str());
    return outcome;
}

// The whole numbers of hrsmooth's sample lines: the `count` lines after the first
// `header_lines` lines of `output`. False when they are not there.
bool sample_lines_of(std::string_view output, std::size_t header_lines, std::size_t count,
                     std::vector<std::string_view>& values)
{
    std::size_t at = 0;
    for (std::size_t i = 0; i < header_lines; ++i) {
        at = output.find('\n', at);
        if (at == std::string_view::npos)
            return false;
        ++at;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t end = output.find("\r\n", at);
        if (end == std::string_view::npos || end == at)
            return false;
        values.push_back(output.substr(at, end - at));
        at = end + 2;
    }
    return true;
}

std::string first_line(const std::string& text)
{
    return text.substr(0, std::min(text.find_first_of("\r\n"), text.size()));
}

WatchResult refused(int status, std::string report) { return {status, "", std::move(report)}; }

}  // namespace

WatchResult watch_working_copy(std::string_view input)
{
    const WatchLayout layout = read_watch_layout(input);
    if (layout.problem != LayoutProblem::none)
        return refused(watch_bad_input, layout.detail);
    if (has_ten_hours_or_more(layout))
        return refused(watch_bad_input, "a length of ten hours or more has no one-digit form");
    return {watch_ok, make_working_copy(input, layout),
            hours_words(layout) + "; " + column_words(layout) + "; working copy written"};
}

WatchResult smooth_watch_bytes(std::string_view input, std::int32_t mode, const std::string& work)
{
    const WatchLayout layout = read_watch_layout(input);
    if (layout.problem != LayoutProblem::none)
        return refused(watch_bad_input, layout.detail);
    const std::string copy = make_working_copy(input, layout);
    const HrsmoothOutcome h = run_hrsmooth_on(copy, mode, has_ten_hours_or_more(layout), work);
    if (h.status < 0)
        return refused(watch_file_error,
                       "could not write or read hrsmooth's files beside the result");
    if (h.status != 0)
        return refused(watch_refused, "hrsmooth refused the working copy with status " +
                                          std::to_string(h.status) + ": " + first_line(h.console));
    // A file whose header hrsmooth took where this reading did not find it.
    if (layout.samples == std::string_view::npos || layout.count.verdict != CountVerdict::counted)
        return refused(watch_refused, "hrsmooth read the header differently");
    const std::size_t header_lines = static_cast<std::size_t>(
        std::count(copy.begin(), copy.begin() + static_cast<std::ptrdiff_t>(layout.samples), '\n'));
    std::vector<std::string_view> values;
    if (!sample_lines_of(h.output, header_lines, layout.rows.size(), values))
        return refused(watch_refused, "hrsmooth's sample lines do not line up with the rows");

    WatchResult result;
    result.report = hours_words(layout) + "; " + column_words(layout) + "; " +
                    std::to_string(layout.rows.size()) + " heart rates smoothed in mode " +
                    std::to_string(mode);
    // A file that is its own working copy, as hrsmooth reads it, gets hrsmooth's output itself:
    // the same bytes whichever of the two programs smoothed it.
    if (copy == input) {
        result.bytes = h.output;
        return result;
    }
    const std::string prefix = "Filtered (mode " + std::to_string(mode) + "): ";
    std::size_t from = 0;
    if (layout.note_text <= layout.samples) {
        result.bytes.append(input.substr(0, layout.note_text));
        result.bytes.append(prefix);
        from = layout.note_text;
    }
    for (std::size_t i = 0; i < layout.rows.size(); ++i) {
        result.bytes.append(input.substr(from, layout.rows[i].rate_begin - from));
        result.bytes.append(values[i]);
        from = layout.rows[i].rate_end;
    }
    result.bytes.append(input.substr(from));
    return result;
}

bool own_working_copy(std::string_view input)
{
    const WatchLayout layout = read_watch_layout(input);
    return layout.problem == LayoutProblem::none && make_working_copy(input, layout) == input;
}
