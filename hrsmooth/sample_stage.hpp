// The samples after "[HRData]": counted from the header values, read, smoothed with the mode's
// row of the filter table, written back as whole numbers, followed by the rest of the file.
#pragma once

#include "hrsmooth_run.hpp"
#include "run_state.hpp"

#include <cstddef>

// Runs the sample stage on a run whose header has been copied, its input at the first sample.
// Returns status_ok, or status_times, status_too_few, status_memory, status_hr_data or
// status_input_read after printing the message.
int run_sample_stage(SmoothRun& run);

enum class CountVerdict {
    counted,
    too_few,      // any count below 7
    uncountable,  // the quotient is not a number, or too large to count
};

struct SampleCount {
    CountVerdict verdict;
    std::size_t count;  // when counted: 7 to 2^31 - 1
};

// The number of samples that `length` seconds at `interval` seconds hold (both non-zero).
SampleCount sample_count(double length, double interval);
