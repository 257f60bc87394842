// Heap memory for the input and output blocks and the sample store. A size worked out from a
// count or a file length must never wrap, whatever the width of size_t (32 bits in WebAssembly),
// and memory that cannot be had must be reported, never end the program. So the blocks come from
// malloc, which answers null: a failing new ends the program where exceptions are off, even the
// nothrow form in Emscripten's C++ library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>

// No block may be larger than a difference of two pointers can span.
constexpr std::size_t allocation_limit = std::numeric_limits<std::ptrdiff_t>::max();

// True when `count` items of `item_size` bytes take no more than `limit` bytes. There is no
// product to wrap.
constexpr bool fits_in_bytes(std::uint64_t count, std::uint64_t item_size, std::uint64_t limit)
{
    return item_size == 0 || count <= limit / item_size;
}

// Gives a block back to free.
struct FreeBlock {
    void operator()(void* block) const { std::free(block); }
};

// An array of numbers or characters in a block of its own.
template <typename T>
using HeapArray = std::unique_ptr<T[], FreeBlock>;

// Room for `count` items of T, left uninitialised; null when they would take more than `limit`
// bytes or the memory cannot be had. T is a number or character type.
template <typename T>
HeapArray<T> allocate_array(std::size_t count, std::size_t limit = allocation_limit)
{
    if (!fits_in_bytes(count, sizeof(T), limit))
        return nullptr;
    // At least one byte: malloc(0) may answer null.
    return HeapArray<T>(static_cast<T*>(std::malloc(count == 0 ? 1 : count * sizeof(T))));
}
