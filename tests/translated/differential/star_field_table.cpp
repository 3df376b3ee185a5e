// The star field and the colour ramp: 75 stars flying out of the centre of
// a byte-per-pixel buffer, and a 29-colour ramp rotated into CLUT entries
// 0-28. Colour loading, the arithmetic, the random numbers and the driver
// binding's FCT write are the module's own; the kernel logs the block that
// write hands over.
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/fct_block_writes.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace star_field_table {
namespace {

namespace writes_log = fct_block_writes;

// The game's random numbers: seed := seed x 0x04B05731 + 1 (mod 65536).
uint16_t next_seed(uint16_t seed) { return static_cast<uint16_t>(seed * 0x04B05731u + 1); }

// init_star and step_star take a star's address in D0; the cases call the other four with nothing
// meaningful there.
constexpr uint32_t kInitStar = 0x103472, kStepStar = 0x10350e, kStepAll = 0x1035b2, kInitAll = 0x1035e4,
                   kBuildRamp = 0x103616, kRotateRamp = 0x10367e;
// This cell lies at data+0x28.
constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8;
constexpr uint32_t kRampCell = kModuleA6 - 0x7fe2;      // data+0x1E
constexpr uint32_t kRotationWord = kModuleA6 - 0x73ac;  // data+0x0C54
// GameState, stars and ramp lie in one stretch that a single fill can clear. The 75 stars end at
// 0x23546, below the ramp, and the ramp's 87 bytes end at 0x23857, so what follows up to kDataEnd
// can show a write past the ramp.
constexpr uint32_t kGameState = 0x20000, kStars = 0x23000, kRamp = 0x23800, kDataEnd = 0x23900;
// 92160 bytes are 240 lines of 384 pixels.
constexpr uint32_t kBuffer = 0x40000, kBufferEnd = kBuffer + 92160;
// A star's 18 bytes are x and y at +0 and +2, the long address of its last pixel at +4, then words
// for the velocities (+8, +10), colour (+12), life (+14) and age (+16).
constexpr uint32_t kStarCount = 75, kStarSize = 18;
constexpr uint32_t kPath = 9;
// The four values differ, so a write sent to the wrong plane or the wrong set shows in the log.
constexpr uint32_t kFctA[2] = {0x0101, 0x0111}, kFctB[2] = {0x0202, 0x0212};

uint32_t star(uint32_t k) { return kStars + kStarSize * k; }
// Read as signed, because velocities and positions may be negative.
int16_t word(uint32_t address) { return static_cast<int16_t>(cpu_read16(address)); }
void put_word(uint32_t address, int v) { cpu_write16(address, static_cast<uint16_t>(v)); }

// Clears the areas first, then stores the pointers and the seed, since most of those cells lie
// inside the cleared stretch. The rotation word and the write log are not touched here; a caller
// that needs them sets them itself.
void scene(uint16_t seed) {
    cpu_fill_memory(kGameState, 0, kDataEnd - kGameState);
    cpu_fill_memory(kBuffer, 0, kBufferEnd - kBuffer);
    cpu_write32(kGameStateCell, kGameState);
    cpu_write32(kRampCell, kRamp);
    cpu_write32(kGameState + 8, kPath);
    // The sets of a plane are 8 bytes apart: plane A's at +16 and +24, plane B's at +32 and +40.
    for (uint32_t i = 0; i < 2; i++) {
        cpu_write32(kGameState + 16 + 8 * i, kFctA[i]);
        cpu_write32(kGameState + 32 + 8 * i, kFctB[i]);
    }
    cpu_write32(kGameState + 4038, kBuffer);
    cpu_write32(kGameState + 9964, kStars);
    cpu_write16(kGameState + 6912, seed);
}

// A star somewhere in flight: near the edges now and then, any life and age.
void any_star(uint32_t at, Generator& g) {
    // Three times in four the column is anywhere from 2 to 381; otherwise it is 2 to 5 or 378 to
    // 381. A star counts as inside from column 4 to 379, so both sides of each edge come up often.
    const int x8 = g.below(4) ? 2 + static_cast<int>(g.below(380)) : static_cast<int>(g.below(2)) * 376 + 2 + static_cast<int>(g.below(4));
    // The same for lines: 2 to 237, or close to an edge at 2 to 5 or 234 to 237, where 4 to 235 is
    // inside.
    const int y8 = g.below(4) ? 2 + static_cast<int>(g.below(236)) : static_cast<int>(g.below(2)) * 232 + 2 + static_cast<int>(g.below(4));
    // Positions are in eighths of a pixel, so the low three bits are a random fraction.
    put_word(at + 0, x8 * 8 + static_cast<int>(g.below(8)));
    put_word(at + 2, y8 * 8 + static_cast<int>(g.below(8)));
    // The step erases the byte at this address, so it has to point into the buffer.
    cpu_write32(at + 4, kBuffer + g.below(kBufferEnd - kBuffer));
    put_word(at + 8, static_cast<int>(g.below(65)) - 32);
    put_word(at + 10, static_cast<int>(g.below(65)) - 32);
    put_word(at + 12, 1 + static_cast<int>(g.below(4)));
    // One time in three life is only 0 to 2, which makes the speed-up branch frequent.
    put_word(at + 14, static_cast<int>(g.below(g.below(3) ? 64 : 3)));
    put_word(at + 16, static_cast<int>(g.below(4)));
}

// The scene is made first because it clears what the later lines fill with random values.
void state(const Routine& r, const Round&, Generator& g) {
    scene(static_cast<uint16_t>(g.any()));
    for (uint32_t k = 0; k < kStarCount; k++) any_star(star(k), g);
    for (uint32_t a = kBuffer; a < kBufferEnd; a += 4096) cpu_write32(a + g.below(4000), g.any());
    for (uint32_t a = kRamp; a < kDataEnd; a += 4) cpu_write32(a, g.any());
    cpu_write16(kGameState + 12, static_cast<uint16_t>(g.below(2)));
    cpu_write16(kGameState + 14, static_cast<uint16_t>(g.below(2)));
    // The edges of the rotation: the last values that still count up (27, 28), those that go back
    // to 0 (29 and beyond), and a negative word.
    static const int rotations[] = {-1, 0, 1, 27, 28, 29, 30, 200};
    put_word(kRotationWord, g.below(2) ? rotations[g.below(8)] : static_cast<int>(g.below(30)));
    // Writes left over from an earlier run would otherwise stay in the log, which is one of the
    // compared areas.
    writes_log::reset({});
    if (r.entry == kInitStar || r.entry == kStepStar) cpu.d[0] = static_cast<int32_t>(star(g.below(kStarCount)));
}

// The defaults are recognisable values: D1 is later expected to come back as 0x11111111, and D0 is
// a filler for routines that take no star.
Snapshot run(uint32_t entry, bool interpreted, uint32_t d0 = 0x0BADF00D) {
    call_state(d0, 0x11111111);
    return run_call(entry, interpreted);
}

// What init_star should leave, from the seed: the five draws in order.
struct Star {
    int16_t x, y, vx, vy, colour, life;
    uint16_t seed;
};

// Works the star out independently of the routine. From seed 0 the first two draws are 1 and
// 0x5732: steps = 0 + 6, vx = 21 - 32 = -11, and x = 1536 - 66 = 1470, which is column 183.
Star expected_start(uint16_t seed) {
    Star s{};
    uint16_t r[5];
    // The seed advances before each value is taken, so the first draw is already the successor of
    // the seed passed in.
    for (uint16_t& v : r) v = seed = next_seed(seed);
    const int steps = (r[0] >> 11) + 6;
    s.vx = static_cast<int16_t>((r[1] >> 10) - 32);
    // This comes before x is computed, so the replaced velocity also shifts the starting place. A
    // vy of 0 is left as it is.
    if (s.vx == 0) s.vx = 1;
    s.vy = static_cast<int16_t>((r[2] >> 10) - 32);
    s.x = static_cast<int16_t>(1536 + steps * s.vx);
    s.y = static_cast<int16_t>(960 + steps * s.vy);
    s.colour = static_cast<int16_t>((r[3] >> 14) + 1);
    s.life = static_cast<int16_t>(r[4] >> 10);
    // Handed back so that the next star's expectation can go on from the same sequence.
    s.seed = seed;
    return s;
}

// The pixel address is the buffer's first byte whatever the position, because a fresh star has not
// been drawn yet; its first step therefore erases that byte.
void expect_started(uint32_t at, const Star& s) {
    EXPECT_EQ(word(at + 0), s.x);
    EXPECT_EQ(word(at + 2), s.y);
    EXPECT_EQ(cpu_read32(at + 4), kBuffer);
    EXPECT_EQ(word(at + 8), s.vx);
    EXPECT_EQ(word(at + 10), s.vy);
    EXPECT_EQ(word(at + 12), s.colour);
    EXPECT_EQ(word(at + 14), s.life);
    EXPECT_EQ(word(at + 16), 0);
}

// The first seed from `from` on whose x velocity is drawn as 0.
uint16_t seed_drawing_no_x_velocity(uint16_t from) {
    // The loop has no bound of its own. It ends because the multiplier is odd, so the generator
    // maps the 65536 seeds one to one and some seed must give a second draw of 0x8000 to 0x83FF.
    for (uint32_t seed = from;; seed++) {
        const uint16_t r1 = next_seed(static_cast<uint16_t>(seed));
        if ((next_seed(r1) >> 10) == 32) return static_cast<uint16_t>(seed);
    }
}

void init_star_draws_five_values() {
    in_both_modes([](bool interpreted) {
        std::vector<uint16_t> seeds = {0, 1, 0x4321, 0xFFFF, seed_drawing_no_x_velocity(0)};
        for (uint16_t seed : seeds) {
            SCOPED_TRACE("seed " + std::to_string(seed));
            scene(seed);
            const Star s = expected_start(seed);
            const Snapshot end = run(kInitStar, interpreted, star(3));
            ASSERT_EQ(end.fatal, "");
            expect_started(star(3), s);
            EXPECT_EQ(cpu_read16(kGameState + 6912), s.seed);
            // D0 is left holding the last draw's top six bits, the same value as the star's life.
            EXPECT_EQ(end.cpu.d[0], s.seed >> 10);
            EXPECT_EQ(end.cpu.d[1], 0x11111111);
            for (int r : {4, 5}) EXPECT_EQ(end.cpu.d[r], 0x1000 * r + 0x11) << "D" << r;
            for (int r : {0, 2}) EXPECT_EQ(end.cpu.a[r], 0xA00000u + 0x10 * r) << "A" << r;
        }
        // The star with no x velocity drawn moves across all the same.
        scene(seed_drawing_no_x_velocity(0));
        ASSERT_EQ(run(kInitStar, interpreted, star(0)).fatal, "");
        // Compared with a literal 1, so this does not lean on the same replacement in
        // expected_start.
        EXPECT_EQ(word(star(0) + 8), 1);
    });
}

// For a case that is not drawn, the after values show the position that put the star outside; the
// test does not compare them, since the restart replaces the record.
struct StepCase {
    const char* what;
    int x, y, vx, vy, life, age;
    int x_after, y_after, vx_after, vy_after, life_after, age_after;
    bool drawn;  // else restarted
};

// When the increased age reaches the life, the star moves a second time at its old speed, then the
// speed doubles, life halves and age returns to 0. With life 4, age 3 and vx 5: 800 + 5 + 5 = 810,
// vx 10, life 2. The edge cases sit on multiples of 8: 3032 is column 379, 3040 is column 380.
const StepCase kStepCases[] = {
    {"a step inside", 800, 800, 5, -3, 10, 2, 805, 797, 5, -3, 10, 3, true},
    {"life runs out: speed doubles, life halves", 800, 800, 5, -3, 4, 3, 810, 794, 10, -6, 2, 0, true},
    {"life 0: a speed-up at every step", 800, 800, -7, 2, 0, 0, 786, 804, -14, 4, 0, 0, true},
    {"life 1", 800, 800, 1, 1, 1, 0, 802, 802, 2, 2, 0, 0, true},
    {"column 4 is inside", 31, 800, 1, 0, 50, 0, 32, 800, 1, 0, 50, 1, true},
    {"column 3 is outside", 33, 800, -2, 0, 50, 0, 31, 800, -2, 0, 50, 1, false},
    {"column 379 is inside", 3030, 800, 2, 0, 50, 0, 3032, 800, 2, 0, 50, 1, true},
    {"column 380 is outside", 3039, 800, 1, 0, 50, 0, 3040, 800, 1, 0, 50, 1, false},
    {"line 4 is inside", 800, 33, 0, -1, 50, 0, 800, 32, 0, -1, 50, 1, true},
    {"line 3 is outside", 800, 32, 0, -1, 50, 0, 800, 31, 0, -1, 50, 1, false},
    {"line 235 is inside", 800, 1886, 0, 1, 50, 0, 800, 1887, 0, 1, 50, 1, true},
    {"line 236 is outside", 800, 1887, 0, 1, 50, 0, 800, 1888, 0, 1, 50, 1, false},
    {"a negative position is outside", 20, 800, -30, 0, 50, 0, -10, 800, -30, 0, 50, 1, false},
};

// The last pixel is erased, then the star is drawn at its new place or
// started afresh from the centre without being drawn.
void step_star_moves_draws_or_restarts() {
    in_both_modes([](bool interpreted) {
        for (const StepCase& c : kStepCases) {
            SCOPED_TRACE(c.what);
            const uint16_t seed = 0x2468;
            // Made anew for each case, so the count of lit pixels below sees this star alone.
            scene(seed);
            const uint32_t at = star(10);
            put_word(at + 0, c.x);
            put_word(at + 2, c.y);
            put_word(at + 8, c.vx);
            put_word(at + 10, c.vy);
            put_word(at + 12, 0x0503);  // only the low byte is drawn
            put_word(at + 14, c.life);
            put_word(at + 16, c.age);
            const uint32_t last = kBuffer + 100 * 384 + 17;
            cpu_write32(at + 4, last);
            cpu_write8(last, 3);
            const Snapshot end = run(kStepStar, interpreted, at);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(cpu_read8(last), 0);
            uint32_t lit = 0;
            for (uint32_t a = kBuffer; a < kBufferEnd; a++) lit += cpu_read8(a) != 0;
            if (c.drawn) {
                EXPECT_EQ(word(at + 0), c.x_after);
                EXPECT_EQ(word(at + 2), c.y_after);
                EXPECT_EQ(word(at + 8), c.vx_after);
                EXPECT_EQ(word(at + 10), c.vy_after);
                EXPECT_EQ(word(at + 14), c.life_after);
                EXPECT_EQ(word(at + 16), c.age_after);
                const uint32_t pixel = kBuffer + static_cast<uint32_t>((c.y_after >> 3) * 384 + (c.x_after >> 3));
                EXPECT_EQ(cpu_read32(at + 4), pixel);
                EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), pixel);
                EXPECT_EQ(cpu_read8(pixel), 3);
                EXPECT_EQ(lit, 1u);
            } else {
                // The restart takes its five draws from the scene's seed, so the whole record is
                // predictable and nothing of the old flight remains.
                expect_started(at, expected_start(seed));
                EXPECT_EQ(lit, 0u);
            }
        }
    });
}

