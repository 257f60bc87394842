// Fuzz target: the sample stage with the compact sample store against the same stage with the
// samples kept as doubles from the start, and against the compact store read and smoothed with the
// processor's vector paths (which the tool takes only for many samples). The compact form and
// the vector paths are speed-ups only, so the three must agree on every input.
//
// Input layout:
//   byte 0        the filter mode, byte % 8;
//   byte 1        the input block: below 0x80, byte + 1 bytes, so that block boundaries cut the
//                 numbers, the line ends and the fast path's text; from 0x80 on, the tool's own;
//   the rest      the input file's bytes.
// Each input is run three times through the header scan and the sample stage, as the tool runs
// them: once as the tool does, once with the wide store, once with the vector paths. The runs
// must end with the same status, print the same console bytes and write the same output file,
// byte for byte. Crashes, leaks and undefined behaviour are caught by the sanitizers.
#include "header_scan.hpp"
#include "run_state.hpp"
#include "sample_stage.hpp"
#include "scratch_files.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

// As for the hrsmooth target: a header may claim 2^31 samples over a tiny file, and blocks that
// large are refused instead of reserved, so the run takes its "not enough memory" path.
extern "C" const char* __asan_default_options()  // NOLINT(bugprone-reserved-identifier)
{
    return "allocator_may_return_null=1:max_allocation_size_mb=256";
}

namespace {

struct Workspace {
    std::filesystem::path dir;
    std::string input;
    std::string output;
};

struct Outcome {
    int status = 0;
    std::string console;
    std::string output;
};

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "sample_forms_fuzz: %s\n", what);
    std::abort();
}

// One folder for the whole fuzzing session. It is never destroyed, so the clean-up at exit still
// finds it.
const Workspace& workspace()
{
    static const Workspace& ws = *[] {
        auto* w = new Workspace;
        std::string pattern =
            (std::filesystem::temp_directory_path() / "sample-forms-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            fail("cannot make a temporary folder");
        w->dir = pattern;
        w->input = (w->dir / "in.hrm").string();
        w->output = (w->dir / "out.hrm").string();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(workspace().dir, ignored);
        });
        return w;
    }();
    return ws;
}

// The header scan and the sample stage on the input, as run_hrsmooth runs them once both files
// are open.
Outcome run_stages(const Workspace& ws, std::int32_t mode, std::size_t block, bool wide,
                   bool vectors)
{
    char* console_text = nullptr;
    std::size_t console_size = 0;
    std::FILE* console = open_memstream(&console_text, &console_size);
    if (console == nullptr)
        fail("cannot open a console in memory");
    SmoothRun run;
    run.mode = mode;
    run.console = console;
    run.wide_samples = wide;
    run.vectors_for_any_count = vectors;
    if (!open_text_input(run.input, ws.input.c_str(), block))
        fail("cannot open the input");
    if (!open_file_output(run.output, ws.output.c_str()))
        fail("cannot create the output");
    Outcome outcome;
    outcome.status = scan_header(run);
    if (outcome.status == status_ok)
        outcome.status = run_sample_stage(run);
    close_text_input(run.input);
    if (!close_file_output(run.output))
        fail("cannot write the output");
    std::fclose(console);
    outcome.console.assign(console_text, console_size);
    std::free(console_text);
    std::optional<std::string> output = read_whole_file(ws.output);
    if (!output)
        fail("the output is gone");
    outcome.output = std::move(*output);
    return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Workspace& ws = workspace();
    if (size < 2)
        return 0;
    const auto mode = static_cast<std::int32_t>(data[0] % 8);
    const std::size_t block = data[1] < 0x80 ? std::size_t{data[1]} + 1 : text_block_size;
    if (!write_whole_file(ws.input, data + 2, size - 2))
        fail("cannot write the input");

    const Outcome compact = run_stages(ws, mode, block, false, false);
    const Outcome wide = run_stages(ws, mode, block, true, false);
    const Outcome vectors = run_stages(ws, mode, block, false, true);
    for (const auto& [other, name] :
         {std::pair{&wide, "the wide store"}, std::pair{&vectors, "the vector paths"}}) {
        const char* difference = nullptr;
        if (compact.status != other->status)
            difference = "the status";
        else if (compact.console != other->console)
            difference = "the console";
        else if (compact.output != other->output)
            difference = "the output file";
        if (difference != nullptr) {
            // The abort skips the clean-up at exit; libFuzzer keeps the input itself.
            std::error_code ignored;
            std::filesystem::remove_all(ws.dir, ignored);
            std::fprintf(stderr, "sample_forms_fuzz: %s differs between the tool's run and %s\n",
                         difference, name);
            std::abort();
        }
    }
    return 0;
}
