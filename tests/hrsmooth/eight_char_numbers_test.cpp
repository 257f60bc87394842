// The eight-character reader: the word arithmetic against a character-by-character reading, and
// the scan that takes plain numbers from the text into the store against the general reader.
#include "eight_char_numbers.hpp"
#include "number_text.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

std::size_t digits_counted(const char* text)
{
    std::size_t n = 0;
    while (n < 8 && text[n] >= '0' && text[n] <= '9')
        ++n;
    return n;
}

// Every byte after every number of digits (and every byte as one of the digits' neighbours):
// the count of leading digits, the tests for two and three of them and the value agree with
// the characters one by one.
TEST(DigitWords, AgreeWithTheCharactersOneByOne)
{
    const std::string digits = "9081726354";
    for (std::size_t count = 0; count <= 8; ++count) {
        for (int byte = 0; byte < 256; ++byte) {
            for (std::size_t after = 0; after < 2; ++after) {
                // `count` digits, then the byte, then more digits or bytes around 0x30 and 0xFF.
                std::string text = digits.substr(count % 3, count) + static_cast<char>(byte) +
                                   (after == 0 ? "98765432" : "/:\xff\xfa\x89\x8a 0");
                text.resize(8);
                SCOPED_TRACE(std::to_string(count) + " digits, then byte " + std::to_string(byte));
                const std::uint64_t word = load_word(text.data());
                const std::uint64_t marks = non_digit_marks(word);
                const std::size_t expected = digits_counted(text.c_str());
                ASSERT_EQ(leading_digits(marks), expected);
                EXPECT_EQ(digits_before_mark(marks, 2), expected == 2);
                EXPECT_EQ(digits_before_mark(marks, 3), expected == 3);
                if (expected > 0) {
                    const auto value =
                        static_cast<std::uint32_t>(std::stoul(text.substr(0, expected)));
                    EXPECT_EQ(digits_value(word, expected), value);
                    if (expected <= 4) {
                        EXPECT_EQ(short_digits_value(word, expected), value);
                    }
                }
            }
        }
    }
}

