/*
 * Runs watchsmooth on the command line, writing to standard output, and exits with its status.
 */
#include "platform.hpp"
#include "watchsmooth_run.hpp"

#include <cstdio>

int main(int argc, char** argv)
{
    prepare_console(stdout);
    const int status = run_watchsmooth(argc, argv, stdout);
    std::fflush(stdout);
    return status;
}
