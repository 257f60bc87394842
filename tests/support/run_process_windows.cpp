// run_process for Windows: CreateProcessW with standard output and standard error sent to files,
// and the words quoted the way the C run-time splits a command line back into argv.
#include "run_process.hpp"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

// Converts UTF-8 to UTF-16. MB_ERR_INVALID_CHARS makes the sizing call return 0 on malformed
// bytes, which is reported as an error. The filling call therefore only runs on valid input.
std::wstring wide(const std::string& utf8)
{
    // An empty text returns early, because MultiByteToWideChar fails on a zero length and that
    // would be reported as bad UTF-8.
    if (utf8.empty())
        return {};
    const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                      static_cast<int>(utf8.size()), nullptr, 0);
    if (n <= 0)
        throw std::runtime_error("not UTF-8: " + utf8);
    std::wstring text(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), n);
    return text;
}

// One argument, quoted so that the C run-time gives back exactly `word`.
std::wstring quoted(const std::wstring& word)
{
    // A nonempty word without space, tab, newline, vertical tab or quote is passed bare. An empty
    // word must be quoted, or it would vanish from argv.
    if (!word.empty() && word.find_first_of(L" \t\n\v\"") == std::wstring::npos)
        return word;
    std::wstring text = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : word) {
        // Backslashes are held back until the next character shows whether a quote follows them.
        // For example, a\"b has one backslash before its quote and becomes "a\\\"b".
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes double only before a quote.
        text.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        text += c;
    }
    text.append(2 * backslashes, L'\\');
    text += L'"';
    return text;
}

HANDLE inheritable_file(const std::filesystem::path& file)
{
    // bInheritHandle TRUE lets the child get this handle when CreateProcessW inherits handles.
    // CREATE_ALWAYS empties a file left by an earlier call from the same process id.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE handle = CreateFileW(file.wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot create " + file.string());
    return handle;
}

std::string read_and_remove(const std::filesystem::path& file)
{
    std::string bytes;
    {
        // The inner block closes the stream before the remove below runs on the file.
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    return bytes;
}

}  // namespace

ProcessResult run_process(const std::string& program, const std::vector<std::string>& args,
                          const std::string& cwd, const std::string* argv0)
{
    // Argument 0 on the command line is argv0 when it is given. The program path is passed
    // separately as the application name.
    std::wstring command_line = quoted(wide(argv0 != nullptr ? *argv0 : program));
    for (const std::string& a : args)
        command_line += L" " + quoted(wide(a));

    const std::filesystem::path temp = std::filesystem::temp_directory_path();
    // File names carry this process id, so parallel test processes use separate files. Successive
    // calls in one process reuse and overwrite the same two files.
    const std::wstring tag = std::to_wstring(GetCurrentProcessId());
    const std::filesystem::path out_file = temp / (L"hrmtools-out-" + tag + L".txt");
    const std::filesystem::path err_file = temp / (L"hrmtools-err-" + tag + L".txt");
    HANDLE out = inheritable_file(out_file);
    HANDLE err = inheritable_file(err_file);

    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    // The child gets an invalid standard input handle rather than this process's input.
    start.hStdInput = INVALID_HANDLE_VALUE;
    start.hStdOutput = out;
    start.hStdError = err;
    PROCESS_INFORMATION process{};
    const std::wstring application = wide(program);
    const std::wstring folder = wide(cwd);
    // The inherit flag TRUE is what hands out and err to the child. An empty cwd becomes null, so
    // the child starts in this process's current folder.
    const BOOL started =
        CreateProcessW(application.c_str(), command_line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                       cwd.empty() ? nullptr : folder.c_str(), &start, &process);
    // This process's copies are closed whether or not the start succeeded. Only the child then
    // holds the files for writing.
    CloseHandle(out);
    CloseHandle(err);
    if (!started)
        throw std::runtime_error("cannot start " + program);
    // The wait has no time limit. Both files are read only after the child has exited.
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // The DWORD exit code is cast to int, so a code above INT_MAX reads as negative.
    return ProcessResult{static_cast<int>(code), read_and_remove(out_file),
                         read_and_remove(err_file)};
}
