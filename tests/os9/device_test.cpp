// The device table: the order of the timer service's device work, the
// deadline of a device's next event, and registrations that keep every name
// prefix reachable.
#include <string>
#include <vector>

#include "os9/device.h"
#include "os9/path.h"
#include "tests/os9/kernel_fixture.h"

namespace {

// The device callbacks capture nothing, so what they record and the time they report live at
// namespace scope. Both outlast a test, which is why SetUp resets them.
std::vector<std::string> work_done;
int64_t sound_end = kForever;

DeviceEntry recording_device(const char* name, uint32_t type) {
    DeviceEntry device{};
    device.name = name;
    device.path_type = type;
    return device;
}

struct DeviceTest : KernelTest {
    void SetUp() override {
        KernelTest::SetUp();
        work_done.clear();
        sound_end = kForever;
        // A sound device with timed work and two devices with field work.
        DeviceEntry sound = recording_device("sound", kPathAudio);
        sound.next_event_time = [] { return sound_end; };
        // Setting the time back to kForever marks the event as handled; left in the past, it would
        // still be reported as the device's next event.
        sound.catch_up = [] {
            work_done.push_back("catch-up");
            sound_end = kForever;
        };
        sound.field_work = [] { work_done.push_back("sound field"); };
        sound.reset = [] { work_done.push_back("sound reset"); };
        device_register(sound);
        DeviceEntry picture = recording_device("picture", kPathVideo);
        picture.field_work = [] { work_done.push_back("picture field"); };
        device_register(picture);
        DeviceEntry disc = recording_device("disc", kPathDiscFile);
        disc.sector_work = [] { work_done.push_back("sector"); };
        disc.reset = [] { work_done.push_back("disc reset"); };
        device_register(disc);
    }
};

// Due work is done in rounds, not in strict time order. The catch-up for 150000 comes first, then
// the sector of 53333 with the field of 80000, then the sector of 106666 with the field of 160000.
// The third sector, due at 159999, has no field left to pair with and runs last.
TEST_F(DeviceTest, DueWorkRunsCatchUpThenSectorThenFieldsInRegistrationOrder) {
    // The standard video device came first, so replacing it keeps its place
    // ahead of the audio device's.
    cpu.clock = 160000;  // the second field and the third sector are due
    sound_end = 150000;
    timer_service();
    const std::vector<std::string> expected = {"catch-up",      "sector",      "picture field", "sound field",
                                               "sector",        "picture field", "sound field", "sector"};
    EXPECT_EQ(work_done, expected);
    EXPECT_EQ(clock_state.fields_elapsed, 2);
}

TEST_F(DeviceTest, DeadlineTakesTheDevicesNextEvent) {
    sound_end = 20000;
    timer_service();
    EXPECT_EQ(cpu.deadline, 20000);
    // Reaching 20000 exactly is enough to run the catch-up. That clears sound_end, so the deadline
    // falls back to the first sector period.
    cpu.clock = 20000;
    timer_service();
    EXPECT_EQ(work_done, std::vector<std::string>{"catch-up"});
    EXPECT_EQ(cpu.deadline, 53333);
}

TEST_F(DeviceTest, ResetRunsEveryDevicesReset) {
    // The picture device sets no reset and must be passed over. The fixture's own device_reset_all
    // ran before these devices were registered, so it leaves nothing in the list.
    device_reset_all();
    EXPECT_EQ(work_done, (std::vector<std::string>{"sound reset", "disc reset"}));
}

// Lookup favours the earlier registration, so a short prefix placed first takes names meant for a
// longer one: "/cd" also begins "/cdikeys". The reverse order is accepted, and "/nil" and "/nvr"
// merely share their first letters.
TEST_F(DeviceTest, PrefixesMustStayReachable) {
    struct Case {
        std::vector<std::pair<const char*, const char*>> devices;  // name and prefix, in registration order
        const char* fatal;  // "" when the table is sound
    };
    const Case cases[] = {
        {{{"keys", "/cdikeys"}, {"cd", "/cd"}}, ""},
        {{{"cd", "/cd"}, {"keys", "/cdikeys"}}, "device keys: prefix '/cdikeys' is hidden by '/cd' of cd"},
        {{{"a", "/pt"}, {"b", "/ptr"}}, "device b: prefix '/ptr' is hidden by '/pt' of a"},
        {{{"a", "/nil"}, {"b", "/nvr"}}, ""},
    };
    for (const Case& c : cases) {
        device_table_reset();
        std::string message;
        try {
            uint32_t type = 1;
            for (const auto& [name, prefix] : c.devices) {
                // Each device in a case needs its own path type, because registering a type again
                // replaces the earlier entry instead of adding one.
                DeviceEntry device = recording_device(name, type++);
                device.prefixes[0] = prefix;
                device_register(device);
            }
        } catch (const FatalError& e) {
            message = e.what();
        }
        EXPECT_EQ(message, c.fatal);
    }
}

TEST_F(DeviceTest, ReplacingADeviceKeepsItsPlaceAmongThePrefixes) {
    device_table_reset();
    DeviceEntry keys = recording_device("keys", kPathPointer);
    keys.prefixes[0] = "/cdikeys";
    device_register(keys);
    DeviceEntry cd = recording_device("cd", kPathDiscFile);
    cd.prefixes[0] = "/cd";
    device_register(cd);
    // The path type is unchanged, so this replaces the first entry. Were it appended after cd,
    // "/cdikeys" would be hidden by "/cd" and the registration would end in a fatal error.
    keys.name = "other keys";
    device_register(keys);
    const char* rest = nullptr;
    const DeviceEntry* found = device_for_name("/cdikeys", &rest);
    ASSERT_NE(found, nullptr);
    EXPECT_STREQ(found->name, "other keys");
    EXPECT_STREQ(rest, "");
    found = device_for_name("/cd/file", &rest);
    ASSERT_NE(found, nullptr);
    EXPECT_STREQ(found->name, "cd");
    EXPECT_STREQ(rest, "file");
    EXPECT_EQ(device_for_type(kPathPointer), device_for_name("/cdikeys", &rest));
}

}  // namespace
