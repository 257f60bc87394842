// watchsmooth as a real program on Linux: console flushed at exit, nothing on standard error,
// and a wildcard that the shell did not expand is a name like any other.
#include "run_process.hpp"
#include "watch_fixture.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace {

TEST_F(WatchsmoothTest, RunAsAProgram)
{
    WatchForm form;
    form.columns = 3;
    write_file(dir.path / "a.hrm", watch_file(form, seven_rates));
    write_file(dir.path / "b.hrm", "[Params]\n");
    const ProcessResult p =
        run_process(WATCHSMOOTH_PATH, {"3", "a.hrm", "b.hrm", "*.hrm"}, dir.path.string());
    EXPECT_EQ(p.status, 4);
    EXPECT_EQ(p.errors, "");
    EXPECT_EQ(p.output,
              "a.hrm: two-digit hours; 3 columns, heart rate first (SMode=000000000); 7 heart "
              "rates smoothed in mode 3 -> a.smoothed.hrm\r\n"
              "b.hrm: error: hrsmooth refused the working copy with status 5: Error reading "
              "input file; nothing written\r\n"
              "*.hrm: error: could not read it; nothing written\r\n");
    EXPECT_EQ(file("a.smoothed.hrm"),
              watch_file(form, seven_rates_in_mode_3, "Filtered (mode 3): Easy ride"));
    EXPECT_EQ(names(), (std::vector<std::string>{"a.hrm", "a.smoothed.hrm", "b.hrm"}));
}

// A season folder of twenty watch files, one of them broken, into a folder of results: nineteen
// results, one line of error, and a status that says a file failed.
TEST_F(WatchsmoothTest, TwentyFilesOneBroken)
{
    WatchForm form;
    form.columns = 4;
    form.smode = "SMode=111000000";
    const std::string good = watch_file(form, seven_rates);
    std::vector<std::string> args = {"-o", "out", "3"};
    std::string expected;
    for (int i = 1; i <= 20; ++i) {
        const std::string name = "ride" + std::to_string(100 + i).substr(1) + ".hrm";
        write_file(dir.path / name, i == 13 ? good.substr(0, good.size() / 2) : good);
        args.push_back(name);
        expected += name + (i == 13 ? ": error: the header's length and interval give 7 samples, "
                                      "the file has 2 rows; nothing written\r\n"
                                    : ": two-digit hours; heart rate, speed, cadence, altitude; 7 "
                                      "heart rates smoothed in mode 3 -> out/" +
                                          name.substr(0, 6) + ".smoothed.hrm\r\n");
    }
    std::filesystem::create_directory(dir.path / "out");
    const ProcessResult p = run_process(WATCHSMOOTH_PATH, args, dir.path.string());
    EXPECT_EQ(p.status, 3);
    EXPECT_EQ(p.output, expected);
    std::size_t results = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path / "out")) {
        EXPECT_EQ(read_file(entry.path()),
                  watch_file(form, seven_rates_in_mode_3, "Filtered (mode 3): Easy ride"));
        ++results;
    }
    EXPECT_EQ(results, 19U);
    EXPECT_FALSE(std::filesystem::exists(dir.path / "out" / "ride13.smoothed.hrm"));
}

}  // namespace
