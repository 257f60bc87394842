#include "plot_series.hpp"

#include "filter_table.hpp"
#include "header_scan.hpp"
#include "run_state.hpp"
#include "sample_lines.hpp"
#include "sample_reader.hpp"
#include "sample_smoothing.hpp"
#include "sample_stage.hpp"
#include "sample_store.hpp"

#include <algorithm>

namespace {

// Room for the two slots and 2 x count values, or nothing when that many cannot be sized or had.
HeapArray<double> series_buffer(std::size_t count)
{
    if (count > (allocation_limit / sizeof(double) - series_first_sample_slot) / 2)
        return nullptr;
    return allocate_array<double>(series_first_sample_slot + 2 * count);
}

// The samples and their written smoothed values, the smoothed ones a stretch at a time as the
// smoothed file is written.
void fill_series(const SampleStore& store, const FilterRow& w, double* raw, double* smoothed)
{
    const std::size_t count = samples_held(store);
    copy_samples(store, 0, count, raw);
    std::copy(raw, raw + end_samples, smoothed);
    std::copy(raw + count - end_samples, raw + count, smoothed + count - end_samples);
    for (std::size_t first = end_samples; first < count - end_samples; first += smoothing_stretch) {
        const std::size_t n = std::min(smoothing_stretch, count - end_samples - first);
        smooth_stretch(store, w, first, n, smoothed + first);
    }
    std::transform(smoothed, smoothed + count, smoothed, written_whole);
}

}  // namespace

HeapArray<double> plot_series(const char* input_name, int mode)
{
    // The header scan copies the header and may print; neither is wanted here.
    SmoothRun run;
    run.mode = mode;
    std::FILE* quiet = std::fopen("/dev/null", "wb");
    if (quiet == nullptr)
        return nullptr;
    run.console = quiet;
    HeapArray<double> series;
    if (open_text_input(run.input, input_name) && open_file_output(run.output, "/dev/null") &&
        scan_header(run) == status_ok && run.length != 0.0 && run.interval != 0.0) {
        const SampleCount counted = sample_count(run.length, run.interval);
        SampleStore store;
        const FilterRow& w = filter_row(mode);
        if (counted.verdict == CountVerdict::counted && allocate_store(store, counted.count) &&
            read_samples(run.input, store) && smoothed_values_finite(store, w))
            series = series_buffer(counted.count);
        if (series) {
            series[series_interval_slot] = run.interval;
            series[series_count_slot] = static_cast<double>(counted.count);
            double* raw = &series[series_first_sample_slot];
            fill_series(store, w, raw, raw + counted.count);
        }
    }
    close_text_input(run.input);
    close_file_output(run.output);
    std::fclose(quiet);
    return series;
}
