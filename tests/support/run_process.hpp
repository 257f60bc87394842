// Running a built tool as a child process and capturing what it prints.
#pragma once

#include <string>
#include <vector>

struct ProcessResult {
    int status;          // exit status, or 128 + signal number when killed by a signal
    std::string output;  // everything written to standard output
    std::string errors;  // everything written to standard error
};

// Runs the built program `program` with `args` (argument 0 is `program` unless `argv0` is given),
// in directory `cwd` when it is not empty. On Linux, in a cross build whose tests run under an
// emulator, the program is started through it (see program_command).
ProcessResult run_process(const std::string& program, const std::vector<std::string>& args,
                          const std::string& cwd = {}, const std::string* argv0 = nullptr);

// Linux: the words that start the built program `program`: the program alone, or, in a cross
// build whose tests run under an emulator (qemu-user), the emulator's command and then the
// program. For a program of the build machine that is to start a built one.
std::vector<std::string> program_command(const std::string& program);

// Linux: runs a program of the build machine itself (never through an emulator), as run_process
// does otherwise.
ProcessResult run_system_program(const std::string& program, const std::vector<std::string>& args,
                                 const std::string& cwd = {});
