// Runs whose last printed digit depends on the order of the arithmetic or on a constant: each row
// tells the calculators' rule apart from the alternatives its comment names (with what they would
// print). The rows were found by tests/tools/calculator_rows_search.cpp; c is 0.016666666666666666.
#include "finishcalc.hpp"
#include "pacecalc.hpp"
#include "tool_runs.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(CalculatorsLastBit, FinishcalcRows)
{
    check_tool_runs(
        run_finishcalc,
        {
            // Total minutes (seconds * c + minutes) * miles against seconds * c * miles +
            // minutes * miles (either order), seconds * (c * miles) + minutes * miles and the
            // constant 1.0f / 60.0f: 3:12:16.3; half marathon 13.1: 3:12:08.0; 13.1094: 3:12:16.3.
            {{"h", "14:40"}, 0, "\r\nFinish time is 3:12:16.2, or 192:16.2\r\n"},
            // The distributed sums (both orders, both associations): 1:27:23.7; marathon 26.2:
            // 1:27:20.0.
            {{"m", "3:20"}, 0, "\r\nFinish time is 1:27:23.8, or 87:23.8\r\n"},
            // The distributed sums, 1.0f / 60.0f and seconds = fraction / c: 0:21.0.
            {{"0.1", "3:29.5"}, 0, "\r\nFinish time is 0:20.9\r\n"},
            // The same alternatives: 0:21.7.
            {{"0.1", "3:36.5"}, 0, "\r\nFinish time is 0:21.6\r\n"},
            // (seconds / 60 + minutes) * miles, 1.0f / 60.0f, (minutes * 60 + seconds) * c * miles
            // and half marathon 13.1094: 2:06:33.0; 13.1: 2:06:27.5.
            {{"h", "9:39.2"}, 0, "\r\nFinish time is 2:06:32.9, or 126:32.9\r\n"},
            // seconds / 60, 1.0f / 60.0f and marathon 26.2188: 3:15:04.1; 26.2: 3:14:55.7.
            {{"m", "7:26.4"}, 0, "\r\nFinish time is 3:15:04.0, or 195:04.0\r\n"},
            // The same alternatives: 3:52:49.4; marathon 26.2: 3:52:39.4.
            {{"m", "8:52.8"}, 0, "\r\nFinish time is 3:52:49.3, or 232:49.3\r\n"},
            // (minutes * 60 + seconds) * c * miles: 1:20:24.2; half marathon 13.1: 1:20:20.8.
            {{"h", "6:08"}, 0, "\r\nFinish time is 1:20:24.3, or 80:24.3\r\n"},
            // Kilometres times 0.6213688756330196 against value * (1 / 1.609344),
            // value / 1.609344, value * 0.621371 and value * 0.6213712: 10:12.1.
            {{"5k", "3:17"}, 0, "\r\nFinish time is 10:12.0\r\n"},
            // The same four: 12:28.8.
            {{"5k", "4:01"}, 0, "\r\nFinish time is 12:28.7\r\n"},
            // Five miles in kilometres: value / 1.60935 gives 14:60.0.
            {{"8.04675k", "3:00"}, 0, "\r\nFinish time is 15:00.0\r\n"},
            // value / 1.60935: 15:60.0.
            {{"8.04675k", "3:12"}, 0, "\r\nFinish time is 16:00.0\r\n"},
            // Negative total: hours = floor(total / 60) gives -2:00:-5.1, fraction = remainder -
            // floor(remainder) -1:-1:54.9; the long form only when hours > 0, or the short form
            // when total < 60, give 0:-5.1; half marathon 13.1: -1:00:-2.5.
            {{"h", "-4:-35"}, 0, "\r\nFinish time is -1:00:-5.1, or -60:-5.1\r\n"},
            // The same: -2:00:-18.2, -1:-1:41.8, 0:-18.2; 13.1: -1:00:-15.6.
            {{"h", "-4:-36"}, 0, "\r\nFinish time is -1:00:-18.2, or -60:-18.2\r\n"},
            // A total beyond 2^53 minutes: hours = (total - remainder) / 60, trunc(total / 60)
            // or floor(total / 60), whole minutes total - fraction or trunc(total) give
            // 3628333333333333:20:00.0, or 217700000000000000:00.0; 1.0f / 60.0f gives
            // 3628333340026438:24:00.0.
            {{"14e15", "15:33"},
             0,
             "\r\nFinish time is 3628333333333333:20:00.0, or 217699999999999970:00.0\r\n"},
            // The same alternatives: 3663333333333333:20:00.0, or 219800000000000000:00.0.
            {{"14e15", "15:42"},
             0,
             "\r\nFinish time is 3663333333333333:20:00.0, or 219799999999999970:00.0\r\n"},
        });
}