// All 75 started at the first byte of the buffer; the first step of all
// erases that byte and draws each star that stayed inside, in its colour.
void all_stars_start_and_step() {
    in_both_modes([](bool interpreted) {
        scene(0x0777);
        Snapshot end = run(kInitAll, interpreted);
        ASSERT_EQ(end.fatal, "");
        EXPECT_EQ(end.cpu.d[0], 75);
        // The stars share one random sequence: each expectation starts from the seed the previous
        // star left.
        uint16_t seed = 0x0777;
        for (uint32_t k = 0; k < kStarCount; k++) {
            SCOPED_TRACE("star " + std::to_string(k));
            const Star s = expected_start(seed);
            expect_started(star(k), s);
            seed = s.seed;
        }
        // The erase would be invisible on a cleared buffer, so the shared first byte is given a
        // value.
        cpu_write8(kBuffer, 0x44);
        std::vector<uint32_t> pixels;
        // The new places are predicted before the step runs, because the step overwrites the
        // records they are computed from.
        for (uint32_t k = 0; k < kStarCount; k++) {
            const int x = word(star(k)) + word(star(k) + 8), y = word(star(k) + 2) + word(star(k) + 10);
            // A fresh star has age 0, which becomes 1 in this step, so a life of 0 or 1 already
            // brings the second move.
            const bool speed_up = word(star(k) + 14) <= 1;
            const int x8 = (speed_up ? x + word(star(k) + 8) : x) >> 3, y8 = (speed_up ? y + word(star(k) + 10) : y) >> 3;
            if (x8 >= 4 && x8 <= 379 && y8 >= 4 && y8 <= 235) pixels.push_back(kBuffer + static_cast<uint32_t>(y8 * 384 + x8));
        }
        end = run(kStepAll, interpreted);
        ASSERT_EQ(end.fatal, "");
        EXPECT_EQ(end.cpu.d[0], 75);
        // No star can be drawn back onto this byte, since columns and lines below 4 are outside.
        EXPECT_EQ(cpu_read8(kBuffer), 0);
        // Without this the loop below would pass when no star was predicted inside.
        ASSERT_FALSE(pixels.empty());
        for (uint32_t p : pixels) {
            const uint8_t v = cpu_read8(p);
            // Only the range of colours is checked: two stars may land on one pixel, and then the
            // later one's colour stands.
            EXPECT_TRUE(v >= 1 && v <= 4) << std::hex << p;
        }
        for (int r : {4}) EXPECT_EQ(end.cpu.d[r], 0x1000 * r + 0x11) << "D" << r;
        for (int r : {0, 2}) EXPECT_EQ(end.cpu.a[r], 0xA00000u + 0x10 * r) << "A" << r;
    });
}

