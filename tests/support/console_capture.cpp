#include "console_capture.hpp"

#include "argument_vector.hpp"
#include "temp_dir.hpp"

#include <stdexcept>

namespace {

std::string read_all(std::FILE* file)
{
    std::string bytes;
    char block[4096];
    std::rewind(file);
    while (const std::size_t n = std::fread(block, 1, sizeof block, file))
        bytes.append(block, n);
    return bytes;
}

}  // namespace

ToolResult run_in_process(ToolRun run, const std::string& program,
                          const std::vector<std::string>& args)
{
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv = argument_vector(words);

    // A file of our own in the temporary folder: std::tmpfile on Windows writes to the root of the
    // drive, which needs administrator rights.
    const std::filesystem::path console_file = unused_temp_name("hrmtools-console-");
    std::FILE* console = std::fopen(console_file.string().c_str(), "w+b");
    if (console == nullptr)
        throw std::runtime_error("no temporary file for the console");
    const int status = run(static_cast<int>(words.size()), argv.data(), console);
    std::fflush(console);
    ToolResult result{status, read_all(console)};
    std::fclose(console);
    std::error_code ignored;
    std::filesystem::remove(console_file, ignored);
    return result;
}
