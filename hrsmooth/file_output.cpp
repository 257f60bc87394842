#include "file_output.hpp"

#include "crlf_output.hpp"
#include "thread_handoff.hpp"

#include <cstring>
#include <new>

namespace {

#ifdef __EMSCRIPTEN__
// The web page's module is built without threads: every block is written in the calling thread.
std::unique_ptr<BlockWriter, StopBlockWriter> start_block_writer(std::FILE*) { return nullptr; }
#else
// The writer thread: writes each block handed over, until no more will come. The last block is
// handed over before closing is set.
void write_handed_blocks(BlockWriter& w)
{
    for (;;) {
        while (!w.full.load(std::memory_order_acquire)) {
            if (w.closing.load(std::memory_order_acquire) &&
                !w.full.load(std::memory_order_acquire))
                return;
            std::this_thread::yield();
        }
        if (std::fwrite(w.block.get(), 1, w.size, w.file) != w.size)
            w.failed = true;
        w.full.store(false, std::memory_order_release);
    }
}

// A writer thread and its spare block; none where either cannot be had.
std::unique_ptr<BlockWriter, StopBlockWriter> start_block_writer(std::FILE* file)
{
    std::unique_ptr<BlockWriter, StopBlockWriter> w(new (std::nothrow) BlockWriter);
    if (w == nullptr)
        return nullptr;
    w->file = file;
    w->block = allocate_array<char>(output_block_size);
    if (w->block == nullptr)
        return nullptr;
    if (!start_thread(w->thread, write_handed_blocks, *w))
        return nullptr;
    return w;
}
#endif

// Lets the writer thread write everything handed to it, and waits for it to end.
void end_writer_thread(BlockWriter& w)
{
    w.closing.store(true, std::memory_order_release);
    if (w.thread.joinable())
        w.thread.join();
}

// Ends the writer thread and takes its verdict.
void stop_block_writer(FileOutput& out)
{
    end_writer_thread(*out.writer);
    if (out.writer->failed)
        out.failed = true;
    out.writer.reset();
}

void write_block_here(FileOutput& out)
{
    if (out.used > 0 && std::fwrite(out.block.get(), 1, out.used, out.file) != out.used)
        out.failed = true;
    out.used = 0;
}

// Writes out the block: the writer thread takes it, once it has written the one before, and the
// spare block becomes the one to fill.
void flush_file_output(FileOutput& out)
{
    if (out.used == 0)
        return;
    if (!out.writer_asked) {
        out.writer_asked = true;
        out.writer = start_block_writer(out.file);
    }
    if (out.writer == nullptr) {
        write_block_here(out);
        return;
    }
    BlockWriter& w = *out.writer;
    wait_while(w.full, true);
    std::swap(out.block, w.block);
    w.size = out.used;
    w.full.store(true, std::memory_order_release);
    out.used = 0;
}

}  // namespace

void StopBlockWriter::operator()(BlockWriter* w) const
{
    end_writer_thread(*w);
    delete w;
}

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

void write_in_calling_thread(FileOutput& out) { out.writer_asked = true; }

bool close_file_output(FileOutput& out)
{
    if (out.file == nullptr)
        return !out.failed;
    // The last block goes to the writer thread where one is running, which then ends.
    if (out.writer != nullptr) {
        flush_file_output(out);
        stop_block_writer(out);
    } else {
        write_block_here(out);
    }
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
        flush_file_output(out);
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
