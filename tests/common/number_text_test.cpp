// Number text: the value read and where reading stopped, for each kind of lexeme.
#include "number_text.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

// One expectation: the text, the exact double it must read as, and how many leading characters the
// reader must consume.
struct Case {
    const char* text;
    double value;
    int used;  // characters taken, -1 when no number starts there
};

void check(const Case& c, ExponentLetters letters)
{
    SCOPED_TRACE(std::string("text \"") + c.text + "\"");
    const std::string text = c.text;
    // The text is copied into a std::string so the reader gets begin and end pointers, and the end
    // it returns can be measured from the start.
    const NumberText n = read_number_text(text.data(), text.data() + text.size(), letters);
    // has_digits must be set exactly when a number starts; when none does, the end must stay at
    // the start, so a caller can tell "no number" from a real 0.
    EXPECT_EQ(n.has_digits, c.used >= 0);
    EXPECT_EQ(n.end - text.data(), c.used < 0 ? 0 : c.used);
    // The comparison is bit for bit, so -0.0 is told apart from 0.0 and a result one unit off in
    // the last place fails.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(n.value), std::bit_cast<std::uint64_t>(c.value))
        << n.value << " vs " << c.value;
}

TEST(NumberText, NoNumberReadsAsZeroAndConsumesNothing)
{
    // Signs, points, exponent letters and words such as inf and nan carry no digit of their own,
    // so each reads as 0 with nothing consumed.
    const Case cases[] = {
        {"", 0.0, -1},      {"   ", 0.0, -1}, {"abc", 0.0, -1}, {"+", 0.0, -1},
        {"-", 0.0, -1},     {".", 0.0, -1},   {"-.", 0.0, -1},  {"e5", 0.0, -1},
        {" +.e1", 0.0, -1}, {"inf", 0.0, -1}, {"nan", 0.0, -1}, {"\xd9\xa3", 0.0, -1},
        {":30", 0.0, -1},
    };
    for (const Case& c : cases)
        check(c, ExponentLetters::e_and_d);
}

TEST(NumberText, LongestValidPrefix)
{
    // The reader stops at the first character that cannot extend the number, and leading white
    // space counts toward the length taken. For example, "0x10" takes only the 0, "1,5" only the
    // 1, and in "- 5" the blank after the sign means there is no number at all.
    const Case cases[] = {
        {"8k", 8.0, 1},        {"5:04", 5.0, 1},  {"10 miles", 10.0, 2}, {" \t\n\v\f\r7", 7.0, 7},
        {"+3x", 3.0, 2},       {"-5", -5.0, 2},   {".5", 0.5, 2},        {"5.", 5.0, 2},
        {"-.25", -0.25, 4},    {"1.2.3", 1.2, 3}, {"0x10", 0.0, 1},      {"12abc", 12.0, 2},
        {"00012.50", 12.5, 8}, {"1,5", 1.0, 1},   {"- 5", 0.0, -1},
    };
    for (const Case& c : cases)
        check(c, ExponentLetters::e_and_d);
}

TEST(NumberText, ExponentTakenOnlyWithItsDigits)
{
    // An exponent letter and its sign are taken only when a digit follows, so "1e+" ends after the
    // 1. The exponent takes no point, so "1e2.5" stops at the point with 100.
    const Case cases[] = {
        {"1e3", 1000.0, 3}, {"1E+3", 1000.0, 4}, {"1e-3", 0.001, 4}, {"1d3", 1000.0, 3},
        {"2D-1", 0.2, 4},   {"1e", 1.0, 1},      {"1e+", 1.0, 1},    {"1e-x", 1.0, 1},
        {"5.e2", 500.0, 4}, {".5e1", 5.0, 4},    {"1ee2", 1.0, 1},   {"1e2.5", 100.0, 3},
        {"3d", 3.0, 1},
    };
    for (const Case& c : cases)
        check(c, ExponentLetters::e_and_d);
}

TEST(NumberText, SampleVariantKnowsOnlyE)
{
    // With e_only, a d is an ordinary stop character, so "1d3" reads as 1 where e_and_d reads
    // 1000.
    const Case cases[] = {
        {"1d3", 1.0, 1},          {"1D3", 1.0, 1}, {"1e3", 1000.0, 3},
        {"\r\n 72\r\n", 72.0, 5}, {"1e+", 1.0, 1}, {"abc", 0.0, -1},
    };
    for (const Case& c : cases)
        check(c, ExponentLetters::e_only);
}

