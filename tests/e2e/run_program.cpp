#include "e2e/run_program.h"

#include "harness/failure_report.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

// How a run that came to no exit status of its own ended.
struct RunEnd {
    bool not_started = false;
    std::string how;
};
constexpr int kStartAttempts = 3;

}  // namespace

#ifdef _WIN32
#include <windows.h>

#include "base/platform_win32.h"

// Paths and arguments are UTF-8; the process gets them whole in UTF-16.
static std::wstring quoted(const std::string& text) {
    std::wstring out = L"\"";
    for (wchar_t c : platform_widen(text)) {
        if (c == L'"') out += L'\\';
        out += c;
    }
    return out + L"\"";
}

static int run_child(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& folder, const std::string& output_path, double kill_after_seconds,
                     const std::function<bool()>& kill_when, RunEnd& end) {
    std::wstring command_line = quoted(program);
    for (const std::string& argument : arguments) command_line += L" " + quoted(argument);
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE output = CreateFileW(platform_widen(output_path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (output == INVALID_HANDLE_VALUE) {
        end = {true, "not started: its output file could not be created (error " + std::to_string(GetLastError()) + ")"};
        return -1;
    }
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = output;
    startup.hStdError = output;
    PROCESS_INFORMATION process = {};
    std::vector<wchar_t> writable(command_line.begin(), command_line.end());
    writable.push_back(0);
    BOOL started = CreateProcessW(platform_widen(program).c_str(), writable.data(), nullptr, nullptr, TRUE, 0,
                                  nullptr, platform_widen(folder).c_str(), &startup, &process);
    const DWORD start_error = GetLastError();
    CloseHandle(output);
    if (!started) {
        end = {true, "not started: CreateProcess error " + std::to_string(start_error)};
        return -1;
    }
    const DWORD wait = kill_after_seconds > 0 ? static_cast<DWORD>(kill_after_seconds * 1000) : INFINITE;
    const ULONGLONG start = GetTickCount64();
    bool killed = false;
    for (;;) {
        const ULONGLONG waited = GetTickCount64() - start;
        const DWORD left = wait == INFINITE ? INFINITE : waited >= wait ? 0 : static_cast<DWORD>(wait - waited);
        const DWORD step = kill_when ? (left < 5 ? left : 5) : left;
        if (WaitForSingleObject(process.hProcess, step) != WAIT_TIMEOUT) break;
        if (left == 0 || (kill_when && kill_when())) {
            TerminateProcess(process.hProcess, 1);
            WaitForSingleObject(process.hProcess, INFINITE);
            killed = true;
            end.how = left == 0 ? "ended at its time limit" : "ended by the test";
            break;
        }
    }
    DWORD status = 0;
    BOOL got = GetExitCodeProcess(process.hProcess, &status) && !killed;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return got ? static_cast<int>(status) : -1;
}

#else
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

static int run_child(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& folder, const std::string& output_path, double kill_after_seconds,
                     const std::function<bool()>& kill_when, RunEnd& end) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = fork();
    if (child < 0) {
        end = {true, "not started: fork failed (" + std::string(std::strerror(errno)) + ")"};
        return -1;
    }
    if (child == 0) {
        int output = open(output_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (output < 0 || chdir(folder.c_str()) != 0) _exit(127);
        dup2(output, 1);
        dup2(output, 2);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    if (kill_after_seconds > 0 || kill_when) {
        const auto deadline = kill_after_seconds > 0
                                  ? std::chrono::steady_clock::now() + std::chrono::duration<double>(kill_after_seconds)
                                  : std::chrono::steady_clock::time_point::max();
        while (waitpid(child, &status, WNOHANG) == 0) {
            const bool late = std::chrono::steady_clock::now() >= deadline;
            if (late || (kill_when && kill_when())) {
                kill(child, SIGKILL);
                waitpid(child, &status, 0);
                end.how = late ? "ended at its time limit" : "ended by the test";
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    } else if (waitpid(child, &status, 0) != child) {
        end.how = "lost: waitpid failed (" + std::string(std::strerror(errno)) + ")";
        return -1;
    }
    if (!WIFEXITED(status)) {
        end.how = WIFSIGNALED(status) ? "ended by signal " + std::to_string(WTERMSIG(status)) : "ended abnormally";
        return -1;
    }
    return WEXITSTATUS(status);
}
#endif

int e2e_run_program(const std::string& program, const std::vector<std::string>& arguments,
                    const std::string& folder, const std::string& output_path, double kill_after_seconds,
                    const std::function<bool()>& kill_when) {
    // A start the host refuses is tried again a moment later: once, under
    // Wine on a loaded machine, a run came back at once with nothing in its
    // output and no log. Nothing of the program has run by then.
    int run = -1, status = -1;
    RunEnd end;
    for (int attempt = 0; attempt < kStartAttempts; attempt++) {
        if (attempt) std::this_thread::sleep_for(std::chrono::milliseconds(500));
        run = test_program_run_started(program, output_path);
        end = {};
        status = run_child(program, arguments, folder, output_path, kill_after_seconds, kill_when, end);
        test_program_run_ended(run, status, end.how);
        if (!end.not_started) break;
        std::fprintf(stderr, "%s: %s\n", program.c_str(), end.how.c_str());
    }
    return status;
}
