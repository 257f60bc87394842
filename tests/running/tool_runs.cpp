/*
 * Runs each table case in this process and checks its exit status and console bytes. A failure is
 * labelled with the program and its shown arguments.
 */
#include "tool_runs.hpp"

#include <gtest/gtest.h>

void check_tool_runs(ToolRun run, const std::vector<ToolCase>& cases, const std::string& program)
{
    for (const ToolCase& c : cases) {
        std::string shown;
        // Each argument is shown as its first 40 characters, with "..." added when it is longer.
        for (const std::string& a : c.args)
            shown += " [" + a.substr(0, 40) + (a.size() > 40 ? "...]" : "]");
        SCOPED_TRACE(program + shown);
        const ToolResult r = run_in_process(run, program, c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.console, c.output);
    }
}
