// The driver bindings on a booted kernel: their calls reach the CD file
// manager, the audio device, the storage files and the driver subroutine
// module through the path layer, with the registers as the bindings leave
// them (upper words of the caller's included).
#include <filesystem>
#include <fstream>

#include "audio/audio_state.h"
#include "os9/memory_pool.h"
#include "tests/translated/wrapper_fixture.h"

namespace {

constexpr uint32_t kCdSetPosition = 0x11b12a, kSsAbort = 0x11b152, kCdSetstt32 = 0x11b15c, kCdSize = 0x11b226,
                   kCdPosition = 0x11b24e, kCdEndOfFile = 0x11b272;
constexpr uint32_t kSmCreat = 0x11b2e0, kSmOut = 0x11b30a, kSmStop = 0x11b330, kSmDescriptor = 0x11b34c,
                   kScAtten = 0x11b390;
constexpr uint32_t kNvrFreeSpace = 0x11b628, kInstallModule = 0x11a9fa;
constexpr uint32_t kModuleName = 0x11aa44;  // the program module keeps the name there

struct BindingsOnKernel : WrapperTest {
    void SetUp() override {
        WrapperTest::SetUp();
        cpu.d[3] = static_cast<int32_t>(0xD3D3D3D3);  // the upper words the devices must not read
        cpu.d[4] = static_cast<int32_t>(0xD4D4D4D4);
    }
    int open_path(const std::string& name, uint32_t mode = 3) {
        capture();
        const int path = open(name, false, mode);
        captured();
        return path;
    }
    uint32_t call_quietly(uint32_t entry, int path, uint32_t d1, const std::vector<uint32_t>& stack = {}) {
        capture();
        const uint32_t result = call(entry, static_cast<uint32_t>(path), d1, stack);
        captured();
        EXPECT_FALSE(waiting);
        return result;
    }
};

TEST_F(BindingsOnKernel, DiscFilePositionSizeAndEnd) {
    const int path = open_path("six", 1);
    ASSERT_GE(path, 0);
    EXPECT_EQ(call_quietly(kCdSetPosition, path, 4096, {kBuffer}), kBuffer);  // the block's address, not 0
    EXPECT_EQ(call_quietly(kCdPosition, path, 0), 4096u);
    EXPECT_EQ(call_quietly(kCdSize, path, 0), 6000u);
    EXPECT_EQ(call_quietly(kCdEndOfFile, path, 0), 0u);
    call_quietly(kCdSetPosition, path, 6000, {kBuffer});
    EXPECT_EQ(call_quietly(kCdEndOfFile, path, 0x1234FFFF), 1u);
    EXPECT_EQ(errno_value(), kErrnoUnset);
    // A code the file manager does not serve.
    EXPECT_EQ(call_quietly(kCdSetstt32, path, 0x12340000), 0xFFFFFFFFu);
    EXPECT_EQ(errno_value(), 0x123400D0u);
    EXPECT_TRUE(logged("cdfm: unknown setstat 32")) << log;
    EXPECT_EQ(call_quietly(kSsAbort, path, 0), 0u);
}

TEST_F(BindingsOnKernel, SoundMapCreatedPlayedAndStopped) {
    const int path = open_path("/ap");
    ASSERT_GE(path, 0);
    EXPECT_EQ(call_quietly(kScAtten, path, 0x00000000), 0u);
    const uint32_t id = call_quietly(kSmCreat, path, 0x11110000, {0xFFFF0012, kBuffer});
    ASSERT_GE(id, 1u);
    ASSERT_LE(id, 31u);
    const uint32_t buffer = cpu_read32(kBuffer);
    // Only the map's low word counts, whatever the caller had in D3.
    const uint32_t descriptor = call_quietly(kSmDescriptor, path, 0xABCD0000 | id);
    ASSERT_NE(descriptor, 0u);
    EXPECT_EQ(cpu_read16(descriptor), id);
    EXPECT_EQ(cpu_read32(descriptor + 10), buffer);
    EXPECT_EQ(cpu_read32(descriptor + 14), 18u * 128u);
    EXPECT_EQ(cpu_read16(descriptor + 26), 18u);
    EXPECT_EQ(call_quietly(kSmDescriptor, path, 30), 0u);
    EXPECT_EQ(errno_value() & 0xFFFF, 188u);
    const uint32_t block = kBuffer + 0x100;
    cpu_write32(block, 0xFFFF0000);  // status and no signal
    EXPECT_EQ(call_quietly(kSmOut, path, id, {block}), 0u);
    EXPECT_EQ(cpu_read16(block), 0u);
    EXPECT_EQ(call_quietly(kSmStop, path, id), 0u);
    EXPECT_EQ(cpu_read8(block + 1) & 1, 1u);  // completion reported
}

TEST_F(BindingsOnKernel, StorageFreeSpace) {
    std::ofstream(test_path(saves, "nvr_first")) << std::string(400, 'a');
    std::ofstream(test_path(saves, "nvr_second")) << std::string(600, 'b');
    const int path = open_path("/nvr", 0x81);
    ASSERT_GE(path, 0);
    EXPECT_EQ(call_quietly(kNvrFreeSpace, path, 0), 8192u - 1128u);
}

// The module the game installs answers every function by leaving `value`
// in the upper word of D0 (the first long of the register area at A5).
struct SubroutineModuleInstall : BindingsOnKernel {
    void make_driver_module(uint16_t value) {
        const uint32_t module = mem_alloc(0x200);
        capture();
        make_module(module, "drvsub", 0x48);
        captured();
        const uint32_t entry = module + 0x48;
        cpu_write16(entry, 0x10);       // init: RTS
        cpu_write16(entry + 2, 0x20);   // status: MOVE.L #value << 16,(A5); RTS
        cpu_write16(entry + 0x10, 0x4E75);
        cpu_write16(entry + 0x20, 0x2ABC);
        cpu_write16(entry + 0x22, value);
        cpu_write16(entry + 0x24, 0);
        cpu_write16(entry + 0x26, 0x4E75);
    }
    void SetUp() override {
        BindingsOnKernel::SetUp();
        put_text(kModuleName, "drvsub");
        cpu_write32(a6 - 0x6a3c, 0x0C01);
    }
};

TEST_F(SubroutineModuleInstall, ModuleAnswersTheExpectedValue) {
    make_driver_module(0x0C01);
    const int video = open_path("/vid");
    EXPECT_EQ(call_quietly(kInstallModule, video, 0), 0u);
    EXPECT_TRUE(logged("driver subroutine module 'drvsub'")) << log;
    EXPECT_EQ(errno_value(), kErrnoUnset);
}

TEST_F(SubroutineModuleInstall, AnotherValueIsRecordedAndTheInstallationGoesOn) {
    make_driver_module(0x0BAD);
    const int video = open_path("/vid");
    EXPECT_EQ(call_quietly(kInstallModule, video, 0), 0u);
    EXPECT_EQ(errno_value(), 0x2A03u);
}

// Without the module the pointer function reaches the video device, which
// does not serve it.
TEST_F(SubroutineModuleInstall, WithoutTheModuleTheStartFails) {
    const int video = open_path("/vid");
    EXPECT_EQ(call_quietly(kInstallModule, video, 0), 0xFFFFFFFFu);
    EXPECT_TRUE(logged("SetStat $5A: subroutine module 'drvsub' not found")) << log;
    EXPECT_EQ(errno_value(), 208u);
}

}  // namespace
