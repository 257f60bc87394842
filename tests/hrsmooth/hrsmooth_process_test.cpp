// hrsmooth as a real program on Linux: what only a process shows (argument 0, output flushed at
// exit, another user's permissions) and files that only Linux has (/dev/full, /proc, symlinks).
#include "hrsmooth_fixture.hpp"
#include "run_process.hpp"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string& ride = seven_sample_ride;
const std::string& smoothed_ride = seven_sample_ride_in_mode_7;

class HrsmoothProcess : public HrsmoothRun {
protected:
    // The built program with `args`, run in the test's folder; argument 0 is `argv0` when given.
    SmoothResult run_program(const std::vector<std::string>& args,
                             const std::string* argv0 = nullptr)
    {
        const ProcessResult p = run_process(HRSMOOTH_PATH, args, dir.path.string(), argv0);
        EXPECT_EQ(p.errors, "") << "nothing goes to standard error";
        const std::filesystem::path out = dir.path / "out.hrm";
        return SmoothResult{p.status, p.output,
                            std::filesystem::exists(out) ? read_file(out) : "<none>"};
    }
};

TEST_F(HrsmoothProcess, UsageNamesTheProgramAsInvoked)
{
    const std::string name = "./hs";
    const SmoothResult r = run_program({"3"}, &name);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.console.find("\r\nUsage: ./hs <filter mode #> infile outfile\r\n"),
              std::string::npos)
        << r.console;
}

// The notice, the file and the status all come out of the real program: everything buffered is
// written before it ends.
TEST_F(HrsmoothProcess, ConsoleAndFileAreFlushedAtExit)
{
    write_file(dir.path / "in.hrm", ride);
    const SmoothResult r = run_program({"9", "in.hrm", "out.hrm"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.console, "Max filter number is 7. Setting to max...\r\n");
    EXPECT_EQ(r.output, smoothed_ride);
}

// A symlink and a hard link to the input name the same file, however spelled.
TEST_F(HrsmoothProcess, LinksToTheInputAreRefused)
{
    write_file(dir.path / "ride.hrm", ride);
    std::filesystem::create_symlink("ride.hrm", dir.path / "link.hrm");
    std::filesystem::create_hard_link(dir.path / "ride.hrm", dir.path / "hard.hrm");
    for (const std::string out : {"link.hrm", "hard.hrm"}) {
        SCOPED_TRACE(out);
        const SmoothResult r = run_program({"3", "ride.hrm", out});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.console, "Error: input and output files cannot be the same.\r\n");
        EXPECT_EQ(read_file(dir.path / "ride.hrm"), ride);
    }
}

TEST_F(HrsmoothProcess, FilesThatCannotBeRead)
{
    std::filesystem::create_symlink("loop-b.hrm", dir.path / "loop-a.hrm");
    std::filesystem::create_symlink("loop-a.hrm", dir.path / "loop-b.hrm");
    SmoothResult r = run_program({"3", "loop-a.hrm", "out.hrm"});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.console, "Error: could not open loop-a.hrm.\r\n");
    EXPECT_EQ(r.output, "<none>");

    // A file that opens but whose first read fails: nothing is held at address 0.
    r = run_program({"3", "/proc/self/mem", "out.hrm"});
    EXPECT_EQ(r.status, 5);
    EXPECT_EQ(r.console, "Error reading input file\r\n");
    EXPECT_EQ(r.output, "");
}

// A full disk: a run that would succeed ends with status 10; one that fails keeps its status.
TEST_F(HrsmoothProcess, FailedWritesAreReported)
{
    write_file(dir.path / "in.hrm", ride);
    SmoothResult r = run_program({"3", "in.hrm", "/dev/full"});
    EXPECT_EQ(r.status, 10);
    EXPECT_EQ(r.console, "Error writing output file.\r\n");
    EXPECT_EQ(read_file(dir.path / "in.hrm"), ride);
    write_file(dir.path / "in.hrm", hrm_file("Length=0:00:30.0", "Interval=5", {"1"}));
    r = run_program({"3", "in.hrm", "/dev/full"});
    EXPECT_EQ(r.status, 9);
    EXPECT_EQ(r.console, "Error reading HR data.\r\n");
}

// An input without read permission. Permission bits do not stop root, so as root the tool is run
// as the user nobody through setpriv, in a folder open to everyone.
TEST_F(HrsmoothProcess, InputWithoutReadPermission)
{
    write_file(dir.path / "in.hrm", ride);
    std::filesystem::permissions(dir.path / "in.hrm", std::filesystem::perms::owner_write);
    const std::vector<std::string> tool_args = {"3", "in.hrm", "out.hrm"};
    const bool as_nobody = geteuid() == 0;
    ProcessResult p{};
    if (as_nobody) {
        if (!std::filesystem::exists("/usr/bin/setpriv"))
            GTEST_SKIP() << "root reads any file, and there is no setpriv to run as nobody";
        std::filesystem::permissions(dir.path, std::filesystem::perms::all);
        std::vector<std::string> args = {"--reuid=65534", "--regid=65534", "--clear-groups"};
        const std::vector<std::string> tool = program_command(HRSMOOTH_PATH);
        args.insert(args.end(), tool.begin(), tool.end());
        args.insert(args.end(), tool_args.begin(), tool_args.end());
        p = run_system_program("/usr/bin/setpriv", args, dir.path.string());
    } else {
        p = run_process(HRSMOOTH_PATH, tool_args, dir.path.string());
    }
    if (as_nobody && (p.status == 126 || p.status == 127))
        GTEST_SKIP() << "nobody cannot run the tool from this folder: " << p.errors;
    EXPECT_EQ(p.status, 3);
    EXPECT_EQ(p.output, "Error: could not open in.hrm.\r\n");
    EXPECT_EQ(p.errors, "");
    EXPECT_FALSE(std::filesystem::exists(dir.path / "out.hrm"));
    std::filesystem::permissions(dir.path / "in.hrm", std::filesystem::perms::owner_all);
    EXPECT_EQ(read_file(dir.path / "in.hrm"), ride);
}

}  // namespace
