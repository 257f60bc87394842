#include "sample_stage.hpp"

#include "crlf_output.hpp"
#include "filter_table.hpp"
#include "sample_reader.hpp"
#include "sample_smoothing.hpp"
#include "sample_store.hpp"

#include <cmath>
#include <cstdint>

namespace {

constexpr double count_limit = 2147483647.0;

bool header_values_found(const SmoothRun& run) { return run.interval != 0.0 && run.length != 0.0; }

// Copies what follows the samples, with its line ends written as CR LF. False on a read error.
bool copy_rest(TextInput& in, FileOutput& out)
{
    char piece[line_piece_max];
    while (std::size_t n = read_line_piece(in, piece))
        write_text(out, std::string_view(piece, n));
    return !text_input_failed(in);
}

int fail(SmoothRun& run, const char* message, int status)
{
    write_crlf(run.console, message);
    return status;
}

}  // namespace

SampleCount sample_count(double length, double interval)
{
    const double q = length / interval;
    if (std::isnan(q) || q >= count_limit)
        return {CountVerdict::uncountable, 0};
    if (q < 6.0)
        return {CountVerdict::too_few, 0};
    const std::int32_t count = static_cast<std::int32_t>(q) + 1;
    return {CountVerdict::counted, static_cast<std::size_t>(count)};
}

// The steps in order; the first that fails ends the stage with its message.
int run_sample_stage(SmoothRun& run)
{
    if (!header_values_found(run))
        return fail(run, "Error reading exercise/interval times.\n", status_times);
    const SampleCount counted = sample_count(run.length, run.interval);
    if (counted.verdict == CountVerdict::uncountable)
        return fail(run, not_enough_memory, status_memory);
    if (counted.verdict == CountVerdict::too_few)
        return fail(run, "Error: too few data points.\n", status_too_few);
    SampleStore store;
    if (!allocate_store(store, counted.count))
        return fail(run, not_enough_memory, status_memory);
    if (run.plain_paths)
        widen_samples(store);
    const bool samples_read =
        read_samples(run.input, store,
                     run.plain_paths ? SampleReader::one_by_one : SampleReader::eight_characters);
    // A failed read ends the input early; it is no sample missing. It may also have cut the last
    // number short, so nothing is written.
    if (text_input_failed(run.input))
        return fail(run, "Error reading input file\n", status_input_read);
    if (!samples_read) {
        if (text_input_out_of_memory(run.input))
            return fail(run, not_enough_memory, status_memory);  // a number too long to hold
        return fail(run, "Error reading HR data.\n", status_hr_data);
    }
    const FilterRow& w = filter_row(run.mode);
    if (!smoothed_values_finite(store, w))
        return fail(run, "Error reading HR data.\n", status_hr_data);
    write_smoothed_samples(run.output, store, w,
                           run.plain_paths ? LineWriter::general : LineWriter::table);
    if (!copy_rest(run.input, run.output))
        return fail(run, "Error reading input file\n", status_input_read);
    return status_ok;
}
