#include "length_fix.hpp"

namespace {

bool two_digit_hours_at(std::string_view rest)
{
    constexpr std::string_view key = "Length=0";
    return rest.size() > key.size() + 1 && rest.starts_with(key) && rest[key.size()] >= '0' &&
           rest[key.size()] <= '9' && rest[key.size() + 1] == ':';
}

}  // namespace

LengthFix one_digit_hours(std::string_view file)
{
    constexpr std::size_t zero_at = 7;  // the "0" after "Length="
    LengthFix fix{{}, 0};
    fix.text.reserve(file.size());
    std::size_t line = 0;
    while (line < file.size()) {
        const std::size_t end = file.find('\n', line);
        const std::size_t next = end == std::string_view::npos ? file.size() : end + 1;
        std::string_view text = file.substr(line, next - line);
        if (two_digit_hours_at(text)) {
            fix.text.append(text.substr(0, zero_at));
            text.remove_prefix(zero_at + 1);
            ++fix.changed;
        }
        fix.text.append(text);
        line = next;
    }
    return fix;
}
