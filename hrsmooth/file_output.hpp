// Writing the smoothed HRM file in large blocks. Text goes through the CR LF rule; a failed write
// is remembered, so the run can report it instead of claiming success.
// The fields of FileOutput belong to file_output.cpp; everything else goes through the functions
// below.
#pragma once

#include "heap_memory.hpp"

#include <cstddef>
#include <cstdio>
#include <span>
#include <string_view>

struct FileOutput {
    std::FILE* file = nullptr;
    HeapArray<char> block;  // output_block_size bytes
    std::size_t used = 0;
    bool failed = false;
    bool out_of_memory = false;  // the block could not be had
};

// The size of the blocks the output is written in; no request for room may exceed it.
constexpr std::size_t output_block_size = std::size_t{1} << 17;

// Creates or truncates `name`; false when it cannot be opened, or when the memory for the block
// cannot be had (file_output_out_of_memory then tells, and the file is left alone).
bool open_file_output(FileOutput& out, const char* name);
bool file_output_out_of_memory(const FileOutput& out);

// Writes out the block and closes the file. Returns false when any write or the close failed.
bool close_file_output(FileOutput& out);

// Writes `text` with each '\n' as "\r\n".
void write_text(FileOutput& out, std::string_view text);

// Writes `bytes` as they are.
void write_bytes(FileOutput& out, std::string_view bytes);

// The free room at the end of the block, at least `n` bytes (output_block_size at most), for
// text put together in place; output_filled then says how much of it was used.
std::span<char> output_space(FileOutput& out, std::size_t n);
void output_filled(FileOutput& out, std::size_t n);
