/*
 * Parses watchsmooth's command line, then smooths or copies each named file in turn and writes
 * each result under a derived name. run_watchsmooth wraps watch_files so that memory and folder
 * errors become a status. watch_files sorts the arguments with read_options, checks the output
 * folder, settles the mode and, on Windows, expands wildcards. watch_one_file checks the result
 * name against the inputs, earlier results and existing files before it reads, smooths and writes
 * through a temporary name. The exit status is the highest status among the files.
 */
#include "watchsmooth_run.hpp"

#include "ascii_case.hpp"
#include "crlf_output.hpp"
#include "file_patterns.hpp"
#include "filter_table.hpp"
#include "hrmtools_version.hpp"
#include "hrsmooth_run.hpp"
#include "platform.hpp"
#include "watch_smooth.hpp"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <new>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

struct WatchOptions {
    std::string folder;  // -o DIR: where results go; empty: beside each input
    bool force = false;  // replace an existing result
    bool working_copy = false;
    std::vector<std::string> words;  // the mode, then the files
};

std::string title_line()
{
    return "watchsmooth " + std::string(hrmtools_version) +
           " - smooth the heart rate of HRM files as watches write them\n";
}

void print_usage(std::FILE* console, const char* program)
{
    std::string text = title_line() +
                       "Free software, distributed under the MIT license.\n"
                       "Report problems to the hrmtools maintainers.\n"
                       "\n"
                       "Usage: " +
                       std::string(program) +
                       " [-o DIR] [--force] [--working-copy] <filter mode #> file...\n";
    for (int mode = 1; mode <= filter_mode_max; ++mode)
        text +=
            "Mode: " + std::to_string(mode) + " = " + std::string(filter_mode_name(mode)) + "\n";
    text += "Each file.hrm gives file.smoothed.hrm beside it, or in DIR with -o DIR.\n"
            "--force replaces an existing result; --working-copy writes file.working.hrm,\n"
            "the copy with one-digit hours and the heart rate alone, unsmoothed.\n";
    write_crlf(console, text);
}

// Sorts the arguments into options and words. False after printing what is wrong.
bool read_options(int argc, char** argv, std::FILE* console, WatchOptions& options, int& status)
{
    bool words_only = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An argument is a word after "--", when shorter than two bytes ("-" itself), when not
        // starting with '-', or when a dash precedes a digit. A negative mode such as "-1"
        // therefore reaches settle_mode instead of counting as an unknown option.
        if (words_only || arg.size() < 2 || arg[0] != '-' || (arg[1] >= '0' && arg[1] <= '9')) {
            options.words.emplace_back(arg);
        } else if (arg == "--") {
            words_only = true;
        } else if (arg == "--force") {
            options.force = true;
        } else if (arg == "--working-copy") {
            options.working_copy = true;
        } else if (arg == "-o" || arg == "--output") {
            // -o takes the next argument as the folder; as the last argument it is a usage error.
            if (++i == argc) {
                write_crlf(console, "Error: " + std::string(arg) + " needs a folder.\n");
                status = watch_usage;
                return false;
            }
            options.folder = argv[i];
        } else if (arg.starts_with("--output=")) {
            options.folder = std::string(arg.substr(9));
        } else if (arg == "--version") {
            // --version and --help return false with status ok, so watch_files ends without
            // touching any file.
            write_crlf(console, title_line());
            status = watch_ok;
            return false;
        } else if (arg == "--help" || arg == "-h") {
            print_usage(console, argv[0]);
            status = watch_ok;
            return false;
        } else {
            write_crlf(console, "Error: unknown option " + std::string(arg) + ".\n");
            print_usage(console, argv[0]);
            status = watch_usage;
            return false;
        }
    }
    return true;
}

bool read_file_bytes(const std::string& name, std::string& bytes)
{
    std::FILE* f = std::fopen(name.c_str(), "rb");
    if (f == nullptr)
        return false;
    char block[65536];
    // Reads in 64 KiB blocks until fread gives 0; ferror tells a read failure from the end of the
    // file.
    while (std::size_t n = std::fread(block, 1, sizeof block, f))
        bytes.append(block, n);
    const bool read = std::ferror(f) == 0;
    std::fclose(f);
    return read;
}

bool file_exists(const std::string& name)
{
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::path(name), ec);
}

