// The saved-game store on the storage device: a game saved into its slot
// through the translated routines (and on the interpreter from their
// source), the program ended and started again on the same saves folder,
// and the game loaded back gives every GameState field that a saved game
// holds; a store found in the saves folder that cannot be used is moved
// aside, byte for byte, and a new one made; a store short of its records
// keeps the slots it holds.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "harness/m68k_assemble.h"
#include "machine/mends.h"
#include "sample/sample_store.h"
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
    // The name as the screen shows it: up to its NUL.
    std::string shown(uint32_t slot) const { return name(slot).c_str(); }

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

// Host files of the saves folder beside the store.
std::string beside(const std::string& saves, const std::string& name) { return saves + "/" + name; }
std::string read_file(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream whole;
    whole << f.rdbuf();
    return whole.str();
}
// A file of `size` bytes that fills the storage device beside the store.
void fill_device(const std::string& saves, size_t size) {
    std::ofstream(beside(saves, "nvr_filler"), std::ios::binary) << std::string(size, 'F');
}

// A store in the saves folder that exists but does not open is moved aside
// by the device, byte for byte, under a name that says why and takes
// nothing's place; then the game's own path makes a new store, and a save
// into it works. The table holds what players find (a damaged store,
// another program's, random bytes) and every file that a creation cut short
// leaves behind, whether the device refused a write or the program was
// ended between two of them: empty after I$Create, the header alone, the
// header and the signature, the header and both strings without the
// records (the check word still 0, as the creation leaves it until the
// close). A store moved aside earlier keeps its name and bytes: the next
// one goes beside it. A missing store is made without a move.
TEST_F(SavedGameStoreTest, StoreThatCannotBeUsedIsMovedAsideAndMadeAnew) {
    for (bool interpret : {false, true}) {
        SCOPED_TRACE(interpret ? "interpreted" : "translated");
        if (!use_mode(interpret)) GTEST_SKIP() << "no 68k assembler here";
        std::remove(host_file().c_str());
        capture();
        open_store();
        captured();
        EXPECT_FALSE(logged("saved games:")) << log;
        const std::string good = stored();
        const uint32_t data = static_cast<uint8_t>(good[6]) << 8 | static_cast<uint8_t>(good[7]);
        const uint32_t signature = static_cast<uint8_t>(good[4]) << 8 | static_cast<uint8_t>(good[5]);
        std::string damaged = good;
        damaged[data + 100] ^= 0x04;
        std::string foreign = good;
        foreign[8] ^= 0x11;
        std::string random_bytes(good.size(), '\0');
        std::mt19937 random(7);
        for (char& c : random_bytes) c = static_cast<char>(random());
        const auto unfinished = [&](size_t size) {
            std::string file = good.substr(0, size);
            if (size >= 2) file[0] = file[1] = 0;
            return file;
        };
        struct Case {
            const char* name;
            std::string file;
            std::string earlier;  // a store moved aside before, "" for none
        } cases[] = {
            {"damaged", damaged, ""},
            {"another program's", foreign, ""},
            {"random bytes", random_bytes, ""},
            {"a second damaged store", damaged, foreign},
            {"empty: I$Create only", "", ""},
            {"the header alone", unfinished(8), ""},
            {"the header and the signature", unfinished(signature), ""},
            {"no records", unfinished(data), ""},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            for (const char* name : {"nvr_mdeep.nvri.unreadable", "nvr_mdeep.nvri.unreadable-2"})
                std::remove(beside(saves, name).c_str());
            if (!c.earlier.empty())
                std::ofstream(beside(saves, "nvr_mdeep.nvri.unreadable"), std::ios::binary) << c.earlier;
            const std::string moved = c.earlier.empty() ? "nvr_mdeep.nvri.unreadable" : "nvr_mdeep.nvri.unreadable-2";
            store(c.file);
            cpu_fill_memory(kNames, 0x55, 48);
            capture();
            open_store();
            captured();
            EXPECT_EQ(read_file(beside(saves, moved)), c.file) << "moved aside byte for byte";
            EXPECT_TRUE(logged("saved games: the store nvr_mdeep.nvri could not be used")) << log;
            EXPECT_TRUE(logged("moved aside to " + moved + " in the saves folder")) << log;
            if (!c.earlier.empty()) {
                EXPECT_EQ(read_file(beside(saves, "nvr_mdeep.nvri.unreadable")), c.earlier) << "the first one kept";
            }
            EXPECT_EQ(stored(), good) << "a new store, as the game makes it";
            for (uint32_t slot = 0; slot < 3; slot++) EXPECT_EQ(name(slot), std::string("-----", 6));
            cpu_fill_memory(kRecord, 0, kRecordSize);
            put_text(kRecord, "ZZ");
            EXPECT_EQ(call(kWriteRecord, 2, kRecord, {kBlock}), 0u) << "a save works";
            EXPECT_EQ(stored().substr(data + 2 * kRecordSize, 3), std::string("ZZ", 3));
        }
    }
}

