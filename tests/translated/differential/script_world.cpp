/*
 * Lays linked records out at fixed addresses in the emulated memory, hands out script lists built
 * there, and reads back which watched routines were called. The only state kept here is one
 * allocation cursor; everything else lives in the emulated memory or in call_watch's log.
 * install() comes first, since it places the name strings and starts the watch. build() then gives
 * a fresh world whenever one is wanted, and the setters change single parts of it afterwards. A
 * rebuild rewinds the cursor and empties the log, so list addresses and changes from before it no
 * longer hold.
 */
#include "tests/translated/differential/script_world.h"

#include <utility>

#include "machine/memory.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/catalogue_names.h"
#include "tests/translated/differential/actor_world.h"
#include "tests/translated/differential/entry_trees.h"

namespace script_world {
namespace {

uint32_t cursor = kScripts;

// Hands out script memory in steps of four bytes: 5 bytes move the cursor by 8. A request for 0
// bytes leaves it in place, so an empty list's clause array has the same address as the record
// taken next; its count of 0 marks the array as empty.
uint32_t take(uint32_t bytes) {
    const uint32_t at = cursor;
    cursor += (bytes + 3) & ~3u;
    return at;
}

// Returns the address of the 20-byte record, not of the words: the count is at +8 and the array's
// address at +16. The other fields hold the zeros of build()'s fill.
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

// In Callee's order.
const std::vector<uint32_t>& watched() {
    // An entry's position plus one is its Callee value, because the enum starts at 1. An entry
    // added or moved here needs the same change in the enum, or calls_of() picks out the wrong
    // routine.
    static const std::vector<uint32_t> entries = {
        catalogue::entry_of("post_deferred_call"),
        catalogue::entry_of("list_push_front"),
        catalogue::entry_of("list_append"),
        catalogue::entry_of("alloc_pool_object"),
        catalogue::entry_of("free_pool_object"),
        catalogue::entry_of("set_actor_handler"),
        catalogue::entry_of("get_entry_named"),
        catalogue::entry_of("next_random"),
        catalogue::entry_of("play_sound_effect"),
        catalogue::entry_of("damage_player"),
        catalogue::entry_of("reset_task_and_set_state"),
        catalogue::entry_of("actor_set_animation"),
        catalogue::entry_of("actor_screen_offset"),
        catalogue::entry_of("start_actor_group_112488_1126e2"),
        catalogue::entry_of("script_swap_actor_handler"),
        catalogue::entry_of("script_start_contact_blink"),
        catalogue::entry_of("script_pay_from_counter"),
        catalogue::entry_of("script_adjust_counters"),
        catalogue::entry_of("activate_actor_object"),
        catalogue::entry_of("claim_free_slot54"),
        catalogue::entry_of("actor_handler_1124c4"),
        catalogue::entry_of("find_slot_entry"),
        catalogue::entry_of("setup_health_icons"),
        catalogue::entry_of("update_health_icons"),
        catalogue::entry_of("update_number_display"),
    };
    return entries;
}

// The scene's resource tree, resolved as loading leaves it: a group of two
// references, "pickup" and "pickanim", to the pickups' entries.
void put_tree() {
    entry_trees::put_resolved_group(kTree, {{"pickup", kPickupEntry}, {"pickanim", kPickanimEntry}});
}

}  // namespace

std::vector<differential::MemoryRange> compared() {
    return {{differential::kStackTop - 0x400, differential::kStackTop},
            {kData, kData + 0x1C00},
            {kG, kEnd},
            {call_watch::kArea, call_watch::kAreaEnd}};
}

bool install(std::string& error) {
    // The module's literals that the pickups' lookup names, as the module
    // has them (the units' code is placed, the module's data is not).
    for (const auto& [at, name] : {std::pair<uint32_t, std::string>{0x102d34, "pickup"}, {0x102d3d, "pickanim"}})
        cpu_copy_to_memory(at, name.c_str(), static_cast<uint32_t>(name.size()) + 1);
    // The strings above lie outside the range build() clears, so placing them once is enough for
    // every later rebuild.
    build();
    return call_watch::watch_calls(watched(), error);
}

void uninstall() { call_watch::stop_watching(); }

// The queue's event and signal mask, the sound driver's attenuation.
uint32_t kernel(uint32_t code, uint32_t next) { return actor_world::kernel(code, next); }

// The fill must come first, as it wipes kG to kEnd, scripts included. Cells in the data area lie
// outside that range and keep their old values unless they are written one by one below.
void build() {
    cpu_fill_memory(kG, 0, kEnd - kG);
    cursor = kScripts;
    cpu_write32(kGameStateCell, kG);
    cpu_write32(kG + 6908, kP);
    cpu_write32(kG + 178, kTimerList);
    cpu_write32(kG + 6788, kActors);
    cpu_write32(kG + 5018, kPlayer);
    cpu_write32(kG + 5096, kScene);
    cpu_write32(kG + 4868, kTree);
    tables(kScene, kSceneTables, kSceneLists);
    cpu_write16(kG + 5106, 100);  // maximum hit points
    cpu_write16(kG + 5000, 3);    // the current slot-table entry
    // Actor and object point at each other, through +12 and +46. Actor 3, for example, has its
    // home at x 70, y 63. The fixed places leave room for eight actors: a ninth object would run
    // into the queue's ring at 0x24800.
    for (uint32_t n = 0; n < kActorCount; n++) {
        cpu_write32(actor(n), kActorType);
        cpu_write32(actor(n) + 12, actor_object(n));
        cpu_write16(actor(n) + 26, kActorKind);
        cpu_write16(actor(n) + 30, static_cast<uint16_t>(40 + 10 * n));  // home x
        cpu_write16(actor(n) + 32, static_cast<uint16_t>(60 + n));       // home y
        cpu_write16(actor_object(n), 8);  // allocated, in no list
        cpu_write32(actor_object(n) + 46, actor(n));
    }
    cpu_write16(kActorType + 0, 20);
    cpu_write16(kActorType + 2, 12);
    cpu_write32(kPlayer, kPlayerType);
    cpu_write32(kPlayer + 12, kPlayerObject);
    cpu_write16(kPlayer + 34, 60);
    cpu_write16(kPlayer + 44, 100);
    cpu_write16(kPlayer + 46, 50);
    cpu_write32(kSubject, kSubjectType);
    cpu_write32(kSubject + 12, kSubjectObject);
    cpu_write16(kSubject + 26, kActorKind);
    cpu_write16(kSubject + 44, 100);
    cpu_write16(kSubject + 46, 50);
    cpu_write32(kSubjectObject + 46, kSubject);
    cpu_write16(kSubjectType + 0, 24);  // height
    cpu_write16(kSubjectType + 2, 16);  // width
    cpu_write32(kSubjectType + 10, kSubjectScripts);
    cpu_write16(kSubjectType + 4, kAnimationCount);
    cpu_write32(kSubjectType + 6, kAnimations);
    cpu_write16(kSubjectType + 18, 0x0123);
    // Only the first byte of each 72-byte record is set: animation 3 starts at kAnimations + 216
    // and holds frame 13.
    for (uint32_t n = 0; n < kAnimationCount; n++) cpu_write8(kAnimations + 72 * n, static_cast<uint8_t>(kFirstFrame + n));
    tables(kSubjectScripts, kSubjectTables, kSubjectLists);
    // All eight slots share this one empty list. The setters replace a slot's pointer and leave
    // the shared record alone.
    const uint32_t empty = list({});
    for (uint32_t n = 0; n < 4; n++) {
        set_scene_list(n, empty);
        set_actor_list(n, empty);
        cpu_write32(kExitNames + 4 * n, 400 + 8 * n);
    }
    const int16_t fall[] = {2, 3, 4, 5, 6, 7, 8, 0};
    for (uint32_t i = 0; i < 8; i++) cpu_write16(kFallTable + 2 * i, static_cast<uint16_t>(fall[i]));
    const int16_t hop[] = {2, -6, 2, -4, 2, -2, 2, 0, 2, 2, 2, 4, 2, 6, 99, 0};
    for (uint32_t i = 0; i < 16; i++) cpu_write16(kHopTable + 2 * i, static_cast<uint16_t>(hop[i]));
    // The timer list, empty, its pool the effect object.
    pool({kEffectObject});
    // The deferred-call queue: empty, its ring of kRingSlots slots.
    cpu_write16(kA6 - 0x6a6a, kRingSlots);
    // These cells are in the data area, which the fill does not reach. Without the explicit zeros,
    // a queue filled by fill_queue() would stay full after a rebuild.
    for (uint32_t cell : {0x6a66u, 0x6a62u, 0x6a5eu, 0x6a54u, 0x6a50u}) cpu_write32(kA6 - cell, 0);
    cpu_write16(kA6 - 0x6a48, 0);
    cpu_write32(kA6 - 0x6a4c, kRing);
    cpu_write32(kA6 - 0x793e, 0x00010009);
    // Global effects of 6 bytes: the offset in the bank, the sectors last.
    cpu_write32(kG + 6938, kSounds);
    cpu_write32(kG + 6954, kSoundBank);
    // Effect 3, for example, gets offset 0x300 and 4 sectors.
    for (uint32_t n = 0; n < 5; n++) {
        cpu_write32(kSounds + 6 * n, 0x100 * n);
        cpu_write16(kSounds + 6 * n + 4, static_cast<uint16_t>(n + 1));
    }
    put_tree();
    clear_log();
}

void clear_log() { call_watch::clear(); }

std::vector<Call> calls() {
    std::vector<Call> all;
    for (const call_watch::Call& c : call_watch::calls()) all.push_back({c.who, c.d0, c.d1, c.stack[0]});
    return all;
}

// Keeps the calls in log order but drops their place among the other callees; to check the order
// between routines, use calls().
std::vector<Call> calls_of(Callee callee) {
    std::vector<Call> some;
    for (const Call& c : calls())
        if (c.callee == callee) some.push_back(c);
    return some;
}

// Walks the objects backwards so that each can store the address of the one after it at +56. For
// {A, B}, B gets 0, A gets B, and the head at +32 becomes A. With no objects the head is 0 and the
// pool is exhausted.
void pool(std::initializer_list<uint32_t> objects) {
    empty_list();
    uint32_t next = 0;
    for (auto it = std::rbegin(objects); it != std::rend(objects); ++it) {
        cpu_write16(*it, 0);
        cpu_write32(*it + 56, next);
        next = *it;
    }
    cpu_write32(kTimerList + 32, next);
}

// Leaves the free chain at +32 as it is, so records that were on the list do not return to the
// pool; pool() sets both.
void empty_list() {
    cpu_write32(kTimerList + 24, 0);
    cpu_write32(kTimerList + 28, 0);
}

// Writes all eight flags, so nothing remains of an earlier setting: 3 marks actors 0 to 2 and
// frees 3 to 7.
void pickups_in_use(uint32_t used) {
    for (uint32_t n = 0; n < kPickupCount; n++) cpu_write16(pickup_actor(n) + 38, n < used ? 1 : 0);
}

uint16_t seed_giving(uint16_t value) {
    // seed' = seed x 0x5731 + 1 (mod 65536); 0x5731 is odd, so it has an inverse.
    uint32_t inverse = 1;
    // Newton's step doubles the number of correct low bits. Starting from 1, right for any odd
    // number in its lowest bit, four steps reach 16 bits and the fifth is spare.
    for (int k = 0; k < 5; k++) inverse = inverse * (2u - 0x5731u * inverse) & 0xFFFF;
    // Undoes the step: value 1 gives seed 0, and 0x5732 gives seed 1. For value 0 the subtraction
    // wraps, which is harmless because only the low 16 bits are kept.
    return static_cast<uint16_t>((value - 1u) * inverse);
}

// Raises only the count of waiting calls; the ring's slots keep their contents.
void fill_queue() { cpu_write32(kA6 - 0x6a5e, kRingSlots); }

uint32_t list_with_count(const std::vector<Clause>& clauses, uint32_t count) {
    // The array is reserved before the loop because clause() moves the same cursor; its entries
    // must stay next to each other.
    const uint32_t array = take(4 * static_cast<uint32_t>(clauses.size()));
    for (size_t i = 0; i < clauses.size(); i++) cpu_write32(array + 4 * static_cast<uint32_t>(i), clause(clauses[i]));
    const uint32_t inner = take(16);
    cpu_write32(inner + 12, array);
    const uint32_t record = take(20);
    // The count is stored apart from the array's real length: three clauses with a count of 2
    // leave the third in memory, uncounted.
    cpu_write32(record + 8, count);
    cpu_write32(record + 16, inner);
    return record;
}

uint32_t list(const std::vector<Clause>& clauses) {
    return list_with_count(clauses, static_cast<uint32_t>(clauses.size()));
}

// build() fills slots 0 to 3; a higher slot holds 0 until it is set here.
void set_scene_list(uint32_t n, uint32_t l) { cpu_write32(kSceneLists + 4 * n, l); }
void set_actor_list(uint32_t n, uint32_t l) { cpu_write32(kSubjectLists + 4 * n, l); }
// The index counts words, not bytes: progress(400) reads at kP + 800.
uint16_t progress(uint32_t n) { return cpu_read16(kP + 2 * n); }

std::string words(std::initializer_list<uint16_t> values) {
    std::string s;
    // The high byte goes first whatever the host's byte order, and zero bytes are kept: 0x0107
    // becomes the two bytes 01 07.
    for (uint16_t v : values) s += {static_cast<char>(v >> 8), static_cast<char>(v)};
    return s;
}

std::string longs(std::initializer_list<uint32_t> values) {
    std::string s;
    // High word first, so 0x00010009 becomes 00 01 00 09.
    for (uint32_t v : values) s += words({static_cast<uint16_t>(v >> 16), static_cast<uint16_t>(v)});
    return s;
}

}  // namespace script_world
