#include "number_text.hpp"

#include <cmath>
#if HRM_NUMBER_FALLBACK
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#else
#include <charconv>
#include <string>
#include <system_error>
#endif

namespace {

const char* skip_digits(const char* p, const char* last)
{
    while (p != last && is_digit(*p))
        ++p;
    return p;
}

// Where the scan of one lexeme found its pieces.
struct Lexeme {
    const char* start;     // sign or first digit or '.'
    const char* mantissa;  // first digit or '.', after the sign
    const char* exponent;  // the exponent letter, or end when there is none
    const char* end;
    bool negative;
    bool has_digits;
};

Lexeme scan_lexeme(const char* first, const char* last, ExponentLetters letters)
{
    const char* p = first;
    while (p != last && is_blank(*p))
        ++p;
    Lexeme lx{p, p, nullptr, p, false, false};
    if (p != last && (*p == '+' || *p == '-')) {
        lx.negative = *p == '-';
        ++p;
    }
    lx.mantissa = p;
    const char* q = skip_digits(p, last);
    bool digits = q != p;
    if (q != last && *q == '.') {
        const char* r = skip_digits(q + 1, last);
        digits = digits || r != q + 1;
        q = r;
    }
    if (!digits)
        return Lexeme{first, first, first, first, false, false};
    lx.has_digits = true;
    lx.exponent = q;
    lx.end = q;
    if (q != last) {
        const char c = *q;
        const bool letter =
            c == 'e' || c == 'E' || (letters == ExponentLetters::e_and_d && (c == 'd' || c == 'D'));
        if (letter) {
            const char* s = q + 1;
            if (s != last && (*s == '+' || *s == '-'))
                ++s;
            const char* e = skip_digits(s, last);
            if (e != s)
                lx.end = e;
        }
    }
    return lx;
}

// The value of the exponent after the letter, 0 when there is none. One of more than ten digits
// counts as about 10^10: the number is then beyond a double's range whatever its digits.
long long explicit_exponent(const Lexeme& lx)
{
    if (lx.end == lx.exponent)
        return 0;
    const char* p = lx.exponent + 1;
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-')
        ++p;
    long long exponent = 0;
    for (; p != lx.end; ++p)
        if (exponent < 1'000'000'000)
            exponent = exponent * 10 + (*p - '0');
    return negative ? -exponent : exponent;
}

// The power of ten p for which the number is 0.d1d2d3... x 10^p, d1 its first non-zero digit.
long long decimal_magnitude(const Lexeme& lx)
{
    const char* p = lx.mantissa;
    while (p != lx.exponent && *p == '0')
        ++p;
    long long magnitude = 0;
    if (p != lx.exponent && *p != '.') {
        for (; p != lx.exponent && is_digit(*p); ++p)
            ++magnitude;  // integer digits
    } else if (p != lx.exponent) {
        for (++p; p != lx.exponent && *p == '0'; ++p)
            --magnitude;  // zeros after the point
    }
    return magnitude + explicit_exponent(lx);
}

#if HRM_NUMBER_FALLBACK
// Which double is nearest to a decimal number depends on its first 768 significant digits at most
// (the halfway points between doubles have no more) and on whether a non-zero digit follows them.
// Cut after more digits than that, with a 1 standing in for any non-zero digit cut off, a number
// rounds as the whole of it does.
constexpr std::size_t kept_digits = 800;
constexpr std::size_t spelled_max = kept_digits + 32;

// Writes the lexeme's magnitude for strtod as text of its own, its significant digits as a whole
// number and then "e" and a power of ten: text that strtod reads as this reader does, with no
// point for a locale to change, and a bounded length however long the lexeme. `text` has room
// for spelled_max characters.
void spell_for_strtod(const Lexeme& lx, char* text)
{
    std::size_t digits = 0;
    bool cut_non_zero = false;
    for (const char* p = lx.mantissa; p != lx.exponent; ++p) {
        if (*p == '.' || (digits == 0 && *p == '0'))
            continue;  // the point, and zeros before the first significant digit
        if (digits < kept_digits)
            text[digits++] = *p;
        else if (*p != '0')
            cut_non_zero = true;
    }
    if (digits == 0) {
        std::snprintf(text, spelled_max, "0");
        return;
    }
    if (cut_non_zero)
        text[digits++] = '1';
    const long long power = decimal_magnitude(lx) - static_cast<long long>(digits);
    std::snprintf(text + digits, spelled_max - digits, "e%lld", power);
}
#endif

// The magnitude of the lexeme's number, the double nearest to it, and whether it lies beyond a
// double's range (then `value` is not to be used).
struct Magnitude {
    double value;
    bool out_of_range;
};

Magnitude convert_magnitude(const Lexeme& lx)
{
#if HRM_NUMBER_FALLBACK
    char text[spelled_max];
    spell_for_strtod(lx, text);
    errno = 0;
    const double value = std::strtod(text, nullptr);
    // A result too small for a subnormal is 0, one too large infinite; a subnormal is in range.
    return {value, errno == ERANGE && (value == 0.0 || std::isinf(value))};
#else
    // std::from_chars takes no leading '+' and knows only e/E as exponent letters.
    const char* first = lx.mantissa;
    const char* last = lx.end;
    std::string spelled;
    if (lx.end != lx.exponent && (*lx.exponent == 'd' || *lx.exponent == 'D')) {
        spelled.assign(first, last);
        spelled[static_cast<std::size_t>(lx.exponent - first)] = 'e';
        first = spelled.data();
        last = first + spelled.size();
    }
    double value = 0.0;
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    return {value, result.ec == std::errc::result_out_of_range};
#endif
}

double convert_lexeme(const Lexeme& lx)
{
    const Magnitude m = convert_magnitude(lx);
    double magnitude = m.value;
    if (m.out_of_range)
        magnitude = decimal_magnitude(lx) > 0 ? HUGE_VAL : 0.0;
    return lx.negative ? -magnitude : magnitude;
}

}  // namespace

NumberText read_number_text(const char* first, const char* last, ExponentLetters letters)
{
    const Lexeme lx = scan_lexeme(first, last, letters);
    if (!lx.has_digits)
        return NumberText{0.0, first, false};
    return NumberText{convert_lexeme(lx), lx.end, true};
}

double text_to_double(std::string_view text)
{
    return read_number_text(text.data(), text.data() + text.size()).value;
}
