#include "plain_numbers.hpp"

#if HRM_X86_64_VECTORS
#include <immintrin.h>

#include <bit>
#include <cstddef>
#include <cstdint>

namespace {

// A window is 64 characters, and the numbers that end at its characters 3 to 62 are taken from
// it: each has the three characters before its last digit in the window, and the one after it.
// The next window starts 60 characters on, so that every character ends a number in one window.
// The first window, at the start of the text, takes the numbers that end at its characters 0 to
// 60 and loads only 0 to 61: the two after them read as zero bytes, neither digits nor blanks,
// and stand for the characters before the text. The second window starts 58 characters on.
constexpr std::size_t window = 64;
constexpr std::size_t window_step = 60;
constexpr std::uint64_t window_ends = ~std::uint64_t{0} >> 1 & ~std::uint64_t{7};
constexpr std::size_t first_window_step = 58;
constexpr std::uint64_t first_window_ends = ~std::uint64_t{0} >> 3;
constexpr std::uint64_t first_window_loaded = ~std::uint64_t{0} >> 2;

// In each 4-byte lane of the values: the byte of the hundreds, of the tens, of the ones, unused.
constexpr std::uint64_t hundreds = 0x1111111111111111u;
constexpr std::uint64_t tens = hundreds << 1;
constexpr std::uint64_t ones = hundreds << 2;

struct Taken {
    std::uint8_t* to;    // where the next value goes
    std::uint8_t* full;  // the end of the room
    __m512i bits;        // the bits of every value taken, together
};

// The numbers whose last digits lie at the window positions `lasts` holds from its byte
// `first` on (n of them, up to 16, in order, each of 1 to 3 digits), as whole numbers into the
// store.
[[HRM_AVX512_TARGET, gnu::always_inline]] inline void
take_numbers(Taken& taken, __m512i text, __m512i lasts, int first, unsigned n)
{
    // Lane k gathers the characters at position k of the list less 2, less 1 and the position
    // itself; its fourth byte is left out below.
    const auto lane = [first](int k) { return 0x010101 * (first + k); };
    const __m512i spread = _mm512_set_epi32(lane(15), lane(14), lane(13), lane(12), lane(11),
                                            lane(10), lane(9), lane(8), lane(7), lane(6), lane(5),
                                            lane(4), lane(3), lane(2), lane(1), lane(0));
    const __m512i places = _mm512_sub_epi8(
        _mm512_maskz_permutexvar_epi8(~std::uint64_t{0}, spread, lasts), _mm512_set1_epi32(0x0102));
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
    // Where the room allows, all 16 bytes are stored, the lanes past n to be overwritten later.
    if (taken.full - taken.to >= 16)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(taken.to),
                         _mm512_maskz_cvtepi32_epi8(0xFFFF, values));
    else
        _mm512_mask_cvtepi32_storeu_epi8(taken.to, lanes, values);
    taken.to += n;
}

}  // namespace

[[HRM_AVX512_TARGET]] PlainScan scan_short_numbers_avx512(const char* at, const char* end,
                                                          std::uint8_t* to, std::size_t room)
{
    if (end - at < static_cast<std::ptrdiff_t>(window))
        return {0, at, 0};
    // Windows start before `safe`: all 64 characters of each lie in the text.
    const char* const safe = end - (window - 1);
    const __m512i positions = _mm512_set_epi8(
        63, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48, 47, 46, 45, 44, 43, 42, 41,
        40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18,
        17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
    std::uint8_t* const first = to;
    std::uint8_t* const full = to + room;
    Taken taken{to, full, _mm512_setzero_si512()};
    const char* start = at;
    std::uint64_t loaded = first_window_loaded;
    std::uint64_t ends = first_window_ends;
    std::size_t step = first_window_step;
    while (start < safe && taken.to != full) {
        const __m512i text = _mm512_maskz_loadu_epi8(loaded, start);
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
        std::uint64_t last = digit & ~(digit >> 1) & ends;  // last digits of numbers
        auto n = static_cast<std::size_t>(std::popcount(last));
        const auto left = static_cast<std::size_t>(full - taken.to);
        if (n >= left) {
            last = _pdep_u64((std::uint64_t{1} << left) - 1, last);  // the first `left` of them
            n = left;
        }
        const __m512i lasts = _mm512_maskz_compress_epi8(last, positions);
        take_numbers(taken, text, lasts, 0, n < 16 ? unsigned(n) : 16u);
        if (n > 16)
            take_numbers(taken, text, lasts, 16, unsigned(n - 16));
        if (last != 0)
            at = start + window - static_cast<std::size_t>(std::countl_zero(last));
        start += step;
        loaded = ~std::uint64_t{0};
        ends = window_ends;
        step = window_step;
    }
    alignas(64) std::uint32_t lanes[16];
    _mm512_store_si512(lanes, taken.bits);
    std::uint32_t bits = 0;
    for (const std::uint32_t lane : lanes)
        bits |= lane;
    return {static_cast<std::size_t>(taken.to - first), at, bits};
}
#endif
