#include "sample_smoothing.hpp"

#include "sample_lines.hpp"
#include "vector_units.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The smoothed value of one sample x from the seven samples around it, m3 the one 3 places
// before it to p3 the one 3 places after. The order of the terms decides how values halfway
// between two integers come out.
double weighted_sum(const FilterRow& w, double m3, double m2, double m1, double x, double p1,
                    double p2, double p3)
{
    double sum = w[6] * p3 + w[0] * m3;
    sum += w[2] * m1;
    sum += w[5] * p2;
    sum += w[1] * m2;
    sum += w[4] * p1;
    sum += w[3] * x;
    return sum;
}

// Calls `take(first, n)` for each stretch of interior samples, first to last; stops early when
// it answers false. Returns false when it stopped early.
template <typename Take>
bool for_each_stretch(const SampleStore& store, Take take)
{
    const std::size_t count = samples_held(store);
    for (std::size_t first = end_samples; first < count - end_samples; first += smoothing_stretch) {
        if (!take(first, std::min(smoothing_stretch, count - end_samples - first)))
            return false;
    }
    return true;
}

// The rows' terms of weight 0, which a sum of samples from 0 to 255 can leave out: the product
// is +0, and +0 added to a sum, or a sum added to +0, gives that sum bit for bit. What is left is
// added in the same order. Rows with 0 at both ends have five terms; with 0 in the two places
// after those, three; with 1 in the middle and 0 elsewhere, one.
enum class Terms { seven, five, three, one };

Terms terms_of(const FilterRow& w)
{
    if (w[0] != 0.0 || w[6] != 0.0)
        return Terms::seven;
    if (w[1] != 0.0 || w[5] != 0.0)
        return Terms::five;
    if (w[2] != 0.0 || w[4] != 0.0)
        return Terms::three;
    return Terms::one;
}

// weighted_sum of samples from 0 to 255, x[0] to x[6], with the terms of weight 0 left out as
// `terms` allows.
template <Terms terms>
[[gnu::always_inline]] inline double byte_weighted_sum(const FilterRow& w, const double* x)
{
    if constexpr (terms == Terms::seven) {
        return weighted_sum(w, x[0], x[1], x[2], x[3], x[4], x[5], x[6]);
    } else if constexpr (terms == Terms::five) {
        double sum = w[2] * x[2];
        sum += w[5] * x[5];
        sum += w[1] * x[1];
        sum += w[4] * x[4];
        sum += w[3] * x[3];
        return sum;
    } else if constexpr (terms == Terms::three) {
        double sum = w[2] * x[2];
        sum += w[4] * x[4];
        sum += w[3] * x[3];
        return sum;
    } else {
        return w[3] * x[3];
    }
}

// The written whole numbers of the smoothed values of samples[3] to samples[n + 2] into
// `wholes`, the samples widened to doubles first. Weights of at least 0 that sum to 1 keep every
// smoothed value of samples from 0 to 255 from 0 to a hair above 255, where table_whole needs no
// test of the range. Built into each loop below, for the vector instructions of each.
template <Terms terms>
[[gnu::always_inline]] inline void smoothed_wholes(const FilterRow& w, const CompactSample* samples,
                                                   std::size_t n, std::int32_t* wholes)
{
    double x[smoothing_stretch + 6];
    for (std::size_t k = 0; k < n + 6; ++k)
        x[k] = samples[k];
    for (std::size_t k = 0; k < n; ++k)
        wholes[k] = table_whole(byte_weighted_sum<terms>(w, x + k));
}

// The written whole numbers of samples[3] to samples[n + 2], whole numbers from 0 to 255; n at
// most smoothing_stretch.
using ByteWholesLoop = void (*)(const FilterRow& w, const CompactSample* samples, std::size_t n,
                                std::int32_t* wholes);

template <Terms terms>
void byte_smoothed_wholes(const FilterRow& w, const CompactSample* samples, std::size_t n,
                          std::int32_t* wholes)
{
    smoothed_wholes<terms>(w, samples, n, wholes);
}

