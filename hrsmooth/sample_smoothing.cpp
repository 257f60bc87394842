#include "sample_smoothing.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// The smoothed value of one sample x from the seven samples around it, m3 the one 3 places
// before it to p3 the one 3 places after. The order of the terms decides how values halfway
// between two integers come out. Without `outer_terms` the terms of m3 and p3 are left out, which
// a row whose outer weights are 0 allows for samples from 0 to 255: their products are +0, and
// +0 added first changes no sum.
template <bool outer_terms = true>
double weighted_sum(const FilterRow& w, double m3, double m2, double m1, double x, double p1,
                    double p2, double p3)
{
    double sum;
    if constexpr (outer_terms) {
        sum = w[6] * p3 + w[0] * m3;
        sum += w[2] * m1;
    } else {
        sum = w[2] * m1;
    }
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

// The table's whole numbers of the smoothed values of samples[3] to samples[n + 2], whole numbers
// from 0 to 255 kept compact, into `wholes`; n at most smoothing_stretch. Weights of at least 0
// that sum to 1 keep every smoothed value of such samples from 0 to a hair above 255, in the
// table. The samples are widened to doubles first, so that the compiler runs the sums of several
// samples at once, each in the order of weighted_sum.
template <bool outer_terms>
void byte_smoothed_wholes(const FilterRow& w, const CompactSample* samples, std::size_t n,
                          std::int32_t* wholes)
{
    double x[smoothing_stretch + 6];
    for (std::size_t k = 0; k < n + 6; ++k)
        x[k] = samples[k];
    for (std::size_t k = 0; k < n; ++k)
        wholes[k] = table_whole(weighted_sum<outer_terms>(w, x[k], x[k + 1], x[k + 2], x[k + 3],
                                                          x[k + 4], x[k + 5], x[k + 6]));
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
                            LineWriter writer)
{
    double ends[end_samples];
    copy_samples(store, 0, end_samples, ends);
    write_sample_lines(out, ends, end_samples, writer);
    if (samples_within_byte(store) && writer == LineWriter::table) {
        for_each_stretch(store, [&out, &store, &w](std::size_t first, std::size_t n) {
            std::int32_t wholes[smoothing_stretch];
            const CompactSample* samples = compact_samples(store) + (first - 3);
            if (w[0] == 0.0 && w[6] == 0.0)
                byte_smoothed_wholes<false>(w, samples, n, wholes);
            else
                byte_smoothed_wholes<true>(w, samples, n, wholes);
            write_table_lines(out, wholes, n);
            return true;
        });
    } else {
        for_each_stretch(store, [&out, &store, &w, writer](std::size_t first, std::size_t n) {
            double y[smoothing_stretch];
            smooth_stretch(store, w, first, n, y);
            write_sample_lines(out, y, n, writer);
            return true;
        });
    }
    copy_samples(store, samples_held(store) - end_samples, end_samples, ends);
    write_sample_lines(out, ends, end_samples, writer);
}
