// finishcalc and pacecalc as real programs on Linux: argument 0 as invoked, the result flushed
// at exit and nothing on standard error.
#include "run_process.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ProgramCase {
    const char* program;
    std::vector<std::string> args;
    int status;
    std::string output;  // exact bytes; for a usage, the line that names argument 0
};

void check_programs(const std::vector<ProgramCase>& cases)
{
    const std::string argv0 = "./as-invoked";
    for (const ProgramCase& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + (c.args.empty() ? "" : c.args[0]));
        const ProcessResult r = run_process(c.program, c.args, {}, &argv0);
        EXPECT_EQ(r.status, c.status);
        if (c.status == 1)
            EXPECT_NE(r.output.find(c.output), std::string::npos) << r.output;
        else
            EXPECT_EQ(r.output, c.output);
        EXPECT_EQ(r.errors, "");
    }
}

TEST(CalculatorsProcess, UsageNamesTheProgramAsInvoked)
{
    check_programs({
        {FINISHCALC_PATH, {"10"}, 1, "\r\nUsage: ./as-invoked distance pace\r\n"},
        {PACECALC_PATH, {}, 1, "\r\nUsage: ./as-invoked distance total_time\r\n"},
    });
}

// Results and refusals reach standard output before the program ends.
TEST(CalculatorsProcess, StatusAndFlushedOutput)
{
    check_programs({
        {FINISHCALC_PATH, {"5k", "7:30"}, 0, "\r\nFinish time is 23:18.1\r\n"},
        {PACECALC_PATH, {"m", "3:07:04"}, 0, "\r\nPace is 7:08.1 per mile\r\n"},
        {PACECALC_PATH, {"x", "1"}, 2, "Unrecognized distance\r\n"},
        {FINISHCALC_PATH, {"10", "7:30:00"}, 4, "Time format incorrect: Too many colons\r\n"},
    });
}

}  // namespace
