// Tables of calculator runs: arguments, then the exit status and the exact console bytes.
#pragma once

#include "console_capture.hpp"

#include <string>
#include <vector>

struct ToolCase {
    std::vector<std::string> args;
    int status;
    std::string output;  // exact bytes, CR LF line ends
};

// Calls `run` (run_finishcalc or run_pacecalc) in this process on each case's arguments, after
// argument 0 `program`, and checks the status and the console bytes.
void check_tool_runs(ToolRun run, const std::vector<ToolCase>& cases,
                     const std::string& program = "calc");