// When the store cannot be moved aside (here every name it could take is a
// folder with a file in it, which no host renames a file over, the
// superuser's neither) nothing is lost: the file stays as it is, nothing is
// made over it, the slots show empty, a save into it reports -1 and the log
// says why.
TEST_F(SavedGameStoreTest, StoreThatCannotBeMovedAsideStaysAsItIs) {
    for (bool interpret : {false, true}) {
        SCOPED_TRACE(interpret ? "interpreted" : "translated");
        if (!use_mode(interpret)) GTEST_SKIP() << "no 68k assembler here";
        std::remove(host_file().c_str());
        open_store();
        std::string damaged = stored();
        damaged[damaged.size() - 1] ^= 0x20;
        for (int n = 1; n <= 99; n++) {
            const std::string folder =
                beside(saves, "nvr_mdeep.nvri.unreadable" + (n > 1 ? "-" + std::to_string(n) : std::string()));
            std::filesystem::create_directories(folder);
            std::ofstream(folder + "/kept") << n;
        }
        store(damaged);
        capture();
        open_store();
        captured();
        EXPECT_EQ(stored(), damaged);
        EXPECT_TRUE(logged("saved games: the store nvr_mdeep.nvri exists but cannot be used")) << log;
        EXPECT_TRUE(logged("could not be moved aside")) << log;
        for (uint32_t slot = 0; slot < 3; slot++) EXPECT_EQ(name(slot), std::string("-----", 6));
        capture();
        EXPECT_EQ(call(kWriteRecord, 0, kRecord, {kBlock}), 0xFFFFFFFFu);
        captured();
        EXPECT_TRUE(logged("SAVES: STORE DAMAGED - NOT SAVED\n")) << log;
        EXPECT_EQ(stored(), damaged);
        EXPECT_EQ(read_file(beside(saves, "nvr_mdeep.nvri.unreadable-7/kept")), "7");
        std::filesystem::remove_all(beside(saves, "nvr_mdeep.nvri.unreadable"));
        for (int n = 2; n <= 99; n++) std::filesystem::remove_all(beside(saves, "nvr_mdeep.nvri.unreadable-" + std::to_string(n)));
    }
}

// A store that did not open for another reason than what it holds (no path
// free, no memory) says nothing of its saved games: it stays byte for byte,
// nothing is moved aside or made over it, its slots show empty, the player
// is told that saving is off until the game starts again (only a new start
// lifts the hold), and every save into it for the rest of the run returns
// -1 and tells the player again.
TEST_F(SavedGameStoreTest, AStoreThatDidNotOpenForAnotherReasonStaysAsItIs) {
    for (bool interpret : {false, true}) {
        SCOPED_TRACE(interpret ? "interpreted" : "translated");
        const struct {
            const char* name;
            bool fill_paths;  // else the open answers no memory
            uint32_t error;
        } cases[] = {{"no path free", true, 200}, {"no memory", false, 207}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            // Each case is a run of its own: what the device holds back, it
            // holds for the run.
            TearDown();
            SetUp();
            mend_reset();  // changes that tell once tell again
            if (!use_mode(interpret)) GTEST_SKIP() << "no 68k assembler here";
            std::remove(host_file().c_str());
            open_store();
            put_text(kRecord, "ZZ");
            ASSERT_EQ(call(kWriteRecord, 0, kRecord, {kBlock}), 0u);
            const std::string kept = stored();

            std::vector<int> paths;
            if (c.fill_paths)
                for (int path; (path = open("/nvr")) > 0;) paths.push_back(path);
            else
                answers = {{0, c.error}};
            cpu_fill_memory(kNames, 0x55, 48);
            capture();
            open_store();
            captured();
            for (int path : paths) close(path);
            const std::string error = "(error " + std::to_string(c.error) + ")";
            EXPECT_TRUE(logged("saved games: the store nvr_mdeep.nvri did not open " + error + "; it is left as it is"))
                << log;
            EXPECT_TRUE(logged("SAVES OFF: RESTART THE GAME\n")) << log;
            for (uint32_t slot = 0; slot < 3; slot++) EXPECT_EQ(name(slot), std::string("-----", 6));

            capture();
            EXPECT_EQ(call(kWriteRecord, 1, kRecord, {kBlock}), 0xFFFFFFFFu) << "held back, though a path is free";
            captured();
            EXPECT_TRUE(logged("saved games: the game was not saved in nvr_mdeep.nvri: nvr_mdeep.nvri is held back "
                               "for this run: error " + std::to_string(c.error)))
                << log;
            EXPECT_TRUE(logged("SAVES OFF: RESTART THE GAME\n")) << log;
            EXPECT_EQ(stored(), kept);
            std::set<std::string> names;
            for (const auto& entry : std::filesystem::directory_iterator(saves))
                names.insert(entry.path().filename().string());
            EXPECT_EQ(names, (std::set<std::string>{"nvr_csd", kStoreFile})) << "nothing moved aside";
        }
    }
}

