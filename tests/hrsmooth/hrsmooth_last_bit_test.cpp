// Inputs whose written output hangs on a last bit: the order of the weighted sum and its
// constants, the sample count from the "Length" and "Interval" lines, and trunc(x + 0.5). The rows
// come from tests/tools/hrsmooth_rows_search.cpp, which computes them with its own copy of the
// rules; each comment names the alternatives that would write something else. Whole heart rates
// where they tell the alternative apart, one decimal where none does.
#include "hrsmooth_fixture.hpp"

#include <array>
#include <string>
#include <vector>

namespace {

std::string header(int mode, const std::string& length_line, const std::string& interval_line)
{
    return crlf_lines({"[Params]", length_line, interval_line, "[Note]",
                       "Filtered (mode " + std::to_string(mode) + "): Easy ride", "[HRData]"});
}

std::string input_file(const std::string& length_line, const std::string& interval_line,
                       const std::vector<std::string>& samples)
{
    std::string text = hrm_file(length_line, interval_line, {});
    for (const std::string& s : samples)
        text += s + "\r\n";
    return text;
}

// What a run of mode `mode` writes when it reads every one of the samples: the header with the
// note, the written lines, then the empty line that the last sample's line end leaves.
std::string written_file(int mode, const std::string& length_line, const std::string& interval_line,
                         const std::vector<std::string>& lines)
{
    std::string text = header(mode, length_line, interval_line);
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text + "\r\n";
}

using Seven = std::array<const char*, 7>;

// Seven whole samples; only the middle one is smoothed, and it is written as `middle`. "Steps"
// are those of the sum: 1 w(+3) and w(-3), 2 w(-1), 3 w(+2), 4 w(-2), 5 w(+1), 6 w(0).
struct WholeSumCase {
    int mode;
    Seven samples;
    const char* middle;
};

const WholeSumCase whole_sum_cases[] = {
    // sum 102.49999999999999; tells apart steps 3,4 / 4,5 / 5,6 swapped, summing from w(-3)
    // upward, and single-precision weights, which all give 102.5
    {3, {"123", "149", "134", "47", "180", "60", "126"}, "102"},
    // sum 109.49999999999999; tells apart steps 2,3 / 3,4 / 4,5 / 5,6 swapped, steps 1,2
    // swapped with w(+3) and w(-3) added one at a time, summing from w(-3) upward, and
    // single-precision weights (109.5 or above)
    {5, {"105", "68", "61", "116", "168", "124", "89"}, "109"},
    // sum 132.5; tells apart w(0) computed as 1 minus the other weights (132.49999999999997)
    {5, {"169", "171", "45", "213", "41", "203", "111"}, "133"},
    // sum 128.49999999999997; tells apart steps 2,3 / 3,4 / 4,5 / 5,6 swapped, steps 1,2
    // swapped with w(+3) and w(-3) added one at a time, summing from w(-3) upward, and
    // single-precision weights (128.5 or above)
    {6, {"177", "93", "97", "66", "177", "195", "140"}, "128"},
    // sum 117.5; tells apart w(0) computed as 1 minus the other weights (117.49999999999999)
    {6, {"174", "42", "138", "147", "105", "114", "65"}, "118"},
    // sum 129.49999999999997; tells apart steps 3,4 / 4,5 / 5,6 swapped, steps 1,2 swapped
    // with w(+3) and w(-3) added one at a time, summing from w(-3) upward, and
    // single-precision weights (129.5 or above)
    {7, {"120", "176", "187", "94", "87", "94", "150"}, "129"},
    // sum 127.49999999999999; tells apart steps 2,3 swapped, single-precision weights and w(0)
    // computed as 1 minus the other weights (127.5 or above)
    {7, {"214", "77", "54", "163", "195", "107", "81"}, "127"},
    // Mode 4 with whole samples sums to a multiple of 0.2, never a half: the middle sample
    // takes one decimal.
    // sum 179.49999999999997; tells apart steps 3,4 / 4,5 / 5,6 swapped, summing from w(-3)
    // upward, and single-precision weights (179.5 or above)
    {4, {"98", "208", "162", "210.5", "106", "211", "159"}, "179"},
    // sum 181.5; tells apart w(0) computed as 1 minus the other weights (181.49999999999997)
    {4, {"117", "211", "213", "176.5", "201", "106", "199"}, "182"},
    // Mode 2: no whole rates tell its alternatives apart, nor a decimal in the middle alone.
    // sum 124.5; tells apart w(0) computed as 1 minus the other weights (124.49999999999999)
    {2, {"102", "89", "164", "124.5", "85", "47", "126"}, "125"},
};

// Modes 1 and 2 need a decimal in the neighbours as well, which are written rounded.
struct DecimalSumCase {
    int mode;
    Seven samples;
    Seven lines;
};

const DecimalSumCase decimal_sum_cases[] = {
    // Mode 1 with whole samples sums exactly in any order (its weights are powers of two).
    // sum 62.5; tells apart steps 5,6 swapped and summing from w(-3) upward (62.499999999999993)
    {1,
     {"100", "100", "128.2", "40.1", "41.6", "100", "100"},
     {"100", "100", "128", "63", "42", "100", "100"}},
    // sum 100.49999999999999; tells apart steps 5,6 swapped, summing from w(-3) upward and
    // single-precision weights (100.5)
    {2,
     {"100", "100", "52.8", "100.5", "148.2", "100", "100"},
     {"100", "100", "53", "100", "148", "100", "100"}},
};

class HrsmoothSums : public HrsmoothRun {
protected:
    // Seven samples, so that only the middle one is smoothed.
    void expect_seven(int mode, const Seven& samples, const std::vector<std::string>& lines)
    {
        const SmoothResult r =
            smooth(std::to_string(mode),
                   input_file("Length=0:00:30.0", "Interval=5", {samples.begin(), samples.end()}));
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.console, "");
        EXPECT_EQ(r.output, written_file(mode, "Length=0:00:30.0", "Interval=5", lines));
    }
};

