// File names as the tools see them: the bytes of an argument, opened with fopen.
#pragma once

#include <filesystem>
#include <string>

// The path that fopen opens for the name `bytes`. On Linux the bytes are the name; on Windows they
// are read in the process code page (UTF-8 with the programs' manifest), which std::filesystem
// does not use for narrow strings.
std::filesystem::path native_path(const std::string& bytes);

// True when the file system of `dir` takes names that differ only in letter case, "é" and "É"
// included, as one file (Windows, and macOS by default); found by trying.
bool names_ignore_case(const std::filesystem::path& dir);