// The distance from entry 14 sets the two upper bytes in steps of 15, while the low byte stays at
// 239. Entries 0 and 28 are 0xD2D2EF (14 x 15 = 210), entry 14 is 0x0000EF.
uint32_t ramp_entry(int i) {
    const uint32_t k = static_cast<uint32_t>(i < 14 ? 14 - i : i - 14);
    return (15 * k) << 16 | (15 * k) << 8 | 239;
}

void ramp_falls_and_rises() {
    in_both_modes([](bool interpreted) {
        scene(1);
        // A pattern in place of zeros, so that a byte written after the ramp's end can be seen.
        cpu_fill_memory(kRamp, 0x5A, kDataEnd - kRamp);
        const Snapshot end = run(kBuildRamp, interpreted);
        ASSERT_EQ(end.fatal, "");
        EXPECT_EQ(end.cpu.d[0], 15);
        for (int i = 0; i < 29; i++) {
            const uint32_t at = kRamp + 3 * static_cast<uint32_t>(i);
            EXPECT_EQ(static_cast<uint32_t>(cpu_read8(at)) << 16 | static_cast<uint32_t>(cpu_read8(at + 1)) << 8 | cpu_read8(at + 2),
                      ramp_entry(i))
                << "entry " << i;
        }
        EXPECT_EQ(ramp_entry(13), ramp_entry(15));
        EXPECT_EQ(ramp_entry(14), 239u);
        // 29 entries of 3 bytes take 87, so this is the first byte the build must leave alone.
        EXPECT_EQ(cpu_read8(kRamp + 87), 0x5A);
        EXPECT_EQ(end.cpu.d[1], 0x11111111);
        EXPECT_EQ(end.cpu.d[4], 0x4011);
        EXPECT_EQ(end.cpu.a[2], 0xA00020u);
    });
}

