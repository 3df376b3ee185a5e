// Entry trees as the game's data files carry them, for the tables whose
// routines resolve a loaded tree and look its entries up by name: a group
// whose children are references, in the stored form (every link an offset
// from the entry that holds it), so that the module's own resolve_entry_tree
// and lookups run on it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "machine/memory.h"

namespace entry_trees {

// One child of the group: a reference with its name, count and data (and
// its +12, which resolving leaves as it is), or, when `entry` is not 0, the
// entry placed there on its own (a group of its own, say).
struct Child {
    std::string name;
    uint32_t count = 0;
    uint32_t data = 0;
    uint32_t field12 = 0;
    uint32_t entry = 0;
};

inline void put_long(std::string& bytes, uint32_t at, uint32_t v) {
    for (int k = 0; k < 4; k++) bytes[at + k] = static_cast<char>(v >> (24 - 8 * k));
}

// The bytes of a group at `at` with these children, unresolved: the group
// entry, its names and children tables (entries of kind 2), their element
// arrays, the child entries, then the names.
inline std::string stored_group(uint32_t at, const std::vector<Child>& children) {
    const uint32_t n = static_cast<uint32_t>(children.size());
    const uint32_t names_table = 20, children_table = 40, name_elements = 60, child_elements = 60 + 4 * n;
    const uint32_t child_entries = child_elements + 4 * n, names = child_entries + 20 * n;
    uint32_t size = names;
    for (const Child& c : children) size += static_cast<uint32_t>(c.name.size()) + 1;
    std::string bytes((size + 1) & ~1u, '\0');
    put_long(bytes, 8, n);
    put_long(bytes, 12, names_table);  // offsets from the group
    put_long(bytes, 16, children_table);
    put_long(bytes, names_table, 2);
    put_long(bytes, names_table + 8, n);
    put_long(bytes, names_table + 12, name_elements - names_table);
    put_long(bytes, names_table + 16, names - names_table);  // the base: the first name
    put_long(bytes, children_table, 2);
    put_long(bytes, children_table + 8, n);
    put_long(bytes, children_table + 12, child_elements - children_table);
    put_long(bytes, children_table + 16, child_entries - children_table);
    uint32_t name_at = names;
    for (uint32_t i = 0; i < n; i++) {
        const Child& c = children[i];
        const uint32_t entry = child_entries + 20 * i;
        put_long(bytes, name_elements + 4 * i, name_at - names);  // from the names table's base
        if (c.entry) {
            put_long(bytes, child_elements + 4 * i, c.entry - (at + child_entries));
        } else {
            put_long(bytes, child_elements + 4 * i, entry - child_entries);
            put_long(bytes, entry, 1);
            put_long(bytes, entry + 8, c.count);
            put_long(bytes, entry + 12, c.field12);
            put_long(bytes, entry + 16, c.data - (at + entry));  // from the child itself
        }
        bytes.replace(name_at, c.name.size(), c.name);
        name_at += static_cast<uint32_t>(c.name.size()) + 1;
    }
    return bytes;
}

// Where stored_group(at, children of count n) puts the entry of child i
// (one not placed on its own).
inline uint32_t child_address(uint32_t at, uint32_t n, uint32_t i) { return at + 60 + 8 * n + 20 * i; }

// The same written into emulated memory; the address after it.
inline uint32_t put_group(uint32_t at, const std::vector<Child>& children) {
    const std::string bytes = stored_group(at, children);
    cpu_copy_to_memory(at, bytes.data(), static_cast<uint32_t>(bytes.size()));
    return at + static_cast<uint32_t>(bytes.size());
}

// A group at `at` as resolving leaves it, laid out as stored_group lays it
// out: every link an address, every entry marked resolved, each child a
// reference to `data` named `name`.
struct Reference {
    const char* name;
    uint32_t data;
};
inline void put_resolved_group(uint32_t at, const std::vector<Reference>& children) {
    const uint32_t n = static_cast<uint32_t>(children.size());
    const uint32_t names_table = at + 20, children_table = at + 40, name_elements = at + 60;
    const uint32_t child_elements = name_elements + 4 * n, child_entries = child_elements + 4 * n;
    cpu_write32(at, 0x8000);  // a group, resolved
    cpu_write32(at + 8, n);
    cpu_write32(at + 12, names_table);
    cpu_write32(at + 16, children_table);
    for (uint32_t table : {names_table, children_table}) {
        cpu_write32(table, 0x8002);
        cpu_write32(table + 8, n);
    }
    cpu_write32(names_table + 12, name_elements);
    cpu_write32(children_table + 12, child_elements);
    uint32_t name_at = child_entries + 20 * n;
    for (uint32_t i = 0; i < n; i++) {
        const uint32_t child = child_entries + 20 * i;
        cpu_write32(child, 0x8001);  // a reference
        cpu_write32(child + 16, children[i].data);
        cpu_write32(child_elements + 4 * i, child);
        cpu_write32(name_elements + 4 * i, name_at);
        const std::string name = children[i].name;
        cpu_copy_to_memory(name_at, name.c_str(), static_cast<uint32_t>(name.size()) + 1);
        name_at += static_cast<uint32_t>(name.size()) + 1;
    }
}

}  // namespace entry_trees
