// A fresh temporary folder per test, removed with its contents afterwards, and file helpers.
#pragma once

#include <filesystem>
#include <string>

struct TempDir {
    std::filesystem::path path;
};

// A name in the system's temporary folder, made of `prefix` and a random number, that nothing
// uses yet.
std::filesystem::path unused_temp_name(const std::string& prefix);

TempDir make_temp_dir();
void remove_temp_dir(const TempDir& dir);

void write_file(const std::filesystem::path& file, const std::string& bytes);
std::string read_file(const std::filesystem::path& file);
