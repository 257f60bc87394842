// Smoothing the samples with the mode's row of the filter table: each sample at least three
// places from both ends becomes the weighted sum of the seven samples around it; the three first
// and the three last stay as they are.
#pragma once

#include "file_output.hpp"
#include "filter_table.hpp"
#include "sample_lines.hpp"
#include "sample_store.hpp"

#include <cstddef>

// Samples kept as they are at each end.
constexpr std::size_t end_samples = 3;

// The most smoothed values worked out at a time.
constexpr std::size_t smoothing_stretch = table_lines_max;

// The smoothed values of samples `first` to first + n - 1 into `y`; n is at most
// smoothing_stretch, and every one of them is at least end_samples places from either end.
void smooth_stretch(const SampleStore& store, const FilterRow& w, std::size_t first, std::size_t n,
                    double* y);

// True when every smoothed value of the full store is finite.
bool smoothed_values_finite(const SampleStore& store, const FilterRow& w);

// Writes one sample line for each smoothed value of the full store. The values are worked out a
// stretch at a time and written at once, so they need no room of their own. With the table
// writer, whole samples from 0 to 255 kept compact are smoothed straight into the table's whole
// numbers.
void write_smoothed_samples(FileOutput& out, const SampleStore& store, const FilterRow& w,
                            LineWriter writer = LineWriter::table);
