#include "base/platform_refusals.h"

#include <vector>

namespace {

struct Rule {
    std::string file_name;
    uint32_t calls;
    uint32_t first, last;
    uint32_t counted;
};

std::vector<Rule>& rules() {
    static std::vector<Rule> table;
    return table;
}

std::string file_name_of(const std::string& path) {
    const size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

}  // namespace

void platform_refuse_calls(const std::string& file_name, uint32_t calls, uint32_t first, uint32_t last) {
    rules().push_back(Rule{file_name, calls, first, last, 0});
}

void platform_refusals_clear() { rules().clear(); }

uint32_t platform_calls_counted(const std::string& file_name) {
    uint32_t sum = 0;
    for (const Rule& rule : rules())
        if (rule.file_name == file_name) sum += rule.counted;
    return sum;
}

std::string platform_refusals_report() {
    std::string text;
    for (const Rule& rule : rules()) {
        text += rule.file_name + " ";
        if (rule.calls & kPlatformOpen) text += 'o';
        if (rule.calls & kPlatformRead) text += 'r';
        if (rule.calls & kPlatformWrite) text += 'w';
        if (rule.calls & kPlatformRename) text += 'n';
        text += " counted " + std::to_string(rule.counted) + "\n";
    }
    return text;
}

bool platform_call_refused(const std::string& path, PlatformCall call) {
    if (rules().empty()) return false;
    const std::string name = file_name_of(path);
    bool refused = false;
    for (Rule& rule : rules()) {
        if (!(rule.calls & call) || rule.file_name != name) continue;
        rule.counted += 1;
        if (rule.first != 0 && rule.counted >= rule.first && rule.counted <= rule.last) refused = true;
    }
    return refused;
}
