// Handing blocks between the main thread and the reader or writer thread of a file.
#pragma once

#include <atomic>
#include <functional>
#include <new>
#include <system_error>
#include <thread>

// The two sides wait for each other by asking again, never by sleeping: waking a sleeping thread
// on another processor can cost more than reading or writing a block. Giving the processor up at
// each turn lets the other side run where there is only one.
inline void wait_while(const std::atomic<bool>& flag, bool value)
{
    while (flag.load(std::memory_order_acquire) == value)
        std::this_thread::yield();
}

// Starts `thread` running `work(state)`; false where no thread can be had.
template <typename State>
bool start_thread(std::thread& thread, void (*work)(State&), State& state)
{
    try {
        thread = std::thread(work, std::ref(state));
    } catch (const std::system_error&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}
