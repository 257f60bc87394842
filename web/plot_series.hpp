// The heart-rate samples of an HRM file as the page plots them: read with hrsmooth's own header
// scan and sample reader, smoothed with its own filter, each smoothed value as the whole number
// the smoothed file holds.
#pragma once

#include "heap_memory.hpp"

#include <cstddef>

// Slots of the series, in this order: the sample interval in seconds, the sample count n, the n
// samples as read, then the n values the smoothed file holds for them.
constexpr std::size_t series_interval_slot = 0;
constexpr std::size_t series_count_slot = 1;
constexpr std::size_t series_first_sample_slot = 2;

// The series of the HRM file `input_name` smoothed in `mode` (0 to 7), or nothing when hrsmooth
// would not smooth the file or the series does not fit in memory.
HeapArray<double> plot_series(const char* input_name, int mode);