TEST_F(HrsmoothSums, WeightedSumsFollowTheOrderAndConstantsOfTheirTerms)
{
    for (const WholeSumCase& c : whole_sum_cases) {
        SCOPED_TRACE(std::to_string(c.mode) + ": " + c.samples[3]);
        std::vector<std::string> lines(c.samples.begin(), c.samples.end());
        lines[3] = c.middle;
        expect_seven(c.mode, c.samples, lines);
    }
    for (const DecimalSumCase& c : decimal_sum_cases) {
        SCOPED_TRACE(std::to_string(c.mode) + ": " + c.samples[3]);
        expect_seven(c.mode, c.samples, {c.lines.begin(), c.lines.end()});
    }
}

// A "Length" and an "Interval" line, and the status and sample count they give (0 when refused).
struct CountCase {
    const char* length_line;
    const char* interval_line;
    int status;
    int count;
};

const CountCase count_cases[] = {
    // 0.7 / 0.1 = 6.9999999999999991: tells apart rounding or ceil of the quotient (8),
    // 0.7 * (1 / 0.1) (8), no + 1 (refused), 7 samples refused, seconds from 5 characters
    // ("00.71": 8), seconds from 3 characters ("00.": length 0, status 5)
    {"Length=0:00:00.71", "Interval=0.1", 0, 7},
    // A digit at position 11 is not minutes: tells apart minutes from 3 characters ("001": 66)
    // and 6 samples accepted
    {"Length=0:00105.0", "Interval=1", 7, 0},
    // (9 * 60 + 0.3) * 60 = 32417.999999999996: tells apart 9 * 3600 + 0.3 * 60 = 32418 (7),
    // rounding or ceil of the quotient (7) and 6 samples accepted
    {"Length=9:.3:00.0", "Interval=5403", 7, 0},
    // 5.5 / 1: tells apart rounding and ceil (7) and 6 samples accepted
    {"Length=0:00:05.5", "Interval=1", 7, 0},
    // 5.1 / 1: tells apart ceil (7) and 6 samples accepted
    {"Length=0:00:05.1", "Interval=1", 7, 0},
    // 294 / 49 = 6 but 294 * (1 / 49) is below 6: tells apart the reciprocal (refused), no + 1
    // and 7 samples refused
    {"Length=0:04:54.0", "Interval=49", 0, 7},
    // tells apart no + 1 and 7 samples refused
    {"Length=0:00:06.0", "Interval=1", 0, 7},
    // tells apart 6 samples accepted
    {"Length=0:00:05.0", "Interval=1", 7, 0},
};

