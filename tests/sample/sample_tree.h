// The game's named-entry trees as its data files hold them: 20-byte entries
// {u32 kind, u32 unused, s32 count, u32 @12, u32 @16} whose links are byte
// offsets from the entry that holds them, and whose table elements are
// offsets from the table's base. A group has a names table and a children
// table; a reference leads to its data; a table to its elements. The sample
// disc writes its stream directories (and later its resource trees) with
// these.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct SampleTreeEntry {
    enum class Kind : uint32_t { group = 0, reference = 1, table = 2 };
    Kind kind = Kind::group;
    int32_t count = 0;
    std::vector<std::pair<std::string, SampleTreeEntry>> children;  // group: named children, in order
    std::vector<uint8_t> data;                                      // reference: the bytes it leads to
    std::vector<std::vector<uint8_t>> elements;                     // table: what its elements lead to
};

SampleTreeEntry sample_tree_group(std::vector<std::pair<std::string, SampleTreeEntry>> children);
// count: the reference's own count field (an item count, say).
SampleTreeEntry sample_tree_reference(std::vector<uint8_t> data, int32_t count = 0);
SampleTreeEntry sample_tree_table(std::vector<std::vector<uint8_t>> elements);

// The tree as a file holds it, the root first; every entry and array on a
// long boundary of the file.
std::vector<uint8_t> sample_tree_bytes(const SampleTreeEntry& root);
