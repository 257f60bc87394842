// What the page calls in the WebAssembly module: the four tools' own run functions with a file
// as their console, the mode names, the series to plot, and what tells a file as watches write it.
// Files live in the module's in-memory file system; the page writes the input there and reads the
// results back.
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

// watchsmooth MODE INPUT, printing its line into the file `console`; returns its exit status.
// The result, when there is one, is the file named by web_result_name(input).
int web_watchsmooth(int mode, const char* input, const char* console);

// The name watchsmooth gives the result of `input`, as a C string valid until the next call.
const char* web_result_name(const char* input);

// 1 when `input` is a file as watches write it, which hrsmooth misreads: hours of two or more
// digits in a Length line, or several numbers on the first sample row. 0 otherwise, and -1 when
// it cannot be read.
int web_watch_file(const char* input);

// The series to plot for a watch file: that of its working copy (one-digit hours, the heart
// rate alone) in `mode`, whose smoothed values are those watchsmooth writes. Null when there is
// no working copy or hrsmooth refuses it.
double* web_watch_plot_series(const char* input, int mode);
}
