// The pieces of hrsmooth that carry arithmetic: mode text, header values, sample count, filter
// sums and the written whole numbers.
#include "filter_table.hpp"
#include "header_scan.hpp"
#include "hrsmooth_run.hpp"
#include "sample_lines.hpp"
#include "sample_smoothing.hpp"
#include "sample_stage.hpp"
#include "sample_store.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// parse_mode skips leading blanks, takes one sign, stops at the first non-digit and gives 0 when
// no digit follows. Values wrap modulo 2^32 into a signed 32-bit result: "2147483648" becomes the
// minimum, and "4294967299", which is 2^32 + 3, becomes 3.
TEST(ParseMode, ReadsLikeTheCLibraryWithWrapAround)
{
    const struct Case {
        const char* text;
        std::int32_t mode;
    } cases[] = {
        {"3", 3},
        {"3x", 3},
        {" \t5", 5},
        {"+3", 3},
        {"-0", 0},
        {"-1", -1},
        {"abc", 0},
        {"", 0},
        {"- 3", 0},
        {"2147483647", 2147483647},
        {"2147483648", std::numeric_limits<std::int32_t>::min()},
        {"4294967299", 3},
        {"99999999999999999999", 1661992959},  // 10^20 - 1 modulo 2^32, as a signed value
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parse_mode(c.text), c.mode);
    }
}

// length_from_line reads hours, minutes and seconds from fixed offsets after "Length=". A
// two-digit hour shifts every field and gives 0. Missing fields count as zero, so "0:08" is 480
// seconds and "9" is nine hours. The seconds field ends one digit after its point, so "30.0999"
// reads as 30.0.
TEST(HeaderValues, LengthFieldsAtFixedPositions)
{
    const struct Case {
        const char* line;
        double seconds;
    } cases[] = {
        {"Length=1:05:23.4\n", (1 * 60 + 5) * 60 + 23.4},
        {"Length=0:08:20.0", 500.0},
        {"Length=01:05:23.4", 0.0},  // fields read "0", ":0" and ":23."
        {"Length=0:08:20", 500.0},
        {"Length=0:08", 480.0},
        {"Length=9", 32400.0},
        {"Length", 0.0},
        {"Length=0:00:30.0999", 30.0},
        {"Length=1: 2: 3.5", 3723.5},  // blanks inside a field are skipped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(length_from_line(c.line), c.seconds);
    }
    // interval_from_line takes the number after either '=' or ':', ignores trailing text such as "
    // s", and gives 0 when there is no number.
    EXPECT_EQ(interval_from_line("Interval=5\n"), 5.0);
    EXPECT_EQ(interval_from_line("Interval:0.5 s"), 0.5);
    EXPECT_EQ(interval_from_line("Interval="), 0.0);
    EXPECT_EQ(interval_from_line("Interval"), 0.0);
}

// The reading watchsmooth asks for: hours of two or more digits read up to their colon; every
// other line read as length_from_line reads it.
TEST(HeaderValues, LengthWithWholeHours)
{
    const struct Case {
        const char* line;
        double seconds;
    } cases[] = {
        {"Length=12:15:23.4\r\n", (12 * 60 + 15) * 60 + 23.4},
        {"Length=01:05:23.4", (1 * 60 + 5) * 60 + 23.4},
        {"Length=00:00:30.0", 30.0},
        {"Length=100:00:00.0", 360000.0},
        {"Length=1:05:23.4", (1 * 60 + 5) * 60 + 23.4},  // one digit: as length_from_line
        {"Length=9", 32400.0},
        {"Length=12", 3600.0},  // no colon after the hours: hours "1" as length_from_line
        {"Length=:05:23.4", length_from_line("Length=:05:23.4")},
    };
    // The last case is checked against whatever length_from_line gives, so both readings must
    // agree on a line with no hours at all.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(length_from_line_whole_hours(c.line), c.seconds);
    }
}

