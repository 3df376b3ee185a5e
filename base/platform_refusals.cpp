#include "base/platform_refusals.h"

#include "base/platform.h"

#include <mutex>
#include <vector>

namespace {

struct Rule {
    std::string file_name;
    uint32_t calls;
    uint32_t first, last;
    uint32_t counted;
    std::string release_path;  // refused calls wait for something at this path
};

// Quick saves are written on a thread of their own, which may be the first
// to count a call while the program ends. None of these is ever destroyed:
// a static first made on that thread would register its destructor with
// the program's exit, whose lock the ending main thread holds while it
// waits for the write (on Windows a deadlock).
std::vector<Rule>& rules() {
    static std::vector<Rule>* const table = new std::vector<Rule>;
    return *table;
}
std::vector<std::string>& calls_seen() {
    static std::vector<std::string>* const seen = new std::vector<std::string>;
    return *seen;
}
std::mutex& rules_mutex() {
    static std::mutex* const mutex = new std::mutex;
    return *mutex;
}

const char* call_name(PlatformCall call) {
    switch (call) {
        case kPlatformOpen: return "open";
        case kPlatformRead: return "read";
        case kPlatformWrite: return "write";
        case kPlatformRename: return "rename";
        case kPlatformFlush: return "flush";
        case kPlatformLook: return "look";
    }
    return "?";
}

std::string file_name_of(const std::string& path) {
    const size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

}  // namespace

void platform_refuse_calls(const std::string& file_name, uint32_t calls, uint32_t first, uint32_t last) {
    std::lock_guard<std::mutex> lock(rules_mutex());
    rules().push_back(Rule{file_name, calls, first, last, 0, ""});
}

void platform_hold_refused_calls_until(const std::string& release_path) {
    std::lock_guard<std::mutex> lock(rules_mutex());
    if (!rules().empty()) rules().back().release_path = release_path;
}

void platform_refusals_clear() {
    std::lock_guard<std::mutex> lock(rules_mutex());
    rules().clear();
    calls_seen().clear();
}

uint32_t platform_calls_counted(const std::string& file_name) {
    std::lock_guard<std::mutex> lock(rules_mutex());
    uint32_t sum = 0;
    for (const Rule& rule : rules())
        if (rule.file_name == file_name) sum += rule.counted;
    return sum;
}

std::string platform_refusals_report() {
    std::lock_guard<std::mutex> lock(rules_mutex());
    std::string text;
    for (const Rule& rule : rules()) {
        text += rule.file_name + " ";
        if (rule.calls & kPlatformOpen) text += 'o';
        if (rule.calls & kPlatformRead) text += 'r';
        if (rule.calls & kPlatformWrite) text += 'w';
        if (rule.calls & kPlatformRename) text += 'n';
        if (rule.calls & kPlatformFlush) text += 'f';
        if (rule.calls & kPlatformLook) text += 'l';
        text += " counted " + std::to_string(rule.counted) + "\n";
    }
    return text;
}

std::string platform_calls_in_order() {
    std::lock_guard<std::mutex> lock(rules_mutex());
    std::string text;
    for (const std::string& call : calls_seen()) text += (text.empty() ? "" : ", ") + call;
    return text;
}

bool platform_call_refused(const std::string& path, PlatformCall call) {
    std::string release_path;
    {
        std::lock_guard<std::mutex> lock(rules_mutex());
        if (rules().empty()) return false;
        const std::string name = file_name_of(path);
        bool refused = false, counted = false;
        for (Rule& rule : rules()) {
            if (!(rule.calls & call) || rule.file_name != name) continue;
            rule.counted += 1;
            counted = true;
            if (rule.first == 0 || rule.counted < rule.first || rule.counted > rule.last) continue;
            refused = true;
            if (!rule.release_path.empty()) release_path = rule.release_path;
        }
        if (counted) {
            const std::string seen = name + " " + call_name(call);
            if (calls_seen().empty() || calls_seen().back() != seen || call != kPlatformWrite)
                calls_seen().push_back(seen);
        }
        if (!refused) return false;
    }
    // Held without the rules' lock, so that other calls go on meanwhile.
    while (!release_path.empty() && platform_file_kind(release_path) == PlatformFileKind::missing)
        platform_sleep_ms(2);
    return true;
}
