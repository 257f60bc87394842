#include "text_input.hpp"

#include "number_text.hpp"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

// Reads up to `room` bytes (at least 1) to `to`. Returns 0 at the end of the file or when reading
// failed.
std::size_t read_file(TextInput& in, char* to, std::size_t room)
{
    const std::size_t got = std::fread(to, 1, room, in.file);
    if (got == 0)
        in.read_error = std::ferror(in.file) != 0;
    return got;
}

constexpr char ctrl_z = 0x1A;

// Keeps the unread bytes at the start of the block, growing it when they fill it, and reads more
// behind them. Returns the number of bytes read: 0 at the end of the file, when reading failed or
// when the block could not grow.
std::size_t move_and_read(TextInput& in)
{
    char* block = in.block.get();
    if (in.next > 0) {
        std::memmove(block, block + in.next, in.end - in.next);
        in.end -= in.next;
        in.next = 0;
    }
    if (in.end == in.capacity) {
        // Only a single number longer than the block gets here. Without the memory to hold it
        // whole, the input ends.
        HeapArray<char> bigger;
        if (fits_in_bytes(2, in.capacity, in.capacity_limit))
            bigger = allocate_array<char>(2 * in.capacity);
        if (bigger == nullptr) {
            in.out_of_memory = true;
            return 0;
        }
        std::memcpy(bigger.get(), block, in.end);
        in.block = std::move(bigger);
        in.capacity *= 2;
        block = in.block.get();
    }
    return read_file(in, block + in.end, in.capacity - in.end);
}

// Keeps the unread bytes and reads more behind them. Returns false when no byte was added.
bool fill_text_input(TextInput& in)
{
    if (in.exhausted)
        return false;
    const std::size_t got = move_and_read(in);
    if (got == 0) {
        in.exhausted = true;
        return false;
    }
    char* block = in.block.get();
    const void* stop = std::memchr(block + in.end, ctrl_z, got);
    if (stop != nullptr) {
        // A Ctrl-Z as the first byte read adds nothing.
        const std::size_t held = in.end;
        in.end = static_cast<std::size_t>(static_cast<const char*>(stop) - block);
        in.exhausted = true;
        return in.end != held;
    }
    in.end += got;
    return true;
}

// Skips white space; false when the input ends first.
bool skip_blanks(TextInput& in)
{
    for (;;) {
        while (in.next != in.end && is_blank(in.block[in.next]))
            ++in.next;
        if (in.next != in.end)
            return true;
        if (!fill_text_input(in))
            return false;
    }
}

// Makes sure the number at the read position is held whole, so that it can be read in place.
// Returns the end of the run of number characters there, or of as much of it as can hold the
// number: a number has at most four characters other than digits (two signs, a point and an
// exponent letter), so it ends before the fifth. Looking no further keeps every read in
// proportion to the number it takes, however long the run ("1+1+1...") goes on.
std::size_t hold_number_run(TextInput& in)
{
    std::size_t scanned = in.next;
    int non_digits = 0;
    for (;;) {
        while (scanned != in.end && is_number_char(in.block[scanned], ExponentLetters::e_only)) {
            if (!is_digit(in.block[scanned]) && ++non_digits > 4)
                return scanned;
            ++scanned;
        }
        if (scanned != in.end || in.exhausted)
            return scanned;
        const std::size_t offset = scanned - in.next;
        fill_text_input(in);
        scanned = in.next + offset;
    }
}

}  // namespace

bool open_text_input(TextInput& in, const char* name, std::size_t block_size,
                     std::size_t capacity_limit)
{
    std::error_code ec;
    if (std::filesystem::is_directory(name, ec))
        return false;
    in.block = allocate_array<char>(block_size, capacity_limit);
    if (in.block == nullptr) {
        in.out_of_memory = true;
        return false;
    }
    in.capacity = block_size;
    in.capacity_limit = capacity_limit;
    in.file = std::fopen(name, "rb");
    if (in.file == nullptr)
        return false;
    // Read in whole blocks of our own, with no copy through the stream's buffer.
    std::setvbuf(in.file, nullptr, _IONBF, 0);
    return true;
}

void close_text_input(TextInput& in)
{
    if (in.file != nullptr)
        std::fclose(in.file);
    in.file = nullptr;
}

bool text_input_failed(const TextInput& in) { return in.read_error; }

bool text_input_out_of_memory(const TextInput& in) { return in.out_of_memory; }

std::size_t read_line_piece(TextInput& in, char* piece)
{
    std::size_t n = 0;
    while (n < line_piece_max) {
        if (in.next == in.end && !fill_text_input(in))
            break;
        const char c = in.block[in.next];
        if (c == '\r') {
            // A CR is a line end only together with the LF that follows it, perhaps in the next
            // block.
            if (in.next + 1 == in.end)
                fill_text_input(in);
            if (in.next + 1 < in.end && in.block[in.next + 1] == '\n') {
                in.next += 2;
                piece[n++] = '\n';
                break;
            }
        }
        ++in.next;
        piece[n++] = c;
        if (c == '\n')
            break;
    }
    return n;
}

std::string_view next_number_text(TextInput& in)
{
    if (!skip_blanks(in))
        return {};
    const std::size_t run_end = hold_number_run(in);
    if (in.out_of_memory)
        return {};  // only a part of the number is held
    return {in.block.get() + in.next, run_end - in.next};
}

std::string_view unread_text(const TextInput& in)
{
    return {in.block.get() + in.next, in.end - in.next};
}

void mark_read(TextInput& in, std::size_t n) { in.next += n; }
