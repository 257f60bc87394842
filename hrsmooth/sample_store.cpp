#include "sample_store.hpp"

#include <algorithm>
#include <cstring>

bool allocate_store(SampleStore& store, std::size_t count, std::size_t limit)
{
    // Left uninitialised: pages are touched only as samples arrive.
    store.buffer = allocate_array<double>(count, limit);
    store.count = count;
    store.held = 0;
    store.wide = false;
    return store.buffer != nullptr;
}

void copy_samples(const SampleStore& store, std::size_t first, std::size_t n, double* to)
{
    if (store.wide) {
        std::memcpy(to, store.buffer.get() + first, n * sizeof(double));
        return;
    }
    const CompactSample* from = compact_samples(store) + first;
    for (std::size_t k = 0; k < n; ++k)
        to[k] = from[k];
}

double sample_magnitude_limit(const SampleStore& store)
{
    if (!store.wide)
        return std::numeric_limits<CompactSample>::max();
    double largest = 0.0;
    for (std::size_t i = 0; i < store.held; ++i)
        largest = std::max(largest, std::fabs(store.buffer[i]));
    return largest;
}

void widen_samples(SampleStore& store)
{
    // Backwards: double i lies over the bytes of compact samples i * 8 / sizeof(CompactSample)
    // and up, past i when i > 0, so those are already converted; for i = 0 the compact sample is
    // read before the double is written over it.
    const CompactSample* compact = compact_samples(store);
    for (std::size_t i = store.held; i-- > 0;) {
        const double value = compact[i];
        store.buffer[i] = value;
    }
    store.wide = true;
}
