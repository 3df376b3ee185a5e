#include <vector>

#include "tests/os9/io_fixture.h"

namespace {

void put32(std::vector<uint8_t>& m, uint32_t at, uint32_t v) {
    for (int i = 0; i < 4; i++) m[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}
void put16(std::vector<uint8_t>& m, uint32_t at, uint32_t v) {
    m[at] = static_cast<uint8_t>(v >> 8);
    m[at + 1] = static_cast<uint8_t>(v);
}

// A module as a linker would lay it out: header, name, entry, an
// initialised-data block for data offsets 0x10-0x17 and two reference
// lists: the long at data + 0x10 is relative to the module, the one at
// data + 0x14 relative to the data area.
std::vector<uint8_t> relocatable_module(const char* name, uint32_t size = 0xA0) {
    std::vector<uint8_t> m(size, 0);
    put16(m, 0x00, 0x4AFC);
    put32(m, 0x04, size);
    put32(m, 0x0C, 0x50);
    put16(m, 0x12, 0x0101);
    put16(m, 0x14, 0x8003);
    put32(m, 0x30, 0x60);
    put32(m, 0x38, 0x100);
    put32(m, 0x3C, 0x200);
    put32(m, 0x40, 0x70);
    put32(m, 0x44, 0x80);
    for (size_t i = 0; name[i]; i++) m[0x50 + i] = static_cast<uint8_t>(name[i]);
    put16(m, 0x60, 0x4E75);
    put32(m, 0x70, 0x10);  // initialised data: to offset 0x10, 8 bytes
    put32(m, 0x74, 8);
    put32(m, 0x78, 0x20);
    put32(m, 0x7C, 0x40);
    // {high 0, count 1, low 0x10}, end; {high 0, count 1, low 0x14}, end
    const uint16_t refs[] = {0, 1, 0x10, 0, 0, 0, 1, 0x14, 0, 0};
    for (int i = 0; i < 10; i++) put16(m, 0x80 + 2 * i, refs[i]);
    return m;
}

struct ModuleTest : IoTest {
    ModuleTest() {
        std::vector<uint8_t> two = relocatable_module("first");
        std::vector<uint8_t> second = relocatable_module("second");
        two.insert(two.end(), second.begin(), second.end());
        disc_files.push_back(test_file("relmod", relocatable_module("relmod")));
        disc_files.push_back(test_file("pair", two));
        disc_files.push_back(test_file("notmod", std::vector<uint8_t>(64, 0x11)));
    }
    uint32_t link_call(uint32_t code, const std::string& name) {
        put_text(kName, name);
        cpu.a[0] = kName;
        call(code);
        return cpu.flag_c ? d1w() : 0;
    }
};

TEST_F(ModuleTest, BootWritesConfigurationStubsConsolePathsAndLineEvent) {
    const std::string expected =
        "0::RV=\"1.1\":\r1:/cd:SP#27:\r2:/ap:AD#27:\r3:/vid:PL#2:LI=\"625\":TV:\r4:/nvr:SZ#8:\r"
        "5:/ptr:CL=\"d\":\r6:CDDRIVE:SK#3:\r8:MONITOR:LI=\"625\":\r";
    EXPECT_EQ(test_read_text(test_path(saves, "nvr_csd")), expected);
    struct Stub {
        uint32_t address;
        std::vector<uint16_t> words;
    };
    const Stub stubs[] = {{0xF00000, {0x4E40, 0x00F0}},
                          {0xF00010, {0x4E40, 0x008E, 0x4E75}},
                          {0xF00018, {0x4E40, 0x008D, 0x4E75}},
                          {0xF00146, {0x00F0, 0x0010, 0x00F0, 0x0018}}};
    for (const Stub& s : stubs)
        for (size_t i = 0; i < s.words.size(); i++)
            EXPECT_EQ(cpu_read16(s.address + 2 * static_cast<uint32_t>(i)), s.words[i]) << std::hex << s.address;
    for (int p = 0; p < kPathSlots; p++) EXPECT_EQ(path_state.table[p].type, p < 3 ? kPathConsole : kPathFree) << p;
    ASSERT_GE(event_state.line_event_index, 0);
    EXPECT_STREQ(event_state.table[event_state.line_event_index].name, "line_event");
    EXPECT_EQ(mem_pool_state.free_list[0].start, kPoolStart);
}

TEST_F(ModuleTest, LoadedModuleIsRelocatedLinkedByNameAndUnknownNamesFail) {
    capture();
    ASSERT_EQ(link_call(0x01, "/cd/RelMod"), 0u) << captured();
    uint32_t module = cpu.a[2];
    EXPECT_EQ(module, kPoolStart);
    EXPECT_EQ(cpu.a[1], module + 0x60);
    EXPECT_EQ(cpu.d[0], 0x0101);
    EXPECT_EQ(cpu.d[1], 0x8003);
    ASSERT_EQ(link_call(0x01, "relmod"), 0u);  // registered already: only linked
    EXPECT_EQ(cpu.a[2], module);
    ASSERT_EQ(link_call(0x00, "RELMOD"), 0u);
    EXPECT_EQ(cpu.a[2], module);
    EXPECT_EQ(module_find("relmod")->link_count, 3u);
    EXPECT_EQ(link_call(0x00, "nosuch"), 221u);
    EXPECT_EQ(link_call(0x01, "nosuch"), 216u);
    EXPECT_EQ(link_call(0x01, "notmod"), 216u);
    captured();
    EXPECT_TRUE(logged("F$Load '/cd/RelMod' -> 140000")) << log;
    EXPECT_TRUE(logged("F$Link 'nosuch' failed")) << log;
    EXPECT_TRUE(logged("F$Load 'nosuch' failed")) << log;

    uint32_t data = 0x180000;
    module_init_static_data(module, data);
    EXPECT_EQ(cpu_read32(data + 0x10), module + 0x20);
    EXPECT_EQ(cpu_read32(data + 0x14), data + 0x40);
}

TEST_F(ModuleTest, StaticDataOfACraftedModuleStaysWithinOneRoundOfTheAddressSpace) {
    // All of memory reads as nonzero counts: the copy of initialised data is
    // cut at 16 MB, and a reference list ends once it has gone round the
    // address space instead of walking it four million times.
    const uint32_t module = 0x200000, data = 0x300000;
    cpu_fill_memory(0, 0x01, kMemorySize);
    cpu_write32(module + 0x40, 0x100);
    cpu_write32(module + 0x100, 0);
    cpu_write32(module + 0x104, 0xFFFFFFFF);
    cpu_write32(module + 0x44, 0);
    module_init_static_data(module, data);
    EXPECT_EQ(cpu_read32(data), 0x01010101u);  // from module + 0x108, still unwritten then

    cpu_fill_memory(0, 0x01, kMemorySize);
    cpu_write32(module + 0x40, 0);
    cpu_write32(module + 0x44, 0x200);
    module_init_static_data(module, data);
    // Each group of 257 references adds the module to the one long it names.
    EXPECT_NE(cpu_read32(data + 0x010101), 0x01010101u);
}

TEST_F(ModuleTest, FileWithTwoModulesRegistersBothAndLoadGivesTheFirst) {
    capture();
    ASSERT_EQ(link_call(0x01, "pair"), 0u);
    captured();
    uint32_t first = cpu.a[2];
    EXPECT_EQ(module_find("first")->address, first);
    EXPECT_EQ(module_find("second")->address, first + 0xA0);
}

TEST_F(ModuleTest, LoadWithoutRoomInThePoolFailsWith207) {
    mem_alloc(kPoolEnd - kPoolStart - 0x40);  // leaves less than the module's size
    capture();
    EXPECT_EQ(link_call(0x01, "relmod"), 207u);
    EXPECT_EQ(module_find("relmod"), nullptr);
    new_running_process();
    cpu.d[0] = 5;
    EXPECT_EQ(link_call(0x21, "relmod"), 207u);  // F$TLink loads it the same way
    captured();
}

TEST_F(ModuleTest, MainModuleGoesTo100000AsProcessOne) {
    std::vector<uint8_t> main = relocatable_module("cdi_marrowdeep");
    capture();
    os9_load_main_module(main.data(), static_cast<uint32_t>(main.size()));
    captured();
    ProcessDescriptor* p = proc_find(1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->data_start, 0x140000u);
    EXPECT_EQ(dispatch_state.expected_a6, 0x148000u);
    EXPECT_EQ(p->saved.pc, 0x100060u);
    EXPECT_EQ(cpu_read32(0x140010), 0x100020u);  // relocated against the module
    EXPECT_NE(module_find("CDI_MARROWDEEP"), nullptr);
    EXPECT_TRUE(logged("main module at 100000, data 140000, jump table reg a6=148000, entry 100060")) << log;
}

TEST_F(ModuleTest, MainModuleTooLargeForItsRoomIsFatalBeforeAnythingIsCopied) {
    std::vector<uint8_t> main = relocatable_module("cdi_marrowdeep", kMainModuleRoom + 0x10);
    try {
        os9_load_main_module(main.data(), static_cast<uint32_t>(main.size()));
        ADD_FAILURE() << "no fatal error";
    } catch (const FatalError& e) {
        EXPECT_NE(std::string(e.what()).find("main module is 262160 bytes; only 262144 fit"), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(cpu_read16(0x100000), 0u);
    EXPECT_EQ(proc_find(1), nullptr);
}

}  // namespace
