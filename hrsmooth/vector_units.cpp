#include "vector_units.hpp"

#if HRM_X86_64_VECTORS
#include <cpuid.h>
#include <immintrin.h>

namespace {

// What the processor has and the system lets this program use: CPUID tells what the processor
// has, XGETBV which register states the system saves on a task switch.
[[gnu::target("xsave")]] VectorUnits x86_64_vector_units()
{
    if (__get_cpuid_max(0, nullptr) < 7)
        return VectorUnits::baseline;
    unsigned a, b, c, d;
    __cpuid(1, a, b, c, d);
    if ((c & bit_OSXSAVE) == 0 || (c & bit_AVX) == 0 || (c & bit_POPCNT) == 0)
        return VectorUnits::baseline;
    const unsigned long long saved = _xgetbv(0);
    constexpr unsigned long long sse_and_avx_state = 0x06;
    constexpr unsigned long long avx512_state = 0xE0;  // the mask and the upper halves
    if ((saved & sse_and_avx_state) != sse_and_avx_state)
        return VectorUnits::baseline;
    __cpuid_count(7, 0, a, b, c, d);
    if ((b & bit_AVX2) == 0)
        return VectorUnits::baseline;
    constexpr unsigned avx512_b = bit_AVX512F | bit_AVX512BW | bit_AVX512VL | bit_BMI | bit_BMI2;
    constexpr unsigned avx512_c = bit_AVX512VBMI | bit_AVX512VBMI2;
    if ((saved & avx512_state) == avx512_state && (b & avx512_b) == avx512_b &&
        (c & avx512_c) == avx512_c)
        return VectorUnits::avx512;
    return VectorUnits::avx2;
}

}  // namespace
#endif

VectorUnits processor_vector_units()
{
#if HRM_X86_64_VECTORS
    return x86_64_vector_units();
#else
    return VectorUnits::baseline;
#endif
}

VectorUnits usable_vector_units(VectorUnits wanted)
{
    if (wanted == VectorUnits::baseline)
        return wanted;
    const VectorUnits has = processor_vector_units();
    return static_cast<int>(has) < static_cast<int>(wanted) ? has : wanted;
}
