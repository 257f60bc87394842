#include "hrsmooth_run.hpp"

#include "ascii_case.hpp"
#include "crlf_output.hpp"
#include "filter_table.hpp"
#include "header_scan.hpp"
#include "hrmtools_version.hpp"
#include "number_text.hpp"
#include "platform.hpp"
#include "run_state.hpp"
#include "sample_stage.hpp"

#include <new>
#include <string>

namespace {

void print_usage(std::FILE* console, const char* program)
{
    std::string text = "hrsmooth " + std::string(hrmtools_version) +
                       " - smooth the heart-rate samples of an HRM file\n"
                       "Free software, distributed under the MIT license.\n"
                       "Report problems to the hrmtools maintainers.\n"
                       "\n"
                       "Usage: " +
                       std::string(program) + " <filter mode #> infile outfile\n";
    for (int mode = 1; mode <= filter_mode_max; ++mode)
        text +=
            "Mode: " + std::to_string(mode) + " = " + std::string(filter_mode_name(mode)) + "\n";
    write_crlf(console, text);
}

// Closes both files and settles the status: a run that would succeed but could
// not write its output fails.
int clean_up(SmoothRun& run, int status)
{
    close_text_input(run.input);
    const bool written = close_file_output(run.output);
    if (status == status_ok && !written) {
        write_crlf(run.console, "Error writing output file.\n");
        return status_output_write;
    }
    return status;
}

// The run after the usage check: the mode settled, the files opened, the header scanned and the
// samples smoothed, the input read in blocks of `input_block` bytes. Returns the exit status; an
// allocation that fails throws bad_alloc.
int smooth_named_files(SmoothRun& run, const char* mode, const char* input, const char* output,
                       std::size_t input_block)
{
    run.mode = settle_mode(run.console, mode);
    if (ascii_iequal(input, output)) {
        write_crlf(run.console, "Error: input and output files cannot be the same.\n");
        return status_same_file;
    }
    if (!open_text_input(run.input, input, input_block)) {
        if (text_input_out_of_memory(run.input)) {
            write_crlf(run.console, not_enough_memory);
            return status_memory;
        }
        write_crlf(run.console, "Error: could not open " + std::string(input) + ".\n");
        return status_input_open;
    }
    const FileIdentity identity = compare_file_identity(input, output);
    if (identity == FileIdentity::same) {
        write_crlf(run.console, "Error: input and output files cannot be the same.\n");
        close_text_input(run.input);
        return status_same_file;
    }
    // An output that cannot be told apart from the input is not opened: it may be the input.
    if (identity == FileIdentity::unknown || !open_file_output(run.output, output)) {
        close_text_input(run.input);
        if (file_output_out_of_memory(run.output)) {
            write_crlf(run.console, not_enough_memory);
            return status_memory;
        }
        write_crlf(run.console, "Error: could not open " + std::string(output) + ".\n");
        return status_output_open;
    }
    int status = scan_header(run);
    if (status == status_ok)
        status = run_sample_stage(run);
    return clean_up(run, status);
}

// The whole run with the input read in blocks of `input_block` bytes, the "Length" hours read
// whole when `whole_hours` is set.
int run_with_block(int argc, char** argv, std::FILE* console, std::size_t input_block,
                   bool whole_hours = false)
{
    SmoothRun run;
    run.console = console;
    run.whole_hours = whole_hours;
    try {
        if (argc < 4) {
            print_usage(console, argc > 0 ? argv[0] : "hrsmooth");
            return status_usage;
        }
        return smooth_named_files(run, argv[1], argv[2], argv[3], input_block);
    } catch (const std::bad_alloc&) {
        // Memory ran out for a block, a name or a message rather than for the samples: the run
        // ends as it does when the sample store cannot be had, its files closed.
        write_crlf(console, not_enough_memory);
        return clean_up(run, status_memory);
    }
}

}  // namespace

std::int32_t settle_mode(std::FILE* console, const char* text)
{
    const std::int32_t mode = parse_mode(text);
    if (mode > filter_mode_max) {
        write_crlf(console, "Max filter number is " + std::to_string(filter_mode_max) +
                                ". Setting to max...\n");
        return filter_mode_max;
    }
    if (mode < 0) {
        write_crlf(console, "Min filter number is 0. Setting to min...\n");
        return 0;
    }
    return mode;
}

std::int32_t parse_mode(const char* text)
{
    const char* p = text;
    while (is_blank(*p))
        ++p;
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-')
        ++p;
    std::uint32_t value = 0;
    for (; is_digit(*p); ++p)
        value = value * 10U + static_cast<std::uint32_t>(*p - '0');
    if (negative)
        value = 0U - value;
    return static_cast<std::int32_t>(value);
}

int run_hrsmooth(int argc, char** argv, std::FILE* console)
{
    return run_with_block(argc, argv, console, text_block_size);
}

int run_hrsmooth_in_blocks(int argc, char** argv, std::FILE* console, std::size_t input_block)
{
    return run_with_block(argc, argv, console, input_block);
}

int run_hrsmooth_whole_hours(int argc, char** argv, std::FILE* console)
{
    return run_with_block(argc, argv, console, text_block_size, true);
}
