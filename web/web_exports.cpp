/*
 * Exposes the tools and plot series to the page as C functions over files in the module's file
 * system. Each tool call builds a null-terminated argv from owned strings, opens the console file
 * by name, runs the tool and closes the console. Watch files are read whole into one block.
 * Plotting one writes its working copy to a temporary file beside it, runs plot_series on that and
 * removes it. Returned series pass to the caller, who hands them to web_free.
 */
#include "web_exports.hpp"

#include "filter_table.hpp"
#include "finishcalc.hpp"
#include "heap_memory.hpp"
#include "hrsmooth_run.hpp"
#include "pacecalc.hpp"
#include "plot_series.hpp"
#include "watch_layout.hpp"
#include "watch_smooth.hpp"
#include "watchsmooth_run.hpp"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using RunFunction = int (*)(int, char**, std::FILE*);

// Lets File close its stream on every return; unique_ptr skips the deleter when it holds null.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The whole file in a block of its own, or nothing when it cannot be read or held (malloc
// answers null where a failing new would end the module). `size` is set to its length.
HeapArray<char> read_whole_file(const char* name, std::size_t& size)
{
    const File file(std::fopen(name, "rb"));
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0)
        return nullptr;
    // With the file opened in binary mode and positioned at its end, ftell gives its byte count; a
    // failure gives -1, which is refused below.
    const long length = std::ftell(file.get());
    if (length < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0)
        return nullptr;
    size = static_cast<std::size_t>(length);
    HeapArray<char> bytes = allocate_array<char>(size);
    // A short read, such as a file that shrank after ftell, gives nothing rather than a partial
    // block.
    if (!bytes || std::fread(bytes.get(), 1, size, file.get()) != size)
        return nullptr;
    return bytes;
}

// Runs a tool on its arguments (argument 0 is its name) with `console_name` as its console.
int run_tool(RunFunction run, std::vector<std::string> args, const char* console_name)
{
    std::FILE* console = std::fopen(console_name, "wb");
    if (console == nullptr)
        return -1;
    // The pointers aim into the strings of `args`, which is taken by value so their data is
    // writable and outlives the run; the trailing null follows the argv convention.
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    // argc leaves out the trailing null: hrsmooth's call gives 4.
    const int status = run(static_cast<int>(args.size()), argv.data(), console);
    std::fclose(console);
    return status;
}

}  // namespace

extern "C" {

int web_hrsmooth(const char* mode, const char* input, const char* output, const char* console)
{
    return run_tool(run_hrsmooth, {"hrsmooth", mode, input, output}, console);
}

int web_finishcalc(const char* distance, const char* pace, const char* console)
{
    return run_tool(run_finishcalc, {"finishcalc", distance, pace}, console);
}

int web_pacecalc(const char* distance, const char* time, const char* console)
{
    return run_tool(run_pacecalc, {"pacecalc", distance, time}, console);
}

int web_mode_max() { return filter_mode_max; }

// The names are string literals, so their data ends in a NUL.
const char* web_mode_name(int mode) { return filter_mode_name(mode).data(); }

double* web_plot_series(const char* input, int mode) { return plot_series(input, mode).release(); }

void web_free(double* series) { std::free(series); }

int web_watchsmooth(int mode, const char* input, const char* console)
{
    return run_tool(run_watchsmooth, {"watchsmooth", std::to_string(mode), input}, console);
}

const char* web_result_name(const char* input)
{
    // Static so the returned pointer outlives the call; the next call overwrites it.
    static std::string name;
    name = result_name(input, "", false);
    return name.c_str();
}

int web_watch_file(const char* input)
{
    std::size_t size = 0;
    const HeapArray<char> bytes = read_whole_file(input, size);
    if (!bytes)
        return -1;
    const WatchLayout layout = read_watch_layout(std::string_view(bytes.get(), size));
    const bool columns = !layout.rows.empty() && layout.rows.front().columns > 1;
    return !layout.long_hours.empty() || columns ? 1 : 0;
}

double* web_watch_plot_series(const char* input, int mode)
{
    std::size_t size = 0;
    const HeapArray<char> bytes = read_whole_file(input, size);
    if (!bytes)
        return nullptr;
    const WatchResult copy = watch_working_copy(std::string_view(bytes.get(), size));
    if (copy.status != watch_ok)
        return nullptr;
    // plot_series reads a named file, so the copy goes beside the input: "run.hrm" gives
    // "run.hrm.plot".
    const std::string copy_name = std::string(input) + ".plot";
    {
        const File out(std::fopen(copy_name.c_str(), "wb"));
        if (!out ||
            std::fwrite(copy.bytes.data(), 1, copy.bytes.size(), out.get()) != copy.bytes.size() ||
            std::fflush(out.get()) != 0) {
            std::remove(copy_name.c_str());
            return nullptr;
        }
    }
    double* series = plot_series(copy_name.c_str(), mode).release();
    std::remove(copy_name.c_str());
    return series;
}
}
