/*
 * Lays a tree of entries out as one block of big-endian bytes. Each entry goes to the end of the
 * block with its links zero, and a link is patched in once the thing it leads to has a place.
 * Positions are kept as offsets into the buffer, not pointers, because the buffer moves as it
 * grows.
 */
#include "sample/sample_tree.h"

namespace {
namespace sample_tree_writer {

// Most significant byte first: 0x1234 goes in as 00 00 12 34. It overwrites, so the four bytes at
// that offset must already exist.
void put32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    for (int i = 0; i < 4; i++) out[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// The padding comes before the offset is taken: with 5 bytes written, the new ones start at 8.
// Empty input still gives an aligned offset, which the next append then shares.
size_t append_aligned(std::vector<uint8_t>& out, const std::vector<uint8_t>& bytes) {
    while (out.size() % 4) out.push_back(0);
    const size_t at = out.size();
    out.insert(out.end(), bytes.begin(), bytes.end());
    return at;
}

size_t new_entry(std::vector<uint8_t>& out, SampleTreeEntry::Kind kind, int32_t count) {
    const size_t at = append_aligned(out, std::vector<uint8_t>(20, 0));
    put32(out, at, static_cast<uint32_t>(kind));
    put32(out, at + 8, static_cast<uint32_t>(count));
    return at;
}

// A table entry whose base is the entry itself; its elements are filled in
// by the caller once the things they lead to are placed.
size_t new_table(std::vector<uint8_t>& out, size_t count, size_t& elements_at) {
    const size_t at = new_entry(out, SampleTreeEntry::Kind::table, static_cast<int32_t>(count));
    elements_at = append_aligned(out, std::vector<uint8_t>(4 * count, 0));
    // Always 20, since the elements directly follow the entry.
    put32(out, at + 12, static_cast<uint32_t>(elements_at - at));
    put32(out, at + 16, 0);
    return at;
}

// Returns the entry's offset in the buffer. For a group at 0 with one child "ab", the names table
// lands at 20, the children table at 44, the text at 68 and the child at 72, so the name's element
// holds 48 and the child's 28.
size_t write_entry(std::vector<uint8_t>& out, const SampleTreeEntry& entry) {
    switch (entry.kind) {
        case SampleTreeEntry::Kind::group: {
            const size_t n = entry.children.size();
            const size_t at = new_entry(out, entry.kind, static_cast<int32_t>(n));
            size_t names_elements = 0, children_elements = 0;
            const size_t names = new_table(out, n, names_elements);
            const size_t children = new_table(out, n, children_elements);
            put32(out, at + 12, static_cast<uint32_t>(names - at));
            put32(out, at + 16, static_cast<uint32_t>(children - at));
            for (size_t i = 0; i < n; i++) {
                const std::string& name = entry.children[i].first;
                std::vector<uint8_t> text(name.begin(), name.end());
                text.push_back(0);
                put32(out, names_elements + 4 * i, static_cast<uint32_t>(append_aligned(out, text) - names));
            }
            for (size_t i = 0; i < n; i++) {
                // The recursion appends the child's whole subtree before the next child is placed.
                const size_t child = write_entry(out, entry.children[i].second);
                put32(out, children_elements + 4 * i, static_cast<uint32_t>(child - children));
            }
            return at;
        }
        case SampleTreeEntry::Kind::reference: {
            // Only here is the count field used; groups and tables write the size of their
            // vectors.
            const size_t at = new_entry(out, entry.kind, entry.count);
            put32(out, at + 16, static_cast<uint32_t>(append_aligned(out, entry.data) - at));
            return at;
        }
        case SampleTreeEntry::Kind::table: {
            size_t elements = 0;
            const size_t at = new_table(out, entry.elements.size(), elements);
            for (size_t i = 0; i < entry.elements.size(); i++)
                put32(out, elements + 4 * i, static_cast<uint32_t>(append_aligned(out, entry.elements[i]) - at));
            return at;
        }
    }
    return 0;
}

}  // namespace sample_tree_writer
}  // namespace

SampleTreeEntry sample_tree_group(std::vector<std::pair<std::string, SampleTreeEntry>> children) {
    SampleTreeEntry entry;
    entry.kind = SampleTreeEntry::Kind::group;
    entry.count = static_cast<int32_t>(children.size());
    entry.children = std::move(children);
    return entry;
}

SampleTreeEntry sample_tree_reference(std::vector<uint8_t> data, int32_t count) {
    SampleTreeEntry entry;
    entry.kind = SampleTreeEntry::Kind::reference;
    entry.count = count;
    entry.data = std::move(data);
    return entry;
}

SampleTreeEntry sample_tree_table(std::vector<std::vector<uint8_t>> elements) {
    SampleTreeEntry entry;
    entry.kind = SampleTreeEntry::Kind::table;
    entry.count = static_cast<int32_t>(elements.size());
    entry.elements = std::move(elements);
    return entry;
}

// The root is written into an empty buffer, so it sits at offset 0.
std::vector<uint8_t> sample_tree_bytes(const SampleTreeEntry& root) {
    std::vector<uint8_t> out;
    sample_tree_writer::write_entry(out, root);
    while (out.size() % 4) out.push_back(0);
    return out;
}
