// The built programs as Windows processes: the console in binary mode, UTF-8 arguments and file
// names (the programs' manifest), names that differ only in letter case, and a full disk.
#include "console_capture.hpp"
#include "file_names.hpp"
#include "finishcalc.hpp"
#include "hrsmooth_fixture.hpp"
#include "hrsmooth_run.hpp"
#include "pacecalc.hpp"
#include "run_process.hpp"
#include "watch_fixture.hpp"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string& ride = seven_sample_ride;
const std::string& smoothed_ride = seven_sample_ride_in_mode_7;
const std::string same_file_refusal = "Error: input and output files cannot be the same.\r\n";

class WindowsProcess : public HrsmoothRun {
protected:
    // `program` run with `args` in the test's folder, argument 0 "tool".
    ProcessResult start(const std::string& program, const std::vector<std::string>& args)
    {
        const std::string argv0 = "tool";
        ProcessResult p = run_process(program, args, dir.path.string(), &argv0);
        EXPECT_EQ(p.errors, "") << "nothing goes to standard error";
        return p;
    }
};

// Every byte of the console is the one the run function writes: a line end is CR LF, where a
// console in text mode would write CR CR LF.
TEST_F(WindowsProcess, ConsoleBytesAreTheRunFunctionsBytes)
{
    struct Case {
        const char* program;
        ToolRun run;
        std::vector<std::string> args;
    } cases[] = {
        {HRSMOOTH_PATH, run_hrsmooth, {}},
        {HRSMOOTH_PATH, run_hrsmooth, {"3", "x.hrm", "X.HRM"}},
        {HRSMOOTH_PATH, run_hrsmooth, {"3", "missing.hrm", "out.hrm"}},
        {FINISHCALC_PATH, run_finishcalc, {}},
        {FINISHCALC_PATH, run_finishcalc, {"m", "7:08"}},
        {FINISHCALC_PATH, run_finishcalc, {"x", "7:08"}},
        {PACECALC_PATH, run_pacecalc, {}},
        {PACECALC_PATH, run_pacecalc, {"5k", "17:30"}},
        {PACECALC_PATH, run_pacecalc, {"1", "1:2:3:4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " with " + std::to_string(c.args.size()) + " args");
        const ProcessResult p = start(c.program, c.args);
        const ToolResult expected = run_in_process(c.run, "tool", c.args);
        EXPECT_EQ(p.status, expected.status);
        EXPECT_EQ(p.output, expected.console);
        EXPECT_EQ(p.output.find("\r\r\n"), std::string::npos);
    }
}

// The console and the output file of a whole run, both written out before the program ends.
TEST_F(WindowsProcess, SmoothedFileIsTheSameAsOnLinux)
{
    write_file(dir.path / "in.hrm", ride);
    const ProcessResult p = start(HRSMOOTH_PATH, {"9", "in.hrm", "out.hrm"});
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.output, "Max filter number is 7. Setting to max...\r\n");
    EXPECT_EQ(read_file(dir.path / "out.hrm"), smoothed_ride);
}

// With the UTF-8 code page of the manifest, argument bytes arrive as given and name files in
// UTF-8: "é" is two bytes, not one byte of the ANSI code page.
TEST_F(WindowsProcess, Utf8ArgumentsNameUtf8Files)
{
    const std::string input = "\xC3\xA9t\xC3\xA9.hrm";           // été.hrm
    const std::string output = "liss\xC3\xA9-\xE2\x9D\xA4.hrm";  // lissé-❤.hrm
    write_file(dir.path / native_path(input), ride);
    ProcessResult p = start(HRSMOOTH_PATH, {"7", input, output});
    EXPECT_EQ(p.status, 0) << p.output;
    EXPECT_EQ(p.output, "");
    ASSERT_TRUE(std::filesystem::exists(dir.path / native_path(output)));
    EXPECT_EQ(read_file(dir.path / native_path(output)), smoothed_ride);

    const std::string missing = "n\xC3\xB6.hrm";  // nö.hrm
    p = start(HRSMOOTH_PATH, {"7", missing, output});
    EXPECT_EQ(p.status, 3);
    EXPECT_EQ(p.output, "Error: could not open " + missing + ".\r\n");
}

// Windows file systems ignore letter case, non-ASCII letters too: names that differ only in case
// are one file, and the run must refuse without touching it. The ASCII rows are caught by the
// name comparison; the others only by asking the system.
TEST_F(WindowsProcess, NamesThatDifferInCaseAreOneFile)
{
    struct Case {
        const char* input;
        const char* output;
    } cases[] = {
        {"ride.hrm", "RIDE.HRM"},
        {"ride.hrm", ".\\Ride.hrm"},
        {"\xC3\xA9t\xC3\xA9.hrm", "\xC3\x89T\xC3\x89.hrm"},  // été.hrm, ÉTÉ.hrm
        {"\xC3\xA9t\xC3\xA9.hrm", "\xC3\x89t\xC3\xA9.HRM"},  // été.hrm, Été.HRM
        {"\xC3\xA9t\xC3\xA9.hrm", "./\xC3\x89T\xC3\x89.hrm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.input) + " / " + c.output);
        write_file(dir.path / native_path(c.input), ride);
        const ProcessResult p = start(HRSMOOTH_PATH, {"3", c.input, c.output});
        EXPECT_EQ(p.status, 2);
        EXPECT_EQ(p.output, same_file_refusal);
        EXPECT_EQ(read_file(dir.path / native_path(c.input)), ride);
        std::filesystem::remove(dir.path / native_path(c.input));
    }
}

// Windows has no /dev/full. Wine gives its programs the Unix files through drive Z:, so there the
// device is Z:\dev\full; on real Windows the test is skipped (a full disk cannot be made there
// without administrator rights).
TEST_F(WindowsProcess, FailedWritesAreReported)
{
    const std::string full = "Z:\\dev\\full";
    std::FILE* device = std::fopen(full.c_str(), "wb");
    if (device == nullptr)
        GTEST_SKIP() << "no full device: only Wine maps /dev/full, as " << full;
    std::fclose(device);
    write_file(dir.path / "in.hrm", ride);
    ProcessResult p = start(HRSMOOTH_PATH, {"3", "in.hrm", full});
    EXPECT_EQ(p.status, 10);
    EXPECT_EQ(p.output, "Error writing output file.\r\n");
    EXPECT_EQ(read_file(dir.path / "in.hrm"), ride);
    write_file(dir.path / "in.hrm", hrm_file("Length=0:00:30.0", "Interval=5", {"1"}));
    p = start(HRSMOOTH_PATH, {"3", "in.hrm", full});
    EXPECT_EQ(p.status, 9);
    EXPECT_EQ(p.output, "Error reading HR data.\r\n");
}

}  // namespace

// The Windows shell hands "*.hrm" over as it is: watchsmooth expands it, in name order.
TEST_F(WindowsProcess, WatchsmoothExpandsWildcards)
{
    write_file(dir.path / "b.hrm", ride);
    write_file(dir.path / "a.HRM", ride);
    write_file(dir.path / "notes.txt", ride);
    const ProcessResult p = start(WATCHSMOOTH_PATH, {"3", "*.hrm"});
    EXPECT_EQ(p.status, 0);
    const std::string done = "one-digit hours; heart rate alone; 7 heart rates smoothed in mode 3";
    EXPECT_EQ(p.output,
              "a.HRM: " + done + " -> a.smoothed.HRM\r\nb.hrm: " + done + " -> b.smoothed.hrm\r\n");
    EXPECT_TRUE(std::filesystem::exists(dir.path / "a.smoothed.HRM"));
    EXPECT_TRUE(std::filesystem::exists(dir.path / "b.smoothed.hrm"));
}

// A season folder of twenty watch files, one of them broken, given as *.hrm, which the program
// expands itself: nineteen results in the folder named, one line of error, and a status that
// says a file failed.
TEST_F(WindowsProcess, WatchsmoothTwentyFilesOneBroken)
{
    const SeasonFolder season = write_season_folder(dir.path);
    std::filesystem::create_directory(dir.path / "out");
    const ProcessResult p = start(WATCHSMOOTH_PATH, {"-o", "out", "3", "*.hrm"});
    EXPECT_EQ(p.status, 3);
    EXPECT_EQ(p.output, season.console);
    expect_season_results(dir.path / "out");
}
