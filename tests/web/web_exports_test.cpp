// The functions the page calls, on files in a temporary folder: the console the page shows is
// the run function's, the mode names are the usage text's, watchsmooth's line and result are the
// program's, and a watch file is plotted from its heart-rate column.
#include "hrsmooth_run.hpp"
#include "plot_series.hpp"
#include "temp_dir.hpp"
#include "watch_smooth.hpp"
#include "web_exports.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Each test gets a fresh temporary folder, which TearDown removes. path() gives the full name of a
// file inside it.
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
    // Rebuilds the lines of the usage text's mode list, "Mode: n = name" with CR LF, from modes 1
    // to web_mode_max.
    for (int mode = 1; mode <= web_mode_max(); ++mode)
        listed += "Mode: " + std::to_string(mode) + " = " + web_mode_name(mode) + "\r\n";
    char name[] = "hrsmooth";
    // One argument, the program name alone, makes run_hrsmooth print its usage.
    char* argv[] = {name, nullptr};
    const std::string console = path("usage.txt");
    // Binary mode keeps the CR LF bytes exactly as run_hrsmooth writes them, on Windows too.
    std::FILE* file = std::fopen(console.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    run_hrsmooth(1, argv, file);
    std::fclose(file);
    const std::string usage = read_file(console);
    EXPECT_EQ(web_mode_max(), 7);
    // The mode list must be the exact tail of the usage text.
    EXPECT_EQ(usage.substr(usage.size() - listed.size()), listed);
}

TEST_F(WebExports, ToolsPrintIntoTheConsoleFile)
{
    // Each member calls a tool and then reads the console file that the call wrote. Braced
    // initialisers run left to right, so every read follows its own call.
    const struct Case {
        int status;
        std::string console;
    } finish{web_finishcalc("5k", "7:30", path("c1").c_str()), read_file(path("c1"))},
        pace{web_pacecalc("5k", "17:30", path("c2").c_str()), read_file(path("c2"))},
        smooth{web_hrsmooth("3", path("missing.hrm").c_str(), path("out.hrm").c_str(),
                            path("c3").c_str()),
               read_file(path("c3"))};
    EXPECT_EQ(finish.status, 0);
    // 5 km is about 3.107 miles, and 3.107 × 450 s is about 1398.1 s, which is 23:18.1.
    EXPECT_EQ(finish.console, "\r\nFinish time is 23:18.1\r\n");
    EXPECT_EQ(pace.status, 0);
    // 17:30 is 1050 s, and 1050 / 3.107 is about 338.0 s a mile, which is 5:38.0.
    EXPECT_EQ(pace.console, "\r\nPace is 5:38.0 per mile\r\n");
    // A file that cannot be opened gives status 3, and the error message names the full path.
    EXPECT_EQ(smooth.status, 3);
    EXPECT_EQ(smooth.console, "Error: could not open " + path("missing.hrm") + ".\r\n");
}

// A file as watches write it: two-digit hours, heart rate, speed and cadence on each row.
std::string watch_file(const std::string& length, const std::string& rows)
{
    // The header has two-digit hours and SMode=110000000. Each row holds heart rate, speed and
    // cadence separated by tabs, with CR LF line ends.
    return "[Params]\r\nVersion=106\r\nSMode=110000000\r\nLength=" + length +
           "\r\nInterval=5\r\n[Note]\r\nHill repeats\r\n[HRData]\r\n" + rows;
}

// The heart-rate column holds the same seven values as the plot tests. Speed runs from 120 to 126
// and cadence from 80 to 86, so a change in those columns would show.
const std::string watch_rows = "110\t120\t80\r\n167\t121\t81\r\n103\t122\t82\r\n81\t123\t83\r\n"
                               "93\t124\t84\r\n122\t125\t85\r\n63\t126\t86\r\n";

TEST_F(WebExports, WatchsmoothPrintsItsLineAndWritesTheProgramsResult)
{
    const std::string input = watch_file("00:00:30.0", watch_rows);
    write_file(path("hills.hrm"), input);
    // The result is written beside the input under web_result_name's name.
    const int status = web_watchsmooth(3, path("hills.hrm").c_str(), path("c").c_str());
    const std::string result = web_result_name(path("hills.hrm").c_str());
    EXPECT_EQ(status, 0);
    EXPECT_EQ(result, path("hills.smoothed.hrm"));
    // Smoothing the same bytes directly in a separate work folder gives the bytes and the report
    // that the file and the console line must match.
    const WatchResult expected = smooth_watch_bytes(input, 3, path("work"));
    ASSERT_EQ(expected.status, watch_ok);
    EXPECT_EQ(read_file(result), expected.bytes);
    EXPECT_EQ(read_file(path("c")),
              path("hills.hrm") + ": " + expected.report + " -> " + result + "\r\n");
    // Only the first column changes: 100.5 at the fourth row is written 101.
    EXPECT_NE(read_file(result).find("\r\n101\t123\t83\r\n"), std::string::npos);

    // A row with a word for a heart rate: the program's refusal, and no result.
    write_file(path("word.hrm"),
               watch_file("00:00:30.0", "110\t1\t2\r\nabc\t1\t2\r\n" + watch_rows));
    EXPECT_EQ(web_watchsmooth(3, path("word.hrm").c_str(), path("c2").c_str()), 3);
    // rfind with position 0 tests whether the console starts with this text. Row 2 is the row
    // whose heart rate is "abc".
    EXPECT_EQ(read_file(path("c2")).rfind(path("word.hrm") + ": error: sample row 2", 0), 0u);
    // A refused file leaves no result file behind.
    EXPECT_FALSE(std::filesystem::exists(web_result_name(path("word.hrm").c_str())));
}

