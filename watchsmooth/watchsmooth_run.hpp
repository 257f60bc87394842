// The whole watchsmooth run: watchsmooth [options] MODE FILE...
#pragma once

#include <cstdio>
#include <string>

// Checks the arguments, smooths each FILE into its result and returns the exit status (the
// highest of the files' statuses, see watch_smooth.hpp). Messages go to `console`, one line for
// each file.
int run_watchsmooth(int argc, char** argv, std::FILE* console);

// Where the result of `input` goes: in `folder` when it is not empty, otherwise beside the
// input, named as the input with ".smoothed" (or ".working" for the working copy) before its
// extension, or with ".smoothed.hrm" after a name that has none.
std::string result_name(const std::string& input, const std::string& folder, bool working_copy);
