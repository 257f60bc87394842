/*
 * Replaces the global operator new and delete so that allocations pass through one counter. While
 * counting is on, the allocation whose running number equals the armed one fails once. The
 * throwing forms turn that null into bad_alloc, and every release goes to free, matching the
 * malloc behind these forms.
 */
#include "failing_allocation.hpp"

#include <cstdlib>
#include <new>

namespace {

bool counting = false;
std::size_t allocations_made = 0;
std::size_t allocation_to_fail = 0;

void* allocate(std::size_t size) noexcept
{
    // The count grows only while counting, and a fail_at of 0 never matches because the first
    // allocation is numbered 1.
    if (counting && ++allocations_made == allocation_to_fail)
        return nullptr;
    // A zero-size request still asks malloc for one byte, so it gets a non-null block instead of a
    // null pointer that would be taken as a failure.
    return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

void start_counting_allocations(std::size_t fail_at)
{
    allocations_made = 0;
    allocation_to_fail = fail_at;
    counting = true;
}

std::size_t stop_counting_allocations()
{
    counting = false;
    return allocations_made;
}

void* operator new(std::size_t size)
{
    if (void* p = allocate(size))
        return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    if (void* p = allocate(size))
        return p;
    throw std::bad_alloc();
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
