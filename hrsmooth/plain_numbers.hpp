// The common form of the samples, read in place eight characters at a time: blanks, then a whole
// number of 1 to 7 digits ended by a blank. Every other form is left to the general reader.
#pragma once

#include "vector_units.hpp"

#include <cstddef>
#include <cstdint>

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

#if HRM_X86_64_VECTORS
// The same scan into bytes, of numbers of 1 to 3 digits only, 64 characters at a time with
// AVX-512: call it only where processor_vector_units() gives avx512. It stops at the first 64
// characters that hold anything but digits and blanks, or a number of more digits, and leaves
// the rest to scan_plain_numbers: reading goes on right after the last number taken. It reads no
// character at or after `end`, and takes nothing from a text shorter than 64 characters. It may
// write the room past the numbers it takes, never past the room.
PlainScan scan_short_numbers_avx512(const char* at, const char* end, std::uint8_t* to,
                                    std::size_t room);
#endif
