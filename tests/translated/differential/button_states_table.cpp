// The buttons of the pointer screens: a button drawn in one of its four
// states, the five state routines with the current button and the
// deferred-call queue, the action slots. Fills and copies reach a small
// 8-bit image as pixels: data+0x12DA holds the picture copy that the game's
// screens store there, which runs as it is and is watched, and copies a
// button's picture from a sheet of pictures whose every pixel differs. The
// queue is a ring of four slots, full now and then. The module's stack
// check runs with a limit far below the calls' stack; the kernel answers
// the queue's signal mask and event calls.
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "os9/syscall.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace button_states_table {
namespace {

constexpr uint32_t kRelease = 0x116430, kRunAction = 0x116460, kToggle = 0x1164b4, kHighlight = 0x116664,
                   kReset = 0x1167ae, kToggleKeep = 0x1168d4, kDraw = 0x116a70, kSetActions = 0x116bca,
                   kClearActions = 0x116c8e;
constexpr uint32_t kButtons = 0x20000;    // three 122-byte buttons
constexpr uint32_t kEvent = 0x20400;      // the event record: +0 slot, +22 button
constexpr uint32_t kSource = 0x20500;     // the pictures' area: the sheet
constexpr uint32_t kImage = 0x20520;      // the 8-bit image the buttons are drawn into
constexpr uint32_t kRing = 0x21800;       // the deferred-call queue's four slots of 12 bytes
constexpr uint32_t kPosted = 0x0E0000;    // routines that slots name (never run here)
constexpr uint32_t kButton = 122, kWidth = 32, kHeight = 6;
// The image is one record read two ways: by the fill as a descriptor (kind
// +1, width +2, height +4, line length +6, pixels +12) and by the copy as a
// pixel area (pixels +4, line length +14). With the pixels at height x
// 0x10000 + line length both describe the same 32 x 6 image.
constexpr uint32_t kPixels = kHeight << 16 | kWidth;
// A copy at (-1, -1) of the image starts a line and a pixel before it.
constexpr uint32_t kImageArea = kPixels - kWidth - 1, kImageAreaEnd = kPixels + 0x200;
constexpr uint32_t kSheet = 0x70000, kSheetLine = 64, kSheetLines = 32;  // the pictures
constexpr uint32_t kData = kModuleA6 - 0x8000;
constexpr uint32_t kCurrent = kData + 0x69e, kCopyRoutine = kData + 0x12da;
constexpr uint32_t kCopyImageBlock = 0x10827c;  // what the game's screens store in data+0x12DA
constexpr uint32_t kQueueCapacity = kModuleA6 - 0x6a6a, kQueueTail = kModuleA6 - 0x6a66,
                   kQueueHead = kModuleA6 - 0x6a62, kQueueCount = kModuleA6 - 0x6a5e, kQueueRing = kModuleA6 - 0x6a4c;

// The picture of each state: state 0 at +90, 1 at +98, 2 at +94, 3 at +102.
constexpr uint32_t kPicture[4] = {90, 98, 94, 102};

uint32_t button(uint32_t i) { return kButtons + kButton * i; }

uint32_t answer(uint32_t, uint32_t next) { return os9_ok(next); }

bool ready(std::string& error) { return call_watch::watch_calls({kCopyImageBlock}, error); }

// The sheet's pixel at (x, y): never 0, and different for each of the
// sheet's first 255 pixels of a line's run.
uint8_t sheet_pixel(uint32_t x, uint32_t y) { return static_cast<uint8_t>(1 + (x + 7 * y) % 255); }

void set_picture(uint32_t b, uint32_t state, int16_t x, int16_t y) {
    cpu_write16(b + kPicture[state], static_cast<uint16_t>(x));
    cpu_write16(b + kPicture[state] + 2, static_cast<uint16_t>(y));
}

// A button drawn into the image at (x, y), w x h, in `state`, with every
// picture a copy from a place of its own (state s from (10 + 8s, 20 + 6s),
// in the copy's half pixels); button i at x 2 + 20i.
void plain_button(uint32_t i, uint16_t state) {
    const uint32_t b = button(i);
    cpu_fill_memory(b, 0, kButton);
    for (uint32_t s = 0; s < 4; s++)
        set_picture(b, s, static_cast<int16_t>(10 + 8 * s), static_cast<int16_t>(20 + 6 * s));
    cpu_write16(b + 106, static_cast<uint16_t>(2 + 20 * i));
    cpu_write16(b + 108, 3);
    cpu_write16(b + 86, 4);
    cpu_write16(b + 88, 2);
    cpu_write32(b + 110, kSource);
    cpu_write32(b + 114, kImage);
    cpu_write16(b + 120, state);
}

// The machine every state starts from: a clear image, the sheet, no copy
// watched yet, an empty queue of four, the game's picture copy in
// data+0x12DA, three plain buttons, no current button.
void clean() {
    cpu_fill_memory(kButtons, 0, 0x2000);
    cpu_fill_memory(kImageArea, 0, kImageAreaEnd - kImageArea);
    for (uint32_t y = 0; y < kSheetLines; y++)
        for (uint32_t x = 0; x < kSheetLine; x++) cpu_write8(kSheet + kSheetLine * y + x, sheet_pixel(x, y));
    call_watch::clear();
    cpu_fill_memory(kData, 0, 0x1660);  // up to the jump table
    cpu_write32(kData + 4, kStackTop - 0x1000);  // the stack check's limit and low-water mark
    cpu_write32(kData + 8, kStackTop);
    cpu_write8(kImage + 1, 0x51);
    cpu_write16(kImage + 2, kWidth);
    cpu_write16(kImage + 4, kHeight);
    cpu_write16(kImage + 6, kWidth);
    cpu_write32(kImage + 12, kPixels);
    cpu_write32(kSource + 4, kSheet);
    cpu_write16(kSource + 14, kSheetLine);
    cpu_write32(kCopyRoutine, kCopyImageBlock);
    cpu_write16(kQueueCapacity, 4);
    cpu_write32(kQueueRing, kRing);
    for (uint32_t i = 0; i < 3; i++) plain_button(i, 0);
}

void set_d0(uint32_t v) { cpu.d[0] = static_cast<int32_t>(v); }
void set_d1(uint32_t v) { cpu.d[1] = static_cast<int32_t>(v); }

int16_t coordinate(Generator& g) {
    switch (g.below(6)) {
        case 0: return -1;
        case 1: return static_cast<int16_t>(g.any());
        default: return static_cast<int16_t>(g.below(40)) - 4;
    }
}

// Random buttons: pictures with and without a picture or a fill, rectangles
// on the image or partly off it, any state, slots with and without
// routines; a current button or not; a queue with room or full; an event on
// one of the buttons.
void state(const Routine&, const Round&, Generator& g) {
    clean();
    for (uint32_t i = 0; i < 3; i++) {
        const uint32_t b = button(i);
        for (uint32_t s = 0; s < 4; s++)
            set_picture(b, s, g.below(4) == 0 ? -1 : coordinate(g), g.below(4) == 0 ? -1 : coordinate(g));
        cpu_write16(b + 106, static_cast<uint16_t>(g.below(36) - 2));
        cpu_write16(b + 108, static_cast<uint16_t>(g.below(20) - 2));
        cpu_write16(b + 86, static_cast<uint16_t>(g.below(8)));
        cpu_write16(b + 88, static_cast<uint16_t>(g.below(5)));
        cpu_write16(b + 120, static_cast<uint16_t>(g.below(6) == 0 ? g.any() : g.below(4)));
        for (uint32_t k = 0; k < 7; k++) {
            cpu_write32(b + 30 + 8 * k, g.below(3) == 0 ? 0 : kPosted + k);
            cpu_write32(b + 34 + 8 * k, g.below(7));
        }
    }
    for (uint32_t p = 0; p < kWidth * kHeight; p += 4) cpu_write32(kPixels + p, g.any());
    cpu_write32(kCurrent, g.below(2) ? 0 : button(g.below(3)));
    const uint32_t count = g.below(5);
    cpu_write32(kQueueCount, count);
    cpu_write32(kQueueHead, g.below(4));
    cpu_write32(kQueueTail, (cpu_read32(kQueueHead) + count) % 4);
    cpu_write32(kEvent, g.below(7));
    cpu_write32(kEvent + 22, button(g.below(3)));
}

void state_routine(Generator& g) {
    set_d0(0xFB000000 | g.below(0x100));
    set_d1(kEvent);
}

void draw(Generator& g) {
    set_d0(button(g.below(3)));
    static const uint32_t states[] = {0, 1, 2, 3, 4, 0xFFFF, 0x10002};
    set_d1(g.below(6) == 0 ? g.any() : states[g.below(7)]);
}

void set_actions(Generator& g) {
    set_d0(button(g.below(3)));
    set_d1(g.below(3) == 0 ? g.any() : g.below(0x400));
    g.push(g.below(7));
    g.push(kPosted + 0x100 + g.below(16));
}

// The mode in_both_modes runs a body in.
bool interpreted = false;

// A call from the entry state of a library call (A6 the data area, the
// other registers fixed) in the mode of in_both_modes; D0 comes back.
uint32_t call(uint32_t entry, uint32_t d0, uint32_t d1 = 0, const std::vector<uint32_t>& stack = {}) {
    return call_from_entry_state(entry, interpreted, d0, d1, stack);
}
template <class Body>
void in_both_modes(Body body) {
    differential::in_both_modes(interpreted, body);
}

// What the copy was given at its k-th call: D0, D1, then the six stacked
// longs.
std::vector<uint32_t> copy_logged(uint32_t k) {
    const std::vector<call_watch::Call> log = call_watch::calls();
    if (k >= log.size()) return {};
    const call_watch::Call& c = log[k];
    std::vector<uint32_t> v = {c.d0, c.d1};
    for (uint32_t i = 0; i < 6; i++) v.push_back(c.stack[i]);
    return v;
}
uint32_t copies() { return static_cast<uint32_t>(call_watch::calls().size()); }

// The copy of button b's picture of `state` as the copy is given it.
std::vector<uint32_t> copy_of(uint32_t b, uint32_t state) {
    const auto word = [&](uint32_t at) { return static_cast<uint32_t>(static_cast<int16_t>(cpu_read16(b + at))); };
    return {kSource,
            kImage,
            word(kPicture[state]),
            word(kPicture[state] + 2),
            word(86),
            word(88),
            word(106),
            word(108)};
}

// Button b's rectangle of the image shows its picture of `state`: the
// copy's half-pixel words halved, (width / 2) x (height / 2) pixels of the
// sheet from (x / 2, y / 2) at (+106 / 2, +108 / 2).
void expect_shows(uint32_t b, uint32_t state) {
    const auto half = [&](uint32_t at) { return static_cast<int16_t>(cpu_read16(b + at)) >> 1; };
    const int sx = half(kPicture[state]), sy = half(kPicture[state] + 2), w = half(86), h = half(88);
    const int dx = half(106), dy = half(108);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            ASSERT_EQ(cpu_read8(kPixels + kWidth * (dy + y) + dx + x), sheet_pixel(sx + x, sy + y))
                << "state " << state << " at " << x << "," << y;
}

// Pixels of the image that are not 0.
uint32_t drawn_pixels() {
    uint32_t n = 0;
    for (uint32_t p = 0; p < kWidth * kHeight; p++) n += cpu_read8(kPixels + p) != 0;
    return n;
}

uint32_t event_on(uint32_t b, uint32_t slot) {
    cpu_write32(kEvent, slot);
    cpu_write32(kEvent + 22, b);
    return kEvent;
}

// The pixels of the 4 x 2 rectangle at (2, 3) all hold `value`, and every
// other pixel `other`.
void expect_filled(uint8_t value, uint8_t other) {
    for (uint32_t y = 0; y < kHeight; y++)
        for (uint32_t x = 0; x < kWidth; x++) {
            const bool inside = x >= 2 && x < 6 && y >= 3 && y < 5;
            ASSERT_EQ(cpu_read8(kPixels + kWidth * y + x), inside ? value : other) << x << "," << y;
        }
}

// Each state draws its own picture and becomes the state word; a state
// above 3 (as an unsigned word) does nothing; a picture {-1, 5} fills the
// rectangle with 5; a picture without y draws nothing but sets the state.
void DrawShowsThePictureOfTheState() {
    for (uint32_t s = 0; s < 4; s++) {
        SCOPED_TRACE(s);
        in_both_modes([&] {
            clean();
            call(kDraw, button(1), 0xABCD0000 | s);
            ASSERT_EQ(copies(), 1u);
            EXPECT_EQ(copy_logged(0), copy_of(button(1), s));
            expect_shows(button(1), s);
            EXPECT_EQ(drawn_pixels(), 2u);  // 2 x 1 pixels, nothing else
            EXPECT_EQ(cpu_read16(button(1) + 120), s);
        });
    }
    in_both_modes([&] {
        clean();
        cpu_write16(button(0) + 120, 2);
        for (uint32_t s : {4u, 0xFFFFu}) {
            call(kDraw, button(0), s);
            EXPECT_EQ(copies(), 0u);
            EXPECT_EQ(cpu_read16(button(0) + 120), 2u);
        }
        cpu_fill_memory(kPixels, 0xEE, kWidth * kHeight);
        set_picture(button(0), 3, -1, 5);
        call(kDraw, button(0), 3);
        EXPECT_EQ(copies(), 0u);
        expect_filled(5, 0xEE);
        EXPECT_EQ(cpu_read16(button(0) + 120), 3u);
        set_picture(button(0), 1, 7, -1);
        call(kDraw, button(0), 1);
        EXPECT_EQ(copies(), 0u);
        expect_filled(5, 0xEE);
        EXPECT_EQ(cpu_read16(button(0) + 120), 1u);
    });
}

// Toggle: the new state and picture by the old state and whether the
// state-3 or state-2 picture exists; the button becomes current when drawn.
void ToggleMovesThroughTheStateTable() {
    struct Case {
        const char* name;
        uint16_t from;
        bool without;  // the state-3 (from 0, 2) or state-2 (from 1, 3) picture has y = -1
        uint16_t to;
    };
    const Case cases[] = {
        {"0 to 3", 0, false, 3}, {"0 to 1 without a state-3 picture", 0, true, 1},
        {"1 to 2", 1, false, 2}, {"1 to 0 without a state-2 picture", 1, true, 0},
        {"2 to 3", 2, false, 3}, {"2 to 1", 2, true, 1},
        {"3 to 2", 3, false, 2}, {"3 to 0", 3, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        in_both_modes([&] {
            clean();
            const uint32_t b = button(1);
            cpu_write16(b + 120, c.from);
            if (c.without) set_picture(b, c.from % 2 == 0 ? 3 : 2, -1, -1);
            call(kToggle, 0xFB000001, event_on(b, 0));
            EXPECT_EQ(cpu_read16(b + 120), c.to);
            ASSERT_EQ(copies(), 1u);
            EXPECT_EQ(copy_logged(0), copy_of(b, c.to));
            expect_shows(b, c.to);
            EXPECT_EQ(cpu_read32(kCurrent), b);
        });
    }
    // Another current button is released first (redrawn in state 0); the
    // current button itself is not.
    in_both_modes([&] {
        clean();
        cpu_write16(button(2) + 120, 2);
        cpu_write32(kCurrent, button(2));
        call(kToggle, 1, event_on(button(0), 0));
        ASSERT_EQ(copies(), 2u);
        EXPECT_EQ(copy_logged(0), copy_of(button(2), 0));
        EXPECT_EQ(cpu_read16(button(2) + 120), 0u);
        EXPECT_EQ(copy_logged(1), copy_of(button(0), 3));
        expect_shows(button(2), 0);
        expect_shows(button(0), 3);
        EXPECT_EQ(cpu_read32(kCurrent), button(0));
        call(kToggle, 1, event_on(button(0), 0));
        ASSERT_EQ(copies(), 3u);
        EXPECT_EQ(copy_logged(2), copy_of(button(0), 2));
        expect_shows(button(0), 2);
    });
    // A state outside 0-3 stays and draws nothing; the other button is
    // still released.
    in_both_modes([&] {
        clean();
        cpu_write16(button(0) + 120, 9);
        cpu_write32(kCurrent, button(1));
        call(kToggle, 1, event_on(button(0), 0));
        EXPECT_EQ(cpu_read16(button(0) + 120), 9u);
        ASSERT_EQ(copies(), 1u);
        EXPECT_EQ(copy_logged(0), copy_of(button(1), 0));
        expect_shows(button(1), 0);
        EXPECT_EQ(drawn_pixels(), 2u);
        EXPECT_EQ(cpu_read32(kCurrent), 0u);
    });
}

// The same moves without the current button: no release, no new current.
void ToggleKeepingTheCurrentButtonLeavesItAlone() {
    in_both_modes([&] {
        clean();
        cpu_write32(kCurrent, button(2));
        call(kToggleKeep, 1, event_on(button(0), 0));
        EXPECT_EQ(cpu_read16(button(0) + 120), 3u);
        ASSERT_EQ(copies(), 1u);
        EXPECT_EQ(copy_logged(0), copy_of(button(0), 3));
        expect_shows(button(0), 3);
        EXPECT_EQ(cpu_read32(kCurrent), button(2));
        set_picture(button(0), 2, -1, -1);
        call(kToggleKeep, 1, event_on(button(0), 0));
        EXPECT_EQ(cpu_read16(button(0) + 120), 0u);
        EXPECT_EQ(copy_logged(1), copy_of(button(0), 0));
        expect_shows(button(0), 0);
    });
}

// Highlight: state 1 keeps 1 and shows +98, any other state shows +94 as
// state 2; a button that is already current passes through state 0.
void HighlightReleasesTheCurrentButtonFirst() {
    struct Case {
        const char* name;
        uint16_t from;
        bool current;
        uint16_t to;
        uint32_t picture_state;
    };
    const Case cases[] = {
        {"from 3", 3, false, 2, 2},
        {"from 1", 1, false, 1, 1},
        {"from 0", 0, false, 2, 2},
        {"from 7", 7, false, 2, 2},
        {"current, from 1", 1, true, 0, 1},
        {"current, from 3", 3, true, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        in_both_modes([&] {
            clean();
            const uint32_t b = button(0);
            cpu_write16(b + 120, c.from);
            cpu_write32(kCurrent, c.current ? b : 0);
            call(kHighlight, 1, event_on(b, 0));
            EXPECT_EQ(cpu_read16(b + 120), c.to);
            ASSERT_EQ(copies(), c.current ? 2u : 1u);
            if (c.current) {
                EXPECT_EQ(copy_logged(0), copy_of(b, 0));
            }
            EXPECT_EQ(copy_logged(copies() - 1), copy_of(b, c.picture_state));
            expect_shows(b, c.picture_state);
            EXPECT_EQ(cpu_read32(kCurrent), b);
        });
    }
}

// Reset draws the state-0 picture of its own button only; no button stays
// current.
void ResetForgetsTheCurrentButtonWithoutRedrawingIt() {
    in_both_modes([&] {
        clean();
        cpu_write16(button(1) + 120, 2);
        cpu_write16(button(0) + 120, 3);
        cpu_write32(kCurrent, button(1));
        call(kReset, 1, event_on(button(0), 0));
        ASSERT_EQ(copies(), 1u);
        EXPECT_EQ(copy_logged(0), copy_of(button(0), 0));
        expect_shows(button(0), 0);
        EXPECT_EQ(drawn_pixels(), 2u);  // the current button's rectangle is not drawn
        EXPECT_EQ(cpu_read16(button(0) + 120), 0u);
        EXPECT_EQ(cpu_read16(button(1) + 120), 2u);
        EXPECT_EQ(cpu_read32(kCurrent), 0u);
    });
}

// Every state routine steps the event to its slot's next slot and posts
// its action (the slot's routine, or slot 5's or 6's) with the tag and the
// event, when there is one.
void StateRoutinesPostTheirActionAndStepTheSlot() {
    struct Case {
        const char* name;
        uint32_t entry;
        uint32_t posted_slot;
    };
    const Case cases[] = {
        {"run action", kRunAction, 2}, {"toggle", kToggle, 2},          {"keep current", kToggleKeep, 2},
        {"highlight", kHighlight, 5},  {"reset", kReset, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        in_both_modes([&] {
            clean();
            const uint32_t b = button(1);
            for (uint32_t k = 0; k < 7; k++) {
                cpu_write32(b + 30 + 8 * k, kPosted + k);
                cpu_write32(b + 34 + 8 * k, k == 2 ? 0 : 6 - k);
            }
            call(c.entry, 0xFB000042, event_on(b, 2));
            EXPECT_EQ(cpu_read32(kEvent), 0u);
            ASSERT_EQ(cpu_read32(kQueueCount), 1u);
            EXPECT_EQ(cpu_read32(kRing), 0xFB000042u);
            EXPECT_EQ(cpu_read32(kRing + 4), kPosted + c.posted_slot);
            EXPECT_EQ(cpu_read32(kRing + 8), kEvent);
            // A slot without a routine still steps the event and posts nothing.
            cpu_write32(b + 30 + 8 * c.posted_slot, 0);
            const bool own_slot = c.posted_slot == 2;
            call(c.entry, 0xFB000043, event_on(b, own_slot ? 2 : 3));
            EXPECT_EQ(cpu_read32(kEvent), own_slot ? 0u : 3u);
            EXPECT_EQ(cpu_read32(kQueueCount), 1u);
        });
    }
    // A full queue loses the action; the slot steps all the same.
    in_both_modes([&] {
        clean();
        cpu_write32(kQueueCount, 4);
        cpu_write32(button(0) + 30, kPosted);
        cpu_write32(button(0) + 34, 5);
        call(kRunAction, 1, event_on(button(0), 0));
        EXPECT_EQ(cpu_read32(kEvent), 5u);
        EXPECT_EQ(cpu_read32(kQueueCount), 4u);
        EXPECT_EQ(cpu_read32(kRing + 4), 0u);
    });
}

// Each mask bit stores {routine, next slot} into its slot; 0x13D sets slots
// 0-5, 0x042 nothing; clearing empties all seven.
void SlotsAreSetByMaskAndCleared() {
    struct Case {
        uint32_t mask;
        uint32_t slots;  // bit k: slot k set
    };
    const Case cases[] = {{0x13D, 0x3F}, {0x042, 0},  {0x001, 0x01}, {0x004, 0x02}, {0x008, 0x04},
                          {0x010, 0x08}, {0x020, 0x10}, {0x100, 0x20}, {0x200, 0x40}, {0xFFFFFC80, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        in_both_modes([&] {
            clean();
            const uint32_t b = button(2);
            for (uint32_t k = 0; k < 7; k++) {
                cpu_write32(b + 30 + 8 * k, 0x11111111);
                cpu_write32(b + 34 + 8 * k, 0x22222222);
            }
            call(kSetActions, b, c.mask, {kPosted + 9, 4});
            for (uint32_t k = 0; k < 7; k++) {
                const bool set = (c.slots >> k) & 1;
                EXPECT_EQ(cpu_read32(b + 30 + 8 * k), set ? kPosted + 9 : 0x11111111u) << k;
                EXPECT_EQ(cpu_read32(b + 34 + 8 * k), set ? 4u : 0x22222222u) << k;
            }
            call(kClearActions, b, 0);
            for (uint32_t at = 30; at < 86; at += 4) EXPECT_EQ(cpu_read32(b + at), 0u) << at;
            EXPECT_EQ(cpu_read16(b + 86), 4u);
        });
    }
}

// Releasing draws the current button in state 0 and forgets it; with none
// it draws nothing. D1 comes back.
void ReleaseDrawsTheCurrentButtonInStateZero() {
    in_both_modes([&] {
        clean();
        cpu_write16(button(2) + 120, 3);
        cpu_write32(kCurrent, button(2));
        cpu.d[1] = 0x5555;
        call(kRelease, 0, 0x5555);
        EXPECT_EQ(cpu.d[1], 0x5555);
        ASSERT_EQ(copies(), 1u);
        EXPECT_EQ(copy_logged(0), copy_of(button(2), 0));
        expect_shows(button(2), 0);
        EXPECT_EQ(cpu_read16(button(2) + 120), 0u);
        EXPECT_EQ(cpu_read32(kCurrent), 0u);
        call(kRelease, 0, 0);
        EXPECT_EQ(copies(), 1u);
    });
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "button_states",
        .compared = {{kButtons, kButtons + 0x2000},
                     {kImageArea, kImageAreaEnd},
                     {call_watch::kArea, call_watch::kAreaEnd},
                     {kStackTop - 0x400, kStackTop},
                     {kData, kModuleA6 - 0x6900}},
        .kernel = answer,
        .ready = ready,
        .done = call_watch::stop_watching,
        .state = state,
        .routines =
            {
                {"draw_button_state", kDraw, draw},
                {"release_current_button", kRelease},
                {"button_run_action", kRunAction, state_routine},
                {"button_toggle", kToggle, state_routine},
                {"button_highlight", kHighlight, state_routine},
                {"button_reset", kReset, state_routine},
                {"button_toggle_keep_current", kToggleKeep, state_routine},
                {"set_button_actions", kSetActions, set_actions},
                {"clear_button_actions", kClearActions, [](Generator& g) { set_d0(button(g.below(3))); }},
            },
        .rounds = 12,
        .sweep_rounds = 3,
        .sweep_points = 300,
        .cases = {{"DrawShowsThePictureOfTheState", DrawShowsThePictureOfTheState},
                  {"ToggleMovesThroughTheStateTable", ToggleMovesThroughTheStateTable},
                  {"ToggleKeepingTheCurrentButtonLeavesItAlone", ToggleKeepingTheCurrentButtonLeavesItAlone},
                  {"HighlightReleasesTheCurrentButtonFirst", HighlightReleasesTheCurrentButtonFirst},
                  {"ResetForgetsTheCurrentButtonWithoutRedrawingIt", ResetForgetsTheCurrentButtonWithoutRedrawingIt},
                  {"StateRoutinesPostTheirActionAndStepTheSlot", StateRoutinesPostTheirActionAndStepTheSlot},
                  {"SlotsAreSetByMaskAndCleared", SlotsAreSetByMaskAndCleared},
                  {"ReleaseDrawsTheCurrentButtonInStateZero", ReleaseDrawsTheCurrentButtonInStateZero}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace button_states_table
}  // namespace differential
