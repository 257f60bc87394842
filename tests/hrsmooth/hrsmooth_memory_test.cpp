// Memory that runs out: every allocation a run of hrsmooth makes fails once, in turn. The run must
// then end as it does when nothing fails, or with status 8 and "Error: not enough memory.", its
// input unchanged and its output no more than a beginning of the full output. The program's
// operator new is the failing one of failing_allocation.cpp.
#include "console_capture.hpp"
#include "failing_allocation.hpp"
#include "hrsmooth_fixture.hpp"
#include "hrsmooth_run.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::size_t allocation_to_fail = 0;  // 0: none fails
std::size_t allocations_made = 0;

int counted_run(int argc, char** argv, std::FILE* console)
{
    start_counting_allocations(allocation_to_fail);
    const int status = run_hrsmooth(argc, argv, console);
    allocations_made = stop_counting_allocations();
    return status;
}

struct MemoryCase {
    const char* name;
    std::string mode;
    std::string input;
    std::string notice;  // what the console holds before any message
};

// Samples enough for several 256 KiB input and output blocks, and one sample of 300,000 digits,
// for which the input block must grow.
std::string long_ride()
{
    std::string text = crlf_lines(
        {"[Params]", "Length=9:00:00.0", "Interval=0.5", "[Note]", "Long ride", "[HRData]"});
    text += std::string(300000, '0') + "97\r\n";
    for (int i = 1; i < 64801; ++i)
        text += std::to_string(90 + i % 71) + (i % 3 == 0 ? "\r\n" : "\t");
    return text + "\r\n[IntTimes]\r\n";
}

using HrsmoothMemory = HrsmoothRun;

TEST_F(HrsmoothMemory, EveryAllocationFailsOnceInTurn)
{
    const std::string notice = "Max filter number is 7. Setting to max...\r\n";
    const std::vector<MemoryCase> cases = {
        {"seven samples, with a notice", "9", seven_sample_ride, notice},
        {"blocks, a long number, what follows", "3", long_ride(), ""},
    };
    const std::string in = (dir.path / "in.hrm").string();
    const std::string out = (dir.path / "out.hrm").string();
    for (const MemoryCase& c : cases) {
        SCOPED_TRACE(c.name);
        write_file(in, c.input);
        auto run = [&] {
            std::filesystem::remove(out);
            const ToolResult r = run_in_process(counted_run, "hrsmooth", {c.mode, in, out});
            EXPECT_TRUE(read_file(in) == c.input) << "the input is never changed";
            return SmoothResult{r.status, r.console,
                                std::filesystem::exists(out) ? read_file(out) : "<none>"};
        };
        allocation_to_fail = 0;
        const SmoothResult whole = run();
        ASSERT_EQ(whole.status, 0) << whole.console;
        const std::size_t allocations = allocations_made;
        if (allocations == 0)
            GTEST_SKIP() << "operator new is not this program's: valgrind replaces it unless "
                            "given --soname-synonyms=somalloc=nouserintercepts";
        ASSERT_GT(allocations, 2U);
        for (allocation_to_fail = 1; allocation_to_fail <= allocations; ++allocation_to_fail) {
            SCOPED_TRACE("allocation " + std::to_string(allocation_to_fail) + " of " +
                         std::to_string(allocations) + " fails");
            const SmoothResult r = run();
            if (r.status == whole.status && r.console == whole.console && r.output == whole.output)
                continue;
            // The notice is printed in full, or not at all when its own text could not be made.
            EXPECT_EQ(r.status, 8);
            const std::string message = "Error: not enough memory.\r\n";
            EXPECT_TRUE(r.console == message || r.console == c.notice + message) << r.console;
            EXPECT_TRUE(r.output == "<none>" || whole.output.starts_with(r.output))
                << "the output holds " << r.output.size() << " bytes that the full run does not";
        }
    }
}

}  // namespace
