// The state of one hrsmooth run, shared by the header scan and the sample stage.
#pragma once

#include "file_output.hpp"
#include "text_input.hpp"

#include <cstdint>
#include <cstdio>

struct SmoothRun {
    std::int32_t mode = 0;         // row of the filter table, 0 to 7
    TextInput input;               // the HRM file being read
    FileOutput output;             // the smoothed copy being written
    double length = 0.0;           // exercise length in seconds, from "Length"
    double interval = 0.0;         // sample interval in seconds, from "Interval"
    std::FILE* console = nullptr;  // where messages go
    bool whole_hours = false;      // the "Length" hours read up to their colon, however many
                                   // digits (watchsmooth only; hrsmooth reads one character)
    bool wide_samples = false;     // tests only: the sample store holds doubles from the start
    bool vectors_for_any_count = false;  // tests only: the processor's vector paths, however few
                                         // the samples
};

// Exit statuses of hrsmooth.
enum HrsmoothStatus : int {
    status_ok = 0,
    status_usage = 1,
    status_same_file = 2,
    status_input_open = 3,
    status_output_open = 4,
    status_input_read = 5,
    status_times = 6,
    status_too_few = 7,
    status_memory = 8,
    status_hr_data = 9,
    status_output_write = 10,
};

// The message of status_memory, wherever the memory ran out.
inline constexpr char not_enough_memory[] = "Error: not enough memory.\n";