TEST_F(WebExports, ResultNamesAreWatchsmoothsOwn)
{
    const struct Case {
        const char* input;
        const char* result;
    } cases[] = {
        {"ride.hrm", "ride.smoothed.hrm"},
        {"Ride.HRM", "Ride.smoothed.HRM"},
        {"season/ride.hrm", "season/ride.smoothed.hrm"},
        {"ride", "ride.smoothed.hrm"},
        {".hrm", ".hrm.smoothed.hrm"},
        {"a.b.txt", "a.b.smoothed.txt"},
    };
    // The names follow result_name with no folder and without the working flag. "a.b.txt" keeps
    // ".txt", and "ride" gets ".hrm".
    for (const Case& c : cases)
        EXPECT_EQ(std::string(web_result_name(c.input)), c.result) << c.input;
}

// The function returns 1 for two-digit hours, for ten hours or more, or for rows with more than
// one field separated by tabs or blanks. It returns 0 for one-digit hours with one column, where a
// trailing blank does not add a column, and 0 for a file with no samples. A missing file gives -1.
TEST_F(WebExports, WatchFilesAreThoseWithLongHoursOrSeveralColumns)
{
    const std::string one = "110\r\n167\r\n103\r\n81\r\n93\r\n122\r\n63\r\n";
    const struct Case {
        const char* name;
        std::string file;
        int expected;
    } cases[] = {
        {"two-digit hours, several columns", watch_file("00:00:30.0", watch_rows), 1},
        {"two-digit hours, one column", watch_file("00:00:30.0", one), 1},
        {"ten hours or more", watch_file("10:00:30.0", one), 1},
        {"one-digit hours, several columns", watch_file("0:00:30.0", watch_rows), 1},
        {"one-digit hours, blanks between columns", watch_file("0:00:30.0", "110 1\r\n" + one), 1},
        {"one-digit hours, one column", watch_file("0:00:30.0", one), 0},
        {"one-digit hours, one column and a blank at the end", watch_file("0:00:30.0", "110 \r\n"),
         0},
        {"no samples", "[Params]\r\nLength=0:00:30.0\r\n", 0},
    };
    for (const Case& c : cases) {
        write_file(path("f.hrm"), c.file);
        EXPECT_EQ(web_watch_file(path("f.hrm").c_str()), c.expected) << c.name;
    }
    EXPECT_EQ(web_watch_file(path("missing.hrm").c_str()), -1);
}

TEST_F(WebExports, WatchPlotSeriesIsTheHeartRateColumnAndWatchsmoothsValues)
{
    write_file(path("hills.hrm"), watch_file("00:00:30.0", watch_rows));
    // The array uses the same slots as plot_series: interval, count, then the raw heart rates
    // followed by the smoothed ones.
    double* series = web_watch_plot_series(path("hills.hrm").c_str(), 3);
    ASSERT_NE(series, nullptr);
    EXPECT_EQ(series[series_interval_slot], 5.0);
    ASSERT_EQ(series[series_count_slot], 7.0);
    const double* raw = series + series_first_sample_slot;
    EXPECT_EQ(std::vector<double>(raw, raw + 7),
              (std::vector<double>{110, 167, 103, 81, 93, 122, 63}));
    EXPECT_EQ(std::vector<double>(raw + 7, raw + 14),
              (std::vector<double>{110, 167, 103, 101, 93, 122, 63}));
    // The series is released with web_free.
    web_free(series);
    // The working copy is gone afterwards, and the file is as it was.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path),
                            std::filesystem::directory_iterator()),
              1);
    EXPECT_EQ(read_file(path("hills.hrm")), watch_file("00:00:30.0", watch_rows));

    // No working copy for ten hours or more, none for a refused file, none for a missing one.
    write_file(path("long.hrm"), watch_file("10:00:30.0", watch_rows));
    write_file(path("word.hrm"), watch_file("00:00:30.0", "x\t1\t2\r\n" + watch_rows));
    // Each of these returns nullptr: a length of ten hours or more, a word in place of a heart
    // rate, and a missing file.
    for (const char* name : {"long.hrm", "word.hrm", "missing.hrm"})
        EXPECT_EQ(web_watch_plot_series(path(name).c_str(), 3), nullptr) << name;
}

}  // namespace
