/*
 * Turns argument bytes into a wide path through the process ANSI code page.
 */
#include "file_names.hpp"

#include <windows.h>

std::filesystem::path native_path(const std::string& bytes)
{
    if (bytes.empty())
        return {};
    // The first call, with no buffer, returns the wide length; the second fills a string of that
    // size.
    const int n =
        MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring name(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), name.data(), n);
    return name;
}
