/*
 * On POSIX systems the argument bytes pass through unchanged as the path.
 */
#include "file_names.hpp"

std::filesystem::path native_path(const std::string& bytes) { return bytes; }
