// The functions the page calls, on files in a temporary folder: the console the page shows is
// the run function's, the mode names are the usage text's, the copy with one-digit hours is
// written only when it changes something.
#include "hrsmooth_run.hpp"
#include "temp_dir.hpp"
#include "web_exports.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class WebExports : public ::testing::Test {
protected:
    void SetUp() override { dir = make_temp_dir(); }
    void TearDown() override { remove_temp_dir(dir); }
    std::string path(const char* name) const { return (dir.path / name).string(); }
    TempDir dir;
};

TEST_F(WebExports, ModeNamesAreThoseOfTheUsageText)
{
    std::string listed;
    for (int mode = 1; mode <= web_mode_max(); ++mode)
        listed += "Mode: " + std::to_string(mode) + " = " + web_mode_name(mode) + "\r\n";
    char name[] = "hrsmooth";
    char* argv[] = {name, nullptr};
    const std::string console = path("usage.txt");
    std::FILE* file = std::fopen(console.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    run_hrsmooth(1, argv, file);
    std::fclose(file);
    const std::string usage = read_file(console);
    EXPECT_EQ(web_mode_max(), 7);
    EXPECT_EQ(usage.substr(usage.size() - listed.size()), listed);
}

TEST_F(WebExports, ToolsPrintIntoTheConsoleFile)
{
    const struct Case {
        int status;
        std::string console;
    } finish{web_finishcalc("5k", "7:30", path("c1").c_str()), read_file(path("c1"))},
        pace{web_pacecalc("5k", "17:30", path("c2").c_str()), read_file(path("c2"))},
        smooth{web_hrsmooth("3", path("missing.hrm").c_str(), path("out.hrm").c_str(),
                            path("c3").c_str()),
               read_file(path("c3"))};
    EXPECT_EQ(finish.status, 0);
    EXPECT_EQ(finish.console, "\r\nFinish time is 23:18.1\r\n");
    EXPECT_EQ(pace.status, 0);
    EXPECT_EQ(pace.console, "\r\nPace is 5:38.0 per mile\r\n");
    EXPECT_EQ(smooth.status, 3);
    EXPECT_EQ(smooth.console, "Error: could not open " + path("missing.hrm") + ".\r\n");
}

TEST_F(WebExports, CopyWithOneDigitHoursOnlyWhenItChangesALine)
{
    write_file(path("two.hrm"), "[Params]\r\nLength=00:05:00.0\r\n");
    write_file(path("one.hrm"), "[Params]\r\nLength=0:05:00.0\r\n");
    EXPECT_EQ(web_one_digit_hours(path("two.hrm").c_str(), path("two-fixed.hrm").c_str()), 1);
    EXPECT_EQ(read_file(path("two-fixed.hrm")), read_file(path("one.hrm")));
    EXPECT_EQ(web_one_digit_hours(path("one.hrm").c_str(), path("one-fixed.hrm").c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(path("one-fixed.hrm")));
    EXPECT_EQ(web_one_digit_hours(path("none.hrm").c_str(), path("x.hrm").c_str()), -1);
    EXPECT_EQ(web_one_digit_hours(path("two.hrm").c_str(), path("no/such/dir.hrm").c_str()), -1);
}

}  // namespace