// Writes `bytes` under a temporary name beside `result`, then renames it to `result`, so that a
// failure leaves no half-written result.
bool write_result(const std::string& result, std::string_view bytes)
{
    const std::string part = result + ".part";
    std::FILE* f = std::fopen(part.c_str(), "wb");
    if (f == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The partial file is removed on any failure, so only a complete write reaches the result
    // name.
    if (std::fclose(f) != 0 || !written) {
        std::remove(part.c_str());
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(part), std::filesystem::path(result), ec);
    if (ec) {
        std::remove(part.c_str());
        return false;
    }
    return true;
}

// The folder part of `name` with its separator, or "" for a name in the current folder.
std::string folder_of(const std::string& name)
{
    const std::size_t slash = name.find_last_of("/\\");
    return slash == std::string::npos ? "" : name.substr(0, slash + 1);
}

// One file: read, smoothed, written. Prints its line and returns its status. `written` holds the
// results of the files before it, which a later file never replaces, --force or not.
int watch_one_file(std::FILE* console, const WatchOptions& options, std::int32_t mode,
                   const std::string& input, const std::vector<std::string>& inputs,
                   std::vector<std::string>& written)
{
    // result_name also applies to --working-copy, giving file.working.hrm instead of
    // file.smoothed.hrm.
    const std::string result = result_name(input, options.folder, options.working_copy);
    auto say = [&](int status, const std::string& text) {
        write_crlf(console, input + ": " + text + "\n");
        return status;
    };
    // Any identity answer other than different refuses here, while for earlier results only same
    // refuses. A doubtful comparison therefore keeps an input from being replaced.
    for (const std::string& other : inputs)
        if (ascii_iequal(other, result) ||
            compare_file_identity(other.c_str(), result.c_str()) != FileIdentity::different)
            return say(watch_file_error,
                       "error: its result " + result + " would replace an input; nothing written");
    for (const std::string& earlier : written)
        if (ascii_iequal(earlier, result) ||
            compare_file_identity(earlier.c_str(), result.c_str()) == FileIdentity::same)
            return say(watch_file_error, "error: its result " + result +
                                             " is an earlier file's result; nothing written");
    // Checked before the input is read, so a refused file costs no reading or smoothing.
    if (!options.force && file_exists(result))
        return say(watch_file_error,
                   "error: " + result + " exists (--force replaces it); nothing written");
    std::string bytes;
    if (!read_file_bytes(input, bytes))
        return say(watch_file_error, "error: could not read it; nothing written");
    // hrsmooth's files go beside the result under a dot name: "out/a.smoothed.hrm" gives
    // "out/.watchsmooth-a.smoothed.hrm", and hrsmooth adds ".in", ".out" and ".console" to that
    // prefix.
    const std::string work =
        folder_of(result) + ".watchsmooth-" + result.substr(folder_of(result).size());
    const WatchResult r =
        options.working_copy ? watch_working_copy(bytes) : smooth_watch_bytes(bytes, mode, work);
    if (r.status != watch_ok)
        return say(r.status, "error: " + r.report + "; nothing written");
    if (!write_result(result, r.bytes))
        return say(watch_file_error, "error: could not write " + result + "; nothing written");
    // Recorded only after a successful write, so a failed file leaves its name free for a later
    // file.
    written.push_back(result);
    return say(watch_ok, r.report + " -> " + result);
}

int watch_files(int argc, char** argv, std::FILE* console)
{
    WatchOptions options;
    int status = watch_usage;
    if (!read_options(argc, argv, console, options, status))
        return status;
    // Needs the mode word and at least one file.
    if (options.words.size() < 2) {
        print_usage(console, argc > 0 ? argv[0] : "watchsmooth");
        return watch_usage;
    }
    // is_directory here has no error code, so a failure to check throws filesystem_error, which
    // run_watchsmooth reports.
    if (!options.folder.empty() && !std::filesystem::is_directory(options.folder)) {
        write_crlf(console, "Error: " + options.folder + " is not a folder.\n");
        return watch_file_error;
    }
    // With --working-copy the first word is still taken as the mode, but it is ignored.
    const std::int32_t mode =
        options.working_copy ? 0 : settle_mode(console, options.words.front().c_str());
    std::vector<std::string> inputs;
    for (auto word = options.words.begin() + 1; word != options.words.end(); ++word) {
#ifdef _WIN32
        for (std::string& name : expand_file_argument(*word))
            inputs.push_back(std::move(name));
#else
        inputs.push_back(*word);
#endif
    }
    status = watch_ok;
    std::vector<std::string> written;
    // Every file is tried even after failures. For statuses 0, 3 and 2 the run returns 3.
    for (const std::string& input : inputs)
        status = std::max(status, watch_one_file(console, options, mode, input, inputs, written));
    return status;
}

}  // namespace

std::string result_name(const std::string& input, const std::string& folder, bool working_copy)
{
    const std::string folder_part = folder_of(input);
    const std::string name = input.substr(folder_part.size());
    // The suffix goes before the last dot of the file name: "ride.hrm" gives "ride.smoothed.hrm".
    // A name without a dot or with its last dot first gets ".hrm" added: "ride" gives
    // "ride.smoothed.hrm", and ".hrm" gives ".hrm.smoothed.hrm".
    const std::size_t dot = name.find_last_of('.');
    const std::string suffix = working_copy ? ".working" : ".smoothed";
    const std::string base = dot == std::string::npos || dot == 0
                                 ? name + suffix + ".hrm"
                                 : name.substr(0, dot) + suffix + name.substr(dot);
    if (folder.empty())
        return folder_part + base;
    const char last = folder.back();
    // A separator is added unless the folder ends in one, so "out" gives "out/ride.smoothed.hrm".
    return last == '/' || last == '\\' ? folder + base : folder + "/" + base;
}

int run_watchsmooth(int argc, char** argv, std::FILE* console)
{
    // Only allocation and filesystem errors become a status here; any other exception leaves the
    // function.
    try {
        return watch_files(argc, argv, console);
    } catch (const std::bad_alloc&) {
        write_crlf(console, "Error: not enough memory.\n");
        return watch_file_error;
    } catch (const std::filesystem::filesystem_error&) {
        write_crlf(console, "Error: a folder could not be read.\n");
        return watch_file_error;
    }
}