struct RotateCase {
    int stored, n;
};

// The stored word, the n it becomes: entry (i + n) mod 29 of the CLUT then
// holds ramp entry i.
const RotateCase kRotateCases[] = {{0, 1}, {5, 6}, {27, 28}, {28, 29}, {29, 0}, {200, 0}, {-1, 0}};

void ramp_rotates_into_the_clut() {
    in_both_modes([](bool interpreted) {
        for (const RotateCase& c : kRotateCases) {
            for (int set : {0, 1}) {
                SCOPED_TRACE("stored " + std::to_string(c.stored) + ", set " + std::to_string(set));
                scene(1);
                // The scene has just cleared the ramp, so it has to be built again before it can
                // be rotated.
                ASSERT_EQ(run(kBuildRamp, interpreted).fatal, "");
                cpu_write16(kGameState + 12, static_cast<uint16_t>(set));
                // Plane B gets the opposite set, so a routine that read the wrong index would
                // write to the other FCT.
                cpu_write16(kGameState + 14, static_cast<uint16_t>(1 - set));
                put_word(kRotationWord, c.stored);
                writes_log::reset({});
                const Snapshot end = run(kRotateRamp, interpreted);
                ASSERT_EQ(end.fatal, "");
                EXPECT_EQ(word(kRotationWord), c.n);
                // Both loads issued, counts of 0 too; their blocks land in bank 0 of plane A.
                const std::vector<writes_log::Write> writes = writes_log::writes();
                // The wrap splits the ramp in two. With n = 6, ramp entries 23 to 28 go to CLUT
                // entries 0 to 5, and entries 0 to 22 go to 6 to 28.
                ASSERT_EQ(writes.size(), 2u);
                uint32_t clut[29] = {};
                for (const writes_log::Write& w : writes) {
                    EXPECT_EQ(w.path, kPath);
                    EXPECT_EQ(w.fct, kFctA[set]);
                    for (uint32_t k = 0; k < w.count; k++) {
                        // CLUT entry 0 sits at position 11 of the table. The subtraction is
                        // unsigned, so a position below 11 becomes a huge number and fails the
                        // bound instead of indexing before the array.
                        const uint32_t entry = w.first - 11 + k;
                        ASSERT_LT(entry, 29u);
                        // The top byte of each instruction names the CLUT entry and the low 24
                        // bits are its colour, so the number must agree with the position.
                        EXPECT_EQ(w.instructions[k] >> 24, 0x80 | entry);
                        clut[entry] = w.instructions[k] & 0xFFFFFF;
                    }
                }
                EXPECT_EQ(writes[0].count, static_cast<uint32_t>(c.n));
                // The array began as zeros and no ramp colour is 0, so an entry that neither load
                // reached fails here.
                for (int i = 0; i < 29; i++) EXPECT_EQ(clut[(i + c.n) % 29], ramp_entry(i)) << "ramp entry " << i;
                EXPECT_EQ(end.cpu.d[0], 0);
                EXPECT_EQ(end.cpu.d[1], 0x11111111);
                EXPECT_EQ(end.cpu.a[0], 0xA00000u);
            }
        }
    });
}

}  // namespace

