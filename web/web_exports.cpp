#include "web_exports.hpp"

#include "filter_table.hpp"
#include "finishcalc.hpp"
#include "hrsmooth_run.hpp"
#include "length_fix.hpp"
#include "pacecalc.hpp"
#include "plot_series.hpp"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using RunFunction = int (*)(int, char**, std::FILE*);

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The whole file, or false when it cannot be read. (stdio rather than streams: iostreams would
// double the module.)
bool read_whole_file(const char* name, std::string& bytes)
{
    const File file(std::fopen(name, "rb"));
    if (!file)
        return false;
    char block[65536];
    while (const std::size_t n = std::fread(block, 1, sizeof block, file.get()))
        bytes.append(block, n);
    return std::ferror(file.get()) == 0;
}

// Runs a tool on its arguments (argument 0 is its name) with `console_name` as its console.
int run_tool(RunFunction run, std::vector<std::string> args, const char* console_name)
{
    std::FILE* console = std::fopen(console_name, "wb");
    if (console == nullptr)
        return -1;
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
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

void web_free(const double* series) { delete[] series; }

int web_one_digit_hours(const char* input, const char* output)
{
    std::string file;
    if (!read_whole_file(input, file))
        return -1;
    const LengthFix fix = one_digit_hours(file);
    if (fix.changed == 0)
        return 0;
    std::FILE* out = std::fopen(output, "wb");
    if (out == nullptr)
        return -1;
    const bool written = std::fwrite(fix.text.data(), 1, fix.text.size(), out) == fix.text.size();
    return std::fclose(out) == 0 && written ? static_cast<int>(fix.changed) : -1;
}
}
