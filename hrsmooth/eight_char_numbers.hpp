// The fast reader of the common form of the samples, read in place eight characters at a time:
// blanks, then a whole number of 1 to 7 digits ended by a blank. Every other form is left to the
// general reader, read_sample, which reads these the same.
//
// Eight characters are held in one 64-bit word, the first in the lowest byte whatever the
// machine's byte order, so the same code runs everywhere; compilers turn load_word into a single
// load on a little-endian machine.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

// `byte` in each of the eight bytes.
constexpr std::uint64_t each_byte(std::uint8_t byte) { return 0x0101010101010101u * byte; }

// The eight characters from `p` (all must be readable), the first in the lowest byte.
inline std::uint64_t load_word(const char* p)
{
    const auto b = [p](int i) {
        return static_cast<std::uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
    };
    return b(0) | b(1) | b(2) | b(3) | b(4) | b(5) | b(6) | b(7);
}

// The top bit of each byte of the word that is not a digit '0' to '9', as far as the first such
// byte; the bits after it may be wrong.
constexpr std::uint64_t non_digit_marks(std::uint64_t word)
{
    // Less '0', a digit is a byte below 10: adding 0x76 leaves its top bit clear, and so does
    // no other byte below 0x80. The borrow of a byte below '0' and the carry of a byte above 0x89
    // reach only the bytes after it.
    const std::uint64_t less_zero = word - each_byte('0');
    return ((less_zero + each_byte(0x76)) | less_zero) & each_byte(0x80);
}

// The number of digits at the start of the word, 0 to 8, from its non-digit marks.
constexpr std::size_t leading_digits(std::uint64_t marks)
{
    return static_cast<unsigned>(std::countr_zero(marks)) / 8;
}

// True when the word starts with exactly `digits` digits (0 to 6), from its non-digit marks.
constexpr bool digits_before_mark(std::uint64_t marks, std::size_t digits)
{
    const std::uint64_t through = (std::uint64_t{1} << (8 * digits + 8)) - 1;
    return (marks & through & each_byte(0x80)) == std::uint64_t{0x80} << (8 * digits);
}

// True when a CR LF follows the first `digits` characters of the word (0 to 6).
constexpr bool crlf_after(std::uint64_t word, std::size_t digits)
{
    return ((word >> (8 * digits)) & 0xFFFF) == ('\n' << 8 | '\r');
}

// The whole number spelled by the first `digits` characters of the word, all digits, 1 to 4.
constexpr std::uint32_t short_digits_value(std::uint64_t word, std::size_t digits)
{
    // Moved up so that the number ends in the fourth byte, with zeros before it. Multiplying by
    // 10 * 2^8 + 1 puts each pair of digits in the second byte of its two; multiplying the pairs
    // by 100 * 2^16 + 1 puts the four digits in the upper half.
    const std::uint32_t v = (static_cast<std::uint32_t>(word) << (32 - 8 * digits)) & 0x0F0F0F0Fu;
    const std::uint32_t pairs = ((v * (10u << 8 | 1)) >> 8) & 0x00FF00FFu;
    return (pairs * (100u << 16 | 1)) >> 16;
}

// The whole number spelled by the first `digits` characters of the word, all digits, 1 to 8.
constexpr std::uint32_t digits_value(std::uint64_t word, std::size_t digits)
{
    // As short_digits_value, in eight bytes: pairs, fours, then the two fours.
    const std::uint64_t v = (word << (64 - 8 * digits)) & each_byte(0x0F);
    const std::uint64_t pairs = ((v * (10u << 8 | 1)) >> 8) & 0x00FF00FF00FF00FFu;
    const std::uint64_t fours = ((pairs * (100u << 16 | 1)) >> 16) & 0x0000FFFF0000FFFFu;
    return static_cast<std::uint32_t>((fours * (std::uint64_t{10000} << 32 | 1)) >> 32);
}

// The most digits of a plain number: with the blank after it, it lies within eight characters.
constexpr std::size_t plain_digits_max = 7;

struct PlainScan {
    std::size_t taken;   // numbers put in place
    const char* end;     // where reading goes on
    std::uint32_t bits;  // the bits of every number taken, together
};

// Scans plain numbers from `at` and puts up to `room` of them in `to`, in order. When it takes
// `room` numbers, reading goes on just after the last one, at the blank that ends it; otherwise
// it stops at or before the first number that is not plain (blanks between may have been
// skipped). No number may start at or after `safe`: eight characters from its start must be
// readable. The values are cut to a byte in the first form: `bits` tells whether they fit.
PlainScan scan_plain_numbers(const char* at, const char* safe, std::uint8_t* to, std::size_t room);
PlainScan scan_plain_numbers(const char* at, const char* safe, double* to, std::size_t room);
