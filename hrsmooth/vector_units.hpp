// The wider vector instructions the sample stage may use, where this build has paths for them and
// the processor running it has them. Every path gives the same bytes and bits.
#pragma once

// x86-64 builds with GCC or Clang also build paths for AVX2 and AVX-512, and use them where the
// processor has them. Not on Windows, where GCC does not keep the stack aligned as the wider
// registers need.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(_WIN32)
#define HRM_X86_64_VECTORS 1
#else
#define HRM_X86_64_VECTORS 0
#endif

// The attribute of functions built for VectorUnits::avx512, called only where the processor has
// it.
#define HRM_AVX512_TARGET                                                                          \
    gnu::target("avx512f,avx512bw,avx512vl,avx512vbmi,avx512vbmi2,bmi,bmi2,popcnt")

// baseline: what every processor of the build's kind has. avx2: smoothing four doubles at a
// time. avx512: that, and the samples read 64 characters at a time (AVX-512 with byte
// permutations and compression, and BMI2).
enum class VectorUnits { baseline, avx2, avx512 };

// The widest units of the list above that this build has paths for and the processor has.
// Asking the processor takes CPUID instructions, which a virtual machine can make cost tens of
// microseconds each.
VectorUnits processor_vector_units();

// `wanted`, or the widest units below it that the build and the processor have.
VectorUnits usable_vector_units(VectorUnits wanted);
