// The program has no --help: the README's table of options is where a user
// finds them. It must name every option the command line reads, with what
// follows it, and no option the command line does not read.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "frontend/options.h"

namespace {
namespace options_readme_checks {

std::string readme_text() {
    std::ifstream in(std::string(TEST_DATA_DIR) + "/../../README.md", std::ios::binary);
    std::ostringstream whole;
    whole << in.rdbuf();
    return whole.str();
}

// The README's option rows: "| `--name ARGUMENT` | meaning |".
std::set<std::string> readme_option_rows(const std::string& readme) {
    std::set<std::string> rows;
    std::istringstream in(readme);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("| `--", 0) != 0) continue;
        const size_t end = line.find('`', 3);
        if (end == std::string::npos) continue;
        const size_t meaning = line.find_first_not_of(" |", line.find('|', end));
        EXPECT_NE(meaning, std::string::npos) << "no meaning given: " << line;
        // A bar inside a table cell is written "\\|".
        std::string row = line.substr(3, end - 3);
        for (size_t bar; (bar = row.find("\\|")) != std::string::npos;) row.erase(bar, 1);
        rows.insert(row);
    }
    return rows;
}

TEST(OptionsReadme, ListsEveryOptionTheCommandLineReadsAndNoOther) {
    const std::string readme = readme_text();
    ASSERT_FALSE(readme.empty()) << "README.md not found";
    const std::set<std::string> rows = readme_option_rows(readme);
    std::set<std::string> known;
    for (const KnownOption& option : options_known()) {
        const std::string row = std::string(option.name) + (*option.argument ? " " : "") + option.argument;
        known.insert(row);
        EXPECT_EQ(rows.count(row), 1u) << "the README's options lack | `" << row << "` |";
    }
    for (const std::string& row : rows) EXPECT_EQ(known.count(row), 1u) << "the command line reads no " << row;
    EXPECT_GE(known.size(), 24u);
}

}  // namespace options_readme_checks
}  // namespace
