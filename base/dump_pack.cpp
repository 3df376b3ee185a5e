/*
 * Packs successive dumps into a byte stream and restores them. A stream holds runs, each opened by
 * a marker and followed by dump records that store only the blocks differing from the preceding
 * dump, run-length coded. dump_pack_parse checks the records and indexes them by offset;
 * dump_pack_read then replays records of one kind, in order, up to the wanted one. Replay works
 * only if the encoder was given that kind's preceding dump in the same run as its base, or none
 * for the first.
 */
#include "base/dump_pack.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint8_t kRunRecord = 'R';
constexpr uint8_t kDumpRecord = 'D';
constexpr char kRunMark[] = "MDPACK1";
// Leaves out the terminating zero, so seven bytes are written and compared.
constexpr size_t kRunMarkSize = sizeof kRunMark - 1;
constexpr uint32_t kUnit = 4;
constexpr uint16_t kRepeat = 0x8000;  // a token's flag: one unit repeated, else units as they are
// Both the largest count a token can carry and the mask that strips kRepeat from it.
constexpr uint16_t kMostUnits = 0x7FFF;

void put16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; i++) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
// Fills in a field reserved earlier with put32. It takes an offset because the vector may have
// moved its storage since.
void patch32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    for (int i = 0; i < 4; i++) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Unit i of a block, its bytes past the dump's end taken as zeros.
uint32_t unit_at(const uint8_t* block, size_t size, size_t i) {
    // With size 6, unit 1 has two real bytes and two zeros. i must be below units_of(size), or
    // size - from wraps around.
    uint8_t bytes[kUnit] = {};
    const size_t from = i * kUnit;
    std::memcpy(bytes, block + from, std::min<size_t>(kUnit, size - from));
    return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
}

size_t units_of(size_t size) { return (size + kUnit - 1) / kUnit; }

// Runs of one repeated unit (three or more), and the units between them as
// they are.
void encode_block(const uint8_t* block, size_t size, std::vector<uint8_t>& out) {
    // Units A A A A B C become token 0x8004 with A, then token 0x0002 with B and C: 16 bytes in
    // place of 24.
    const size_t units = units_of(size);
    size_t i = 0;
    while (i < units) {
        const uint32_t unit = unit_at(block, size, i);
        size_t same = 1;
        while (i + same < units && same < kMostUnits && unit_at(block, size, i + same) == unit) same++;
        // A pair is not worth a run: inside plain units it takes 8 bytes as it is, and 6 as a run
        // plus 2 for the token that resumes the plain units.
        if (same >= 3) {
            put16(out, kRepeat | static_cast<uint32_t>(same));
            put32(out, unit);
            i += same;
            continue;
        }
        // Units as they are, up to the next run of three.
        size_t end = i + 1;
        while (end < units && end - i < kMostUnits) {
            const uint32_t at = unit_at(block, size, end);
            if (end + 2 < units && unit_at(block, size, end + 1) == at && unit_at(block, size, end + 2) == at) break;
            end++;
        }
        put16(out, static_cast<uint32_t>(end - i));
        for (size_t k = i; k < end; k++) put32(out, unit_at(block, size, k));
        i = end;
    }
}

// The reads do not check bounds: callers first make sure the bytes are there, through take or
// against a block's end.
struct Cursor {
    const std::vector<uint8_t>& bytes;
    size_t at;
    // Compares with what remains instead of adding to the position, so a huge count from the file
    // cannot overflow. It does not advance.
    bool take(size_t count) const { return count <= bytes.size() - at; }
    uint32_t read16() {
        const uint32_t value = uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8;
        at += 2;
        return value;
    }
    uint32_t read32() {
        uint32_t value = 0;
        for (int i = 0; i < 4; i++) value |= uint32_t{bytes[at + i]} << (8 * i);
        at += 4;
        return value;
    }
};

