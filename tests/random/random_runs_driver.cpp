// Runs a batch of tool runs in this process, for tests/random/random_runs.py, which makes the
// inputs and checks the results against the Python models.
//
//     random_runs_driver MANIFEST
//
// MANIFEST holds one record per run, every field ended by a NUL byte: the run's name, the tool
// (hrsmooth, finishcalc, pacecalc or watchsmooth), hrsmooth's input block size in bytes (0 for the
// tool's own), the argument count, then that many arguments, argument 0 first. Each run prints on
// the console file NAME.console in the current folder; its name and exit status are printed on
// standard output, one line per run, as soon as it ends.
#include "finishcalc.hpp"
#include "hrsmooth_run.hpp"
#include "pacecalc.hpp"
#include "watchsmooth_run.hpp"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Fields {
    std::string_view rest;  // what is left of the manifest
    bool broken = false;    // a field ran off its end
};

std::string_view next_field(Fields& f)
{
    const std::size_t end = f.rest.find('\0');
    if (end == std::string_view::npos) {
        f.broken = true;
        f.rest = {};
        return {};
    }
    const std::string_view field = f.rest.substr(0, end);
    f.rest.remove_prefix(end + 1);
    return field;
}

// Runs `tool` on `args`, which it may change in place; -1 for an unknown tool.
int run_tool(std::string_view tool, std::size_t block, std::vector<std::string>& args,
             std::FILE* console)
{
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(args.size());
    if (tool == "hrsmooth")
        return block == 0 ? run_hrsmooth(argc, argv.data(), console)
                          : run_hrsmooth_in_blocks(argc, argv.data(), console, block);
    if (tool == "finishcalc")
        return run_finishcalc(argc, argv.data(), console);
    if (tool == "pacecalc")
        return run_pacecalc(argc, argv.data(), console);
    if (tool == "watchsmooth")
        return run_watchsmooth(argc, argv.data(), console);
    return -1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: random_runs_driver MANIFEST\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string manifest{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
    Fields f{manifest};
    while (!f.rest.empty()) {
        const std::string name(next_field(f));
        const std::string_view tool = next_field(f);
        const std::size_t block = std::strtoull(std::string(next_field(f)).c_str(), nullptr, 10);
        const std::size_t count = std::strtoull(std::string(next_field(f)).c_str(), nullptr, 10);
        std::vector<std::string> args;
        for (std::size_t i = 0; i < count && !f.broken; ++i)
            args.emplace_back(next_field(f));
        if (f.broken) {
            std::fprintf(stderr, "random_runs_driver: the manifest ends inside run %s\n",
                         name.c_str());
            return 2;
        }
        std::FILE* console = std::fopen((name + ".console").c_str(), "wb");
        if (console == nullptr) {
            std::fprintf(stderr, "random_runs_driver: cannot create %s.console\n", name.c_str());
            return 2;
        }
        const int status = run_tool(tool, block, args, console);
        if (std::fclose(console) != 0 || status < 0) {
            std::fprintf(stderr, "random_runs_driver: run %s failed to run\n", name.c_str());
            return 2;
        }
        std::printf("%s %d\n", name.c_str(), status);
        std::fflush(stdout);
    }
    return 0;
}
