// The program run on a disc whose module is made of every translated unit at
// its addresses, with a small start routine at the module's process entry
// that calls library routines, prints what they built and exits with a
// status computed from their results. Translated and with --interp the run
// prints the same and ends the same; with three routines changed in the
// module, those run on the interpreter and the run still ends alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "disc/disc_builder.h"
#include "e2e/run_program.h"
#include "harness/m68k_assemble.h"
#include "machine/dispatch.h"
#include "machine/memory.h"
#include "machine/module_map.h"
#include "translated/game_layer.h"

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kModule = 0x100000;

// The module: its header, then, after the routines' code, the start routine
// that the header names as the process entry (the module's own entry is a
// translated routine here; this one runs on the interpreter in both modes),
// its strings and name.
const char* const kStart = R"(
module: .word   0x4AFC, 1
        .long   module_end - module, 0, name - module
        .word   0x0555
        .byte   1, 1, 0x80, 0
        .word   1
        .long   0, 0
        .fill   14, 1, 0
        .word   0
        .long   entry - module, 0, 0x400, 0x400, 0, 0
        .org    0x1d6c0
entry:  lea     -0x7f00(a6),a2          | a buffer in the data area
        move.l  a2,d0
        move.l  #hello,d1
        jsr     0x11be26                | string_copy
        move.l  a2,d0
        move.l  #again,d1
        jsr     0x11be42                | string_append
        move.l  a2,d0
        jsr     0x11be08                | string_length
        move.l  d0,d7
        move.l  #12345,d0
        move.l  #678,d1
        jsr     0x11ca40                | mul32
        add.l   d0,d7
        move.l  #-100000,d0
        moveq   #7,d1
        jsr     0x11ca78                | div32s
        add.l   d0,d7
        move.l  #28,-(a7)
        lea     0x41(a2),a0
        move.l  a0,d0
        move.l  a2,d1
        jsr     0x11c870                | mem_move
        addq.l  #4,a7
        moveq   #1,d0
        lea     0x41(a2),a0
        moveq   #100,d1
        trap    #0                      | I$WritLn
        .word   0x8c
        move.l  d7,d1
        andi.l  #0x7f,d1
        trap    #0                      | F$Exit
        .word   6
hello:  .asciz  "copied, "
again:  .asciz  "appended and moved\r"
name:   .asciz  "cdi_marrowdeep"
        .even
        .long   0
module_end:
)";
const char* const kPrinted = "[console] copied, appended and moved";

std::vector<std::string> console_lines(const std::string& log) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.find("[console]") != std::string::npos) lines.push_back(line);
    return lines;
}

