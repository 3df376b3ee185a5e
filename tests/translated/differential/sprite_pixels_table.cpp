// What the draw and erase routines leave in a display buffer through the
// real hooked blitters: without a priority box the priority drawing copies
// the image's runs as they are; with one, each long of the image is written
// where bytes 1 and 3 of the background's long at the same place lie above
// the actor's priority, and the type's hidden-pixel long elsewhere. The
// recoloured drawing writes (image AND 0xFF00FF00) OR the actor's colour
// there and leaves the buffer's long elsewhere. The erase puts the
// background back in the image's shape. Pixels outside the image's runs
// keep the buffer's bytes.
#include <gtest/gtest.h>

#include <map>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/actor_scene.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace sprite_pixels_table {
namespace {

using namespace actor_scene;

constexpr uint32_t kDrawAndOr = 0x111008, kDrawPriority = 0x1110cc, kErase = 0x1111ae;
constexpr uint32_t kColourTables = kData + 0x1092, kColours = 0x23B00;
constexpr uint32_t kImage = 0x23A00;  // the run list of image 6
constexpr uint32_t kLine = 384;

struct Run {
    uint32_t x, y, count;
};
// Three rows of an image, with a gap in the middle one.
const Run kShape[] = {{4, 0, 2}, {0, 1, 1}, {12, 1, 2}, {8, 2, 1}};

uint32_t image_long(uint32_t row, uint32_t i) { return 0xA0B0C000 | row << 4 | i; }

void put_image() {
    uint32_t at = kImage, place = 0;
    cpu_write32(at, 0x00100003);  // the leading long
    at += 4;
    for (const Run& r : kShape) {
        const uint32_t start = r.y * kLine + r.x;
        cpu_write16(at, static_cast<uint16_t>(start - place));
        cpu_write16(at + 2, static_cast<uint16_t>(r.count));
        at += 4;
        for (uint32_t i = 0; i < r.count; i++, at += 4) cpu_write32(at, image_long(r.y, i));
        place = start + 4 * r.count;
    }
    cpu_write32(at, 0);
    cpu_write32(kRunLists + 4 * 6, kImage);
}

// A case of the draws by priority: with one box of priority 4 over the
// screen or none, and the background's codes under the shape.
struct PriorityCase {
    const char* name;
    bool box;
    uint8_t code1, code3;  // bytes 1 and 3 of each background long
};

// Actor `a` at (40, 50), where `offset` says; the case's box and
// background; the buffer's lines around the shape 0x77.
void put_priority_scene(const PriorityCase& c, uint32_t a, uint32_t offset) {
    put_word(a + 44, 40);
    put_word(a + 46, 50);
    if (c.box) put_screen_box(4);
    for (uint32_t y = 0; y < 3; y++)
        for (uint32_t x = 0; x < 32; x += 4)
            cpu_write32(kBackground + offset + y * kLine + x, 0x11000000u | uint32_t{c.code1} << 16 | 0x2200u | c.code3);
    cpu_fill_memory(kBuffer0 + offset - kLine, 0x77, 5 * kLine);
}

// Whether the image shows: no box, or both codes above its priority.
bool shows(const PriorityCase& c) { return !c.box || (c.code1 > 4 && c.code3 > 4); }

// The buffer's lines around the shape: `drawn` where it says, else as
// put_priority_scene left them.
void expect_buffer(uint32_t offset, const std::map<uint32_t, uint32_t>& drawn) {
    for (uint32_t at = kBuffer0 + offset - kLine; at < kBuffer0 + offset + 4 * kLine; at += 4) {
        const auto it = drawn.find(at);
        ASSERT_EQ(cpu_read32(at), it == drawn.end() ? 0x77777777u : it->second) << std::hex << at;
    }
}

void draws_by_priority() {
    using Case = PriorityCase;
    const Case cases[] = {
        {"no box: copied", false, 0, 0},
        {"both codes above: the image", true, 5, 9},
        {"code 1 at the priority: hidden", true, 4, 9},
        {"code 3 below: hidden", true, 9, 3},
        {"codes 128 and up are above", true, 200, 128},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            clear();
            put_image();
            const uint32_t a = actor(1), offset = 50 * kLine + 40;
            put_word(cpu_read32(a) + 44, 1);  // hidden-pixel long 0x80808080
            put_priority_scene(c, a, offset);
            call_state(object(1), offset, {6, kBuffer0});
            const Snapshot end = run_call(kDrawPriority, interpreted);
            ASSERT_EQ(end.fatal, "");
            const bool visible = shows(c);
            std::map<uint32_t, uint32_t> drawn;
            for (const Run& r : kShape)
                for (uint32_t i = 0; i < r.count; i++)
                    drawn[kBuffer0 + offset + r.y * kLine + r.x + 4 * i] = visible ? image_long(r.y, i) : 0x80808080;
            expect_buffer(offset, drawn);
        }
    });
}

