// One watch file smoothed in memory: its working copy (one-digit hours, the heart-rate column
// alone) goes through hrsmooth's own run, and the heart rates hrsmooth writes are put back into
// the original bytes. The only files it uses are hrsmooth's, under a given name prefix.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Exit statuses of watchsmooth; for several files, the highest of their statuses.
enum WatchStatus : int {
    watch_ok = 0,          // every result written
    watch_usage = 1,       // no mode or no file, or an unknown option: the usage text
    watch_file_error = 2,  // a file could not be read, or its result not written
    watch_bad_input = 3,   // a file that is not a recording watchsmooth smooths
    watch_refused = 4,     // hrsmooth refused the working copy
};

struct WatchResult {
    int status = watch_ok;
    std::string bytes;   // the result, when the status is watch_ok
    std::string report;  // what was found and done, or why not: one line without its line end
};

// The smoothed copy of `input` in filter `mode` (0 to 7): `input` byte for byte, except that the
// first number of each sample row is the whole number hrsmooth writes for that sample of the
// working copy, and the note line gains "Filtered (mode M): ". Lengths of ten hours or more,
// which have no one-digit form, are read by hrsmooth with whole hours. hrsmooth's files are
// `work` followed by ".in", ".out" and ".console", removed before returning.
WatchResult smooth_watch_bytes(std::string_view input, std::int32_t mode, const std::string& work);

// The working copy itself: one-digit hours and the heart-rate column alone, nothing smoothed.
// Refused (watch_bad_input) for lengths of ten hours or more.
WatchResult watch_working_copy(std::string_view input);

// True when `input` is its own working copy, as hrsmooth reads it: no leading zero to drop from
// its hours and the heart rate alone on each sample row. Its result is hrsmooth's output itself.
bool own_working_copy(std::string_view input);
