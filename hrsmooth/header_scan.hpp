// Copies the header of the HRM file, line by line, up to and including "[HRData]", while it takes
// the exercise length and the sample interval from "[Params]" and tags the note with the mode.
#pragma once

#include "hrsmooth_run.hpp"
#include "run_state.hpp"

#include <string_view>

// Returns status_ok with the input at the first sample, or status_input_read when the input
// ended first (the message is printed).
int scan_header(SmoothRun& run);

// The exercise length in seconds from a "Length" line laid out as "Length=H:MM:SS.S": hours from
// position 7, minutes from 9 and 10, seconds from 12 to 15; a field past the end of the line is 0.
double length_from_line(std::string_view line);

// The same with hours of two or more digits read whole: the digits from position 7 up to a ":",
// and minutes and seconds laid out after that colon as after the one at position 8, so
// "Length=12:05:23.4" gives 43523.4. Any other line gives what length_from_line gives.
double length_from_line_whole_hours(std::string_view line);

// The sample interval in seconds from an "Interval" line: the number from position 9 on.
double interval_from_line(std::string_view line);
