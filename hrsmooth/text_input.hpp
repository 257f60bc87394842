// Reading the HRM file in large blocks, with the rules of a text file:
// - CR LF and a bare LF are each one line end ('\n'), even when a block boundary splits the pair;
// - a CR not followed by LF is an ordinary byte;
// - a byte 0x1A (Ctrl-Z) ends the input as if the file ended there;
// - every other byte, NUL included, is read as it is.
// The fields of TextInput belong to text_input.cpp; everything else goes through the functions
// below.
#pragma once

#include "heap_memory.hpp"

#include <cstddef>
#include <cstdio>
#include <string_view>

struct TextInput {
    std::FILE* file = nullptr;
    HeapArray<char> block;
    std::size_t capacity = 0;
    // The block never grows beyond this many bytes.
    std::size_t capacity_limit = allocation_limit;
    std::size_t next = 0;    // first unread byte in block
    std::size_t end = 0;     // end of the bytes held; never past a Ctrl-Z
    bool exhausted = false;  // nothing more will come: end of file, Ctrl-Z or a read error
    bool read_error = false;
    bool out_of_memory = false;  // the block could not be had, or not grown to hold a number
};

// The size of the blocks the input is read in, unless a test asks for another.
constexpr std::size_t text_block_size = std::size_t{1} << 16;

// Opens `name` for reading; false when it cannot be opened or is a folder, or when the memory for
// the block cannot be had (text_input_out_of_memory then tells). A number longer than the block
// grows it up to `capacity_limit` bytes.
bool open_text_input(TextInput& in, const char* name, std::size_t block_size = text_block_size,
                     std::size_t capacity_limit = allocation_limit);
void close_text_input(TextInput& in);

// True when reading the file failed (as opposed to its ending).
bool text_input_failed(const TextInput& in);

// True when the input ended for want of memory: for its block, or for a number too long to hold.
bool text_input_out_of_memory(const TextInput& in);

// The longest line piece a header read takes: 254 characters, its line end included.
constexpr std::size_t line_piece_max = 254;

// Reads the next piece of a line into `piece` (room for line_piece_max characters): up to and
// including the next line end, or line_piece_max characters, whichever comes first. A line end is
// stored as '\n'. Returns the number of characters read, 0 at the end of the input.
std::size_t read_line_piece(TextInput& in, char* piece);

// Skips white space (line ends included) and returns the text of the next number, held whole:
// the run of characters that can stand in a number (exponent letters e and E) from there, or as
// much of it as can hold one number. Empty when the input ends first, no such character follows
// or the number is too long for the memory there is. Nothing is taken until mark_read says how much
// of the text the number used.
std::string_view next_number_text(TextInput& in);

// The unread bytes held at the moment, raw (a CR LF pair still two bytes), for reading in place.
std::string_view unread_text(const TextInput& in);

// Takes the first `n` bytes of the unread text (or of the text next_number_text returned).
void mark_read(TextInput& in, std::size_t n);
