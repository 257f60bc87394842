/*
 * Expands a file argument whose last path part holds "*" or "?" into the sorted regular files of
 * its folder that match it, with letters compared without regard to ASCII case.
 * expand_file_argument splits off the folder part, lists that folder and keeps each name that
 * name_matches accepts, prefixed with the folder as written.
 */
#include "file_patterns.hpp"

#include "ascii_case.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

bool same_letter(char a, char b) { return ascii_lower(a) == ascii_lower(b); }

}  // namespace

bool name_matches(std::string_view pattern, std::string_view name)
{
    // The classic walk: on a mismatch, go back to the last "*" and let it take one more character.
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t star = std::string_view::npos;
    std::size_t star_name = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || same_letter(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // Remember the star and where it began in the name. On a later mismatch the star takes
            // one more character. Example: for "a*c" against "abc", the star starts at n=1, 'c'
            // fails against 'b', the star takes 'b', and 'c' then matches.
            star = p++;
            star_name = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++star_name;
        } else {
            return false;
        }
    }
    // Stars left at the end of the pattern match the empty rest, so "abc*" matches "abc".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

std::vector<std::string> expand_file_argument(const std::string& argument)
{
    const std::size_t slash = argument.find_last_of("/\\");
    const std::size_t name_at = slash == std::string::npos ? 0 : slash + 1;
    const std::string_view pattern = std::string_view(argument).substr(name_at);
    if (pattern.find_first_of("*?") == std::string_view::npos)
        return {argument};
    const std::string folder = argument.substr(0, name_at);
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry :
         std::filesystem::directory_iterator(folder.empty() ? "." : folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file(ec) && name_matches(pattern, name))
            names.push_back(folder + name);
    }
    if (names.empty())
        return {argument};
    std::sort(names.begin(), names.end());
    return names;
}