void put32(std::vector<uint8_t>& image, size_t at, uint32_t value) {
    for (int i = 0; i < 4; i++) image[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}
void append32(std::vector<uint8_t>& image, uint32_t value) {
    image.resize(image.size() + 4);
    put32(image, image.size() - 4, value);
}
void append16(std::vector<uint8_t>& image, uint16_t value) {
    image.push_back(static_cast<uint8_t>(value >> 8));
    image.push_back(static_cast<uint8_t>(value));
}

// The module's initialised data, as the game's module carries it: the jump
// table's slots (JMP abs.L), each target relocated by the module's address
// when the kernel copies the data in, so that the far calls of the units
// reach their routines. The data area grows to hold them.
void add_jump_table(std::vector<uint8_t>& image) {
    constexpr uint32_t kData = 0x140000, kDataSize = 0x2000;
    cpu_memory_allocate();
    cpu_fill_memory(kData, 0, kDataSize);
    m68k_write_jump_table(kData + 0x8000);
    uint32_t low = kDataSize, high = 0;
    std::vector<uint16_t> refs;
    for (const JumpTableSlot& slot : m68k_jump_table()) {
        const uint32_t offset = static_cast<uint32_t>(0x8000 + slot.displacement);
        cpu_write32(kData + offset + 2, cpu_read32(kData + offset + 2) - kModule);
        refs.push_back(static_cast<uint16_t>(offset + 2));
        low = std::min(low, offset);
        high = std::max(high, offset + 6);
    }
    if (refs.empty()) return;
    std::sort(refs.begin(), refs.end());
    image.resize((image.size() + 3) & ~size_t{3});
    const size_t init_at = image.size();
    append32(image, low);
    append32(image, high - low);
    for (uint32_t a = kData + low; a < kData + high; a++) image.push_back(cpu_read8(a));
    image.resize((image.size() + 1) & ~size_t{1});
    const size_t refs_at = image.size();
    append16(image, 0);  // the module references: one group below 64 KB
    append16(image, static_cast<uint16_t>(refs.size()));
    for (uint16_t r : refs) append16(image, r);
    append32(image, 0);  // its end, and no data references
    append32(image, 0);
    image.resize((image.size() + 3) & ~size_t{3});
    put32(image, 0x04, static_cast<uint32_t>(image.size()));
    put32(image, 0x38, kDataSize);
    put32(image, 0x40, static_cast<uint32_t>(init_at));
    put32(image, 0x44, static_cast<uint32_t>(refs_at));
}

// The module image: a lone RTS for every routine that no unit translates,
// every unit at its addresses, and the start routine after them.
std::vector<uint8_t> module_image() {
    std::vector<uint8_t> image;
    std::string error;
    if (!m68k_assemble(kStart, kModule, image, error)) throw std::runtime_error(error);
    for (uint32_t a = 0x100052; a < translated_game_layer.code_end; a += 2) {
        image[a - kModule] = 0x4E;
        image[a - kModule + 1] = 0x75;
    }
    for (const AssembledUnit& unit : m68k_translated_units())
        std::copy(unit.bytes.begin(), unit.bytes.end(), image.begin() + (unit.origin - kModule));
    add_jump_table(image);
    return image;
}

// Changes the first instruction `from` of a routine into `to`, as the module
// map finds the routine's instructions.
void change(std::vector<uint8_t>& image, uint32_t routine, uint16_t from, uint16_t to) {
    cpu_memory_allocate();
    cpu_copy_to_memory(kModule, image.data(), static_cast<uint32_t>(image.size()));
    ModuleMap map;
    module_map_build(map, catalogue_routines, catalogue_routine_count);
    const MappedRoutine* r = module_map_find(map, routine);
    ASSERT_NE(r, nullptr);
    for (uint32_t address : r->code)
        if (cpu_read16(address) == from) {
            image[address - kModule] = static_cast<uint8_t>(to >> 8);
            image[address - kModule + 1] = static_cast<uint8_t>(to);
            return;
        }
    FAIL() << "no instruction " << std::hex << from << " in " << routine;
}

// The module map's trace lines (--trace and --trace3) that a default run
// must not write, though this module differs from the catalogue in most
// routines.
void expect_no_module_map_trace(const std::string& log) {
    for (const char* trace : {" runs on the interpreter: ", " differ from the catalogue", " differs from the catalogue: ",
                              " declared changes to the game's code in force"})
        EXPECT_EQ(log.find(trace), std::string::npos) << trace << "\n" << log;
}

size_t translated_routine_count() {
    size_t count = 0;
    for (size_t u = 0; u < translated_unit_count; u++) count += translated_units[u]->routine_count;
    return count;
}

class TranslatedDiscTest : public ::testing::Test {
protected:
    std::string folder;
    void SetUp() override {
        if (!m68k_assembler_available()) GTEST_SKIP() << "no m68k assembler";
        folder = test_temp_folder();
    }
    void TearDown() override {
        if (!folder.empty()) test_remove_folder(folder);
    }

    struct Run {
        int status;
        std::string log;
    };
    Run run(const std::vector<uint8_t>& image, bool interpreted) {
        const std::string base = interpreted ? "interpreted" : "translated";
        const fs::path place = fs::path(folder) / base;
        fs::create_directories(place);
        TestDisc disc;
        disc.root.push_back(test_file("cdi_marrowdeep", image));
        test_write_disc(disc, (place / "disc.bin").string());
        test_write_cue((place / "disc.cue").string(), "disc.bin");
        const fs::path program = test_place_program(place);
        std::vector<std::string> arguments = {"--headless", "--no-update", "--frames", "50",
                                              (place / "disc.cue").string()};
        if (interpreted) arguments.insert(arguments.begin(), "--interp");
        const int status = e2e_run_program(program.string(), arguments, place.string(), (place / "out.txt").string());
        return {status, test_read_text(place / "saves" / "recomp.log")};
    }
    // The console line and the exit status, alike in both runs.
    void expect_alike(const Run& translated, const Run& interpreted) {
        EXPECT_NE(translated.log.find(kPrinted), std::string::npos) << translated.log;
        EXPECT_EQ(console_lines(translated.log), console_lines(interpreted.log));
        // 27 characters + 12345 * 678 - 100000 / 7, its low seven bits.
        EXPECT_EQ(translated.status, (27 + 12345 * 678 - 100000 / 7) & 0x7F) << translated.log;
        EXPECT_EQ(interpreted.status, translated.status);
        EXPECT_EQ(translated.log.find("FATAL"), std::string::npos) << translated.log;
        // With --interp the module is compared only for the declared changes.
        EXPECT_NE(interpreted.log.find("module map: --interp: all"), std::string::npos) << interpreted.log;
        EXPECT_EQ(interpreted.log.find("run translated"), std::string::npos) << interpreted.log;
        expect_no_module_map_trace(translated.log);
        expect_no_module_map_trace(interpreted.log);
    }
};

TEST_F(TranslatedDiscTest, RunsAlikeTranslatedAndInterpreted) {
    const std::vector<uint8_t> image = module_image();
    const Run translated = run(image, false), interpreted = run(image, true);
    const size_t count = translated_routine_count();
    EXPECT_NE(translated.log.find("module map: " + std::to_string(count) + " routines run translated, " +
                                  std::to_string(catalogue_routine_count - count) + " on the interpreter"),
              std::string::npos)
        << translated.log;
    // After the module map's line, every declared change in force.
    const std::string mends = "declared changes: " + std::to_string(translated_game_layer.mend_count) + " of " +
                              std::to_string(translated_game_layer.mend_count) + " in force";
    for (const Run* r : {&translated, &interpreted}) {
        const size_t map_line = r->log.find("module map: "), mends_line = r->log.find(mends);
        EXPECT_NE(mends_line, std::string::npos) << r->log;
        EXPECT_LT(map_line, mends_line) << r->log;
        EXPECT_EQ(r->log.find(" not in force: "), std::string::npos) << r->log;
    }
    expect_alike(translated, interpreted);
}

TEST_F(TranslatedDiscTest, ChangedRoutinesRunOnTheInterpreterWithTheSameResult) {
    std::vector<uint8_t> image = module_image();
    change(image, 0x11be08, 0x5380, 0x5580);  // string_length: SUBQ.L #1,D0 becomes #2
    change(image, 0x11c88e, 0x4a82, 0x4a83);  // mem_move_core: TST.L D2 becomes D3
    change(image, 0x11ca40, 0x7800, 0x7801);  // mul32: MOVEQ #0,D4 becomes #1
    change(image, 0x1099a4, 0x6704, 0x6706);  // draw_item_counter: a BEQ.S two bytes further
    const Run translated = run(image, false), interpreted = run(image, true);
    const size_t count = translated_routine_count() - 4;
    // The counter's declared change no longer holds, and the log says so.
    const size_t total = translated_game_layer.mend_count;
    for (const Run* r : {&translated, &interpreted}) {
        EXPECT_NE(r->log.find("declared changes: " + std::to_string(total - 1) + " of " + std::to_string(total) +
                              " in force\n"),
                  std::string::npos)
            << r->log;
        EXPECT_NE(r->log.find("declared change counter_digits_bounded at 1099ca not in force: draw_item_counter "
                              "(1099a4) differs from its translation"),
                  std::string::npos)
            << r->log;
    }
    EXPECT_NE(translated.log.find("module map: " + std::to_string(count) + " routines run translated, " +
                                  std::to_string(catalogue_routine_count - count) + " on the interpreter"),
              std::string::npos)
        << translated.log;
    EXPECT_EQ(console_lines(translated.log), console_lines(interpreted.log));
    EXPECT_EQ(interpreted.status, translated.status);
    EXPECT_EQ(translated.log.find("FATAL"), std::string::npos) << translated.log;
    expect_no_module_map_trace(translated.log);
}

}  // namespace
