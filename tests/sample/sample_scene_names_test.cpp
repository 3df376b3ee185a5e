// The scene names that the sample module's data holds for its scene flow,
// against the sample disc: the sixteen names a new game's scene load draws
// from at random (data+0x0DE6) each fit the name field the draw copies them
// into (GameState+4856, 12 bytes with the NUL) and name a scene of the
// scene directory that the scene load plays (stream 4's, which the module's
// literal at 0x108cae names), so that whichever the random numbers draw,
// the scene change finds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "machine/dispatch.h"
#include "machine/module_map.h"
#include "sample/sample_disc.h"
#include "sample/sample_room_check.h"
#include "sample/sample_scenes.h"
#include "tests/os9/kernel_fixture.h"
#include "tests/sample/sample_module_fixture.h"

namespace {
namespace sample_scene_names_checks {

constexpr uint32_t kDataAt = 0x140000, kModuleAt = 0x100000;
constexpr uint32_t kRandomNames = 0x0DE6;
constexpr int kRandomNameCount = 16, kNameField = 12;

class SampleSceneNamesTest : public SampleModuleLoaded {
protected:
    // The text at a 68k address, at most `limit` bytes before its NUL.
    std::string text(uint32_t address, size_t limit = 64) {
        std::string s;
        for (char c; s.size() <= limit && (c = static_cast<char>(cpu_read8(address))) != 0; address++) s += c;
        return s;
    }
};

TEST_F(SampleSceneNamesTest, EachRandomSceneNameFitsItsFieldAndNamesASceneOfTheSceneDirectory) {
    const SampleDiscDescription description = sample_read_description(sample_description_path());
    std::set<std::string> directory;
    for (const SampleStream& stream : description.streams)
        if (stream.name == "stream4")
            for (const SampleItem& item : stream.items) directory.insert(item.name);
    ASSERT_FALSE(directory.empty());
    EXPECT_EQ(text(kModuleAt + 0x8cae), "dir4");  // the directory record the scene load plays for stream 4
    const std::vector<std::string> rooms = sample_scene_items(description, kSampleRoomScene);
    for (int i = 0; i < kRandomNameCount; i++) {
        SCOPED_TRACE(i);
        const uint32_t address = cpu_read32(kDataAt + kRandomNames + 4 * i);
        ASSERT_GE(address, kModuleAt);  // relocated into the module's strings
        const std::string name = text(address);
        EXPECT_FALSE(name.empty());
        EXPECT_LT(name.size(), static_cast<size_t>(kNameField)) << name;
        EXPECT_EQ(directory.count(name), 1u) << name;
        EXPECT_NE(std::find(rooms.begin(), rooms.end(), name), rooms.end()) << name;
    }
}

}  // namespace sample_scene_names_checks
}  // namespace
