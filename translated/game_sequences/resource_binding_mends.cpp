// Declared changes to the binding of a scene's resources (the `mend`
// records of resource_binding.meta). The game takes every count of the
// binding from the loaded data; the tables those counts walk (types,
// animation records, actors, word lists and their words) are entries of the
// scene's resource tree, loaded into one 8192-byte buffer, and the word
// block lands in the progress record. Each table's writes stop where that
// buffer ends, so damaged data cannot make the binding write past it;
// counts that fit are left alone.
#include <cstdint>

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"

namespace mends {
namespace {

// The word block lands at +356 of the 2048-byte progress record.
constexpr int32_t kMostWords = (2048 - 356) / 2;

constexpr uint32_t kGameStateCell = 0x7fd8;  // below A6
constexpr uint32_t kTreeField = 4814, kTypesField = 6792, kActorsField = 6788;
constexpr uint32_t kTreeBytes = 8192;
constexpr uint32_t kTypeBytes = 46, kAnimationBytes = 72, kActorBytes = 54, kWordListBytes = 14;
constexpr uint32_t kTypeAnimations = 4, kWordListSteps = 4;
// The binding's frame: the type count, the animation, word-list and word
// cursors; an actor's word list.
constexpr uint32_t kTypeCount = 4, kAnimationCursor = 8, kWordListCursor = 12, kWordCursor = 16;
constexpr uint32_t kActorWordList = 8;

uint32_t game_state() { return cpu_read32(cpu.a[6] - kGameStateCell); }

// In relocate_animation_blocks (D2 the type index, A3 that type): whether
// the walk is over the scene's own types, the table the binding stored,
// rather than another caller's.
bool walking_the_scene_types() {
    return cpu.a[3] - kTypeBytes * static_cast<uint32_t>(cpu.d[2]) == cpu_read32(game_state() + kTypesField);
}

// How many records of `size` bytes fit from `start` to the end of the
// tree's buffer; none for a table that does not begin inside it (a
// missing entry's 0, or data that points elsewhere).
int32_t records_in_tree(uint32_t start, uint32_t size) {
    const uint32_t tree = cpu_read32(game_state() + kTreeField);
    if (tree == 0 || start < tree || start - tree >= kTreeBytes) return 0;
    return static_cast<int32_t>((kTreeBytes - (start - tree)) / size);
}

}  // namespace

// relocate_animation_blocks, at the head of the loop over a type's image
// sets (D4 the animation record that receives the next set): the sets are
// as many as the type's table holds, whatever the type's own count, and
// each is written into +68 of the next 72-byte record. A record at 0 (a
// missing animation array) or one that begins inside the scene tree's
// buffer but runs past its end gets none, and neither does a record of
// one of the scene's own types that lies outside that buffer (its records
// are all there); the type's remaining sets are left as loaded. Records
// elsewhere for the other callers' types are the game's.
MendAction image_sets_within_tree() {
    const uint32_t record = cpu.d[4];
    const uint32_t tree = cpu_read32(game_state() + kTreeField);
    const bool in_tree = tree != 0 && record >= tree && record - tree < kTreeBytes;
    const bool whole = in_tree && records_in_tree(record, kAnimationBytes) >= 1;
    if (record != 0 && (whole || (!in_tree && !walking_the_scene_types()))) return kMendRun;
    if (mend_first_note())
        log_message(1, "animation image sets without their records in the resource tree are left; "
                       "further ones are not logged");
    return kMendJump;  // on with the next type
}

// relocate_animation_blocks, at the test of its type loop (D2 the index,
// A3 type D2, A2 the top table with the data's count): the walk goes by
// that count, reading each type's records from its +6, also for types
// past the tree's buffer, whose +6 is whatever follows it. Over the
// scene's own types, a type that does not lie whole inside the buffer is
// not relocated, nor any after it: D2 jumps to the count, which stays as
// the data gives it, and their sets stay as loaded.
MendAction relocated_types_within_tree() {
    const uint32_t types = cpu_read32(cpu.a[2]);
    const uint32_t k = static_cast<uint32_t>(cpu.d[2]);
    if (k >= types || !walking_the_scene_types() || records_in_tree(cpu.a[3], kTypeBytes) >= 1) return kMendRun;
    if (mend_first_note())
        log_message(1, "animation blocks of %u actor types: those from type %u on lie past the scene's resource tree "
                       "and are not relocated; further ones are not logged",
                    types, k);
    cpu.d[2] = static_cast<int32_t>(types);
    return kMendRun;
}

// bind_loaded_resources, at the test of the type loop (D2 the index k, A3
// type k, -4(A5) the count the data gives): each type of the count gets its
// animation records, script group and cleared word +44 written, 46 bytes
// apart from the type table on, and the loop leaves k at the count, so the
// scene record and the word block are the second tree's children count and
// count + 1. A type that does not lie whole inside the tree's buffer (a
// missing table's 0 among them) is not written, nor any after it: k jumps to
// the count, and the children that follow the types are those the data
// names. A missing count (-1) binds none and leaves k at 0, as the game has it.
MendAction actor_types_within_tree() {
    const int32_t types = static_cast<int32_t>(cpu_read32(cpu.a[5] - kTypeCount));
    const int32_t k = cpu.d[2];
    if (k >= types || records_in_tree(cpu.a[3], kTypeBytes) >= 1) return kMendRun;
    if (mend_first_note())
        log_message(1, "scene of %d actor types: those from type %d on lie past its resource tree and are not bound; "
                       "further ones are not logged",
                    types, k);
    cpu.d[2] = types;
    return kMendRun;
}

// bind_loaded_resources, after the actor count (low word of D0) came back
// from find_entry_named: each actor of the count gets its type, animation
// and word list written, 54 bytes apart from the actor table on, and the
// game's actor code later walks as many. A count past what the tree's
// buffer holds from there is bounded to that (the stored count too).
MendAction scene_actors_within_tree() {
    const int32_t actors = static_cast<int16_t>(cpu.d[0] & 0xFFFF);
    const int32_t most = records_in_tree(cpu_read32(game_state() + kActorsField), kActorBytes);
    if (actors <= most) return kMendRun;
    if (mend_first_note())
        log_message(1, "scene of %d actors bounded to %d by its resource tree; further ones are not logged", actors,
                    most);
    cpu.d[0] = most;
    return kMendRun;
}

// bind_loaded_resources, at the head of the type loop (A3 the type): the
// type's animation records begin at the animation cursor and the cursor
// moves on by its count (signed word +4) of 72-byte records; the image sets
// are later written into them. A count that would take them past the
// tree's buffer, or a negative one (which moves the cursor back over the
// records before it), is bounded to what fits; the type keeps the bounded
// count, so that the game's later walks of its records agree.
MendAction type_animations_within_tree() {
    const uint32_t type = cpu.a[3];
    const int32_t count = static_cast<int16_t>(cpu_read16(type + kTypeAnimations));
    const int32_t most = records_in_tree(cpu_read32(cpu.a[5] - kAnimationCursor), kAnimationBytes);
    if (count >= 0 && count <= most) return kMendRun;
    const int32_t bounded = count < 0 ? 0 : most;
    if (mend_first_note())
        log_message(1, "actor type of %d animation records bounded to %d by its resource tree; "
                       "further ones are not logged",
                    count, bounded);
    cpu_write16(type + kTypeAnimations, static_cast<uint32_t>(bounded));
    return kMendRun;
}

// bind_loaded_resources, where an actor of kind 1, 6 or 7 (A3) takes the
// next word list: the game writes the list's +10 and moves on by 14 bytes,
// and by the list's count (signed word +4) of path words. More path actors
// than the tree's buffer holds lists for would have the binding write past
// it: such an actor is left without a list, its +8 cleared rather than
// keeping the loaded value (the path set-up writes through +8, and leaves an
// actor without one as it is), and the code after the binding of lists goes
// on. A list whose words would run past the buffer, or whose count is
// negative, keeps only the words that fit.
MendAction path_word_list_within_tree() {
    const uint32_t list = cpu_read32(cpu.a[5] - kWordListCursor);
    if (records_in_tree(list, kWordListBytes) < 1) {
        if (mend_first_note())
            log_message(1, "scene's path actors outrun their word lists: those left over get none; "
                           "further ones are not logged");
        cpu_write32(cpu.a[3] + kActorWordList, 0);
        return kMendJump;  // past the list's binding
    }
    const int32_t steps = static_cast<int16_t>(cpu_read16(list + kWordListSteps));
    const int32_t most = records_in_tree(cpu_read32(cpu.a[5] - kWordCursor), 2);
    if (steps >= 0 && steps <= most) return kMendRun;
    const int32_t bounded = steps < 0 ? 0 : most;
    if (mend_first_note())
        log_message(1, "path of %d words bounded to %d by its resource tree; further ones are not logged", steps,
                    bounded);
    cpu_write16(list + kWordListSteps, static_cast<uint32_t>(bounded));
    return kMendRun;
}

// bind_loaded_resources, after the word block's count (D0) came back from
// find_entry_at: the game copies twice that many bytes into the progress
// record unchecked, so a count past the record's end overwrites what
// follows it, and a missing block (-1) asks for a copy of -2 bytes. The
// count is bounded to what fits (none for a negative one); logged once.
MendAction word_block_within_progress_record() {
    const int32_t words = cpu.d[0];
    if (words >= 0 && words <= kMostWords) return kMendRun;
    if (mend_first_note())
        log_message(1, "scene word block of %d words bounded to the progress record; further ones are not logged",
                    words);
    cpu.d[0] = words < 0 ? 0 : kMostWords;
    return kMendRun;
}

}  // namespace mends
