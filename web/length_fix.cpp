/*
 * Recognises a "Length=0" line with a digit and colon, checking size before indexing.
 */
#include "length_fix.hpp"

bool has_two_digit_hours(std::string_view line)
{
    constexpr std::string_view key = "Length=0";
    return line.size() > key.size() + 1 && line.starts_with(key) && line[key.size()] >= '0' &&
           line[key.size()] <= '9' && line[key.size() + 1] == ':';
}
