#include "sample/trace_replay.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace {

constexpr int kArrowStep = 6;         // the pointer step of the arrow keys and of a script
constexpr long long kToTheEnd = 1000000;  // the last change holds to the run's end

struct Change {
    long long field;
    int dx, dy, button1, button2;
};

// A "key FN at field N" line: true with the key and the field.
bool traced_key(const std::string& line, int& key, long long& field) {
    const size_t k = line.find("key F");
    return k != std::string::npos && std::sscanf(line.c_str() + k, "key F%d at field %lld", &key, &field) == 2;
}

void add(std::string& script, long long field, char action, long long fields) {
    if (!script.empty()) script += ',';
    script += std::to_string(field) + ':' + action;
    if (fields > 0) script += ':' + std::to_string(fields);
}

}  // namespace

std::string trace_replay_script(const std::string& log, std::string& why) {
    std::vector<Change> changes;
    std::vector<std::pair<long long, char>> keys;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        Change c{};
        int key = 0;
        long long field = 0;
        if (const size_t at = line.find("input: dx "); at != std::string::npos &&
            std::sscanf(line.c_str() + at, "input: dx %d dy %d buttons %d %d at field %lld", &c.dx, &c.dy, &c.button1,
                        &c.button2, &c.field) == 5) {
            if ((c.dx != 0 && std::abs(c.dx) != kArrowStep) || (c.dy != 0 && std::abs(c.dy) != kArrowStep)) {
                why = "a pointer step no script gives: " + line;
                return "";
            }
            changes.push_back(c);
        } else if (traced_key(line, key, field)) {
            // Only the keys that change the machine; run-ahead and the
            // presentation's keys leave it as it is.
            const char action = key == 2 ? 's' : key == 3 ? 'n' : key == 4 ? 'l' : key == 5 ? 'i' : 0;
            if (action) keys.emplace_back(field, action);
        }
    }
    std::string script;
    for (size_t i = 0; i < changes.size(); i++) {
        const Change& c = changes[i];
        const long long fields = (i + 1 < changes.size() ? changes[i + 1].field : c.field + kToTheEnd) - c.field;
        if (c.dx) add(script, c.field, c.dx > 0 ? 'R' : 'L', fields);
        if (c.dy) add(script, c.field, c.dy > 0 ? 'D' : 'U', fields);
        if (c.button1) add(script, c.field, '1', fields);
        if (c.button2) add(script, c.field, '2', fields);
    }
    for (const auto& [field, action] : keys) add(script, field, action, 0);
    if (script.empty()) why = "no input in the log";
    return script;
}

std::vector<std::string> trace_replay_options(const std::string& log, std::string& why) {
    const size_t at = log.find("game time starts at ");
    long long start = 0;
    if (at == std::string::npos || std::sscanf(log.c_str() + at, "game time starts at %lld", &start) != 1) {
        why = "the log names no game time";
        return {};
    }
    const std::string script = trace_replay_script(log, why);
    if (script.empty()) return {};
    return {"--start-time", std::to_string(start), "--script", script};
}

int trace_runahead_at(const std::string& log, int first, long long field) {
    int runahead = first;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        int key = 0;
        long long at = 0;
        // The key is taken before its field is counted: the field counted
        // next is the first one shown with the new run-ahead.
        if (traced_key(line, key, at) && key == 6 && at < field) runahead = (runahead + 1) % 3;
    }
    return runahead;
}
