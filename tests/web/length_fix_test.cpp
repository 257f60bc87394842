// The copy with one-digit hours: only "Length=0D:" at the start of a line changes.
#include "length_fix.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

TEST(LengthFix, ChangesTwoDigitHoursUnderTenOnly)
{
    const struct Case {
        std::string file;
        std::string fixed;
        std::size_t changed;
    } cases[] = {
        {"[Params]\r\nLength=00:17:51.0\r\nInterval=5\r\n",
         "[Params]\r\nLength=0:17:51.0\r\nInterval=5\r\n", 1},
        {"Length=01:05:23.4\n", "Length=1:05:23.4\n", 1},
        {"Length=09:00:00.0", "Length=9:00:00.0", 1},  // no line end at all
        {"a\nLength=00:00:30.0\r\nb\rLength=00:00:30.0\n",
         "a\nLength=0:00:30.0\r\nb\rLength=00:00:30.0\n", 1},
        {"Length=00:01:00.0\r\nLength=02:01:00.0\r\n", "Length=0:01:00.0\r\nLength=2:01:00.0\r\n",
         2},
        // Unchanged: ten hours or more, one digit already, another letter case, not at the
        // start of a line, no colon after two digits, a cut-off line.
        {"Length=10:00:00.0\r\n", "Length=10:00:00.0\r\n", 0},
        {"Length=0:05:00.0\r\n", "Length=0:05:00.0\r\n", 0},
        {"LENGTH=00:05:00.0\r\n", "LENGTH=00:05:00.0\r\n", 0},
        {" Length=00:05:00.0\r\n", " Length=00:05:00.0\r\n", 0},
        {"Length=0a:05:00.0\r\nLength=005:00.0\r\n", "Length=0a:05:00.0\r\nLength=005:00.0\r\n", 0},
        {"Length=00", "Length=00", 0},
        {"", "", 0},
        {std::string("Length=00:\0\x1A\xff", 13), std::string("Length=0:\0\x1A\xff", 12), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string copy;
        const std::size_t changed =
            write_one_digit_hours(c.file, [&copy](std::string_view piece) { copy += piece; });
        EXPECT_EQ(copy, c.fixed);
        EXPECT_EQ(changed, c.changed);
    }
}

}  // namespace