// Walks a block's code of `length` bytes at the cursor, filling `units`
// units of `into` when it is given. False when the code does not fill them
// exactly or runs past its length.
bool decode_block(Cursor& c, size_t length, size_t units, uint8_t* into, size_t into_size) {
    const size_t end = c.at + length;
    size_t filled = 0;
    while (c.at < end) {
        if (end - c.at < 2) return false;
        const uint32_t token = c.read16();
        const size_t count = token & kMostUnits;
        const bool repeated = token & kRepeat;
        // Bounding the count by the units still to fill keeps the copies below inside the block; a
        // zero count is something encode_block never writes.
        if (count == 0 || count > units - filled) return false;
        const size_t code = repeated ? kUnit : count * kUnit;
        if (end - c.at < code) return false;
        for (size_t k = 0; k < count; k++) {
            const size_t source = c.at + (repeated ? 0 : k * kUnit);
            if (into) {
                const size_t from = (filled + k) * kUnit;
                // The last unit may reach past the dump's end; its padding bytes are dropped here.
                std::memcpy(into + from, c.bytes.data() + source, std::min<size_t>(kUnit, into_size - from));
            }
        }
        c.at += code;
        filled += count;
    }
    return filled == units;
}

// The dump record at `at` (its type byte read): its name and size, then
// its blocks, each checked and, with `into` (the dump's bytes), written there.
bool walk_dump(const std::vector<uint8_t>& bytes, size_t& at, std::string& name, uint32_t& size, uint8_t* into,
               std::string& error) {
    // Works on a copy of the position, so `at` moves past the record only when all of it was good.
    Cursor c{bytes, at};
    if (!c.take(1)) return error = "a dump record cut short after its type", false;
    const size_t name_size = bytes[c.at++];
    // The 8 covers the size and block count that follow the name.
    if (name_size == 0 || !c.take(name_size + 8)) return error = "a dump record cut short in its name", false;
    name.assign(reinterpret_cast<const char*>(bytes.data() + c.at), name_size);
    c.at += name_size;
    size = c.read32();
    const uint32_t blocks = c.read32();
    const size_t block_count = (size + kDumpPackBlock - 1) / kDumpPackBlock;
    if (blocks > block_count) return error = "dump " + name + " has more blocks than its size holds", false;
    long last = -1;
    for (uint32_t b = 0; b < blocks; b++) {
        if (!c.take(8)) return error = "dump " + name + " is cut short", false;
        const uint32_t index = c.read32();
        const uint32_t length = c.read32();
        // Indexes must rise strictly, so no block appears twice; last starts at -1 to let block 0
        // through.
        if (index >= block_count || static_cast<long>(index) <= last)
            return error = "dump " + name + " has a block out of place (" + std::to_string(index) + ")", false;
        last = index;
        if (!c.take(length)) return error = "dump " + name + " is cut short in block " + std::to_string(index), false;
        // When `into` is given it must hold `size` bytes; blocks absent from the record keep what
        // it already contains.
        const size_t from = index * kDumpPackBlock;
        const size_t block_size = std::min<size_t>(kDumpPackBlock, size - from);
        if (!decode_block(c, length, units_of(block_size), into ? into + from : nullptr, block_size))
            return error = "dump " + name + " has a block whose code does not fill it (" + std::to_string(index) + ")",
                   false;
    }
    at = c.at;
    return true;
}

}  // namespace

// "abc_12" gives "abc"; a name without an underscore is its own kind.
std::string dump_pack_kind(const std::string& name) { return name.substr(0, name.find('_')); }

void dump_pack_encode_run_start(std::vector<uint8_t>& out) {
    out.push_back(kRunRecord);
    out.insert(out.end(), kRunMark, kRunMark + kRunMarkSize);
}