TEST(NumberText, RangeLimits)
{
    // The smallest positive subnormal double, the value the rounding cases near the bottom of the
    // range must land on.
    const double tiny = std::numeric_limits<double>::denorm_min();
    // Overflow gives an infinity of the number's sign and underflow a zero of its sign, and the
    // whole lexeme is still consumed. This holds even for a 23-digit exponent, which reads as
    // infinity, or as 0 when the digits are zero.
    const Case cases[] = {
        {"1e400", HUGE_VAL, 5},
        {"-1e400", -HUGE_VAL, 6},
        {"1e-400", 0.0, 6},
        {"-1e-400", -0.0, 7},
        {"1e99999999999999999999999", HUGE_VAL, 25},
        {"0e99999999999999999999999", 0.0, 25},
        {"0.000001e-99999999999", 0.0, 21},
        {"1.7976931348623157e308", 1.7976931348623157e308, 22},
        {"1.7976931348623159e308", HUGE_VAL, 22},  // past the halfway point to the next power
        {"4.9406564584124654e-324", tiny, 23},
        {"2.4703282292062328e-324", tiny, 23},  // just over half the smallest: rounds up
        {"2.4703282292062327e-324", 0.0, 23},   // just under: rounds to zero
        {"-0", -0.0, 2},
    };
    for (const Case& c : cases)
        check(c, ExponentLetters::e_and_d);
}

TEST(NumberText, CorrectlyRounded)
{
    // Each expected value is the double of the same C++ literal. 9007199254740993 is 2^53 + 1,
    // exactly halfway between two doubles, so it goes to the even one below; any digit above the
    // tie pushes it up.
    const Case cases[] = {
        {"0.1", 0.1, 3},
        {"9007199254740993", 9007199254740992.0, 16},  // tie between two doubles: to even
        {"9007199254740993.0000000000000000000001", 9007199254740994.0, 39},  // just above the tie
        {"2.2250738585072011e-308", 2.2250738585072011e-308, 23},
        {"1.45", 1.45, 4},
        {"0.016666666666666666", 0.016666666666666666, 20},
        {"0.6213688756330196", 0.6213688756330196, 18},
    };
    for (const Case& c : cases)
        check(c, ExponentLetters::e_and_d);
}

// The exact decimal text of the point halfway between k and k + 1 times the smallest subnormal:
// "0." and 1075 decimals, 768 of them significant, ending in 5.
std::string halfway_between_subnormals(std::uint64_t k)
{
    // Twice that point, (2k + 1) x 2^-1074, is a double whose expansion has 1074 decimals.
    const double twice = std::ldexp(static_cast<double>(2 * k + 1), -1074);
    // A multiple of 2^-1074 needs 1074 decimals to print exactly; with "0." and the NUL that is
    // 1077 bytes, which fits in 1100.
    char text[1100];
    std::snprintf(text, sizeof text, "%.1074f", twice);
    // Halved by long division, one decimal longer.
    std::string digits = std::string(text + 2) + "0";
    int carry = 0;
    // Schoolbook division by 2 from the leading digit. For example, 3 5 0 gives 1 carry 1, then 15
    // gives 7 carry 1, then 10 gives 5, so 0.350 halves to 0.175.
    for (char& d : digits) {
        const int value = carry * 10 + (d - '0');
        d = static_cast<char>('0' + value / 2);
        carry = value % 2;
    }
    return "0." + digits;
}

