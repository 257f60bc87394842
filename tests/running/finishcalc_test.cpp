// finishcalc run in-process: console bytes and exit status for every outcome.
#include "finishcalc.hpp"
#include "tool_runs.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Case = ToolCase;

// Each row is the arguments after argument 0, the expected exit status and the exact console
// bytes, all checked against run_finishcalc.
void check_runs(const std::vector<Case>& cases) { check_tool_runs(run_finishcalc, cases); }

// Every result has this framing: a blank line first, then the sentence and a CRLF. Refusals print
// one line with no blank line before it.
std::string result(const std::string& line) { return "\r\nFinish time is " + line + "\r\n"; }

TEST(Finishcalc, UsageNamesTheProgramAsInvoked)
{
    const std::string name = "./fc";
    // HRM_EXPECTED_VERSION is joined to the neighbouring literals at compile time, so it must
    // expand to a string literal. "./fc" fills every spot where the program's name appears.
    const std::string usage =
        "finishcalc " HRM_EXPECTED_VERSION
        " - finish time of a race run at a given pace per mile\r\n"
        "Free software, distributed under the MIT license.\r\n"
        "Report problems to the hrmtools maintainers.\r\n"
        "\r\n"
        "Usage: ./fc distance pace\r\n"
        "distance in miles (default, eg, 10 or 10m) or kilometers (eg, 8k)\r\n"
        "Use just h for half marathon, just m for marathon\r\n"
        "pace in mins:secs, eg, 5:04, 11:00\r\n"
        "Example: 5k race at 7 mins, 30 secs is\r\n"
        "./fc 5k 7:30\r\n"
        "Example: 10 mile race at 6 mins flat is\r\n"
        "./fc 10 6:00\r\n"
        "Example: marathon at 8 mins 5 secs is\r\n"
        "./fc m 8:05\r\n";
    // With no arguments or only one, the run prints the same usage and ends with status 1.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, std::vector<std::string>{"x"}}) {
        SCOPED_TRACE(args.size());
        // run_in_process passes name as argument 0, ahead of args.
        const ToolResult r = run_in_process(run_finishcalc, name, args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.console, usage);
    }
}

TEST(Finishcalc, ShortAndLongResultForms)
{
    // Below 60 minutes only m:ss.s is printed; at 60 minutes or more, h:mm:ss.s and the total
    // minutes. For example, 10 × 6:00 = 60:00 takes the long form. A third argument is ignored.
    check_runs({
        {{"5k", "7:30"}, 0, result("23:18.1")},
        {{"10", "6:00"}, 0, result("1:00:00.0, or 60:00.0")},  // exactly an hour: long form
        {{"m", "8:05"}, 0, result("3:31:56.1, or 211:56.1")},
        {{"h", "8:00"}, 0, result("1:44:52.5, or 104:52.5")},
        {{"26.2", "7:00"}, 0, result("3:03:24.0, or 183:24.0")},
        {{"1000", "10:00"}, 0, result("166:40:00.0, or 10000:00.0")},
        {{"10", "6:00", "extra"}, 0, result("1:00:00.0, or 60:00.0")},
    });
}

TEST(Finishcalc, PaceForms)
{
    // A pace without a colon is seconds: 10 × 45 s = 450 s = 7:30.0. Text that is not a number
    // reads as 0 and is not refused. Negative pieces keep their sign in each printed field.
    check_runs({
        {{"10", "45"}, 0, result("7:30.0")},  // no colon: seconds
        {{"10", "450"}, 0, result("1:15:00.0, or 75:00.0")},
        {{"10", "7.5"}, 0, result("1:15.0")},
        {{"m", "7.5:00"}, 0, result("3:16:38.4, or 196:38.4")},
        {{"10", "7:"}, 0, result("1:10:00.0, or 70:00.0")},  // empty pieces are 0
        {{"10", ":30"}, 0, result("5:00.0")},
        {{"1", "59:60"}, 0, result("1:00:00.0, or 60:00.0")},
        {{"10", "00"}, 0, result("0:00.0")},
        {{"10", "0:00"}, 0, result("0:00.0")},
        {{"10", "ab"}, 0, result("0:00.0")},
        {{"1", "-5:-30"}, 0, result("-5:-30.0")},
        {{"1", "-61:00"}, 0, result("-1:-1:00.0, or -61:00.0")},
    });
}

TEST(Finishcalc, SecondsRoundOnlyWhenPrinted)
{
    // Rounding to tenths happens only in printing and never carries, so 59.96 s prints as 0:60.0.
    // For the third row, 3 × 19:59.99 = 59:59.97, still under an hour, so the short form is used.
    check_runs({
        {{"1", "0:59.96"}, 0, result("0:60.0")},
        {{"2", "32:59.99"}, 0, result("1:05:60.0, or 65:60.0")},
        {{"3", "19:59.99"}, 0, result("59:60.0")},  // just under an hour: short form
        {{"1", "0:11.25"}, 0, result("0:11.3")},
    });
}

TEST(Finishcalc, Refusals)
{
    const std::string too_small = "Time is too small\r\n";
    const std::string too_many = "Time format incorrect: Too many colons\r\n";
    const std::string out_of_range = "Result is out of range\r\n";
    // Status 2 means an unreadable distance, 3 a zero, negative or non-numeric one, 4 a bad time
    // and 5 an infinite or NaN result. "1e400:-1e400" gives infinity plus minus infinity, which is
    // NaN.
    check_runs({
        {{"x", "7"}, 2, "Unrecognized distance\r\n"},  // the distance is looked at first
        {{"k", "7:30"}, 2, "Unrecognized distance\r\n"},
        {{"abc", "7:30"}, 3, "Distance can't be 0 or negative\r\n"},
        {{"-5k", "7"}, 3, "Distance can't be 0 or negative\r\n"},
        {{"", "7:30"}, 3, "Distance can't be 0 or negative\r\n"},
        {{"10", "7"}, 4, too_small},
        {{"10", ":"}, 4, too_small},
        {{"10", ""}, 4, too_small},
        {{"10", "7:30:00"}, 4, too_many},
        {{"10", "::"}, 4, too_many},
        {{"1e308", "9:00"}, 5, out_of_range},
        {{"1e308", "-9:00"}, 5, out_of_range},
        {{"10", "1e308:00"}, 5, out_of_range},
        {{"1", "1e400:-1e400"}, 5, out_of_range},  // not a number
    });
}

}  // namespace
