/*
 * Starts a program as a child process, polls it until it exits or must be ended, and reports how
 * it went. e2e_run_program makes one RunWatch per call and hands it to run_child, which has a
 * Windows and a POSIX body with the same contract: it returns the exit status, or -1 with the
 * reason in RunEnd. Between polls run_child asks the watch about its bounds, and the watch judges
 * progress from a small file the child writes, whose path goes to it in its environment. The
 * outcome is then kept per thread for e2e_last_run.
 */
#include "e2e/run_program.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "frontend/run_progress.h"
#include "harness/failure_report.h"

// The test files are compiled several to a unit: these names stay apart.
namespace {
namespace run_program_parts {

// How a run that came to no exit status of its own ended.
struct RunEnd {
    // True only when the system refused to create the process or its output file; this alone makes
    // e2e_run_program try again.
    bool not_started = false;
    std::string how;
};
constexpr int kStartAttempts = 3;
constexpr double kPollSeconds = 0.005;
// The bounds are checked at every 5 ms poll, but the progress file is opened at most about four
// times a second.
constexpr double kProgressEverySeconds = 0.25;

using Clock = std::chrono::steady_clock;

// One per thread, so that runs on different threads do not overwrite each other's outcome.
thread_local RunOutcome last_run;

// Going through u8string makes the path read the bytes as UTF-8; a plain std::string would be
// taken in the system's own narrow encoding, which on Windows need not be UTF-8.
std::filesystem::path utf8_path(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

// A progress file's one whole line, else nothing (a write may be under way).
std::string progress_line(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    // Reaching the end of the file inside getline means the newline is not there yet: "12" could
    // be the start of "123", so it counts as nothing and a later poll reads it again.
    if (!in || !std::getline(in, line) || in.eof()) return {};
    return line;
}

// Watches a running program: the fields it says it has counted, when it
// last counted a new one, and whether a bound has ended it.
class RunWatch {
public:
    // The stall time counts from the start until a first field is seen, so a program that never
    // writes one is still ended.
    RunWatch(const std::string& progress_path, const RunBounds& bounds)
        : progress_path_(utf8_path(progress_path)), bounds_(bounds), start_(Clock::now()), moved_(start_) {}

    // Why the run must end now, or "".
    std::string over() {
        const Clock::time_point now = Clock::now();
        if (now - read_at_ >= std::chrono::duration<double>(kProgressEverySeconds)) {
            read_at_ = now;
            const std::string text = read_progress();
            // Progress is any change of the text, not a larger number; an empty read leaves the
            // stall time running.
            if (!text.empty() && text != last_) {
                last_ = text;
                moved_ = now;
            }
        }
        // The stall is tested before the time limit, so a run past both is reported as stalled.
        // With a bound of 1 s and the last change seen at 0.5 s, the run ends at about 1.5 s.
        if (bounds_.stalled_seconds > 0 && seconds(moved_, now) >= bounds_.stalled_seconds)
            return "ended: no new field for " + whole(bounds_.stalled_seconds) + " s (" + reached() + ")";
        if (bounds_.most_seconds > 0 && seconds(start_, now) >= bounds_.most_seconds)
            return "ended at its time limit (" + whole(bounds_.most_seconds) + " s, " + reached() + ")";
        return {};
    }
    // The last field the program wrote, -1 for none.
    long long field() {
        // Reads afresh, but falls back on the last line seen when the file is gone or half
        // written. It updates last_ without moved_, so calling it during a run that goes on would
        // hide a new field from over().
        const std::string text = read_progress();
        if (!text.empty()) last_ = text;
        return last_.empty() ? -1 : std::atoll(last_.c_str());
    }
    double elapsed() const { return seconds(start_, Clock::now()); }

private:
    static double seconds(Clock::time_point from, Clock::time_point to) {
        return std::chrono::duration<double>(to - from).count();
    }
    static std::string whole(double value) {
        // %g drops needless zeros: 60 gives "60" and 1.5 gives "1.5".
        char text[32];
        std::snprintf(text, sizeof text, "%g", value);
        return text;
    }
    std::string reached() {
        const long long at = field();
        return at < 0 ? "it had reached no field" : "it had reached field " + std::to_string(at);
    }
    std::string read_progress() const { return progress_line(progress_path_); }

    std::filesystem::path progress_path_;
    RunBounds bounds_;
    // start_ must stay declared before moved_, which is initialised from it.
    Clock::time_point start_, moved_, read_at_;
    std::string last_;
};

}  // namespace run_program_parts
}  // namespace

using run_program_parts::RunEnd;
using run_program_parts::RunWatch;

std::string e2e_progress_path(const std::string& output_path) { return output_path + ".fields"; }

// Keeps no memory of earlier reads: a line caught half written gives -1 even after a field was
// reached, so a waiting test should ask again.
long long e2e_progress_field(const std::string& progress_path) {
    const std::string line = run_program_parts::progress_line(run_program_parts::utf8_path(progress_path));
    return line.empty() ? -1 : std::atoll(line.c_str());
}

#ifdef _WIN32
#include <windows.h>

#include <algorithm>

#include "base/platform_win32.h"

// Paths and arguments are UTF-8; the process gets them whole in UTF-16.
static std::wstring quoted(const std::string& text) {
    std::wstring out = L"\"";
    for (wchar_t c : platform_widen(text)) {
        // A quote inside the text gets a backslash so that it does not end the argument.
        if (c == L'"') out += L'\\';
        out += c;
    }
    return out + L"\"";
}

// This process's environment with `name` set to `value`, as a block sorted
// by name, as CreateProcess takes it.
static std::vector<wchar_t> environment_with(const std::wstring& name, const std::wstring& value) {
    std::vector<std::wstring> entries;
    if (wchar_t* block = GetEnvironmentStringsW()) {
        // The block is a row of zero-terminated strings that ends with an empty one.
        for (const wchar_t* at = block; *at; at += wcslen(at) + 1) {
            const std::wstring entry(at);
            // Drops an inherited entry of the same name, ignoring case. The "=" is part of the
            // comparison, so for the name AB the entry "AB=1" goes and "ABC=1" stays; min keeps
            // the length within a short entry.
            if (CompareStringOrdinal(entry.c_str(), static_cast<int>(std::min(entry.size(), name.size() + 1)),
                                     (name + L"=").c_str(), static_cast<int>(name.size() + 1), TRUE) != CSTR_EQUAL)
                entries.push_back(entry);
        }
        FreeEnvironmentStringsW(block);
    }
    entries.push_back(name + L"=" + value);
    std::sort(entries.begin(), entries.end(), [](const std::wstring& a, const std::wstring& b) {
        return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_LESS_THAN;
    });
    std::vector<wchar_t> result;
    for (const std::wstring& entry : entries) {
        result.insert(result.end(), entry.begin(), entry.end());
        result.push_back(0);
    }
    // This second zero in a row ends the whole block.
    result.push_back(0);
    return result;
}

static int run_child(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& folder, const std::string& output_path, RunWatch& watch,
                     const std::function<bool()>& kill_when, RunEnd& end) {
    std::wstring command_line = quoted(program);
    for (const std::string& argument : arguments) command_line += L" " + quoted(argument);
    // The TRUE makes the output handle inheritable, without which the child could not write
    // through it.
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    // FILE_SHARE_READ lets a test read the output while the program runs, and CREATE_ALWAYS
    // empties what an earlier attempt left.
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
    // CreateProcessW may write into its command line, so it gets a buffer of its own.
    std::vector<wchar_t> writable(command_line.begin(), command_line.end());
    writable.push_back(0);
    std::vector<wchar_t> environment =
        environment_with(platform_widen(kProgressFileVariable), platform_widen(e2e_progress_path(output_path)));
    BOOL started = CreateProcessW(platform_widen(program).c_str(), writable.data(), nullptr, nullptr, TRUE,
                                  CREATE_UNICODE_ENVIRONMENT, environment.data(), platform_widen(folder).c_str(),
                                  &startup, &process);
    // Read before CloseHandle, which could replace the error code.
    const DWORD start_error = GetLastError();
    CloseHandle(output);
    if (!started) {
        end = {true, "not started: CreateProcess error " + std::to_string(start_error)};
        return -1;
    }
    bool killed = false;
    const DWORD poll = static_cast<DWORD>(run_program_parts::kPollSeconds * 1000);
    // The wait is also the pause between polls, and returns at once when the process ends.
    while (WaitForSingleObject(process.hProcess, poll) == WAIT_TIMEOUT) {
        std::string over = watch.over();
        if (over.empty() && kill_when && kill_when()) over = "ended by the test";
        if (!over.empty()) {
            TerminateProcess(process.hProcess, 1);
            // TerminateProcess only asks for the end; waiting here ensures the process is gone
            // before the caller reads or removes its files.
            WaitForSingleObject(process.hProcess, INFINITE);
            killed = true;
            end.how = over;
            break;
        }
    }
    DWORD status = 0;
    // A killed process would otherwise report 1, the code given to TerminateProcess, as if it had
    // chosen it.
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

extern char** environ;

std::vector<std::string> e2e_without_permission_override() {
    if (geteuid() != 0) return {};
    // For root, exec grants capabilities anew within the bounding set, so they must leave that set
    // to be lost to the program. The "--" keeps setpriv from reading the program's arguments as
    // its own.
    return {"/usr/bin/setpriv", "--bounding-set=-dac_override,-dac_read_search,-fowner", "--"};
}

static int run_child(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& folder, const std::string& output_path, RunWatch& watch,
                     const std::function<bool()>& kill_when, RunEnd& end) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // The environment is made before the fork: the child only calls what is
    // safe between fork and exec.
    const std::string variable = std::string(kProgressFileVariable) + "=";
    const std::string progress = variable + e2e_progress_path(output_path);
    std::vector<char*> envp;
    // Copies only pointers, leaving out an inherited value so that the one added below is the only
    // one.
    for (char** at = environ; *at; at++)
        if (std::strncmp(*at, variable.c_str(), variable.size()) != 0) envp.push_back(*at);
    envp.push_back(const_cast<char*>(progress.c_str()));
    envp.push_back(nullptr);
    const std::string progress_path = e2e_progress_path(output_path);
    pid_t child = fork();
    if (child < 0) {
        end = {true, "not started: fork failed (" + std::string(std::strerror(errno)) + ")"};
        return -1;
    }
    if (child == 0) {
        int output = open(output_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The child leaves with _exit, which skips the exit handlers and the buffered output
        // copied from the test process. The parent sees an ordinary exit status of 127, so this is
        // not a refused start and is not tried again.
        if (output < 0 || chdir(folder.c_str()) != 0) _exit(127);
        // Made here, so that a program started without the permission to
        // write its folder (as the user of a read-only install) still tells
        // its progress.
        const int progress_file = open(progress_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (progress_file >= 0) close(progress_file);
        dup2(output, 1);
        dup2(output, 2);
        execve(program.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    int status = 0;
    // With WNOHANG, 0 means the child is still running; once it has ended, this call also collects
    // its status.
    while (waitpid(child, &status, WNOHANG) == 0) {
        std::string over = watch.over();
        if (over.empty() && kill_when && kill_when()) over = "ended by the test";
        if (!over.empty()) {
            kill(child, SIGKILL);
            // Collects the killed child, which would otherwise stay behind as a zombie.
            waitpid(child, &status, 0);
            end.how = over;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::duration<double>(run_program_parts::kPollSeconds));
    }
    if (!WIFEXITED(status)) {
        end.how = WIFSIGNALED(status) ? "ended by signal " + std::to_string(WTERMSIG(status)) : "ended abnormally";
        return -1;
    }
    return WEXITSTATUS(status);
}
#endif

int e2e_run_program(const std::string& program, const std::vector<std::string>& arguments,
                    const std::string& folder, const std::string& output_path, const RunBounds& bounds,
                    const std::function<bool()>& kill_when) {
    // A start the host refuses is tried again a moment later: once, under
    // Wine on a loaded machine, a run came back at once with nothing in its
    // output and no log. Nothing of the program has run by then.
    using namespace run_program_parts;
    int run = -1, status = -1;
    RunEnd end;
    const std::string progress = e2e_progress_path(output_path);
    std::error_code ignored;
    // A leftover file would be read as progress of this run.
    std::filesystem::remove(utf8_path(progress), ignored);  // an earlier run's in the same place
    // Made once for all attempts, so the time and both bounds include refused starts and the
    // pauses between them.
    RunWatch watch(progress, bounds);
    for (int attempt = 0; attempt < kStartAttempts; attempt++) {
        if (attempt) std::this_thread::sleep_for(std::chrono::milliseconds(500));
        run = test_program_run_started(program, output_path);
        // Clears an earlier refusal, so that a later successful start does not carry its reason.
        end = {};
        status = run_child(program, arguments, folder, output_path, watch, kill_when, end);
        test_program_run_ended(run, status, end.how);
        // A program that has started is never run twice, even if it was killed or failed. After a
        // third refusal the status stays -1, with the last reason in end.how.
        if (!end.not_started) break;
        std::fprintf(stderr, "%s: %s\n", program.c_str(), end.how.c_str());
    }
    // Every run's time, so that a slow program shows in the CI log however
    // its test went.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Must come before the progress file is removed below.
    const long long field = watch.field();
    std::printf("[ PROGRAM  ] %s%s%s: %.1f s, %s, %s (%s)\n", test ? test->test_suite_name() : "",
                test ? "." : "", test ? test->name() : "outside a test", watch.elapsed(),
                field < 0 ? "no field" : ("to field " + std::to_string(field)).c_str(),
                end.how.empty() ? ("exit status " + std::to_string(status)).c_str() : end.how.c_str(),
                utf8_path(program).filename().string().c_str());
    std::fflush(stdout);
    std::filesystem::remove(utf8_path(progress), ignored);
    last_run = {watch.elapsed(), field, end.how};
    return status;
}

// The reference stays valid for the thread's life, but its next run overwrites the contents; copy
// them to compare two runs.
const RunOutcome& e2e_last_run() { return run_program_parts::last_run; }
