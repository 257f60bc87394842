// Wildcards in file arguments, for Windows, whose shell hands "*.hrm" to the program unexpanded.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// True when `name` matches `pattern`, where "*" stands for any run of characters and "?" for one,
// letters A to Z in either case.
bool name_matches(std::string_view pattern, std::string_view name);

// The files that `argument` names: when its last part holds "*" or "?", the matching names in its
// folder (files only, sorted, with the folder part as written); otherwise, or when nothing
// matches, the argument itself.
std::vector<std::string> expand_file_argument(const std::string& argument);
