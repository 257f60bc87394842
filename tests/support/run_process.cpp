#include "run_process.hpp"

#include "argument_vector.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace {

std::string drain(int fd)
{
    std::string text;
    char block[4096];
    for (;;) {
        const ssize_t n = read(fd, block, sizeof block);
        if (n > 0)
            text.append(block, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    return text;
}

// Starts `words` (the program's path first, then argument 0 and the other arguments) in `cwd`,
// with its standard input from /dev/null, and collects what it prints and its status.
ProcessResult run_words(std::vector<std::string> words, const std::string& cwd)
{
    int out[2];
    int err[2];
    if (pipe(out) != 0 || pipe(err) != 0)
        throw std::runtime_error("pipe failed");
    const std::string program = words.front();
    words.erase(words.begin());
    std::vector<char*> argv = argument_vector(words);

    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        close(err[0]);
        close(err[1]);
        const int null = open("/dev/null", O_RDONLY);
        dup2(null, STDIN_FILENO);
        if (!cwd.empty() && chdir(cwd.c_str()) != 0)
            _exit(126);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(out[1]);
    close(err[1]);
    // Outputs are small; read standard error after standard output is closed.
    ProcessResult result{0, drain(out[0]), drain(err[0])};
    close(out[0]);
    close(err[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

}  // namespace

std::vector<std::string> program_command(const std::string& program)
{
#ifdef HRM_PROCESS_EMULATOR
    std::vector<std::string> words = {
#include "process_emulator.inc"
    };
#else
    std::vector<std::string> words;
#endif
    words.push_back(program);
    return words;
}

ProcessResult run_process(const std::string& program, const std::vector<std::string>& args,
                          const std::string& cwd, const std::string* argv0)
{
    const std::vector<std::string> command = program_command(program);
    // The path to start, then argument 0 and the arguments.
    std::vector<std::string> words = {command.front()};
    if (command.size() == 1) {
        words.push_back(argv0 != nullptr ? *argv0 : program);
    } else {
        // Under the emulator: its own words, then the program. qemu-user hands the program the
        // argument 0 given with -0.
        words.insert(words.end(), command.begin(), command.end() - 1);
        if (argv0 != nullptr)
            words.insert(words.end(), {"-0", *argv0});
        words.push_back(program);
    }
    words.insert(words.end(), args.begin(), args.end());
    return run_words(std::move(words), cwd);
}

ProcessResult run_system_program(const std::string& program, const std::vector<std::string>& args,
                                 const std::string& cwd)
{
    std::vector<std::string> words = {program, program};
    words.insert(words.end(), args.begin(), args.end());
    return run_words(std::move(words), cwd);
}
