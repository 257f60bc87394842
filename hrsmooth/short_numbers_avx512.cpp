#include "plain_numbers.hpp"

#if HRM_X86_64_VECTORS
#include <immintrin.h>

#include <bit>
#include <cstdint>

namespace {

// A window is 64 characters, and the numbers that end at its characters 3 to 62 are taken from
// it: each has the three characters before its last digit in the window, and the one after it.
// The next window starts 60 characters on, so that every character ends a number in one window.
constexpr std::size_t window = 64;
constexpr std::size_t window_step = 60;
constexpr std::uint64_t window_ends = ~std::uint64_t{0} >> 1 & ~std::uint64_t{7};

// In each 4-byte lane of the values: the byte of the hundreds, of the tens, of the ones, unused.
constexpr std::uint64_t hundreds = 0x1111111111111111u;
constexpr std::uint64_t tens = hundreds << 1;
constexpr std::uint64_t ones = hundreds << 2;

struct Taken {
    std::uint8_t* to;  // where the next value goes
    __m512i bits;      // the bits of every value taken, together
};

// The digits that lie in the window before the characters of `last` (up to 16 positions, in
// order, each the last digit of a number of 1 to 3 digits), as whole numbers into the store.
[[HRM_AVX512_TARGET, gnu::always_inline]] inline void take_numbers(Taken& taken, __m512i text,
                                                                   __m128i last, unsigned n)
{
    // Each lane gathers the characters at its position less 2, less 1 and the position itself.
    const __m512i at = _mm512_maskz_cvtepu8_epi32(0xFFFF, last);
    const __m512i places = _mm512_sub_epi8(_mm512_mullo_epi32(at, _mm512_set1_epi32(0x00010101)),
                                           _mm512_set1_epi32(0x00000102));
    const __m512i chars = _mm512_maskz_permutexvar_epi8(~std::uint64_t{0}, places, text);
    // The hundreds count only after a digit of the tens, which count only when they are digits.
    const std::uint64_t digit =
        _mm512_cmplt_epu8_mask(_mm512_sub_epi8(chars, _mm512_set1_epi8('0')), _mm512_set1_epi8(10));
    const std::uint64_t kept = (digit & digit >> 1 & hundreds) | (digit & tens) | ones;
    const __m512i digits = _mm512_maskz_sub_epi8(kept, chars, _mm512_set1_epi8('0'));
    // 100, 10, 1 and 0 times the bytes, summed in pairs and then the pairs.
    const __m512i pairs = _mm512_maddubs_epi16(digits, _mm512_set1_epi32(0x00010A64));
    const __m512i values = _mm512_madd_epi16(pairs, _mm512_set1_epi16(1));
    const auto lanes = static_cast<__mmask16>((1u << n) - 1);
    taken.bits = _mm512_mask_or_epi32(taken.bits, lanes, taken.bits, values);
    _mm512_mask_cvtepi32_storeu_epi8(taken.to, lanes, values);
    taken.to += n;
}

}  // namespace

[[HRM_AVX512_TARGET]] PlainScan scan_short_numbers_avx512(const char* at, const char* safe,
                                                          std::uint8_t* to, std::size_t room)
{
    const __m512i positions = _mm512_set_epi8(
        63, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48, 47, 46, 45, 44, 43, 42, 41,
        40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18,
        17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
    std::uint8_t* const first = to;
    std::uint8_t* const full = to + room;
    Taken taken{to, _mm512_setzero_si512()};
    // The first window starts 3 characters before the text, which it does not load: they read as
    // zero bytes, neither digits nor blanks.
    std::uintptr_t start = reinterpret_cast<std::uintptr_t>(at) - 3;
    const std::uintptr_t stop = reinterpret_cast<std::uintptr_t>(safe) - 3;
    std::uint64_t loaded = ~std::uint64_t{7};
    while (start < stop && taken.to != full) {
        const __m512i text = _mm512_maskz_loadu_epi8(loaded, reinterpret_cast<const void*>(start));
        const std::uint64_t digit = _mm512_cmplt_epu8_mask(
            _mm512_sub_epi8(text, _mm512_set1_epi8('0')), _mm512_set1_epi8(10));
        const std::uint64_t blank =
            _mm512_cmpeq_epi8_mask(text, _mm512_set1_epi8(' ')) |
            _mm512_cmplt_epu8_mask(_mm512_sub_epi8(text, _mm512_set1_epi8('\t')),
                                   _mm512_set1_epi8(5));
        // Only digits and blanks, and no number of four digits or more.
        if ((digit | blank | ~loaded) != ~std::uint64_t{0} ||
            (digit & digit >> 1 & digit >> 2 & digit >> 3) != 0)
            break;
        loaded = ~std::uint64_t{0};
        std::uint64_t last = digit & ~(digit >> 1) & window_ends;  // last digits of numbers
        auto n = static_cast<std::size_t>(std::popcount(last));
        const auto left = static_cast<std::size_t>(full - taken.to);
        if (n >= left) {
            last = _pdep_u64((std::uint64_t{1} << left) - 1, last);  // the first `left` of them
            n = left;
        }
        const __m512i lasts = _mm512_maskz_compress_epi8(last, positions);
        take_numbers(taken, text, _mm512_maskz_extracti32x4_epi32(0xF, lasts, 0),
                     n < 16 ? unsigned(n) : 16u);
        if (n > 16)
            take_numbers(taken, text, _mm512_maskz_extracti32x4_epi32(0xF, lasts, 1),
                         unsigned(n - 16));
        if (last != 0)
            at = reinterpret_cast<const char*>(start + window - std::countl_zero(last));
        start += window_step;
    }
    alignas(64) std::uint32_t lanes[16];
    _mm512_store_si512(lanes, taken.bits);
    std::uint32_t bits = 0;
    for (const std::uint32_t lane : lanes)
        bits |= lane;
    return {static_cast<std::size_t>(taken.to - first), at, bits};
}
#endif
