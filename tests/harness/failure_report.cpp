#include "harness/failure_report.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr size_t kLogLines = 20;
constexpr size_t kMessageLines = 40;
constexpr size_t kLineLength = 300;
constexpr std::streamoff kTailBytes = 64 * 1024;  // room for kLogLines of kLineLength

struct ProgramRun {
    fs::path log, output;
    int status = -1;
    std::string how;  // how it ended, when not by itself
    bool ended = false;
    std::vector<std::string> tail;
    fs::path tail_of;  // the log, or the output when the program wrote no log
};

fs::path utf8_path(const std::string& text) { return fs::path(std::u8string(text.begin(), text.end())); }
std::string utf8_text(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line.substr(0, kLineLength));
    }
    return lines;
}

// The last lines of a file (a log may be hundreds of megabytes long), cut
// to a readable length, without the CR of a Windows text file; nothing
// when it cannot be read. Only a plain file is opened: a test may put a
// FIFO where the program's log goes, whose opening would wait for a writer.
std::vector<std::string> last_lines(const fs::path& file, size_t count) {
    std::error_code error;
    if (!fs::is_regular_file(file, error)) return {};
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    const std::streamoff from = size > kTailBytes ? size - kTailBytes : 0;
    in.seekg(from);
    std::ostringstream tail;
    tail << in.rdbuf();
    std::vector<std::string> lines = split_lines(tail.str());
    if (from > 0 && !lines.empty()) lines.erase(lines.begin());  // the rest of a line begun before
    if (lines.size() > count) lines.erase(lines.begin(), lines.end() - static_cast<std::ptrdiff_t>(count));
    return lines;
}

// The runs are noted by the thread that waits on each (a window test's
// runs wait on a thread of their own).
class FailureReport : public ::testing::EmptyTestEventListener {
public:
    int started(const std::string& program, const std::string& output) {
        std::lock_guard<std::mutex> hold(mutex_);
        ProgramRun run;
        run.log = utf8_path(program).parent_path() / "saves" / "recomp.log";
        run.output = utf8_path(output);
        runs_.push_back(run);
        return static_cast<int>(runs_.size()) - 1;
    }
    void ended(int index, int status, const std::string& how) {
        std::lock_guard<std::mutex> hold(mutex_);
        if (index < 0 || static_cast<size_t>(index) >= runs_.size()) return;
        ProgramRun& run = runs_[static_cast<size_t>(index)];
        run.status = status;
        run.how = how;
        run.ended = true;
        take_tail(run);
    }

    void OnTestStart(const ::testing::TestInfo&) override {
        std::lock_guard<std::mutex> hold(mutex_);
        runs_.clear();
        messages_.clear();
        failed_during_ = -1;
        failed_ = false;
    }
    void OnTestPartResult(const ::testing::TestPartResult& result) override {
        if (!result.failed()) return;
        std::lock_guard<std::mutex> hold(mutex_);
        if (!failed_) failed_during_ = static_cast<int>(runs_.size()) - 1;
        failed_ = true;
        std::string where = result.file_name() ? result.file_name() : "unknown file";
        if (result.line_number() >= 0) where += ":" + std::to_string(result.line_number());
        messages_.push_back(where + ": Failure");
        for (const std::string& line : split_lines(result.message())) messages_.push_back(line);
    }
    void OnTestEnd(const ::testing::TestInfo& test) override {
        if (!test.result()->Failed()) return;
        std::lock_guard<std::mutex> hold(mutex_);
        const std::string name = std::string(test.test_suite_name()) + "." + test.name();
        std::string text = "[ DETAILS  ] " + name + "\n";
        for (size_t i = 0; i < messages_.size() && i < kMessageLines; i++) text += messages_[i] + "\n";
        if (messages_.size() > kMessageLines)
            text += "(" + std::to_string(messages_.size() - kMessageLines) + " more lines of messages)\n";
        if (GTEST_FLAG_GET(shuffle))
            text += "the tests' order: --gtest_shuffle --gtest_random_seed=" +
                    std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "\n";
        if (failed_during_ >= 0) {
            ProgramRun& run = runs_[static_cast<size_t>(failed_during_)];
            if (!run.ended) take_tail(run);
            const std::string status = !run.ended          ? "still running"
                                       : !run.how.empty() ? run.how
                                                          : "exit status " + std::to_string(run.status);
            text += "the program run it was on at its first failure (run " + std::to_string(failed_during_ + 1) +
                    " of " + std::to_string(runs_.size()) + ", " + status + "), the last lines of " +
                    utf8_text(run.tail_of) + ":\n";
            for (const std::string& line : run.tail) text += "  " + line + "\n";
        }
        text += "[ DETAILS  ] end of " + name + "\n";
        std::fputs(text.c_str(), stdout);
        std::fflush(stdout);
    }

private:
    // The log, or the output when the program wrote no log (it ended before
    // opening it).
    static void take_tail(ProgramRun& run) {
        run.tail = last_lines(run.log, kLogLines);
        run.tail_of = run.log;
        if (!run.tail.empty()) return;
        run.tail = last_lines(run.output, kLogLines);
        run.tail_of = run.output;
    }

    std::mutex mutex_;
    std::vector<ProgramRun> runs_;
    std::vector<std::string> messages_;
    int failed_during_ = -1;
    bool failed_ = false;
};

// Appended before GoogleTest reads its flags: the brief result printer
// (tools/test's) is set after it, so there a report follows its test's
// FAILED line.
FailureReport* report() {
    static FailureReport* const instance = [] {
        auto* listener = new FailureReport;
        ::testing::UnitTest::GetInstance()->listeners().Append(listener);
        return listener;
    }();
    return instance;
}
[[maybe_unused]] FailureReport* const registered = report();

}  // namespace

int test_program_run_started(const std::string& program, const std::string& output_path) {
    return report()->started(program, output_path);
}

void test_program_run_ended(int run, int status, const std::string& how) { report()->ended(run, status, how); }
