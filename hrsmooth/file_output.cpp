#include "file_output.hpp"

#include "crlf_output.hpp"

#include <cstring>

namespace {

// Writes out the block and empties it; a failed write is remembered.
void write_block(FileOutput& out)
{
    if (out.used > 0 && std::fwrite(out.block.get(), 1, out.used, out.file) != out.used)
        out.failed = true;
    out.used = 0;
}

}  // namespace

bool open_file_output(FileOutput& out, const char* name)
{
    out.block = allocate_array<char>(output_block_size);
    if (out.block == nullptr) {
        out.out_of_memory = true;
        return false;
    }
    out.file = std::fopen(name, "wb");
    if (out.file == nullptr)
        return false;
    // Written in whole blocks of our own, with no copy through the stream's buffer.
    std::setvbuf(out.file, nullptr, _IONBF, 0);
    return true;
}

bool file_output_out_of_memory(const FileOutput& out) { return out.out_of_memory; }

bool close_file_output(FileOutput& out)
{
    if (out.file == nullptr)
        return !out.failed;
    write_block(out);
    // The stream's own buffer is written and checked before closing: Wine's C run-time reports
    // success from fclose even when that last write fails.
    if (std::fflush(out.file) != 0)
        out.failed = true;
    if (std::fclose(out.file) != 0)
        out.failed = true;
    out.file = nullptr;
    return !out.failed;
}

std::span<char> output_space(FileOutput& out, std::size_t n)
{
    if (output_block_size - out.used < n)
        write_block(out);
    return {out.block.get() + out.used, output_block_size - out.used};
}

void output_filled(FileOutput& out, std::size_t n) { out.used += n; }

void write_text(FileOutput& out, std::string_view text)
{
    const std::size_t chunk = output_block_size / 2;
    while (!text.empty()) {
        const std::string_view piece = text.substr(0, chunk);
        const std::span<char> space = output_space(out, 2 * piece.size());
        output_filled(out, copy_with_crlf(piece, space.data()));
        text.remove_prefix(piece.size());
    }
}

void write_bytes(FileOutput& out, std::string_view bytes)
{
    while (!bytes.empty()) {
        const std::string_view piece = bytes.substr(0, output_block_size);
        const std::span<char> space = output_space(out, piece.size());
        std::memcpy(space.data(), piece.data(), piece.size());
        output_filled(out, piece.size());
        bytes.remove_prefix(piece.size());
    }
}
