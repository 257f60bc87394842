// The samples as read. How they are held is this file's own business: callers keep values and
// read them back, and every value comes back exactly as it was kept.
//
// Faulting in the pages of count doubles costs more than reading and writing the file, and heart
// rates are whole numbers below 256. So while every sample kept is a whole number that a
// CompactSample holds exactly, the samples are packed as CompactSample values at the start of the
// buffer, which touches an eighth of its pages. The first sample that does not fit widens the ones
// kept so far to doubles, in place, and from then on every sample is kept as the double it is.
// The fields of SampleStore belong to this file and sample_store.cpp.
#pragma once

#include "heap_memory.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

using CompactSample = std::uint8_t;

struct SampleStore {
    HeapArray<double> buffer;  // room for `count` doubles
    std::size_t count = 0;     // samples the store has room for
    std::size_t held = 0;      // samples kept so far
    bool wide = false;         // true: doubles; false: packed CompactSample values
};

// Makes room for `count` samples; false when they would take more than `limit` bytes as doubles
// or the memory cannot be had. Pages are touched only as samples arrive.
bool allocate_store(SampleStore& store, std::size_t count, std::size_t limit = allocation_limit);

inline std::size_t samples_held(const SampleStore& store) { return store.held; }
inline bool store_full(const SampleStore& store) { return store.held == store.count; }
inline std::size_t samples_room(const SampleStore& store) { return store.count - store.held; }

// Reads samples `first` to first + n - 1 into `to`.
void copy_samples(const SampleStore& store, std::size_t first, std::size_t n, double* to);

// True when every sample kept is a whole number from 0 to 255.
inline bool samples_within_byte(const SampleStore& store) { return !store.wide; }

// No sample kept is larger than this in magnitude.
double sample_magnitude_limit(const SampleStore& store);

// Turns the compact samples kept so far into doubles, in place. Called by keep_sample and
// wide_room, and on the empty store by the sample stage when a test asks for doubles from the
// start.
void widen_samples(SampleStore& store);

// True when `value` is a whole number that a CompactSample holds exactly (a negative zero is not).
inline bool fits_compact(double value)
{
    constexpr double low = std::numeric_limits<CompactSample>::min();
    constexpr double high = std::numeric_limits<CompactSample>::max();
    return value >= low && value <= high && value == std::trunc(value) &&
           !(value == 0.0 && std::signbit(value));
}

// The buffer seen as packed compact samples; its storage is that of doubles, and bytes may
// alias any object.
inline CompactSample* compact_samples(const SampleStore& store)
{
    return reinterpret_cast<CompactSample*>(store.buffer.get());
}

// Keeps one more sample; the store is not full.
inline void keep_sample(SampleStore& store, double value)
{
    if (!store.wide) {
        if (fits_compact(value)) {
            compact_samples(store)[store.held++] = static_cast<CompactSample>(value);
            return;
        }
        widen_samples(store);
    }
    store.buffer[store.held++] = value;
}

// For a reader that keeps many samples in a row, in place: while the store is compact, where the
// next compact samples go, with room for samples_room(store) of them; nullptr once it is wide.
// compact_kept(store, n) then keeps the first n put there; the others are not kept.
inline CompactSample* compact_room(SampleStore& store)
{
    return store.wide ? nullptr : compact_samples(store) + store.held;
}
inline void compact_kept(SampleStore& store, std::size_t n) { store.held += n; }

// The same for samples of any value: widens the store first if it is compact, and returns where
// the next samples go as doubles.
inline double* wide_room(SampleStore& store)
{
    if (!store.wide)
        widen_samples(store);
    return store.buffer.get() + store.held;
}
inline void wide_kept(SampleStore& store, std::size_t n) { store.held += n; }
