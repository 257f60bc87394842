// Long sample series through the whole tool, against the smoothing computed here from the same
// values: numbers cut by the read blocks, stretches of the writer, and samples that are no longer
// whole numbers below 256 showing up first, halfway or last.
#include "file_output.hpp"
#include "filter_table.hpp"
#include "hrsmooth_fixture.hpp"
#include "sample_lines.hpp"
#include "sample_smoothing.hpp"
#include "sample_store.hpp"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Heart rates as a random walk between 40 and 220.
std::vector<double> walk(std::size_t count)
{
    std::vector<double> values;
    std::uint32_t state = 12345;
    int hr = 120;
    for (std::size_t i = 0; i < count; ++i) {
        state = state * 1103515245u + 12345u;
        const int step = static_cast<int>(state >> 16) % 7 - 3;
        hr = hr + step < 40 || hr + step > 220 ? hr - step : hr + step;
        values.push_back(hr);
    }
    return values;
}

// A header whose length and interval make exactly `count` samples.
std::string header_for(std::size_t count)
{
    char interval[64];
    const double seconds = 7200.0 / (static_cast<double>(count) - 0.5);
    std::snprintf(interval, sizeof interval, "Interval=%.17g", seconds);
    return crlf_lines({"[Params]", "Length=2:00:00.0", interval, "[Note]", "Series", "[HRData]"});
}

// The three first and last samples as they are; every other one the weighted sum of the seven
// around it, its terms added in the tool's order.
std::vector<double> smoothing_of(const std::vector<double>& x, int mode)
{
    const FilterRow& w = filter_row(mode);
    std::vector<double> y = x;
    for (std::size_t i = 3; i + 3 < x.size(); ++i) {
        double sum = w[6] * x[i + 3] + w[0] * x[i - 3];
        sum += w[2] * x[i - 1];
        sum += w[5] * x[i + 2];
        sum += w[1] * x[i - 2];
        sum += w[4] * x[i + 1];
        sum += w[3] * x[i];
        y[i] = sum;
    }
    return y;
}

std::string expected_lines(const std::vector<double>& samples, int mode)
{
    const std::vector<double> smoothed = smoothing_of(samples, mode);
    std::string text;
    char line[sample_line_max];
    for (double v : smoothed)
        text.append(line, format_sample_line(v, line));
    return text;
}

TEST_F(HrsmoothRun, LongSeriesMatchTheSmoothingOfTheirValues)
{
    const struct Case {
        std::size_t count;
        std::size_t odd_at;  // where `odd` replaces the walk; count: nowhere
        const char* odd;
        int mode;
    } cases[] = {
        {7, 7, "", 3},          {2054, 2054, "", 7},      // 2048 interior samples
        {4103, 4103, "", 5},    {100000, 100000, "", 3},  // several read blocks
        {100000, 0, "300", 3},  {100000, 50000, "97.5", 6}, {100000, 99999, "-4", 2},
        {4103, 2051, "1e3", 1}, {140000, 140000, "", 5},  // enough samples for the widest vectors
                                                          // the processor has
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " samples, odd one at " + std::to_string(c.odd_at));
        std::vector<double> samples = walk(c.count);
        std::string input = header_for(c.count);
        for (std::size_t i = 0; i < c.count; ++i) {
            std::string text = std::to_string(static_cast<int>(samples[i]));
            if (i == c.odd_at) {
                text = c.odd;
                samples[i] = std::stod(text);
            }
            input += text + (i % 5 == 0 ? "\r\n" : "\n");
        }
        const SmoothResult r = smooth(std::to_string(c.mode), input);
        EXPECT_EQ(r.status, 0);
        const std::size_t data = r.output.find("[HRData]\r\n") + 10;
        EXPECT_TRUE(r.output.substr(data) == expected_lines(samples, c.mode) + "\r\n");
    }
}

// Whole samples from 0 to 255, kept compact and written from the table as the tool does, and kept
// as doubles and written line by line by format_sample_line, the plain way: both must write what
// the sums in their order give, at both ends of the byte's range.
TEST_F(HrsmoothRun, FastAndPlainPathsWriteTheSmoothingOfByteSamples)
{
    std::vector<double> swings;  // the largest steps, up and down
    for (std::size_t i = 0; i < 4103; ++i)
        swings.push_back(i % 3 == 0 ? 255 : (i % 5 == 0 ? 0 : 254));
    const struct Series {
        const char* name;
        std::vector<double> samples;
    } series[] = {
        {"a walk over three stretches", walk(2 * 2048 + 11)},
        {"all 255", std::vector<double>(2054, 255)},
        {"0 and 255", swings},
        {"the seven-sample ride", {110, 167, 103, 81, 93, 122, 63}},
    };
    const struct Paths {
        bool compact;
        LineWriter writer;
        const char* name;
    } every_paths[] = {{true, LineWriter::table, "compact store, table"},
                       {false, LineWriter::general, "doubles, format_sample_line"}};
    for (const Paths& paths : every_paths) {
        for (const Series& s : series) {
            for (int mode = 0; mode <= filter_mode_max; ++mode) {
                SCOPED_TRACE(std::string(s.name) + ", mode " + std::to_string(mode) + ", " +
                             paths.name);
                SampleStore store;
                ASSERT_TRUE(allocate_store(store, s.samples.size()));
                if (!paths.compact)
                    widen_samples(store);
                for (double v : s.samples)
                    keep_sample(store, v);
                ASSERT_EQ(samples_within_byte(store), paths.compact);
                const std::filesystem::path file = dir.path / "lines.txt";
                FileOutput out;
                ASSERT_TRUE(open_file_output(out, file.string().c_str()));
                write_smoothed_samples(out, store, filter_row(mode), paths.writer);
                ASSERT_TRUE(close_file_output(out));
                EXPECT_TRUE(read_file(file) == expected_lines(s.samples, mode));
            }
        }
    }
}

}  // namespace