// The same priority cases, recoloured: actor 1 with colour table 1 and
// colour index 2.
void draws_recoloured_by_priority() {
    using Case = PriorityCase;
    const Case cases[] = {
        {"no box: drawn", false, 0, 0},
        {"both codes above: drawn", true, 5, 9},
        {"code 1 at the priority: left", true, 4, 9},
        {"code 3 below: left", true, 9, 3},
        {"codes 128 and up are above", true, 200, 128},
    };
    constexpr uint32_t kColour = 0x00330044;
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            clear();
            put_image();
            cpu_write32(kColourTables + 4, kColours);
            cpu_write32(kColours + 8, kColour);
            const uint32_t a = actor(1), offset = 50 * kLine + 40;
            put_word(a + 38, 1);
            put_word(a + 50, 2);
            put_priority_scene(c, a, offset);
            call_state(object(1), offset, {6, kBuffer0});
            const Snapshot end = run_call(kDrawAndOr, interpreted);
            ASSERT_EQ(end.fatal, "");
            const bool visible = shows(c);
            std::map<uint32_t, uint32_t> drawn;
            for (const Run& r : kShape)
                for (uint32_t i = 0; i < r.count; i++)
                    if (visible)
                        drawn[kBuffer0 + offset + r.y * kLine + r.x + 4 * i] = (image_long(r.y, i) & 0xFF00FF00) | kColour;
            expect_buffer(offset, drawn);
        }
    });
}

// A draw into buffer 1 and the erase of what it drew, after the actor has
// moved on and changed its animation: the shape drawn is filled with the
// background under it, every other pixel keeps the buffer's bytes.
void erase_puts_the_background_back() {
    in_both_modes([&](bool interpreted) {
        clear();
        put_image();
        const uint32_t a = actor(1), offset = 50 * kLine + 40;
        for (uint32_t y = 0; y < 5; y++)
            for (uint32_t x = 0; x < 32; x++)
                cpu_write8(kBackground + offset + (y - 1) * kLine + x, static_cast<uint8_t>(y * 32 + x));
        cpu_fill_memory(kBuffer1 + offset - kLine, 0x77, 5 * kLine);
        cpu_write16(kList + 20, 1);
        call_state(object(1), offset, {6, kBuffer1});
        ASSERT_EQ(run_call(kDrawPriority, interpreted).fatal, "");
        cpu_write32(a + 4, anim(3));  // the animation now: an image set without image 6
        cpu_write32(anim(3) + 68, 0);
        call_state(object(1), offset, {6, kBuffer1, 1});
        ASSERT_EQ(run_call(kErase, interpreted).fatal, "");
        std::map<uint32_t, uint8_t> shape;
        for (const Run& r : kShape)
            for (uint32_t i = 0; i < 4 * r.count; i++)
                shape[offset + r.y * kLine + r.x + i] = static_cast<uint8_t>((r.y + 1) * 32 + r.x + i);
        for (uint32_t at = offset - kLine; at < offset + 4 * kLine; at++) {
            const auto it = shape.find(at);
            ASSERT_EQ(cpu_read8(kBuffer1 + at), it == shape.end() ? 0x77u : it->second) << std::hex << at;
        }
    });
}

bool ready(std::string&) {
    clear();
    return true;
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "sprite_pixels",
        .compared = {{kStackTop - 0x400, kStackTop},
                     {kGameState, kSceneEnd},
                     {kBuffer0 + 40 * kLine, kBuffer0 + 60 * kLine},
                     {kBuffer1 + 40 * kLine, kBuffer1 + 60 * kLine}},
        .ready = ready,
        .fatal_is_a_fault = true,
        .cases = {{"DrawsByPriority", draws_by_priority},
                  {"DrawsRecolouredByPriority", draws_recoloured_by_priority},
                  {"ErasePutsTheBackgroundBack", erase_puts_the_background_back}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace sprite_pixels_table
}  // namespace differential