void dump_pack_encode(const std::string& name, const std::vector<uint8_t>& bytes,
                      const std::vector<uint8_t>& previous, std::vector<uint8_t>& out) {
    out.push_back(kDumpRecord);
    // The length has one byte, so longer names are cut to 255. The name must not be empty, as
    // walk_dump refuses a zero length.
    const size_t name_size = std::min<size_t>(name.size(), 255);
    out.push_back(static_cast<uint8_t>(name_size));
    out.insert(out.end(), name.begin(), name.begin() + static_cast<long>(name_size));
    put32(out, static_cast<uint32_t>(bytes.size()));
    const size_t count_at = out.size();
    put32(out, 0);
    // A base of another size is replaced by zeros, matching dump_pack_read, which clears its bytes
    // when the size changes.
    const bool over_previous = previous.size() == bytes.size();
    static const uint8_t kZeros[kDumpPackBlock] = {};
    uint32_t blocks = 0;
    for (size_t from = 0; from < bytes.size(); from += kDumpPackBlock) {
        const size_t size = std::min(kDumpPackBlock, bytes.size() - from);
        const uint8_t* base = over_previous ? previous.data() + from : kZeros;
        // Against zeros, an all-zero block is left out too.
        if (std::memcmp(bytes.data() + from, base, size) == 0) continue;
        put32(out, static_cast<uint32_t>(from / kDumpPackBlock));
        const size_t length_at = out.size();
        put32(out, 0);
        encode_block(bytes.data() + from, size, out);
        // The length excludes its own four bytes.
        patch32(out, length_at, static_cast<uint32_t>(out.size() - length_at - 4));
        blocks++;
    }
    patch32(out, count_at, blocks);
}

bool dump_pack_parse(std::vector<uint8_t> bytes, DumpPack& pack, std::string& error) {
    pack.bytes = std::move(bytes);
    pack.entries.clear();
    const std::vector<uint8_t>& b = pack.bytes;
    size_t at = 0, runs = 0;
    while (at < b.size()) {
        const size_t record = at;
        const uint8_t type = b[at++];
        if (type == kRunRecord) {
            if (b.size() - at < kRunMarkSize || std::memcmp(b.data() + at, kRunMark, kRunMarkSize) != 0)
                return error = "not a dump pack's run at byte " + std::to_string(record), false;
            at += kRunMarkSize;
            runs++;
            continue;
        }
        // A dump before the first run marker is refused, which also keeps runs - 1 from wrapping.
        if (type != kDumpRecord || runs == 0)
            return error = "not a dump pack's record at byte " + std::to_string(record), false;
        // Keeps the offset of the type byte; the null target below makes walk_dump check without
        // writing.
        DumpPackEntry entry{{}, record, 0, runs - 1};
        if (!walk_dump(b, at, entry.name, entry.size, nullptr, error)) return false;
        pack.entries.push_back(entry);
    }
    return true;
}

bool dump_pack_read(DumpPackReader& reader, size_t index, const std::vector<uint8_t>*& bytes, std::string& error) {
    const DumpPack& pack = *reader.pack;
    if (index >= pack.entries.size()) return error = "no dump " + std::to_string(index), false;
    const DumpPackEntry& wanted = pack.entries[index];
    const std::string kind = dump_pack_kind(wanted.name);
    auto it = std::find_if(reader.kinds.begin(), reader.kinds.end(),
                           [&](const DumpPackReader::Kind& k) { return k.kind == kind; });
    // Each kind has its own replay state, so alternating between kinds does not start either one
    // over. A last of -1 means nothing is replayed yet.
    if (it == reader.kinds.end()) it = reader.kinds.insert(reader.kinds.end(), {kind, 0, -1, {}});
    DumpPackReader::Kind& state = *it;
    // Going back, or into another run, starts over from nothing.
    if (state.last > static_cast<long>(index) || (state.last >= 0 && state.run != wanted.run)) {
        state.last = -1;
        state.bytes.clear();
    }
    // With last at 4 and index 9, only entries 5 to 9 are looked at; asking for the same index
    // again replays nothing.
    for (size_t i = static_cast<size_t>(state.last + 1); i <= index; i++) {
        const DumpPackEntry& entry = pack.entries[i];
        if (entry.run != wanted.run || dump_pack_kind(entry.name) != kind) continue;
        // A size change starts from zeros, the base the encoder used for such a dump.
        if (state.bytes.size() != entry.size) state.bytes.assign(entry.size, 0);
        size_t at = entry.record + 1;
        std::string name;
        uint32_t size = 0;
        if (!walk_dump(pack.bytes, at, name, size, state.bytes.data(), error)) {
            // The bytes may be half updated by now, so they are dropped and the next read replays
            // from the run's start.
            state.last = -1;
            state.bytes.clear();
            return false;
        }
        state.run = entry.run;
        state.last = static_cast<long>(i);
    }
    // Points into the reader's own state: a later read of this kind changes these bytes, so copy
    // them to keep them.
    bytes = &state.bytes;
    return true;
}
