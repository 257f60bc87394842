#include "eight_char_numbers.hpp"

#include "number_text.hpp"

namespace {

template <typename Whole>
PlainScan scan_plain(const char* at, const char* safe, Whole* to, std::size_t room)
{
    Whole* const first = to;
    Whole* const full = to + room;
    std::uint32_t bits = 0;
    const auto keep = [&bits, &to](std::uint32_t whole) {
        bits |= whole;
        *to++ = static_cast<Whole>(whole);
    };
    bool blocked = false;
    while (!blocked && to != full && at < safe) {
        // Each number taken moves on by two characters at least: from a start before `stop`,
        // no more than the room left are taken.
        const auto left = static_cast<std::size_t>(full - to);
        const char* const stop =
            left <= static_cast<std::size_t>(safe - at) / 2 ? at + 2 * left - 1 : safe;
        while (at < stop) {
            const std::uint64_t word = load_word(at);
            const std::uint64_t marks = non_digit_marks(word);
            std::size_t digits;
            std::uint32_t whole;
            // Where the next number starts hangs on the length of this one. Heart rates of three
            // and two digits have paths of their own: the processor predicts the test and reads
            // on without waiting for the digits to be counted. A CR LF after them is taken with
            // them.
            if (digits_before_mark(marks, 3)) {
                digits = 3;
                whole = short_digits_value(word, 3);
                if (crlf_after(word, 3)) {
                    keep(whole);
                    at += 3 + 2;
                    continue;
                }
            } else if (digits_before_mark(marks, 2)) {
                digits = 2;
                whole = short_digits_value(word, 2);
                if (crlf_after(word, 2)) {
                    keep(whole);
                    at += 2 + 2;
                    continue;
                }
            } else {
                digits = leading_digits(marks);
                if (digits == 0) {
                    // A blank before the number, such as the LF of a CR LF.
                    if (!is_blank(static_cast<char>(word))) {
                        blocked = true;
                        break;
                    }
                    ++at;
                    continue;
                }
                if (digits > plain_digits_max) {
                    blocked = true;
                    break;
                }
                whole = digits_value(word, digits);
            }
            if (!is_blank(at[digits])) {
                blocked = true;
                break;
            }
            keep(whole);
            at += digits + 1;  // the number and the blank after it
        }
    }
    // Full: reading goes on right after the digits of the last number, at its line end.
    if (to == full && to != first) {
        while (is_blank(at[-1]))
            --at;
    }
    return {static_cast<std::size_t>(to - first), at, bits};
}

}  // namespace

PlainScan scan_plain_numbers(const char* at, const char* safe, std::uint8_t* to, std::size_t room)
{
    return scan_plain(at, safe, to, room);
}

PlainScan scan_plain_numbers(const char* at, const char* safe, double* to, std::size_t room)
{
    return scan_plain(at, safe, to, room);
}