// Lexemes longer than any conversion needs to look at: a digit far down still decides the
// rounding, and every digit before the point still counts toward the power of ten.
TEST(NumberText, LongLexemesRoundAsTheirWholeText)
{
    // The even k tie must round down to k and the odd k tie up to k + 1. Both k lie just below
    // 2^52, so every value is subnormal, and odd_high is exactly 2^-1022, the smallest normal
    // double.
    constexpr std::uint64_t even_k = (std::uint64_t{1} << 52) - 2;
    const double even_low = std::ldexp(static_cast<double>(even_k), -1074);
    const double even_high = std::ldexp(static_cast<double>(even_k + 1), -1074);
    constexpr std::uint64_t odd_k = (std::uint64_t{1} << 52) - 1;
    const double odd_low = std::ldexp(static_cast<double>(odd_k), -1074);
    const double odd_high = std::ldexp(static_cast<double>(odd_k + 1), -1074);
    const std::string even_tie = halfway_between_subnormals(even_k);
    const std::string odd_tie = halfway_between_subnormals(odd_k);
    const std::string zeros(1000, '0');
    const std::string nines(1000, '9');
    const struct LongCase {
        const char* name;
        std::string text;
        double value;
    } cases[] = {
        {"a tie of 768 significant digits, to the even low side", even_tie, even_low},
        {"zeros after the tie leave it a tie", even_tie + zeros, even_low},
        {"a 1 a thousand digits after the tie rounds up", even_tie + zeros + "1", even_high},
        {"a tie to the even high side", odd_tie, odd_high},
        {"just below that tie rounds down", odd_tie.substr(0, odd_tie.size() - 1) + "4" + nines,
         odd_low},
        {"a thousand integer digits cut", "9007199254740993" + zeros + "e-1000",
         9007199254740992.0},
        {"a thousand integer digits cut, a fraction after them",
         "9007199254740993" + zeros + ".000001e-1000", 9007199254740994.0},
        {"a thousand zeros after the point", "0." + zeros + "15e1001", 1.5},
        {"a thousand zeros before the digits", "-" + zeros + "2.5", -2.5},
        {"401 integer digits", "1" + std::string(400, '0'), HUGE_VAL},
        {"400 zeros after the point", "0." + std::string(400, '0') + "1", 0.0},
    };
    for (const LongCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Called without the letters argument, so these cases use the default exponent letters;
        // every lexeme must be consumed to its last character.
        const NumberText n = read_number_text(c.text.data(), c.text.data() + c.text.size());
        EXPECT_EQ(n.end, c.text.data() + c.text.size());
        EXPECT_EQ(std::bit_cast<std::uint64_t>(n.value), std::bit_cast<std::uint64_t>(c.value))
            << n.value << " vs " << c.value;
    }
}

TEST(NumberText, NeverReadsPastTheGivenEnd)
{
    // expected[n] is what the first n characters alone read as. Both "12345e" and "12345" give
    // 12345, because a bare e is left unread.
    const std::string text = "12345e10";
    // Cut at every length: the reader sees only the bytes it was given.
    const double expected[] = {0, 1, 12, 123, 1234, 12345, 12345, 12345e1, 12345e10};
    for (std::size_t n = 0; n <= text.size(); ++n) {
        SCOPED_TRACE(n);
        const NumberText r = read_number_text(text.data(), text.data() + n);
        EXPECT_EQ(r.value, expected[n]);
        // The end returned never passes the cut, whatever the bytes beyond it.
        EXPECT_LE(r.end, text.data() + n);
    }
}

// The value of every lexeme agrees with the C library's correctly rounded conversion.
TEST(NumberText, AgreesWithStrtodOnRandomLexemes)
{
    // A fixed seed makes the 20000 lexemes the same on every run, so a failure can be reproduced
    // from its trace.
    std::mt19937_64 rng(20261211);
    auto digits = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += static_cast<char>('0' + rng() % 10);
        return s;
    };
    for (int i = 0; i < 20000; ++i) {
        // Each lexeme has an optional minus, 0 to 24 integer digits, a point, 1 to 25 fraction
        // digits and an exponent from -350 to 349. Together these reach overflow, underflow and
        // subnormals.
        std::string lexeme = rng() % 2 ? "-" : "";
        lexeme += digits(static_cast<int>(rng() % 25));
        lexeme += ".";
        lexeme += digits(static_cast<int>(rng() % 25) + 1);
        lexeme += "e" + std::to_string(static_cast<int>(rng() % 700) - 350);
        SCOPED_TRACE(lexeme);
        const NumberText n = read_number_text(lexeme.data(), lexeme.data() + lexeme.size());
        ASSERT_EQ(n.end, lexeme.data() + lexeme.size());
        // strtod serves as the reference, so the check relies on the C library converting with
        // correct rounding.
        const double reference = std::strtod(lexeme.c_str(), nullptr);
        // ASSERT stops at the first mismatch instead of reporting thousands of failures from one
        // fault.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(n.value), std::bit_cast<std::uint64_t>(reference));
    }
}

}  // namespace
