// Sizes worked out from a count never wrap, and memory that cannot be had is refused with status
// 8, never fatal. The limits of a 32-bit size_t, as in WebAssembly, are tried here as limits
// passed in.
#include "file_output.hpp"
#include "heap_memory.hpp"
#include "run_state.hpp"
#include "sample_stage.hpp"
#include "sample_store.hpp"
#include "temp_dir.hpp"
#include "text_input.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

namespace {

constexpr std::uint64_t limit_32 = 0x7fff'ffff;  // the largest block where size_t has 32 bits
constexpr std::uint64_t limit_64 = 0x7fff'ffff'ffff'ffff;

TEST(HeapMemory, SizesAreCheckedWithoutAProductThatWraps)
{
    const struct Case {
        const char* name;
        std::uint64_t count, item_size, limit;
        bool fits;
    } cases[] = {
        {"the largest sample count as doubles, 32 bits", 2147483647, 8, limit_32, false},
        {"the largest sample count as doubles, 64 bits", 2147483647, 8, limit_64, true},
        {"as many doubles as 2^31 - 1 bytes hold", 268435455, 8, limit_32, true},
        {"one double more", 268435456, 8, limit_32, false},
        {"bytes that wrap to 0 in 64 bits", std::uint64_t{1} << 61, 8, limit_64, false},
        {"bytes that wrap to 8 in 64 bits", (std::uint64_t{1} << 61) + 1, 8, limit_64, false},
        {"an input block of 1 GiB doubled, 32 bits", 2, std::uint64_t{1} << 30, limit_32, false},
        {"an input block just under 1 GiB doubled", 2, (std::uint64_t{1} << 30) - 1, limit_32,
         true},
        {"the limit exactly", 7, 8, 56, true},
        {"a byte short of it", 7, 8, 55, false},
        {"items of no size", 7, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fits_in_bytes(c.count, c.item_size, c.limit), c.fits);
    }
}

// The store is refused by its size in doubles, before any allocation is tried.
TEST(HeapMemory, StoreRefusedBeyondItsLimit)
{
    const struct Case {
        const char* name;
        std::size_t count, limit;
        bool allocated;
    } cases[] = {
        {"7 doubles in 56 bytes", 7, 56, true},
        {"8 doubles in 56 bytes", 8, 56, false},
        {"the largest sample count where size_t has 32 bits", 2147483647, limit_32, false},
        {"a count whose bytes wrap", std::numeric_limits<std::size_t>::max() / 8 + 1,
         allocation_limit, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SampleStore store;
        EXPECT_EQ(allocate_store(store, c.count, c.limit), c.allocated);
        EXPECT_EQ(store.buffer != nullptr, c.allocated);
    }
}

std::string console_text(std::FILE* console)
{
    std::string text;
    std::rewind(console);
    char piece[256];
    while (std::size_t n = std::fread(piece, 1, sizeof piece, console))
        text.append(piece, n);
    return text;
}

// A sample too long for the input block to grow to: status 8, and no sample line written.
TEST(HeapMemory, SampleTooLongForTheBlockIsStatus8)
{
    const std::string long_81 = std::string(70, '0') + "81";
    const struct Case {
        const char* name;
        std::string samples;
        std::size_t limit;
        int status;
        std::string console, output;
    } cases[] = {
        {"room to grow", "110 167 103 " + long_81 + " 93 122 63\n", 128, status_ok, "",
         "110\r\n167\r\n103\r\n101\r\n93\r\n122\r\n63\r\n\r\n"},
        {"no room to grow", "110 167 103 " + long_81 + " 93 122 63\n", 64, status_memory,
         "Error: not enough memory.\r\n", ""},
        {"a word, for comparison", "110 167 103 bpm 93 122 63\n", 64, status_hr_data,
         "Error reading HR data.\r\n", ""},
    };
    const TempDir dir = make_temp_dir();
    const std::string input = (dir.path / "samples.hrm").string();
    const std::string output = (dir.path / "smoothed.hrm").string();
    // Not std::tmpfile, which on Windows writes to the root of the drive.
    const std::string console = (dir.path / "console.txt").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_file(input, c.samples);
        SmoothRun run;
        run.mode = 3;
        run.length = 30.0;
        run.interval = 5.0;
        run.console = std::fopen(console.c_str(), "w+b");
        ASSERT_NE(run.console, nullptr);
        ASSERT_TRUE(open_text_input(run.input, input.c_str(), 16, c.limit));
        ASSERT_TRUE(open_file_output(run.output, output.c_str()));
        EXPECT_EQ(run_sample_stage(run), c.status);
        close_text_input(run.input);
        EXPECT_TRUE(close_file_output(run.output));
        EXPECT_EQ(console_text(run.console), c.console);
        std::fclose(run.console);
        EXPECT_EQ(read_file(output), c.output);
    }
    remove_temp_dir(dir);
}

}  // namespace