// Mode 0 writes the samples back; the input holds two samples more than are counted, so the
// count shows where the empty line falls. Refused runs keep only the header.
TEST_F(HrsmoothRun, SampleCountFollowsTheLengthAndIntervalLines)
{
    for (const CountCase& c : count_cases) {
        SCOPED_TRACE(std::string(c.length_line) + " " + c.interval_line);
        std::vector<std::string> samples(c.status == 0 ? std::size_t(c.count) + 2 : 9);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = std::to_string(60 + i);
        const SmoothResult r = smooth("0", input_file(c.length_line, c.interval_line, samples));
        EXPECT_EQ(r.status, c.status);
        std::string expected = header(0, c.length_line, c.interval_line);
        if (c.status == 0) {
            for (std::size_t i = 0; i < samples.size(); ++i)
                expected +=
                    (i == static_cast<std::size_t>(c.count) ? "\r\n" : "") + samples[i] + "\r\n";
            EXPECT_EQ(r.console, "");
        } else {
            EXPECT_EQ(r.console, "Error: too few data points.\r\n");
        }
        EXPECT_EQ(r.output, expected);
    }
}

// A sample and the line mode 0 writes for it.
struct RoundCase {
    const char* sample;
    const char* line;
};

const RoundCase round_cases[] = {
    // x + 0.5 is exactly 1.0: tells apart nearbyint, std::round, half up decided on x itself
    // (x - floor(x) >= 0.5) and trunc(x), which all write 0
    {"0.49999999999999994", "1"},
    {"0.5", "1"},    // nearbyint and trunc(x) write 0
    {"1.5", "2"},    // trunc(x) writes 1
    {"2.5", "3"},    // nearbyint and trunc(x) write 2
    {"70.5", "71"},  // nearbyint and trunc(x) write 70
    {"71.5", "72"},  // trunc(x) writes 71
    {"-0.5", "0"},   // std::round writes -1
    // x + 0.5 = -0.19999999999999996, truncated to zero: nearbyint, std::round, floor(x + 0.5)
    // and half up on x write -1
    {"-0.7", "0"},
    {"-1.5", "-1"},  // nearbyint and std::round write -2
    {"-1.7", "-1"},  // nearbyint, std::round, floor(x + 0.5) and half up on x write -2
    {"-2.5", "-2"},  // std::round writes -3
    // x + 0.5 rounds to even, 4503599627370498: nearbyint, std::round, half up on x and trunc(x)
    // write ...497, x made single precision first ...496
    {"4503599627370497", "4503599627370498"},
};

TEST_F(HrsmoothRun, WrittenValuesAreTruncatedAfterAddingOneHalf)
{
    std::vector<std::string> samples;
    std::vector<std::string> lines;
    for (const RoundCase& c : round_cases) {
        samples.push_back(c.sample);
        lines.push_back(c.line);
    }
    // One second apart, so that the length counts every sample.
    const std::string seconds = std::to_string(samples.size() - 1);
    const std::string length_line =
        "Length=0:00:" + std::string(seconds.size() < 2 ? "0" : "") + seconds + ".0";
    const SmoothResult r = smooth("0", input_file(length_line, "Interval=1", samples));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.console, "");
    EXPECT_EQ(r.output, written_file(0, length_line, "Interval=1", lines));
}

}  // namespace
