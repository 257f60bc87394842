// A replacement of operator new, for a test program of its own, that makes memory run out on
// purpose: while counting, the allocation with the armed number fails (new throws bad_alloc, the
// nothrow forms give a null pointer). Its own file, so that the compiler never sees an allocation
// and its release together.
#pragma once

#include <cstddef>

// Starts counting allocations from 0; the one numbered `fail_at` fails (0: none does).
void start_counting_allocations(std::size_t fail_at);

// Stops counting; returns how many allocations were made since the start.
std::size_t stop_counting_allocations();
