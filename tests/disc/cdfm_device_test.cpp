// The disc files as a device of the path table: the audio status codes of a
// disc-file path go to the audio device.
#include "os9/device.h"
#include "tests/os9/io_fixture.h"

namespace {

uint32_t audio_code_seen = 0;
int fake_audio_status(PathRecord&, uint32_t code) {
    audio_code_seen = code;
    return 190;
}

using DiscDeviceTest = IoTest;

TEST_F(DiscDeviceTest, AudioCodesOfADiscFilePathGoToTheAudioDevice) {
    capture();
    int path = open("/cd/six");
    captured();
    ASSERT_GE(path, 3);
    struct Case {
        uint32_t call;  // I$GetStt or I$SetStt
        uint32_t code;
        uint32_t error;
        uint32_t audio_code;  // what the audio device saw, 0 for nothing
    };
    const Case cases[] = {
        {0x8E, 0x3B, 190, 0x3B}, {0x8E, 0x3D, 190, 0x3D}, {0x8D, 0x3C, 190, 0x3C},
        {0x8E, 0x31, 0, 0},      {0x8D, 0x10, 208, 0},
    };
    DeviceEntry audio{};
    audio.name = "audio";
    audio.path_type = kPathAudio;
    audio.getstat = fake_audio_status;
    audio.setstat = fake_audio_status;
    device_register(audio);
    for (const Case& c : cases) {
        audio_code_seen = 0;
        capture();
        EXPECT_EQ(path_call(c.call, path, c.code), c.error) << std::hex << c.code;
        captured();
        EXPECT_EQ(audio_code_seen, c.audio_code) << std::hex << c.code;
    }
    // An audio device that serves no status calls leaves them to the CD file
    // manager, which knows none of them.
    audio.getstat = audio.setstat = nullptr;
    device_register(audio);
    capture();
    EXPECT_EQ(path_call(0x8D, path, 0x3C), 208u);
    captured();
    EXPECT_TRUE(logged("cdfm: unknown getstat 3c")) << log;
}

}  // namespace
