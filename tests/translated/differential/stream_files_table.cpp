// The stream files: a StreamFile reset and opened (the kernel refuses names
// that start with 'x'), and its directory read from a loaded tree (stand-ins
// answer the tree lookups from a table: the count of name 0, the data of
// names 1-5).
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/play_library_fixture.h"

namespace differential {
namespace stream_files_table {
namespace {

using namespace play_library_fixture;

constexpr uint32_t kRoot = 0x20900;
constexpr uint32_t kOk = 0x20A00, kMissing = 0x20A10;  // "stream0", "xstream"

void state(const Routine&, const Round&, Generator& g) {
    for (uint32_t a = kArea; a < kArea + 0x100; a += 4) cpu_write32(a, g.any());
    Generator::put(kOk, "stream0");
    Generator::put(kMissing, "xstream");
    cpu_write32(kTreeAnswers, g.below(4) ? g.below(40) : 0xFFFFFFFF);
    for (uint32_t k = 1; k < 6; k++) cpu_write32(kTreeAnswers + 4 * k, g.below(3) ? kArea + 0x1000 + g.below(0x1000) : 0);
}

// The answers of the tree: count 3, items, names, the three tables.
std::vector<Bytes> tree(uint32_t count, uint32_t video) {
    return {{kTreeAnswers, be32(count) + be32(0x21100) + be32(0x21200) + be32(video) + be32(0x21400) + be32(0x21500)}};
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
                {.name = "read_directory", .entry = 0x115606, .d0 = kStream, .d1 = kRoot,
                 .memory = tree(3, 0x21300), .result = 0,
                 .gives = {{kStream + 8, be32(3) + be32(0x21300) + be32(0x21400) + be32(0x21500) + be32(0x21100) +
                                             be32(0x21200) + be16(12)}}},
                // Without the video table the items are 6 bytes, tables or not.
                {.name = "read_directory_without_video_table", .entry = 0x115606, .d0 = kStream, .d1 = kRoot,
                 .memory = tree(3, 0), .result = 0,
                 .gives = {{kStream + 8, be32(3) + be32(0) + be32(0x21400) + be32(0x21500) + be32(0x21100) +
                                             be32(0x21200) + be16(6)}}},
                // Without name 0 the count is -1.
                {.name = "read_directory_without_count", .entry = 0x115606, .d0 = kStream, .d1 = kRoot,
                 .memory = tree(0xFFFFFFFF, 0x21300), .result = 0, .gives = {{kStream + 8, be32(0xFFFFFFFF)}}},
                // A null tree finds nothing: count -1, no tables, 6-byte items, result 0.
                {.name = "read_null_tree", .entry = 0x115606, .d0 = kStream, .d1 = 0,
                 .memory = tree(3, 0x21300), .result = 0,
                 .gives = {{kStream + 8, be32(0xFFFFFFFF) + std::string(20, '\0') + be16(6)}}},
                {.name = "read_null_stream", .entry = 0x115606, .d0 = 0, .d1 = kRoot,
                 .memory = tree(3, 0x21300), .result = 0xFFFFFFFF},
            },
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace stream_files_table
}  // namespace differential
