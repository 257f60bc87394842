// Writing the smoothed HRM file in large blocks. Text goes through the CR LF rule; a failed write
// is remembered, so the run can report it instead of claiming success.
// Once a block has filled, a thread of its own writes each full block while the next one is
// filled, where a thread and a second block can be had; otherwise the blocks are written in the
// calling thread. The bytes written are the same either way.
// The fields of FileOutput and BlockWriter belong to file_output.cpp; everything else goes through
// the functions below.
#pragma once

#include "heap_memory.hpp"

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <span>
#include <string_view>
#include <thread>

// The thread that writes full blocks, and the block it holds.
struct BlockWriter {
    std::FILE* file = nullptr;
    HeapArray<char> block;             // the block handed over, or the spare one
    std::size_t size = 0;              // the bytes of the block handed over
    std::atomic<bool> full{false};     // a block is handed over and not yet written
    std::atomic<bool> closing{false};  // no block follows the one handed over
    bool failed = false;               // a write failed; read once the thread has ended
    std::thread thread;
};

// Ends the writer thread, once it has written what it was handed, and frees it: when the output is
// closed, or at the latest when it goes.
struct StopBlockWriter {
    void operator()(BlockWriter* w) const;
};

struct FileOutput {
    std::FILE* file = nullptr;
    HeapArray<char> block;  // output_block_size bytes
    std::size_t used = 0;
    bool failed = false;
    bool out_of_memory = false;  // the block could not be had
    bool writer_asked = false;   // a writer thread was asked for: none is asked again
    std::unique_ptr<BlockWriter, StopBlockWriter> writer;  // null: written in the calling thread
};

// The size of the blocks the output is written in; no request for room may exceed it.
constexpr std::size_t output_block_size = std::size_t{1} << 17;

// Creates or truncates `name`; false when it cannot be opened, or when the memory for the block
// cannot be had (file_output_out_of_memory then tells, and the file is left alone).
bool open_file_output(FileOutput& out, const char* name);
bool file_output_out_of_memory(const FileOutput& out);

// Writes out the block and closes the file, once the writer thread has written every block it was
// handed and ended. Returns false when any write or the close failed.
bool close_file_output(FileOutput& out);

// Has every block written in the calling thread, with no writer thread: for tests.
void write_in_calling_thread(FileOutput& out);

// Writes `text` with each '\n' as "\r\n".
void write_text(FileOutput& out, std::string_view text);

// Writes `bytes` as they are.
void write_bytes(FileOutput& out, std::string_view bytes);

// The free room at the end of the block, at least `n` bytes (output_block_size at most), for
// text put together in place; output_filled then says how much of it was used.
std::span<char> output_space(FileOutput& out, std::size_t n);
void output_filled(FileOutput& out, std::size_t n);
