#include "console_capture.hpp"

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
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    std::FILE* console = std::tmpfile();
    if (console == nullptr)
        throw std::runtime_error("no temporary file for the console");
    const int status = run(static_cast<int>(words.size()), argv.data(), console);
    std::fflush(console);
    ToolResult result{status, read_all(console)};
    std::fclose(console);
    return result;
}