TEST(DigitWords, ValuesOfEveryLength)
{
    const struct Case {
        const char* text;  // at least eight characters
        std::size_t digits;
        std::uint32_t value;
    } cases[] = {
        {"0\n......", 1, 0},       {"7 ......", 1, 7},        {"10\r\n....", 2, 10},
        {"99\n.....", 2, 99},      {"100\n....", 3, 100},     {"255\n....", 3, 255},
        {"256\n....", 3, 256},     {"999\n....", 3, 999},     {"0042\n...", 4, 42},
        {"9999\t...", 4, 9999},    {"10000 ..", 5, 10000},    {"123456\n.", 6, 123456},
        {"9999999\n", 7, 9999999}, {"12345678", 8, 12345678}, {"99999999", 8, 99999999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::uint64_t word = load_word(c.text);
        ASSERT_EQ(leading_digits(non_digit_marks(word)), c.digits);
        EXPECT_EQ(digits_value(word, c.digits), c.value);
        if (c.digits <= 4) {
            EXPECT_EQ(short_digits_value(word, c.digits), c.value);
        }
    }
}

struct Scanned {
    std::size_t taken;
    std::size_t end;  // offset in the text
    std::vector<double> values;
    bool fit_a_byte;
};

// Scans `text` (padded so that 8 characters can be read from every number) with room for `room`
// numbers, in both forms; both must take the same numbers.
Scanned scan(const std::string& text, std::size_t room)
{
    std::string padded = text + std::string(8, '\0');
    const char* const safe = padded.data() + text.size();
    std::vector<std::uint8_t> bytes(room + 1, 0xEE);
    std::vector<double> doubles(room + 1, -1.0);
    const PlainScan compact = scan_plain_numbers(padded.data(), safe, bytes.data(), room);
    const PlainScan wide = scan_plain_numbers(padded.data(), safe, doubles.data(), room);
    EXPECT_EQ(compact.taken, wide.taken);
    EXPECT_EQ(compact.end, wide.end);
    EXPECT_EQ(compact.bits, wide.bits);
    EXPECT_EQ(doubles[wide.taken], -1.0);  // nothing put past the numbers taken
    doubles.resize(wide.taken);
    const bool fit = compact.bits <= 255;
    for (std::size_t i = 0; i < compact.taken && fit; ++i)
        EXPECT_EQ(bytes[i], doubles[i]);
    return {wide.taken, static_cast<std::size_t>(wide.end - padded.data()), doubles, fit};
}

TEST(ScanPlainNumbers, TakesWholeNumbersEndedByABlank)
{
    const struct Case {
        const char* name;
        std::string text;
        std::size_t room;
        std::vector<double> values;
        std::size_t end;  // where reading goes on
        bool fit_a_byte;
    } cases[] = {
        {"heart rates, LF", "72\n75\n101\n99\n", 9, {72, 75, 101, 99}, 13, true},
        {"heart rates, CR LF", "72\r\n101\r\n", 9, {72, 101}, 9, true},
        {"every blank before and after", " \t\r\n\v\f7\f\v8 ", 9, {7, 8}, 11, true},
        {"full: reading goes on at the blank after the last", "1\n2\n3\n", 2, {1, 2}, 3, true},
        {"full at the first", "  45\r\n", 1, {45}, 4, true},
        {"full after a CR LF taken with the number", "1\r\n22\r\n333\r\n", 2, {1, 22}, 5, true},
        {"full after three digits and a CR LF", "22\r\n333\r\n4\r\n", 2, {22, 333}, 7, false},
        {"a bare CR is a blank, not a line end to skip",
         "123\r456\r78\r9\n",
         9,
         {123, 456, 78, 9},
         13,
         false},
        {"every length up to seven digits",
         "1 22 333 4444 55555 666666 7777777 ",
         9,
         {1, 22, 333, 4444, 55555, 666666, 7777777},
         35,
         false},
        {"eight digits are left", "12 12345678 ", 9, {12}, 3, true},
        {"a point is left", "12 3.5 ", 9, {12}, 3, true},
        {"an exponent is left", "12 3e2 ", 9, {12}, 3, true},
        {"a colon is left", "12 3:4 ", 9, {12}, 3, true},
        {"a slash is left", "12 3/4 ", 9, {12}, 3, true},
        {"a sign is left", "12 -3 ", 9, {12}, 3, true},
        {"a letter is left", "12 3a ", 9, {12}, 3, true},
        {"a NUL is left", std::string("12 3\0 ", 6), 9, {12}, 3, true},
        {"256 does not fit a byte", "255 256 ", 9, {255, 256}, 8, false},
        {"leading zeros", "007 0000255 ", 9, {7, 255}, 12, true},
        {"no number", "   ", 9, {}, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Scanned s = scan(c.text, c.room);
        EXPECT_EQ(s.values, c.values);
        EXPECT_EQ(s.end, c.end);
        EXPECT_EQ(s.fit_a_byte, c.fit_a_byte);
    }
}

// No number is taken that starts at or after `safe`, whatever is there.
TEST(ScanPlainNumbers, StopsBeforeSafe)
{
    const std::string text = "11\n22\n33\n44\n";
    const std::string padded = text + std::string(8, '\0');
    for (std::size_t limit = 0; limit <= text.size(); ++limit) {
        SCOPED_TRACE(limit);
        std::vector<double> values(8, 0.0);
        const PlainScan s =
            scan_plain_numbers(padded.data(), padded.data() + limit, values.data(), 8);
        EXPECT_EQ(s.taken, (limit + 2) / 3);
        EXPECT_LE(s.end, padded.data() + std::max<std::size_t>(limit, 3 * s.taken));
    }
}

// Random texts of numbers of 1 to 9 digits and blanks, now and then another character: every
// number the eight-character scan takes is the number the general reader reads there, in order,
// and the scan goes on from a place between that number and the next.
TEST(ScanPlainNumbers, TakesWhatTheGeneralReaderReads)
{
    const char* const blanks[] = {"\n", "\r\n", " ", "\t", "\r", "\v\f", "  \n", "\r\n\r\n"};
    // Numbers of other forms, and bytes next to the blanks and the digits.
    const std::string others[] = {"1.5", "+3", "-0",   "7e1",  "x", ":",
                                  "/",   "\b", "\x0e", "\x1f", "!", std::string(1, '\0')};
    std::mt19937 random(20261213);
    const auto below = [&random](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    for (int round = 0; round < 3000; ++round) {
        const std::size_t others_per_1000 = round % 4 == 0 ? 0 : 20;
        std::string text;
        const std::size_t numbers = below(200);
        for (std::size_t i = 0; i < numbers; ++i) {
            const std::size_t pick = below(1000);
            if (pick < others_per_1000) {
                text += others[below(std::size(others))];
            } else {
                // Mostly heart rates of 2 and 3 digits, now and then up to 9.
                const std::size_t digits = pick % 13 == 0 ? 1 + below(9) : 2 + below(2);
                for (std::size_t d = 0; d < digits; ++d)
                    text += static_cast<char>('0' + below(10));
            }
            text += blanks[below(std::size(blanks))];
        }
        const std::size_t rooms[] = {1, 2, 15, 16, 17, 64, 1000};
        const std::size_t room = rooms[below(std::size(rooms))];
        SCOPED_TRACE("round " + std::to_string(round) + ", room " + std::to_string(room) + ": " +
                     text);
        const std::string padded = text + std::string(8, '\0');
        const char* const safe = padded.data() + text.size();
        std::vector<double> taken(room);
        const PlainScan scan = scan_plain_numbers(padded.data(), safe, taken.data(), room);
        ASSERT_LE(scan.taken, room);
        // The general reader, number after number, from the start.
        const char* at = padded.data();
        const char* const end = padded.data() + text.size();
        for (std::size_t i = 0; i < scan.taken; ++i) {
            while (at != end && is_blank(*at))
                ++at;
            const NumberText n = read_number_text(at, end, ExponentLetters::e_only);
            ASSERT_TRUE(n.has_digits);
            ASSERT_EQ(n.value, taken[i]) << "number " << i;
            at = n.end;
        }
        ASSERT_GE(scan.end, at);
        EXPECT_TRUE(std::all_of(at, scan.end, [](char c) { return is_blank(c); }));
        if (others_per_1000 == 0 && scan.taken < room) {
            // Only whole numbers and blanks: the scan stops short of the room only at the end or
            // before a number of more digits than it takes.
            const char* next = std::find_if_not(scan.end, end, [](char c) { return is_blank(c); });
            const char* digits_end = std::find_if(next, end, [](char c) { return is_blank(c); });
            EXPECT_TRUE(next == end || digits_end - next > std::ptrdiff_t{plain_digits_max});
        }
    }
}

}  // namespace
