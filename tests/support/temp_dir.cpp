/*
 * Makes unused names and folders in the system temporary folder from a prefix and a random number
 * over the whole unsigned long long range, trying up to 100 times. It also writes and reads whole
 * files as raw bytes.
 */
#include "temp_dir.hpp"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

std::filesystem::path unused_temp_name(const std::string& prefix)
{
    std::random_device entropy;
    std::uniform_int_distribution<unsigned long long> pick;
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
    // A name is only checked here, not reserved, so it may be taken before the caller creates it.
    // make_temp_dir retries for that case.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path name = temp / (prefix + std::to_string(pick(entropy)));
        if (!std::filesystem::exists(name))
            return name;
    }
    throw std::runtime_error("no unused name in " + temp.string());
}

TempDir make_temp_dir()
{
    // create_directory is false when the folder already exists: another process took the name.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path dir = unused_temp_name("hrmtools-");
        if (std::filesystem::create_directory(dir))
            return TempDir{dir};
    }
    throw std::runtime_error("cannot make a temporary folder");
}

void remove_temp_dir(const TempDir& dir)
{
    std::error_code ignored;
    // Errors are discarded, so cleanup never throws, even when the folder is already gone.
    std::filesystem::remove_all(dir.path, ignored);
}

void write_file(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The stream state after the write catches both a failed open and a failed write.
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

std::string read_file(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    // Reads to the end in binary mode, so CR LF bytes come back unchanged.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
