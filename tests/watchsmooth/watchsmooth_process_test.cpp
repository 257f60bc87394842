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
    const SeasonFolder season = write_season_folder(dir.path);
    std::vector<std::string> args = {"-o", "out", "3"};
    args.insert(args.end(), season.names.begin(), season.names.end());
    std::filesystem::create_directory(dir.path / "out");
    const ProcessResult p = run_process(WATCHSMOOTH_PATH, args, dir.path.string());
    EXPECT_EQ(p.status, 3);
    EXPECT_EQ(p.output, season.console);
    expect_season_results(dir.path / "out");
}

}  // namespace
