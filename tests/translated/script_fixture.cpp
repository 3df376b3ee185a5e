/*
 * Fills emulated memory with the linked records a test starts from, then adds scripts to them.
 * build() has to run first: it clears the region, rewinds the script cursor and links the records,
 * with one shared empty list in every list slot. A test then makes lists with list(), which carves
 * arrays and records from that cursor, and hooks the returned addresses in with set_scene_list()
 * or set_actor_list(). words() and longs() turn values into big-endian byte strings.
 */
#include "tests/translated/script_fixture.h"

#include "machine/memory.h"

namespace script_fixture {
namespace {

// The next free script address. Addresses of lists made before a build() are stale after it, since
// the space is cleared and handed out again.
uint32_t cursor = kScripts;

// Sizes round up to four bytes: a request for 5 moves the cursor by 8. A request for 0 returns the
// cursor and leaves it in place.
uint32_t take(uint32_t bytes) {
    const uint32_t at = cursor;
    cursor += (bytes + 3) & ~3u;
    return at;
}

// The record holds the word count at +8 and the array's address at +16, with no record in between
// as a list has.
uint32_t clause(const Clause& words) {
    const uint32_t array = take(4 * static_cast<uint32_t>(words.size()));
    for (size_t i = 0; i < words.size(); i++) cpu_write32(array + 4 * static_cast<uint32_t>(i), words[i]);
    const uint32_t record = take(20);
    cpu_write32(record + 8, static_cast<uint32_t>(words.size()));
    cpu_write32(record + 16, array);
    return record;
}

// A script table record: +16 a record whose +12 is the array of lists.
void tables(uint32_t record, uint32_t inner, uint32_t lists) {
    cpu_write32(record + 16, inner);
    cpu_write32(inner + 12, lists);
}

}  // namespace

void build() {
    // This range includes the script area. The cells based on kData lie outside it and are not
    // cleared here.
    cpu_fill_memory(kG, 0, kEnd - kG);
    cursor = kScripts;
    cpu_write32(kGameStateCell, kG);
    cpu_write32(kG + 6908, kP);
    cpu_write32(kG + 178, kTimerList);
    cpu_write32(kG + 6788, kActors);
    cpu_write32(kG + 5018, kPlayer);
    cpu_write32(kG + 5096, kScene);
    tables(kScene, kSceneTables, kSceneLists);
    cpu_write16(kG + 5106, 100);  // maximum hit points
    cpu_write16(kG + 5000, 3);    // the current slot-table entry
    for (uint32_t n = 0; n < kActorCount; n++) {
        cpu_write32(actor(n) + 12, actor_object(n));
        cpu_write16(actor(n) + 30, static_cast<uint16_t>(40 + 10 * n));  // home x
        cpu_write16(actor(n) + 32, static_cast<uint16_t>(60 + n));       // home y
    }
    cpu_write32(kPlayer, kPlayerType);
    cpu_write32(kPlayer + 12, kPlayerObject);
    cpu_write16(kPlayer + 34, 60);
    cpu_write16(kPlayer + 44, 100);
    cpu_write16(kPlayer + 46, 50);
    cpu_write32(kSubject, kSubjectType);
    cpu_write32(kSubject + 12, kSubjectObject);
    cpu_write16(kSubject + 44, 100);
    cpu_write16(kSubject + 46, 50);
    cpu_write16(kSubjectType + 0, 24);  // height
    cpu_write16(kSubjectType + 2, 16);  // width
    cpu_write32(kSubjectType + 10, kSubjectScripts);
    cpu_write16(kSubjectType + 18, 0x0123);
    tables(kSubjectScripts, kSubjectTables, kSubjectLists);
    // With no clauses the array takes no space and shares its address with the inner record; the
    // count of 0 says that nothing is listed there.
    const uint32_t empty = list({});
    for (uint32_t n = 0; n < 4; n++) {
        set_scene_list(n, empty);
        set_actor_list(n, empty);
        cpu_write32(kExitNames + 4 * n, 400 + 8 * n);
    }
    const int16_t fall[] = {2, 3, 4, 5, 6, 7, 8, 0};
    for (uint32_t i = 0; i < 8; i++) cpu_write16(kFallTable + 2 * i, static_cast<uint16_t>(fall[i]));
    // Negative entries are stored as two's complement words, so -6 becomes 0xFFFA.
    const int16_t hop[] = {2, -6, 2, -4, 2, -2, 2, 0, 2, 2, 2, 4, 2, 6, 99, 0};
    for (uint32_t i = 0; i < 16; i++) cpu_write16(kHopTable + 2 * i, static_cast<uint16_t>(hop[i]));
}

// The array is reserved before the clauses it points to. Right after build(), one clause of two
// words gives the array at 0x25024, the words at 0x25028, the clause record at 0x25030, the inner
// record at 0x25044 and the list at 0x25054.
uint32_t list_with_count(const std::vector<Clause>& clauses, uint32_t count) {
    const uint32_t array = take(4 * static_cast<uint32_t>(clauses.size()));
    for (size_t i = 0; i < clauses.size(); i++) cpu_write32(array + 4 * static_cast<uint32_t>(i), clause(clauses[i]));
    const uint32_t inner = take(16);
    cpu_write32(inner + 12, array);
    const uint32_t record = take(20);
    cpu_write32(record + 8, count);
    cpu_write32(record + 16, inner);
    return record;
}

uint32_t list(const std::vector<Clause>& clauses) {
    return list_with_count(clauses, static_cast<uint32_t>(clauses.size()));
}

void set_scene_list(uint32_t n, uint32_t l) { cpu_write32(kSceneLists + 4 * n, l); }
void set_actor_list(uint32_t n, uint32_t l) { cpu_write32(kSubjectLists + 4 * n, l); }
uint16_t progress(uint32_t n) { return cpu_read16(kP + 2 * n); }

std::string words(std::initializer_list<uint16_t> values) {
    std::string s;
    for (uint16_t v : values) s += {static_cast<char>(v >> 8), static_cast<char>(v)};
    return s;
}

// The high word goes first, so 0x00012345 gives the bytes 00 01 23 45.
std::string longs(std::initializer_list<uint32_t> values) {
    std::string s;
    for (uint32_t v : values) s += words({static_cast<uint16_t>(v >> 16), static_cast<uint16_t>(v)});
    return s;
}

}  // namespace script_fixture