// A save into a store that the host let the device read but the game cannot
// use: removed since the saved-game screen read it, or no longer the game's
// (another signature). The device noted nothing, so the game's own error
// says which, in the player's words; the save returns -1 and the file is
// left as it is.
TEST_F(SavedGameStoreTest, ASaveIntoAStoreGoneOrNoLongerTheGamesIsToldWhy) {
    for (bool interpret : {false, true}) {
        SCOPED_TRACE(interpret ? "interpreted" : "translated");
        if (!use_mode(interpret)) GTEST_SKIP() << "no 68k assembler here";
        const struct {
            const char* name;
            bool removed;  // else another signature
            const char* told;
        } cases[] = {
            {"removed", true, "SAVES: STORE MISSING - NOT SAVED\n"},
            {"another's", false, "SAVES: STORE DAMAGED - NOT SAVED\n"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            std::remove(host_file().c_str());
            open_store();
            std::string other = stored();
            other[8] = static_cast<char>(other[8] ^ 0x11);  // the packed signature's first byte
            if (c.removed)
                std::remove(host_file().c_str());
            else
                store(other);
            capture();
            EXPECT_EQ(call(kWriteRecord, 1, kRecord, {kBlock}), 0xFFFFFFFFu);
            captured();
            EXPECT_TRUE(logged("saved games: the game was not saved in ")) << log;
            EXPECT_TRUE(logged(c.told)) << log;
            if (c.removed)
                EXPECT_FALSE(std::filesystem::exists(host_file()));
            else
                EXPECT_EQ(stored(), other);
        }
    }
}

// A failure earlier in the run that left 216 (no such file) in errno does
// not make a damaged store look missing: the open leaves errno as it was
// when only the check word is wrong, and the game would create the store
// over the player's file.
TEST_F(SavedGameStoreTest, EarlierMissingFileErrorDoesNotHideADamagedStore) {
    for (bool interpret : {false, true}) {
        SCOPED_TRACE(interpret ? "interpreted" : "translated");
        if (!use_mode(interpret)) GTEST_SKIP() << "no 68k assembler here";
        std::remove(host_file().c_str());
        std::remove(beside(saves, "nvr_mdeep.nvri.unreadable").c_str());
        open_store();
        std::string damaged = stored();
        damaged[damaged.size() - 1] ^= 0x20;
        store(damaged);
        errno_at_call = 216;
        capture();
        open_store();
        captured();
        errno_at_call = kErrnoUnset;
        EXPECT_EQ(read_file(beside(saves, "nvr_mdeep.nvri.unreadable")), damaged);
        EXPECT_TRUE(logged("moved aside")) << log;
    }
}

// The storage device full beside the store (a file fills it), with a
// damaged store in it: the store is moved aside, and every creation after it
// is refused at its header and leaves nothing behind, so nothing more is
// moved aside however often it is tried. Once there is room the store is
// made and a game saved into it.
TEST_F(SavedGameStoreTest, FailedCreationsOnAFullDeviceLeaveNothingAndSaveOnceThereIsRoom) {
    for (bool interpret : {false, true}) {
        SCOPED_TRACE(interpret ? "interpreted" : "translated");
        if (!use_mode(interpret)) GTEST_SKIP() << "no 68k assembler here";
        std::remove(host_file().c_str());
        std::remove(beside(saves, "nvr_mdeep.nvri.unreadable").c_str());
        open_store();
        const std::string good = stored();
        std::string damaged = good;
        damaged[damaged.size() - 1] ^= 0x20;
        store(damaged);

        fill_device(saves, 8100);  // with its 64 bytes, no room for an 8-byte header
        for (int attempt = 0; attempt < 3; attempt++) {
            SCOPED_TRACE(attempt);
            capture();
            open_store();
            captured();
            EXPECT_TRUE(logged("saved games: the store could not be created")) << log;
            EXPECT_FALSE(std::filesystem::exists(host_file())) << "nothing left behind";
            for (uint32_t slot = 0; slot < 3; slot++) EXPECT_EQ(name(slot), std::string("-----", 6));
            EXPECT_EQ(call(kWriteRecord, 0, kRecord, {kBlock}), 0xFFFFFFFFu);
        }

        std::remove(beside(saves, "nvr_filler").c_str());
        capture();
        open_store();
        captured();
        EXPECT_FALSE(logged("moved aside")) << log;
        EXPECT_EQ(stored(), good);
        cpu_fill_memory(kRecord, 0, kRecordSize);
        put_text(kRecord, "ZZ");
        EXPECT_EQ(call(kWriteRecord, 0, kRecord, {kBlock}), 0u);
        open_store();
        EXPECT_EQ(shown(0), "ZZ");
        EXPECT_EQ(read_file(beside(saves, "nvr_mdeep.nvri.unreadable")), damaged);
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(saves))
            names.insert(entry.path().filename().string());
        EXPECT_EQ(names, (std::set<std::string>{"nvr_csd", kStoreFile, "nvr_mdeep.nvri.unreadable"}))
            << "one file moved aside, nothing else left";
    }
}

