// Fuzz target: one watch file smoothed in memory through hrsmooth's run, on arbitrary bytes.
//
// Input layout: byte 0 the mode (its value modulo 8); the rest the file's bytes.
// Checks: the status is one that names the file's fate; a result exists exactly when it is 0,
// and, unless the file is its own working copy (whose result is hrsmooth's output), keeps every
// line end of the input (no line gained or lost) and every byte from a Ctrl-Z on; the report is
// one line; hrsmooth's files are gone afterwards. Crashes, leaks and undefined
// behaviour are caught by the sanitizers.
#include "scratch_files.hpp"
#include "watch_smooth.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

// As in hrsmooth_fuzz.cpp: a header may claim up to 2^31 samples, which hrsmooth then refuses as
// out of memory rather than AddressSanitizer poisoning gigabytes.
extern "C" const char* __asan_default_options()  // NOLINT(bugprone-reserved-identifier)
{
    return "allocator_may_return_null=1:max_allocation_size_mb=256";
}

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "watchsmooth_fuzz: %s\n", what);
    std::abort();
}

// One folder for the whole session, removed at exit.
const std::filesystem::path& workspace()
{
    static const std::filesystem::path& dir = *[] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "watchsmooth-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            fail("cannot make a temporary folder");
        auto* path = new std::filesystem::path(pattern);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(workspace(), ignored);
        });
        return path;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path& dir = workspace();
    if (size == 0)
        return 0;
    const auto mode = static_cast<std::int32_t>(data[0] % 8);
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const WatchResult r = smooth_watch_bytes(input, mode, (dir / "work").string());

    if (r.status != watch_ok && r.status != watch_bad_input && r.status != watch_refused)
        fail("a status that is not a file's fate");
    if (r.report.empty() || r.report.find_first_of("\r\n") != std::string::npos)
        fail("the report is not one line");
    if (!std::filesystem::is_empty(dir))
        fail("hrsmooth's files were left behind");
    if (r.status != watch_ok) {
        if (!r.bytes.empty())
            fail("a refused file has a result");
        return 0;
    }
    // A file that is its own working copy gets hrsmooth's output, which the tests compare.
    if (own_working_copy(input))
        return 0;
    if (std::count(r.bytes.begin(), r.bytes.end(), '\n') !=
        std::count(input.begin(), input.end(), '\n'))
        fail("the result gained or lost a line");
    const std::size_t ctrl_z = input.find('\x1a');
    if (ctrl_z != std::string_view::npos &&
        !std::string_view(r.bytes).ends_with(input.substr(ctrl_z)))
        fail("the bytes from the Ctrl-Z on changed");
    return 0;
}
