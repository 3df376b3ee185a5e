// The saved-game store on the storage device: a game saved into its slot
// through the translated routines (and on the interpreter from their
// source), the program ended and started again on the same saves folder,
// and the game loaded back gives every GameState field that a saved game
// holds; a damaged or another program's store found in the saves folder is
// left there untouched.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "harness/m68k_assemble.h"
#include "machine/mends.h"
#include "tests/translated/wrapper_fixture.h"

namespace {

constexpr uint32_t kOpenOrCreate = 0x10ec78, kWriteRecord = 0x10ebb4, kReadRecord = 0x10ec16, kPack = 0x10ed8e,
                   kUnpack = 0x10ef52;
constexpr uint32_t kGameState = 0x170000, kProgress = 0x173000, kFlags = 0x174000, kRecords = 0x175000,
                   kBlock = 0x175400, kNames = 0x175500, kRecord = 0x175600;
constexpr uint32_t kRecordSize = 228;
const char* const kStoreFile = "nvr_mdeep.nvri";

// The words of GameState a saved game keeps, beside its flag tables.
constexpr uint32_t kSavedWords[] = {5106, 5108, 5566, 5568, 6904, 6906};

struct SavedGameStoreTest : WrapperTest {
    bool use_mode(bool interpret) {
        interpreted = interpret;
        // The store's creation runs the library's code in both modes.
        if (!load_code()) return false;
        static const uint8_t alphabet[] = {0, 77, 82, 87, 68, 69, 65, 79, 83, 84, 49, 32};
        for (uint32_t i = 0; i < sizeof alphabet; i++) cpu_write8(a6 - 0x8000 + 0x130a + i, alphabet[i]);
        for (uint32_t at : {0x10f15cu, 0x10f172u, 0x10f188u, 0x10f1aau}) put_text(at, "MRWD1");
        for (uint32_t at : {0x10f162u, 0x10f178u, 0x10f18eu, 0x10f1b0u}) put_text(at, "/nvr/mdeep.nvri");
        put_text(0x10f19e, "marrowdeep");
        put_text(0x10f1c0, "-----");
        put_text(0x11849c, "*");
        put_text(0x11857c, "/nvr");
        cpu_fill_memory(kGameState, 0, kRecord + 0x100 - kGameState);
        cpu_write32(a6 - 0x7fd8, kGameState);
        cpu_write32(kGameState + 6908, kProgress);
        cpu_write32(kGameState + 8092, kFlags);
        return true;
    }

    std::string host_file() const { return saves + "/" + kStoreFile; }
    std::string stored() const {
        std::ifstream f(host_file(), std::ios::binary);
        std::ostringstream whole;
        whole << f.rdbuf();
        return whole.str();
    }
    void store(const std::string& bytes) const { std::ofstream(host_file(), std::ios::binary) << bytes; }

    void open_store() { call(kOpenOrCreate, kNames, kNames + 16, {kNames + 32, kBlock, kRecords}); }
    std::string name(uint32_t slot) const { return memory_text(kNames + 16 * slot, 6); }

