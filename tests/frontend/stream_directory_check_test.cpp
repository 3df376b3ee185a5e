// The stream directory check on small entry trees: a root group that names
// one of the looked-up entries passes; every other shape says why, and no
// offset, however wild, reads outside the file.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/stream_directory_check.h"

namespace {
namespace stream_directory_checks {

using Bytes = std::vector<uint8_t>;

void put32(Bytes& b, size_t at, uint32_t v) {
    if (b.size() < at + 4) b.resize(at + 4);
    for (int i = 0; i < 4; i++) b[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

// A root group of two children named `first` and "zz": the root at 0, its
// names table entry at 20 (element array at 40, base 0: elements are file
// offsets), the names at 48 and 52, the children table entry at 60.
Bytes tree(const std::string& first) {
    Bytes b(80, 0);
    put32(b, 0, 0);       // group
    put32(b, 8, 2);       // two children
    put32(b, 12, 20);     // names table, from the root
    put32(b, 16, 60);     // children table
    put32(b, 20, 2);      // names table: a table entry
    put32(b, 28, 2);
    put32(b, 32, 40 - 20);  // element array, from the table entry
    put32(b, 36, 0 - 20u);  // base: the file's start
    put32(b, 40, 48);
    put32(b, 44, 52);
    for (size_t i = 0; i < first.size() && i < 3; i++) b[48 + i] = static_cast<uint8_t>(first[i]);
    b[52] = 'z';
    b[53] = 'z';
    return b;
}

TEST(StreamDirectoryCheck, NamesWhatIsWrong) {
    const std::vector<std::string> names = {"c", "i", "n", "v", "a", "d"};
    Bytes not_group = tree("c");
    put32(not_group, 0, 2);
    Bytes empty = tree("c");
    put32(empty, 8, 0);
    Bytes wild = tree("c");
    put32(wild, 32, 0x7FFFFFF0);
    Bytes many = tree("zz");
    put32(many, 8, 0x7FFFFFFF);  // more children than the file has names for
    Bytes resolved = tree("i");
    put32(resolved, 0, 0x8000);  // the resolved mark does not change the kind
    struct Case {
        const char* name;
        Bytes file;
        std::string fault;
    } cases[] = {
        {"a root that names c", tree("c"), ""},
        {"a resolved root that names i", resolved, ""},
        {"empty file", Bytes{}, "it is 0 bytes, too short for an entry"},
        {"zeroed", Bytes(2048, 0), "its root group has no children"},
        {"root not a group", not_group, "its root entry is no group"},
        {"no children", empty, "its root group has no children"},
        {"names table outside the file", wild, "its names lie outside the file"},
        {"no looked-up name", tree("q"), "none of its names is one of c, i, n, v, a, d"},
        {"count past the names", many, "its names lie outside the file"},
    };
    for (const Case& c : cases) EXPECT_EQ(stream_directory_fault(c.file, names), c.fault) << c.name;
}

}  // namespace stream_directory_checks
}  // namespace
