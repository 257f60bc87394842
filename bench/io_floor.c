/* The least hrsmooth can take on this machine: its reads, its writes and its sample store, with
 * no work. Reads IN through stdio without a buffer, in blocks of 256 KiB as hrsmooth does; puts
 * one byte per sample, COUNT in all, in a store of fresh memory, as hrsmooth's reader puts whole
 * heart rates; then writes OUT_BYTES bytes in blocks of 128 KiB, as hrsmooth does, each block
 * starting with its share of the store. All in one thread: hrsmooth's writer thread is its own
 * work. No number is read and none is written: what is left is the kernel's
 * copies, the page cache and the first touch of the store's pages.
 *
 * Usage: io_floor IN OUT COUNT OUT_BYTES */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { read_block_size = 1 << 18, write_block_size = 1 << 17 };

int main(int argc, char** argv)
{
    if (argc != 5) {
        fprintf(stderr, "usage: %s IN OUT COUNT OUT_BYTES\n", argv[0]);
        return 2;
    }
    const size_t count = strtoull(argv[3], NULL, 10);
    size_t left = strtoull(argv[4], NULL, 10);
    FILE* in = fopen(argv[1], "rb");
    FILE* out = fopen(argv[2], "wb");
    char* block = malloc(read_block_size);
    unsigned char* store = malloc(count > 0 ? count : 1);
    if (in == NULL || out == NULL || block == NULL || store == NULL) {
        perror("io_floor");
        return 1;
    }
    setvbuf(in, NULL, _IONBF, 0);
    setvbuf(out, NULL, _IONBF, 0);
    fseek(in, 0, SEEK_END);
    const long size = ftell(in);
    rewind(in);

    /* Each block's share of the samples, by its share of the file's bytes. */
    size_t read_bytes = 0;
    size_t held = 0;
    size_t got;
    while ((got = fread(block, 1, read_block_size, in)) > 0) {
        read_bytes += got;
        const size_t due = size > 0 ? (size_t)((double)count * read_bytes / size) : count;
        const size_t n = (due < count ? due : count) - held;
        memset(store + held, block[got - 1], n);
        held += n;
    }
    if (ferror(in) || held != count) {
        fprintf(stderr, "io_floor: %s was not read to its end\n", argv[1]);
        return 1;
    }

    /* Each block starts with its share of the store, read once, first to last. */
    const size_t out_bytes = left;
    size_t written = 0;
    size_t taken = 0;
    while (left > 0) {
        const size_t n = left < write_block_size ? left : write_block_size;
        written += n;
        const size_t due = (size_t)((double)held * written / out_bytes);
        const size_t share = (due < held ? due : held) - taken;
        const size_t piece = share < n ? share : n;
        memcpy(block, store + taken, piece);
        taken += piece;
        if (fwrite(block, 1, n, out) != n) {
            perror("io_floor");
            return 1;
        }
        left -= n;
    }
    free(store);
    free(block);
    fclose(in);
    return fclose(out) == 0 ? 0 : 1;
}
