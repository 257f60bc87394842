// Fuzz target: the sample stage as the tool runs it against the same stage on its plain paths:
// the samples kept as doubles from the start in place of the compact store, each read by
// read_sample in place of the eight-character reader, each line put together by
// format_sample_line in place of the table. The fast paths are speed-ups only, so the two runs
// must agree on every input.
//
// Input layout:
//   byte 0        the filter mode, byte % 8;
//   byte 1        the input block: below 0x80, byte + 1 bytes, so that block boundaries cut the
//                 numbers, the line ends and the fast path's text; from 0x80 on, the tool's own;
//   the rest      the input file's bytes.
// Each input is run twice through the header scan and the sample stage, as the tool runs them:
// once as the tool does, once on the plain paths. The runs must end with the same status, print the
// same console bytes and write the same output file, byte for byte. Crashes, leaks and undefined
// behaviour are caught by the sanitizers.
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
Outcome run_stages(const Workspace& ws, std::int32_t mode, std::size_t block, bool plain_paths)
{
    char* console_text = nullptr;
    std::size_t console_size = 0;
    std::FILE* console = open_memstream(&console_text, &console_size);
    if (console == nullptr)
        fail("cannot open a console in memory");
    SmoothRun run;
    run.mode = mode;
    run.console = console;
    run.plain_paths = plain_paths;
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

    const Outcome tool = run_stages(ws, mode, block, false);
    const Outcome plain = run_stages(ws, mode, block, true);
    const char* difference = nullptr;
    if (tool.status != plain.status)
        difference = "the status";
    else if (tool.console != plain.console)
        difference = "the console";
    else if (tool.output != plain.output)
        difference = "the output file";
    if (difference != nullptr) {
        // The abort skips the clean-up at exit; libFuzzer keeps the input itself.
        std::error_code ignored;
        std::filesystem::remove_all(ws.dir, ignored);
        std::fprintf(stderr,
                     "sample_forms_fuzz: %s differs between the tool's run and its plain paths\n",
                     difference);
        std::abort();
    }
    return 0;
}