// A store that holds only slot 0's record (a write cut short, a store made
// by an earlier version on a full device): at every start the slots that
// read whole are shown and only the others empty, and a new game in slot 1
// keeps slot 0.
TEST_F(SavedGameStoreTest, StoreShortOfItsRecordsKeepsTheSlotsItHolds) {
    for (bool interpret : {false, true}) {
        SCOPED_TRACE(interpret ? "interpreted" : "translated");
        if (!use_mode(interpret)) GTEST_SKIP() << "no 68k assembler here";
        std::remove(host_file().c_str());
        open_store();
        const std::string made = stored();
        const uint32_t data = static_cast<uint8_t>(made[6]) << 8 | static_cast<uint8_t>(made[7]);

        cpu_fill_memory(kRecord, 0, kRecordSize);
        put_text(kRecord, "ZZ");
        cpu_write16(kRecord + 16, 1);
        cpu_write8(kRecord + 100, 0x5A);
        EXPECT_EQ(call(kWriteRecord, 0, kRecord, {kBlock}), 0u);
        const std::string slot0 = memory_text(kRecord, kRecordSize);
        store(sample_store_with_check_word(stored().substr(0, data + kRecordSize)));

        cpu_fill_memory(kNames, 0x55, 48);
        capture();
        open_store();
        captured();
        EXPECT_TRUE(logged("did not read whole (228 of 684 bytes")) << log;
        EXPECT_EQ(shown(0), "ZZ");
        EXPECT_EQ(name(1), std::string("-----", 6));
        EXPECT_EQ(name(2), std::string("-----", 6));
        EXPECT_EQ(memory_text(kRecords, kRecordSize), slot0) << "slot 0's record whole for the screen";

        call(0x10f0ea, kRecord);  // pack_new_game_record
        put_text(kRecord, "NEW");
        cpu_write16(kRecord + 16, 1);
        EXPECT_EQ(call(kWriteRecord, 1, kRecord, {kBlock}), 0u);
        EXPECT_EQ(stored().substr(data, kRecordSize), slot0) << "slot 0 kept";
        capture();
        open_store();
        captured();
        EXPECT_EQ(shown(0), "ZZ");
        EXPECT_EQ(shown(1), "NEW");
        EXPECT_EQ(name(2), std::string("-----", 6));
        EXPECT_EQ(call(kReadRecord, 0, kRecord, {kBlock}), 0u);
        EXPECT_EQ(memory_text(kRecord, kRecordSize), slot0);
    }
}

}  // namespace