    // The saved part of GameState, as bytes.
    static std::string saved_fields() {
        std::string s = memory_text(kProgress, 126 * 2) + memory_text(kProgress + 155 * 2, 8) +
                        memory_text(kFlags, 1056) + memory_text(kGameState + 9568, 256);
        for (uint32_t w : kSavedWords) s += memory_text(kGameState + w, 2);
        return s;
    }
};

// Saved into slot 1 as the save after a zone scene does it (the slot read,
// the game packed into it, the slot written back), then the program ends:
// a new kernel on the same storage file, a GameState that knows nothing;
// the saved-game screen opens the store and loads slot 1. The other slots
// keep their empty records.
TEST_F(SavedGameStoreTest, SavedGameComesBackAfterARestart) {
    for (bool interpret : {false, true}) {
        SCOPED_TRACE(interpret ? "interpreted" : "translated");
        if (!use_mode(interpret)) GTEST_SKIP() << "no 68k assembler here";
        std::remove(host_file().c_str());
        open_store();
        const std::string made = stored();
        ASSERT_GT(made.size(), 3 * kRecordSize);
        EXPECT_EQ(name(1), std::string("-----", 6));

        std::mt19937 random(interpret ? 2 : 1);
        for (uint32_t i = 0; i < 126; i++) cpu_write16(kProgress + 2 * i, static_cast<uint16_t>(random() % 2));
        for (uint32_t i = 155; i <= 158; i++) cpu_write16(kProgress + 2 * i, static_cast<uint16_t>(random() % 256));
        for (uint32_t i = 0; i < 1056; i++) cpu_write8(kFlags + i, static_cast<uint8_t>(random() % 2));
        for (uint32_t i = 0; i < 256; i++) cpu_write8(kGameState + 9568 + i, static_cast<uint8_t>(random() % 2));
        for (uint32_t w : kSavedWords)
            cpu_write16(kGameState + w, static_cast<uint16_t>(w >= 6904 ? random() % 256 : random()));
        const std::string saved = saved_fields();

        EXPECT_EQ(call(kReadRecord, 1, kRecord, {kBlock}), 0u);
        call(kPack, kRecord);
        EXPECT_EQ(call(kWriteRecord, 1, kRecord, {kBlock}), 0u);
        const std::string on_disc = stored();
        ASSERT_EQ(on_disc.size(), made.size()) << "the store keeps its size";

        // The program ends; it starts again on the same saves folder.
        TearDown();
        SetUp();
        store(on_disc);
        ASSERT_TRUE(use_mode(interpret));
        EXPECT_NE(saved_fields(), saved);

        open_store();
        EXPECT_EQ(name(1), std::string("-----", 6)) << "the slot's name is the caller's to set";
        EXPECT_EQ(call(kReadRecord, 1, kRecord, {kBlock}), 0u);
        call(kUnpack, kRecord);
        EXPECT_EQ(saved_fields(), saved);
        EXPECT_EQ(stored().substr(2), on_disc.substr(2)) << "loading changes nothing but the check word";

        // Slot 0 and 2 were not touched.
        const uint32_t data = static_cast<uint8_t>(made[6]) << 8 | static_cast<uint8_t>(made[7]);
        EXPECT_EQ(on_disc.substr(data, kRecordSize), made.substr(data, kRecordSize));
        EXPECT_EQ(on_disc.substr(data + 2 * kRecordSize), made.substr(data + 2 * kRecordSize));
    }
}

// A store in the saves folder that does not open (damaged, another
// program's, too short for three records) is not made anew over the
// player's saves: the file stays as it is, the slots show empty, a save
// into it reports -1 and the log says why.
TEST_F(SavedGameStoreTest, StoreThatDoesNotOpenStaysOnDisc) {
    for (bool interpret : {false, true}) {
        SCOPED_TRACE(interpret ? "interpreted" : "translated");
        if (!use_mode(interpret)) GTEST_SKIP() << "no 68k assembler here";
        std::remove(host_file().c_str());
        open_store();
        const std::string good = stored();
        const uint32_t data = static_cast<uint8_t>(good[6]) << 8 | static_cast<uint8_t>(good[7]);
        std::string damaged = good;
        damaged[data + 100] ^= 0x04;
        std::string foreign = good;
        foreign[8] ^= 0x11;
        struct Case {
            const char* name;
            std::string file;
        } cases[] = {{"damaged", damaged}, {"another program's", foreign}, {"short", good.substr(0, data + 100)}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            store(c.file);
            cpu_fill_memory(kNames, 0x55, 48);
            capture();
            open_store();
            captured();
            EXPECT_EQ(stored(), c.file);
            EXPECT_TRUE(logged("saved games:")) << log;
            for (uint32_t slot = 0; slot < 3; slot++) EXPECT_EQ(name(slot), std::string("-----", 6));
            capture();
            const uint32_t result = call(kWriteRecord, 0, kRecord, {kBlock});
            captured();
            if (std::string(c.name) != "short") {
                EXPECT_EQ(result, 0xFFFFFFFFu);
                EXPECT_EQ(stored(), c.file);
            }
        }
    }
}

}  // namespace
