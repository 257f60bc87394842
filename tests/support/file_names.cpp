/*
 * Tests case handling by writing a file under a lowercase accented name, then asking whether its
 * uppercase spelling exists.
 */
#include "file_names.hpp"

#include "temp_dir.hpp"

bool names_ignore_case(const std::filesystem::path& dir)
{
    const std::filesystem::path lower = dir / native_path("case-probe-\xC3\xA9");  // é
    const std::filesystem::path upper = dir / native_path("CASE-PROBE-\xC3\x89");  // É
    write_file(lower, "probe");
    const bool one_file = std::filesystem::exists(upper);
    std::filesystem::remove(lower);
    return one_file;
}