// The count is the whole part of length / interval plus one: 30 / 5 gives 6 intervals, so 7
// samples, and 502.4 / 5 = 100.48 gives 101. Under seven samples, as with 29.9 / 5, or a negative
// quotient is too_few. A quotient that overflows, is infinite, or would push the count past
// 2147483647 is uncountable.
TEST(SampleCount, FromLengthAndInterval)
{
    const double inf = std::numeric_limits<double>::infinity();
    constexpr CountVerdict counted = CountVerdict::counted;
    constexpr CountVerdict too_few = CountVerdict::too_few;
    constexpr CountVerdict uncountable = CountVerdict::uncountable;
    const struct Case {
        double length, interval;
        CountVerdict verdict;
        std::size_t count;  // when counted
    } cases[] = {
        {30.0, 5.0, counted, 7},
        {29.9, 5.0, too_few, 0},
        {500.0, 5.0, counted, 101},
        {502.4, 5.0, counted, 101},
        {30.0, -5.0, too_few, 0},
        {-30.0, 5.0, too_few, 0},
        {1e300, -1e-300, too_few, 0},
        {30.0, 1e-320, uncountable, 0},
        {2147483646.0, 1.0, counted, 2147483647},
        {2147483647.0, 1.0, uncountable, 0},
        {inf, 1.0, uncountable, 0},
        {inf, inf, uncountable, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " / " + std::to_string(c.interval));
        const SampleCount got = sample_count(c.length, c.interval);
        EXPECT_EQ(got.verdict, c.verdict);
        if (c.verdict == counted) {
            EXPECT_EQ(got.count, c.count);
        }
    }
}

// The order of the terms: accumulating from the first weight upward would miss the tie at 100.5.
TEST(SmoothStretch, TermOrderDecidesTheTie)
{
    // These seven samples at mode 3 smooth to exactly 100.5, which format_sample_line writes as
    // 101. Any tiny loss from another summing order turns it into 100.
    const double x[7] = {110, 167, 103, 81, 93, 122, 63};
    SampleStore store;
    ASSERT_TRUE(allocate_store(store, 7));
    for (double v : x)
        keep_sample(store, v);
    double y[1];
    // Index 3 is the only one of seven samples with three neighbours on each side, so one result
    // is asked for and written to y.
    smooth_stretch(store, filter_row(3), 3, 1, y);
    EXPECT_EQ(y[0], 100.5);
    const FilterRow& w = filter_row(3);
    double upward = 0.0;
    for (int k = 0; k < 7; ++k)
        upward += w[static_cast<std::size_t>(k)] * x[k];
    EXPECT_LT(upward, 100.5);
}

// Each row must mirror itself, so the filter does not shift the series. Its weights must add to 1,
// within rounding, so a constant series keeps its level.
TEST(FilterTable, RowsAreWeightsThatSumToOne)
{
    for (int mode = 0; mode <= filter_mode_max; ++mode) {
        SCOPED_TRACE(mode);
        const FilterRow& w = filter_row(mode);
        double sum = 0.0;
        for (std::size_t k = 0; k < 7; ++k) {
            EXPECT_EQ(w[k], w[6 - k]);  // symmetric
            sum += w[k];
        }
        EXPECT_NEAR(sum, 1.0, 1e-12);
    }
}

// format_sample_line writes trunc(value + 0.5) and then CR LF. For -1.7 the sum is -1.2, which
// gives "-1". For -0.7 it is -0.2, which gives "0" with no sign. Adding 0.5 to 0.49999999999999994
// rounds to 1.0 in double arithmetic.
TEST(FormatSampleLine, WholeNumberOfValuePlusHalf)
{
    const struct Case {
        double value;
        const char* text;
    } cases[] = {
        {100.5, "101\r\n"},
        {100.49999999999999, "100\r\n"},
        {0.49999999999999994, "1\r\n"},
        {-1.7, "-1\r\n"},
        {-0.5, "0\r\n"},
        {-0.7, "0\r\n"},
        {-1.5, "-1\r\n"},
        {4294967296.0, "4294967296\r\n"},
        {-9.2e18, "-9200000000000000000\r\n"},
        {1e19, "10000000000000000000\r\n"},
        {1.7976931348623157e308, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        char text[sample_line_max];
        // The returned length, not a terminator, bounds the text, so the string is built from it.
        const std::string got(text, format_sample_line(c.value, text));
        if (c.text != nullptr) {
            EXPECT_EQ(got, c.text);
        } else {
            // The largest double has 309 integer digits, and with CR LF that is 311 characters.
            // That is exact whole-number output compared with printf's "%.0f".
            char exact[sample_line_max];
            std::snprintf(exact, sizeof exact, "%.0f\r\n", c.value);
            EXPECT_EQ(got, exact);
            EXPECT_EQ(got.size(), 311u);
        }
    }
}

}  // namespace