TEST(CalculatorsLastBit, PacecalcRows)
{
    check_tool_runs(
        run_pacecalc,
        {
            // Total minutes seconds * c + hours * 60 + minutes against (hours * 60 + minutes) +
            // seconds * c (either order), hours * 60 + (minutes + seconds * c),
            // (seconds * c + minutes) + hours * 60, ((hours * 60 + minutes) * 60 + seconds) * c;
            // pace total * (1 / miles); kilometres value * (1 / 1.609344), value / 1.609344,
            // value * 0.621371, value * 0.6213712: all 8:56.4.
            {{"15k", "1:23:20"}, 0, "\r\nPace is 8:56.5 per mile\r\n"},
            // The five other sums and the constant 1.0f / 60.0f: 8:01.3.
            {{"8", "1:04:10"}, 0, "\r\nPace is 8:01.2 per mile\r\n"},
            // total * (1 / miles) and the four other kilometre factors: 8:56.4.
            {{"42.195k", "3:54:25"}, 0, "\r\nPace is 8:56.5 per mile\r\n"},
            // seconds / 60 + hours * 60 + minutes and 1.0f / 60.0f: 5:28.8.
            {{"0.8", "4:23"}, 0, "\r\nPace is 5:28.7 per mile\r\n"},
            // The same two: 6:43.8.
            {{"0.8", "5:23"}, 0, "\r\nPace is 6:43.7 per mile\r\n"},
            // seconds = fraction / c and 1.0f / 60.0f: 4:32.1.
            {{"20", "1:30:41"}, 0, "\r\nPace is 4:32.0 per mile\r\n"},
            // The same two: 4:38.9.
            {{"20", "1:32:57"}, 0, "\r\nPace is 4:38.8 per mile\r\n"},
            // Kilometres divided by 1.60935 instead: 8:56.5.
            {{"9k", "50:00"}, 0, "\r\nPace is 8:56.4 per mile\r\n"},
            // value / 1.60935: 8:56.5.
            {{"18k", "1:40:00"}, 0, "\r\nPace is 8:56.4 per mile\r\n"},
            // Half marathon 13.109375 against 13.1: 4:10.2, and 13.1094: 4:10.0.
            {{"h", "54:38"}, 0, "\r\nPace is 4:10.1 per mile\r\n"},
            // 13.1: 4:38.5; 13.1094: 4:38.3.
            {{"h", "1:00:49"}, 0, "\r\nPace is 4:38.4 per mile\r\n"},
            // Marathon 26.21875 against 26.2: 4:06.5, and 26.2188: 4:06.3.
            {{"m", "1:47:39"}, 0, "\r\nPace is 4:06.4 per mile\r\n"},
            // 26.2: 4:10.2; 26.2188: 4:10.0.
            {{"m", "1:49:16"}, 0, "\r\nPace is 4:10.1 per mile\r\n"},
            // Negative pace: fraction = pace - floor(pace) gives -1:59.9.
            {{"h", "-0:-01"}, 0, "\r\nPace is 0:-0.1 per mile\r\n"},
            // pace - floor(pace): -1:59.8.
            {{"h", "-0:-02"}, 0, "\r\nPace is 0:-0.2 per mile\r\n"},
        });
}

}  // namespace
