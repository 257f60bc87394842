// Calling a tool's run function in this process, with a temporary file as its console.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// The signature of run_hrsmooth, run_finishcalc and run_pacecalc.
using ToolRun = int (*)(int argc, char** argv, std::FILE* console);

struct ToolResult {
    int status;
    std::string console;  // every byte the run wrote to its console
};

// Calls `run` with argument 0 `program` followed by `args`, as main would, and collects the
// status and the console bytes.
ToolResult run_in_process(ToolRun run, const std::string& program,
                          const std::vector<std::string>& args);