#if HRM_X86_64_VECTORS
// The same loops built for AVX2 and AVX-512, which the compiler runs four and eight samples at a
// time. Each lane computes the sum of its own sample in the same order, with no fused
// multiply-add.
template <Terms terms>
[[gnu::target("avx2")]] void byte_smoothed_wholes_avx2(const FilterRow& w,
                                                       const CompactSample* samples, std::size_t n,
                                                       std::int32_t* wholes)
{
    smoothed_wholes<terms>(w, samples, n, wholes);
}

template <Terms terms>
[[gnu::target("avx512f,avx512bw,avx512vl")]] void
byte_smoothed_wholes_avx512(const FilterRow& w, const CompactSample* samples, std::size_t n,
                            std::int32_t* wholes)
{
    smoothed_wholes<terms>(w, samples, n, wholes);
}
#endif

// The loop of `terms` for `units`.
template <Terms terms>
ByteWholesLoop byte_wholes_loop(VectorUnits units)
{
#if HRM_X86_64_VECTORS
    switch (units) {
    case VectorUnits::avx512:
        return byte_smoothed_wholes_avx512<terms>;
    case VectorUnits::avx2:
        return byte_smoothed_wholes_avx2<terms>;
    case VectorUnits::baseline:
        break;
    }
#else
    (void)units;
#endif
    return byte_smoothed_wholes<terms>;
}

// The loop for the row `w` and `units`.
ByteWholesLoop byte_wholes_loop(const FilterRow& w, VectorUnits units)
{
    switch (terms_of(w)) {
    case Terms::seven:
        break;
    case Terms::five:
        return byte_wholes_loop<Terms::five>(units);
    case Terms::three:
        return byte_wholes_loop<Terms::three>(units);
    case Terms::one:
        return byte_wholes_loop<Terms::one>(units);
    }
    return byte_wholes_loop<Terms::seven>(units);
}

}  // namespace

void smooth_stretch(const SampleStore& store, const FilterRow& w, std::size_t first, std::size_t n,
                    double* y)
{
    double x[smoothing_stretch + 6];
    copy_samples(store, first - 3, n + 6, x);
    for (std::size_t k = 0; k < n; ++k)
        y[k] = weighted_sum(w, x[k], x[k + 1], x[k + 2], x[k + 3], x[k + 4], x[k + 5], x[k + 6]);
}

bool smoothed_values_finite(const SampleStore& store, const FilterRow& w)
{
    // A smoothed value sums seven products of a weight, at most 1, and a sample: while no sample
    // is above this limit, no sum can reach the largest double. Only larger samples need the
    // values worked out.
    constexpr double safe_magnitude = std::numeric_limits<double>::max() / 8;
    if (sample_magnitude_limit(store) <= safe_magnitude)
        return true;
    return for_each_stretch(store, [&store, &w](std::size_t first, std::size_t n) {
        double y[smoothing_stretch];
        smooth_stretch(store, w, first, n, y);
        return std::all_of(y, y + n, [](double v) { return std::isfinite(v); });
    });
}

void write_smoothed_samples(FileOutput& out, const SampleStore& store, const FilterRow& w,
                            VectorUnits units)
{
    double ends[end_samples];
    copy_samples(store, 0, end_samples, ends);
    write_sample_lines(out, ends, end_samples);
    if (samples_within_byte(store)) {
        const ByteWholesLoop loop = byte_wholes_loop(w, units);
        for_each_stretch(store, [&out, &store, &w, loop](std::size_t first, std::size_t n) {
            std::int32_t wholes[smoothing_stretch];
            loop(w, compact_samples(store) + (first - 3), n, wholes);
            write_table_lines(out, wholes, n);
            return true;
        });
    } else {
        for_each_stretch(store, [&out, &store, &w](std::size_t first, std::size_t n) {
            double y[smoothing_stretch];
            smooth_stretch(store, w, first, n, y);
            write_sample_lines(out, y, n);
            return true;
        });
    }
    copy_samples(store, samples_held(store) - end_samples, end_samples, ends);
    write_sample_lines(out, ends, end_samples);
}
