// Whole files in a fuzz target's scratch folder: an input written from the fuzzer's bytes, and a
// file read back for comparison.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

// Writes `size` bytes as the whole of the file `name`, in place: a hard link to it keeps naming
// it. False when the file cannot be written.
inline bool write_whole_file(const std::string& name, const std::uint8_t* data, std::size_t size)
{
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

// The bytes of the file `name`; nothing when it cannot be opened.
inline std::optional<std::string> read_whole_file(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