// Built on the first call and kept for the program's life, so the returned reference stays valid.
// The rotation word is compared as a range of its own because it lies in the module's data, apart
// from the GameState stretch.
const Unit& unit() {
    static const Unit table = {
        .name = "star_field",
        .compared = {{kStackTop - 0x200, kStackTop},
                     {kGameState, kDataEnd},
                     {kBuffer, kBufferEnd},
                     {kRotationWord, kRotationWord + 2},
                     {writes_log::kLogs, writes_log::kLogsEnd}},
        .kernel = writes_log::kernel,
        .state = state,
        .routines = {{"init_star", kInitStar},
                     {"step_star", kStepStar},
                     {"step_all_stars", kStepAll},
                     {"init_all_stars", kInitAll},
                     {"build_colour_ramp", kBuildRamp},
                     {"rotate_colour_ramp", kRotateRamp}},
        .rounds = 16,
        .sweep_rounds = 2,
        .sweep_points = 60,
        .fatal_is_a_fault = true,
        .cases = {{"InitStarDrawsFiveValues", init_star_draws_five_values},
                  {"StepStarMovesDrawsOrRestarts", step_star_moves_draws_or_restarts},
                  {"AllStarsStartAndStep", all_stars_start_and_step},
                  {"RampFallsAndRises", ramp_falls_and_rises},
                  {"RampRotatesIntoTheClut", ramp_rotates_into_the_clut}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace star_field_table
}  // namespace differential
