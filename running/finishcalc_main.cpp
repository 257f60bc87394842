/*
 * Runs finishcalc on standard output, flushing it before returning the status.
 */
#include "finishcalc.hpp"
#include "platform.hpp"

#include <cstdio>

int main(int argc, char** argv)
{
    prepare_console(stdout);
    const int status = run_finishcalc(argc, argv, stdout);
    std::fflush(stdout);
    return status;
}
