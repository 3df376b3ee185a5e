// The stream files: a StreamFile reset and opened (the kernel refuses names
// that start with 'x'), and its directory read from a loaded tree, which the
// module's own tree routines resolve and look up: the count of the entry
// named "c", the data of those named "i", "n", "v", "a" and "d".
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/differential/entry_trees.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/play_library_fixture.h"

namespace differential {
namespace stream_files_table {
namespace {

using namespace play_library_fixture;

constexpr uint32_t kRoot = 0x20900;
constexpr uint32_t kOk = 0x20A00, kMissing = 0x20A10;  // "stream0", "xstream"

using entry_trees::Child;

// A directory's entries; decoys that differ from a name only in case or
// length come first, so that a lookup that matched them would be seen.
void state(const Routine&, const Round&, Generator& g) {
    for (uint32_t a = kArea; a < kArea + 0x100; a += 4) cpu_write32(a, g.any());
    Generator::put(kOk, "stream0");
    Generator::put(kMissing, "xstream");
    std::vector<Child> children;
    for (const char* decoy : {"C", "cc", "", "I"})
        if (g.below(3) == 0) children.push_back({decoy, g.below(40), kArea + 0x1000 + g.below(0x1000)});
    for (const char* name : {"c", "i", "n", "v", "a", "d"})
        if (g.below(4)) children.push_back({name, g.below(40), kArea + 0x1000 + g.below(0x1000)});
    for (size_t i = children.size(); i > 1; i--) std::swap(children[i - 1], children[g.below(static_cast<uint32_t>(i))]);
    entry_trees::put_group(kRoot, children);
}

// A directory with name 0's count, the item, name and audio and data tables,
// and the video table when there is one; a decoy named "C" first.
std::vector<Bytes> tree(uint32_t count, uint32_t video, bool with_count = true) {
    std::vector<Child> children = {{"C", 77, 0x21F00}};
    if (with_count) children.push_back({"c", count, 0x21000});  // its data is not the count
    children.push_back({"i", 1, 0x21100});
    children.push_back({"n", 2, 0x21200});
    if (video) children.push_back({"v", 3, video});
    children.push_back({"a", 4, 0x21400});
    children.push_back({"d", 5, 0x21500});
    return {{kRoot, entry_trees::stored_group(kRoot, children)}};
}

const std::string kFilled = std::string(34, '\xff');

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "stream_files",
        .compared = {{kArea, kAreaEnd}, {kStackTop - 0x300, kStackTop}, {kData, kData + 0x2000}},
        .kernel = kernel_answer,
        .kernel_reset = kernel_reset,
        .ready = ready,
        .state = state,
        .routines =
            {
                {"read_stream_directory", 0x115606,
                 [](Generator& g) {
                     cpu.d[0] = static_cast<int32_t>(g.below(6) ? kStream : 0);
                     cpu.d[1] = static_cast<int32_t>(g.below(6) ? kRoot : 0);
                 }},
                {"open_stream_file", 0x1156fc,
                 [](Generator& g) {
                     cpu.d[0] = static_cast<int32_t>(kStream + 2 * g.below(8));
                     cpu.d[1] = static_cast<int32_t>(g.below(2) ? kOk : kMissing);
                 }},
            },
        .rounds = 12,
        .sweep_rounds = 2,
        .calls =
            {
                // A missing file leaves every byte 0xFF and gives -1 with I$Open's error.
                {.name = "open_missing_file", .entry = 0x1156fc, .d0 = kStream, .d1 = kMissing,
                 .memory = {{kMissing, std::string("xstream", 8)}, {kErrno, be32(0)}},
                 .result = 0xFFFFFFFF, .gives = {{kStream, kFilled}, {kErrno, be32(216)}}},
                {.name = "open_file", .entry = 0x1156fc, .d0 = kStream, .d1 = kOk,
                 .memory = {{kOk, std::string("stream0", 8)}},
                 .result = kOpenedPath, .gives = {{kStream, be32(kOpenedPath) + std::string(30, '\xff')}}},
                // The root is resolved and marked: its seven children, its tables now addresses.
                {.name = "read_directory", .entry = 0x115606, .d0 = kStream, .d1 = kRoot,
                 .memory = tree(3, 0x21300), .result = 0,
                 .gives = {{kStream + 8, be32(3) + be32(0x21300) + be32(0x21400) + be32(0x21500) + be32(0x21100) +
                                             be32(0x21200) + be16(12)},
                           {kRoot, be32(0x8000) + be32(0) + be32(7) + be32(kRoot + 20) + be32(kRoot + 40)}}},
                // Without the video table the items are 6 bytes, tables or not.
                {.name = "read_directory_without_video_table", .entry = 0x115606, .d0 = kStream, .d1 = kRoot,
                 .memory = tree(3, 0), .result = 0,
                 .gives = {{kStream + 8, be32(3) + be32(0) + be32(0x21400) + be32(0x21500) + be32(0x21100) +
                                             be32(0x21200) + be16(6)}}},
                // Without name 0 the count is -1.
                {.name = "read_directory_without_count", .entry = 0x115606, .d0 = kStream, .d1 = kRoot,
                 .memory = tree(3, 0x21300, false), .result = 0,
                 .gives = {{kStream + 8, be32(0xFFFFFFFF) + be32(0x21300) + be32(0x21400) + be32(0x21500) +
                                             be32(0x21100) + be32(0x21200) + be16(12)}}},
                // A null tree finds nothing: count -1, no tables, 6-byte items, result 0.
                {.name = "read_null_tree", .entry = 0x115606, .d0 = kStream, .d1 = 0,
                 .memory = tree(3, 0x21300), .result = 0,
                 .gives = {{kStream + 8, be32(0xFFFFFFFF) + std::string(20, '\0') + be16(6)}}},
                // A null stream leaves the tree as it was stored.
                {.name = "read_null_stream", .entry = 0x115606, .d0 = 0, .d1 = kRoot,
                 .memory = tree(3, 0x21300), .result = 0xFFFFFFFF, .gives = tree(3, 0x21300)},
            },
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace stream_files_table
}  // namespace differential
