// The series the page plots: the samples as hrsmooth reads them and the whole numbers its
// smoothed file holds, or nothing where hrsmooth refuses the file.
#include "plot_series.hpp"
#include "temp_dir.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Holds copies of the three parts of plot_series's array, so a test can compare them with vectors.
struct Series {
    double interval;
    std::vector<double> raw;
    std::vector<double> smoothed;
};

// The series of `bytes` as a file, or an empty one (interval 0) when there is none.
Series series_of(const std::string& bytes, int mode)
{
    // Each call gets its own folder, which is removed before the result is looked at, so nothing
    // is left behind on either path.
    const TempDir dir = make_temp_dir();
    const std::filesystem::path file = dir.path / "ride.hrm";
    write_file(file, bytes);
    const HeapArray<double> s = plot_series(file.c_str(), mode);
    remove_temp_dir(dir);
    // An empty array means hrsmooth refuses the file, and an interval of 0 marks that case.
    if (!s)
        return {0.0, {}, {}};
    // The count is stored as a double in its own slot. The raw samples start at
    // series_first_sample_slot, and the smoothed ones follow right after them. With a count of 7,
    // raw is slots first to first+6 and smoothed is first+7 to first+13.
    const auto count = static_cast<std::size_t>(s[series_count_slot]);
    const double* raw = &s[series_first_sample_slot];
    return {s[series_interval_slot], {raw, raw + count}, {raw + count, raw + 2 * count}};
}

// Builds a minimal hrsmooth file with CR LF line ends, no SMode line, and the note "Easy ride".
// The samples are appended exactly as given, so a case can put several on one line.
std::string ride(const std::string& length, const std::string& interval, const std::string& samples)
{
    return "[Params]\r\nLength=" + length + "\r\nInterval=" + interval +
           "\r\n[Note]\r\nEasy ride\r\n[HRData]\r\n" + samples;
}

// In the third case the header's length and interval give 13 samples, so the two trailing 7s are
// read as neither raw nor smoothed. In mode 0, -1.7 is expected to become -1, not -2.
TEST(PlotSeries, SamplesAsReadAndTheWholeNumbersWritten)
{
    const struct Case {
        const char* name;
        std::string file;
        int mode;
        double interval;
        std::vector<double> raw;
        std::vector<double> smoothed;
    } cases[] = {
        // The sum at index 3 is exactly 100.5 in this order of terms: written as 101.
        {"mode 3 on a half",
         ride("0:00:30.0", "5", "110\r\n167\r\n103\r\n81\r\n93\r\n122\r\n63\r\n"),
         3,
         5,
         {110, 167, 103, 81, 93, 122, 63},
         {110, 167, 103, 101, 93, 122, 63}},
        // Mode 0 only rounds; the ends are rounded too, the raw trace keeps the fractions.
        {"mode 0 rounds",
         ride("0:00:30.0", "5", "71.5 71.49 -1.7 1e2 +3 0 255.5\r\n"),
         0,
         5,
         {71.5, 71.49, -1.7, 100, 3, 0, 255.5},
         {72, 71, -1, 100, 3, 0, 256}},
        // Samples past the count are not part of the ride.
        {"count from the header",
         ride("0:00:31.0", "2.5", "100 100 100 100 110 100 100 100 100 100 100 100 100 7 7\r\n"),
         4,
         2.5,
         {100, 100, 100, 100, 110, 100, 100, 100, 100, 100, 100, 100, 100},
         {100, 100, 100, 102, 102, 102, 102, 100, 100, 100, 100, 100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Series s = series_of(c.file, c.mode);
        EXPECT_EQ(s.interval, c.interval);
        EXPECT_EQ(s.raw, c.raw);
        EXPECT_EQ(s.smoothed, c.smoothed);
    }
}

// Each case must make plot_series return nothing, which series_of turns into interval 0 and empty
// traces.
TEST(PlotSeries, NothingWhereHrsmoothRefusesTheFile)
{
    // This is the largest finite double. Seven of them in a row make a sum that no double can
    // hold.
    const std::string max = "1.7976931348623157e308 ";
    const struct Case {
        const char* name;
        std::string file;
    } cases[] = {
        {"no [HRData]", "[Params]\r\nLength=0:00:30.0\r\nInterval=5\r\n[Note]\r\nx\r\n"},
        {"two-digit hours", ride("00:00:30.0", "5", "1 2 3 4 5 6 7\r\n")},
        {"no interval", ride("0:00:30.0", "0", "1 2 3 4 5 6 7\r\n")},
        {"too few", ride("0:00:29.9", "5", "1 2 3 4 5 6 7\r\n")},
        {"a word", ride("0:00:30.0", "5", "1 2 3 x 5 6 7\r\n")},
        {"fewer than the header says", ride("1:00:00.0", "1", "1 2 3 4 5 6 7\r\n")},
        {"more than can be counted", ride("9:59:59.9", "0.00001", "1 2 3 4 5 6 7\r\n")},
        {"a smoothed value past the largest double",
         ride("0:00:30.0", "5", max + max + max + max + max + max + max)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Series s = series_of(c.file, 3);
        // Only the interval and the raw trace are checked, because series_of leaves all three
        // empty together.
        EXPECT_EQ(s.interval, 0.0);
        EXPECT_TRUE(s.raw.empty());
    }
}

// The sample lines of an expected file: the first `count` lines after "[HRData]".
std::vector<double> written_samples(const std::filesystem::path& file, std::size_t count)
{
    // Skips lines up to the "[HRData]" header. getline splits at LF and leaves the CR on each
    // line, so the header is compared with its CR. A file without the header yields no values.
    std::istringstream in(read_file(file));
    std::string line;
    while (std::getline(in, line) && line != "[HRData]\r") {
    }
    std::vector<double> values;
    while (values.size() < count && std::getline(in, line))
        values.push_back(std::stod(line));
    return values;
}

// Each expected file in the test data folder is named as its input, then ".mode", then one digit.
// For "ride.mode3.hrm", the input is "ride.hrm", looked for first in the data folder and then in
// the examples folder, and the mode is 3.
TEST(PlotSeries, SmoothedTraceIsWhatTheExpectedFilesHold)
{
    const std::filesystem::path data = HRM_TEST_DATA_DIR;
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        const std::size_t at = name.find(".mode");
        if (at == std::string::npos)
            continue;
        std::filesystem::path input = data / (name.substr(0, at) + ".hrm");
        if (!std::filesystem::exists(input))
            input = std::filesystem::path(HRM_EXAMPLES_DIR) / (name.substr(0, at) + ".hrm");
        // Only the single character after ".mode" is read, so a mode must be one digit.
        const int mode = name[at + 5] - '0';
        SCOPED_TRACE(name);
        const HeapArray<double> s = plot_series(input.c_str(), mode);
        // Every expected file must come from an input that hrsmooth accepts. Without this check,
        // the indexing below would read an empty array.
        ASSERT_TRUE(s);
        const auto count = static_cast<std::size_t>(s[series_count_slot]);
        const double* smoothed = &s[series_first_sample_slot + count];
        EXPECT_EQ(std::vector<double>(smoothed, smoothed + count),
                  written_samples(entry.path(), count));
        ++checked;
    }
    // This check keeps a folder with no expected files from passing without anything being
    // compared.
    EXPECT_GT(checked, 0);
}

}  // namespace
