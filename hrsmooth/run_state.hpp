// The working state of one hrsmooth run, shared by the header scan and the sample stage.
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
    bool plain_paths = false;      // tests only: no fast path; the samples kept as doubles, each
                                   // read by read_sample and written by format_sample_line
};
