// What the page calls in the WebAssembly module: the three tools' own run functions with a file
// as their console, the mode names, the series to plot and the Length-line change. Files live in
// the module's in-memory file system; the page writes the input there and reads the results back.
#pragma once

extern "C" {

// hrsmooth MODE INPUT OUTPUT, printing into the file `console`; returns its exit status.
int web_hrsmooth(const char* mode, const char* input, const char* output, const char* console);

// finishcalc DISTANCE PACE, printing into the file `console`; returns its exit status.
int web_finishcalc(const char* distance, const char* pace, const char* console);

// pacecalc DISTANCE TOTAL_TIME, printing into the file `console`; returns its exit status.
int web_pacecalc(const char* distance, const char* time, const char* console);

int web_mode_max();

// The name of a mode from 0 to web_mode_max() (the usage text's), as a C string.
const char* web_mode_name(int mode);

// The series to plot (see plot_series.hpp), to be given back to web_free; null when there is none.
double* web_plot_series(const char* input, int mode);
void web_free(double* series);

// Writes to `output` the copy of `input` with one-digit hours in its Length lines; returns the
// number of lines changed, and writes nothing when that is 0. -1 when a file cannot be used.
int web_one_digit_hours(const char* input, const char* output);
}
