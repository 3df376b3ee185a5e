#include "tests/os9/storage_fixture.h"

namespace {

TEST_F(StorageTest, FreeSpaceCountsEachFileAsItsSizePlus64) {
    EXPECT_EQ(free_space(), 8192u);  // the configuration file does not count
    close(create_with("/nvr/game", std::string(100, 'a')));
    EXPECT_EQ(free_space(), 8028u);
    close(create_with("/nvr/other", std::string(10, 'b')));
    EXPECT_EQ(free_space(), 7954u);
    close(create_with("/nvr/empty", ""));
    EXPECT_EQ(free_space(), 7890u);
}

TEST_F(StorageTest, WrittenFileReadsBackAfterReopenAndAfterAnotherStart) {
    std::string bytes = "saved\0data\xff\x01";
    bytes += std::string(300, 'z');
    close(create_with("/nvr/Save1", bytes));
    EXPECT_EQ(test_read_text(host("save1")), bytes);  // name lower-cased
    for (int start = 0; start < 2; start++) {
        if (start == 1) {  // the program is started again
            capture();
            os9_boot();
            captured();
        }
        capture();
        int path = open("/NVR/SAVE1");
        captured();
        ASSERT_GE(path, 3);
        EXPECT_EQ(path_call(0x8D, path, 2), 0u);
        EXPECT_EQ(cpu.d[2], static_cast<int32_t>(bytes.size()));
        cpu_fill_memory(kBuffer, 0, 1000);
        EXPECT_EQ(path_call(0x89, path, 1000), 0u);
        EXPECT_EQ(cpu.d[1], static_cast<int32_t>(bytes.size()));
        EXPECT_EQ(memory_text(kBuffer, static_cast<uint32_t>(bytes.size())), bytes);
        EXPECT_EQ(path_call(0x89, path, 1), 211u);
        EXPECT_EQ(path_call(0x89, path, 0), 0u);
        EXPECT_EQ(cpu.d[1], 0);
        close(path);
    }
}

TEST_F(StorageTest, ReadLnStopsAfterEachCr) {
    int path = create_with("/nvr/lines", "AB\rCD");
    EXPECT_EQ(path_call(0x88, path, 0), 0u);
    EXPECT_EQ(path_call(0x8B, path, 100), 0u);
    EXPECT_EQ(cpu.d[1], 3);
    EXPECT_EQ(memory_text(kBuffer, 3), "AB\r");
    EXPECT_EQ(path_call(0x8D, path, 5), 0u);
    EXPECT_EQ(cpu.d[2], 3);
    EXPECT_EQ(path_call(0x8B, path, 100), 0u);
    EXPECT_EQ(cpu.d[1], 2);
    EXPECT_EQ(memory_text(kBuffer, 2), "CD");
    EXPECT_EQ(path_call(0x8D, path, 6), 211u);
    EXPECT_EQ(path_call(0x8B, path, 100), 211u);
}

TEST_F(StorageTest, WritLnStopsAfterTheFirstCrAndSeekOverwritesInPlace) {
    int path = create_with("/nvr/w", "");
    EXPECT_EQ(write(path, "one\rtwo\r", true), 0u);
    EXPECT_EQ(cpu.d[1], 4);
    EXPECT_EQ(path_call(0x88, path, 1), 0u);
    EXPECT_EQ(write(path, "X"), 0u);
    close(path);
    EXPECT_EQ(test_read_text(host("w")), "oXe\r");
}

TEST_F(StorageTest, OpenCreateAndDeleteOfStorageFiles) {
    capture();
    EXPECT_EQ(open("/nvr/missing"), -216);
    int path = open("/nvr/fresh", true);
    captured();
    ASSERT_GE(path, 3);
    EXPECT_FALSE(std::filesystem::exists(host("fresh"))) << "made when its path closes";
    close(path);
    EXPECT_TRUE(std::filesystem::exists(host("fresh")));
    close(create_with("/nvr/full", "abc"));
    close(create_with("/nvr/full", ""));  // creating again empties it
    EXPECT_EQ(test_read_text(host("full")), "");
    struct Case {
        const char* name;
        uint32_t error;
    };
    const Case deletes[] = {{"/NVR/FULL", 0}, {"/nvr", 216}, {"/vid/x", 216}, {"/nvr/gone", 0}};
    for (const Case& c : deletes) {
        put_text(kName, c.name);
        cpu.a[0] = kName;
        capture();
        call(0x87);
        captured();
        EXPECT_EQ(cpu.flag_c ? d1w() : 0u, c.error) << c.name;
        EXPECT_TRUE(logged(std::string("I$Delete '") + c.name + "'")) << log;
    }
    EXPECT_FALSE(std::filesystem::exists(host("full")));
}

TEST_F(StorageTest, DeviceWithoutAFile) {
    capture();
    int device = open("/nvr/");
    EXPECT_EQ(path_call(0x89, device, 4), 211u);
    EXPECT_EQ(path_call(0x8A, device, 4), 0u);
    EXPECT_EQ(path_call(0x8D, device, 2), 208u);
    EXPECT_EQ(path_call(0x8E, device, 0x77), 0u);
    captured();
    EXPECT_TRUE(logged("GetStt 2 on nvr path")) << log;
    EXPECT_TRUE(logged("SetStt 77 on nvr path")) << log;
    EXPECT_EQ(folder_listing(saves), std::set<std::string>{"nvr_csd"});
}

TEST_F(StorageTest, NamesThatCouldReachAnotherHostFileAreRefused) {
    const std::string names[] = {"../x",  "a/b",  "a\\b", "C:x", ".",       "..",
                                 "x.",    "a*b",  "..\\..\\evil", "n\xe9", std::string(65, 'n')};
    std::set<std::string> outside_before = folder_listing(folder);
    for (const std::string& name : names) expect_refused(name);
    put_text(kName, "/nvr/");  // an empty name deletes nothing
    cpu.a[0] = kName;
    capture();
    call(0x87);
    captured();
    EXPECT_EQ(d1w(), 216u);
    EXPECT_EQ(folder_listing(folder), outside_before);
    capture();
    EXPECT_GE(open("/nvr/" + std::string(64, 'n'), true), 3);  // the longest accepted
    EXPECT_GE(open("/nvr/Save_2.dat-x", true), 3);
    captured();
}

TEST_F(StorageTest, WritesNeverGrowTheStorePastItsCapacity) {
    int path = reopened_with("/nvr/big", std::string(8192 - 64 - 100 - 64, 'b'));
    close(create_with("/nvr/small", std::string(100, 's')));
    EXPECT_EQ(free_space(), 0u);
    EXPECT_EQ(write(path, "x"), 248u);
    EXPECT_EQ(test_read_text(host("big")).size(), 8192u - 64 - 100 - 64);
    EXPECT_EQ(path_call(0x88, path, 0), 0u);
    EXPECT_EQ(write(path, "over"), 0u);  // rewriting inside the file needs no room
    EXPECT_EQ(path_call(0x88, path, 0xFFFFFFF0u), 0u);
    EXPECT_EQ(write(path, "far"), 248u);
    put_text(kName, "/nvr/small");
    cpu.a[0] = kName;
    capture();
    call(0x87);
    captured();
    EXPECT_EQ(path_call(0x88, path, 8192 - 64 - 100 - 64), 0u);
    EXPECT_EQ(write(path, std::string(164, 'y')), 0u);  // the freed room is usable
    EXPECT_EQ(free_space(), 0u);
}

TEST_F(StorageTest, ConfigurationFileHasTheWholeCapacityToItself) {
    // The other files use up the store; the configuration file counts on its
    // own against the whole capacity, and not in the free space.
    close(create_with("/nvr/big", std::string(8192 - 64, 'b')));
    EXPECT_EQ(free_space(), 0u);
    capture();
    int config = open("/nvr/csd");
    captured();
    ASSERT_GE(config, 3);
    EXPECT_EQ(write(config, std::string(8192, 'c')), 0u);
    EXPECT_EQ(write(config, "x"), 248u);
    EXPECT_EQ(free_space(), 0u);
    EXPECT_EQ(close(config), 0u);
    EXPECT_EQ(test_read_text(host("csd")), std::string(8192, 'c'));
}

// Only a file that is not there is "not found" (216): the game creates a new
// saved-game store on that answer, so a host file that exists but cannot be
// opened answers 214 and stays as it is.
TEST_F(StorageTest, AFileTheHostCannotOpenIsNotTakenAsMissing) {
    std::filesystem::create_directory(host("blocked"));
    EXPECT_EQ(open("/nvr/blocked", true), -214);
    EXPECT_TRUE(std::filesystem::is_directory(host("blocked")));
    EXPECT_EQ(open("/nvr/absent", false), -216);
    std::filesystem::remove(host("blocked"));
}

// What a path wrote is put in place when it closes; when the host cannot do
// that, the close fails with 245 and the file stays as it was.
TEST_F(StorageTest, WriteTheHostCannotDoFailsWith245AndKeepsTheFile) {
    int path = reopened_with("/nvr/keep", "precious");
    // Something in the way of writing the new contents.
    std::filesystem::create_directory(test_path(saves, "nvrtmp_keep"));
    EXPECT_EQ(path_call(0x88, path, 0), 0u);
    EXPECT_EQ(write(path, "lost?"), 0u);
    capture();
    EXPECT_EQ(close(path), 245u);
    captured();
    EXPECT_TRUE(logged("nvr: nvr_keep could not be written (")) << log;
    EXPECT_EQ(test_read_text(host("keep")), "precious");
    capture();
    path = open("/nvr/keep");
    captured();
    EXPECT_EQ(path_call(0x89, path, 100), 0u);
    EXPECT_EQ(memory_text(kBuffer, 8), "precious") << "what was not put is not read";
}

// A file that cannot be used is moved aside beside itself, never over
// anything: the first free of "<host>.unreadable", "-2" ... "-99". The moved
// file is out of the store: it takes none of its room and the emulated
// program can neither open, create nor delete it. Names that are not a
// storage file's, a file that is missing or not a plain file move nothing,
// and nothing outside the saves folder changes.
TEST_F(StorageTest, FileMovedAsideLeavesTheStoreAndTheNameTakesNothingsPlace) {
    close(create_with("/nvr/game", "first"));
    std::string from, to;
    EXPECT_TRUE(nvr_move_aside("/NVR/Game", from, to));
    EXPECT_EQ(from, "nvr_game");
    EXPECT_EQ(to, "nvr_game.unreadable");
    EXPECT_FALSE(std::filesystem::exists(host("game")));
    EXPECT_EQ(test_read_text(host("game.unreadable")), "first");
    EXPECT_EQ(free_space(), 8192u) << "no longer the store's";

    close(create_with("/nvr/game", "second"));
    EXPECT_TRUE(nvr_move_aside("/nvr/game", from, to));
    EXPECT_EQ(to, "nvr_game.unreadable-2");
    EXPECT_EQ(test_read_text(host("game.unreadable")), "first");
    EXPECT_EQ(test_read_text(host("game.unreadable-2")), "second");

    for (const std::string name : {"game.unreadable", "game.unreadable-2", "GAME.UNREADABLE-7"}) expect_refused(name);
    EXPECT_EQ(test_read_text(host("game.unreadable")), "first");

    // Every name taken: nothing moves.
    close(create_with("/nvr/full", "kept"));
    for (int n = 1; n <= kNvrMovedAsideNames; n++)
        std::filesystem::create_directory(host("full.unreadable" + (n > 1 ? "-" + std::to_string(n) : std::string())));
    capture();
    EXPECT_FALSE(nvr_move_aside("/nvr/full", from, to));
    captured();
    EXPECT_TRUE(logged("every name from nvr_full.unreadable to nvr_full.unreadable-99 is taken in the saves folder"))
        << log;
    EXPECT_EQ(from, "nvr_full");
    EXPECT_EQ(to, "");
    EXPECT_EQ(test_read_text(host("full")), "kept");

    const std::set<std::string> outside_before = folder_listing(folder);
    const std::set<std::string> saves_before = folder_listing(saves);
    std::filesystem::create_directory(host("folder"));
    for (const std::string name : {"/nvr/../x", "/nvr/a/b", "/nvr/..\\x", "/nvr/", "/nvr", "/cd/game",
                                   "/nvr/missing", "/nvr/folder", "/nvr/game.unreadable"}) {
        EXPECT_FALSE(nvr_move_aside(name, from, to)) << name;
        EXPECT_EQ(to, "") << name;
    }
    std::filesystem::remove(host("folder"));
    EXPECT_EQ(folder_listing(folder), outside_before);
    EXPECT_EQ(folder_listing(saves), saves_before);
}

}  // namespace
