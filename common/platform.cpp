#include "platform.hpp"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <string>
#else
#include <filesystem>
#include <system_error>
#endif

#ifdef _WIN32

namespace {

// A name in the process code page (UTF-8 with the programs' manifest), as fopen reads it, in
// UTF-16. std::filesystem would read it in another code page.
std::wstring wide_name(const char* name)
{
    const int n = MultiByteToWideChar(CP_ACP, 0, name, -1, nullptr, 0);
    if (n <= 0)
        return {};
    std::wstring text(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, name, -1, text.data(), n);
    text.resize(static_cast<std::size_t>(n - 1));
    return text;
}

// The volume and the file index, which together name one file; false when it does not open.
bool file_identity(const char* name, BY_HANDLE_FILE_INFORMATION& info)
{
    const std::wstring wide = wide_name(name);
    if (wide.empty())
        return false;
    // No access asked, every sharing allowed: this open disturbs no one and works on open files.
    HANDLE file =
        CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const BOOL known = GetFileInformationByHandle(file, &info);
    CloseHandle(file);
    return known != FALSE;
}

}  // namespace

void prepare_console(std::FILE* console)
{
    std::fflush(console);
    _setmode(_fileno(console), _O_BINARY);
}

FileIdentity compare_file_identity(const char* first, const char* second)
{
    BY_HANDLE_FILE_INFORMATION a{};
    BY_HANDLE_FILE_INFORMATION b{};
    const bool same = file_identity(first, a) && file_identity(second, b) &&
                      a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
                      a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
    return same ? FileIdentity::same : FileIdentity::different;
}

#else

void prepare_console(std::FILE* console) { (void)console; }

FileIdentity compare_file_identity(const char* first, const char* second)
{
    std::error_code ec;
    if (std::filesystem::equivalent(first, second, ec) && !ec)
        return FileIdentity::same;
    // A name missing is no match, and two special files that cannot be compared are different;
    // any other failed look-up leaves the question open.
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_supported)
        return FileIdentity::unknown;
    return FileIdentity::different;
}

#endif
