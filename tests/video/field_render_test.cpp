// The field render: which tables run, when rendering is on, the line signal,
// instructions that act only for one plane, and the re-render with a buffer
// standing in for part of a plane.
#include <algorithm>
#include <cstring>
#include <vector>

#include "video/cursor.h"
#include "video/field_render.h"
#include "video/video_fixture.h"
#include "video/video_state.h"

namespace {

// Each test builds instruction words for one or both planes, passes them to show, which renders a
// first field, and then inspects the frame, the registers, the line log or a process's signal
// queue. Further fields come from video_field and go on from the registers the previous one left.
// Pictures are CLUT8 with grey entries, so a pixel's expected colour follows from its byte's
// offset in the picture. A logical pixel covers two frame pixels, hence the factors of two in the
// x positions.
constexpr uint32_t kImage = 0x200000;

std::vector<uint32_t> operator+(std::vector<uint32_t> a, const std::vector<uint32_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct FieldRenderTest : VideoTest {
    // A CLUT8 picture whose byte at offset i is i & 0xFF, with CLUT entry n = n * 0x010101.
    std::vector<uint32_t> clut8_picture(uint32_t image = kImage) {
        // The picture has 300 lines although a field shows 280, so a field that goes on from the
        // end of the last one still starts on picture bytes.
        for (uint32_t i = 0; i < 384 * 300; i++) cpu_write8(image + i, i);
        std::vector<uint32_t> words = {0xC0000001, 0xC1000008, 0x40000000 | image};
        for (uint32_t bank = 0; bank < 4; bank++) {
            words.push_back(0xC3000000 | bank);
            // An entry instruction reaches 64 entries and the bank selects which: bank 2 with i =
            // 5 sets entry 2 * 64 + 5 = 133 to 0x858585.
            for (uint32_t i = 0; i < 64; i++) words.push_back((0x80 + i) << 24 | (bank * 64 + i) * 0x010101);
        }
        words.push_back(0xC3000000);
        return words;
    }
    static uint32_t grey(uint32_t level) {  // a CLUT grey as the mix shows it at weight 63
        const int s = static_cast<int>(level);
        // Levels up to 16 become black and 235 or more become 255. Level 0x40 gives (64 - 16) *
        // 255 / 219 = 55, so the pixel is 0xFF373737.
        const int out = s <= 16 ? 0 : std::min(255, (s - 16) * 255 / 219);
        return 0xFF000000u | static_cast<uint32_t>(out) * 0x010101;
    }
};

TEST_F(FieldRenderTest, NoActiveTableGivesABlackFrameAndLogsNoCoding) {
    show(clut8_picture());
    // Opaque black is 0xFF000000, which differs from the 0 of a field without tables, so this
    // proves that a picture was shown first.
    ASSERT_EQ(pixel(10, 0), grey(5));
    EXPECT_EQ(video_render.line_log.coding[0][279], 1u);
    dc(14, {0, 0});
    video_field();
    for (int i = 0; i < kFrameWidth * kFrameHeight; i++) ASSERT_EQ(video_frame_buffer[i], 0u) << i;
    for (int line = 0; line < 280; line++) EXPECT_EQ(video_render.line_log.coding[0][line] | video_render.line_log.coding[1][line], 0u);
}

TEST_F(FieldRenderTest, AnActiveIdThatIsNotInUseRendersWithTheRegistersAsTheyStand) {
    show(clut8_picture());
    dc(14, {5, 0});
    video_field();
    // No table reloads the start address: the field goes on from where the last one ended.
    const uint32_t next = 280 * 384;
    EXPECT_EQ(pixel(0, 0), grey(next & 0xFF));
    EXPECT_EQ(pixel(2, 0), grey((next + 1) & 0xFF));
    // Each field moves the start address on by 280 * 384 = 107520 bytes, and two fields have run
    // since it was loaded.
    EXPECT_EQ(video_state.registers.plane[0].start_address, kImage + 2 * next);
}

TEST_F(FieldRenderTest, InstructionsThatOnlyPlaneAsTableMayGive) {
    // The second table gives other values for the coding, transparency and plane order, and plane
    // A's values must survive. Its bank, CLUT entry and weight do take effect, for plane B.
    show({0xC0000001, 0xC1000808, 0xC2000000}, {0xC0000505, 0xC1000000, 0xC2000001, 0xC3000002, 0x85123456, 0xDC000020});
    const DisplayRegisters& r = video_state.registers;
    EXPECT_EQ(r.image_coding, 1u);
    EXPECT_EQ(r.transparency, 0x808u);
    EXPECT_EQ(r.plane_order, 0u);
    EXPECT_EQ(r.clut[133], 0x123456u) << "bank 2 of plane B, entry 5";
    EXPECT_EQ(r.plane[1].clut_bank, 2u);
    EXPECT_EQ(r.plane[0].clut_bank, 0u);
    EXPECT_EQ(r.plane[1].weight, 0x20u);
    EXPECT_EQ(r.plane[0].weight, 63u);
}

TEST_F(FieldRenderTest, LineSignalGoesOnceAfterCountPlusOneSignalInstructions) {
    struct Case {
        int32_t count;
        int signals_per_field;
        int field_sent;  // 0: not within four fields
    } cases[] = {{2, 5, 1}, {5, 5, 2}, {0, 1, 1}, {4, 2, 3}, {3, 0, 0}, {-1, 9, 0}};
    // A count of 4 needs five signal instructions; at two a field the fifth comes in field 3. A
    // negative count sends nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << c.count << ", " << c.signals_per_field << " a field");
        video_reset();
        ProcessDescriptor* p = new_running_process();
        p->state = kProcSleeping;
        dc(17, {300, c.count});
        proc_set_current(nullptr);
        // The trailing no-op gives the table a word even when the case has no signal instructions.
        show(std::vector<uint32_t>(static_cast<size_t>(c.signals_per_field), 0x60000000u) + std::vector<uint32_t>{0x10000000});
        int sent_in = 0;
        for (int field = 1; field <= 4; field++) {
            // show has already rendered field 1, so a further field is needed only from the second
            // pass on.
            if (field > 1) video_field();
            if (p->queued_signals > 0 && sent_in == 0) sent_in = field;
        }
        EXPECT_EQ(sent_in, c.field_sent);
        EXPECT_EQ(p->queued_signals, c.field_sent ? 1u : 0u) << "sent once";
        if (c.field_sent) {
            EXPECT_EQ(p->signal_queue[0], 300u);
            EXPECT_EQ(video_state.line_signal.countdown, -1);
        }
        proc_reset();
    }
}

TEST_F(FieldRenderTest, ReleasedLineSignalIsNotSent) {
    ProcessDescriptor* p = new_running_process();
    dc(17, {301, 0});
    dc(18);
    proc_set_current(nullptr);
    // With a count of 0 the first of these instructions would have sent the signal, had it not
    // been released.
    show({0x60000000, 0x60000000});
    EXPECT_EQ(p->queued_signals, 0u);
}

TEST_F(FieldRenderTest, OverlayReplacesPartOfAPlaneAndLeavesTheFieldsStateAlone) {
    // The signal instruction gives the field some state that a second render would change if it
    // kept its results.
    show(clut8_picture() + std::vector<uint32_t>{0x60000000});
    const DisplayRegisters after_field = video_state.registers;
    const PlaneLineLog log_before = video_render.line_log;
    std::vector<uint32_t> frame(kFrameWidth * kFrameHeight);
    std::vector<uint8_t> buffer(100, 0x40);
    video_render_with_overlay(frame.data(), 0, kImage + 384 + 10, kImage + 384 + 110, buffer.data());
    // Line 1 shows the buffer's bytes for logical pixels 10-109.
    EXPECT_EQ(frame[kFrameWidth + 2 * 9], grey((384 + 9) & 0xFF));
    EXPECT_EQ(frame[kFrameWidth + 2 * 10], grey(0x40));
    EXPECT_EQ(frame[kFrameWidth + 2 * 109 + 1], grey(0x40));
    EXPECT_EQ(frame[kFrameWidth + 2 * 110], grey((384 + 110) & 0xFF));
    EXPECT_EQ(std::memcmp(frame.data() + 2 * kFrameWidth, video_frame_buffer + 2 * kFrameWidth,
                          (kFrameHeight - 2) * kFrameWidth * 4), 0);
    EXPECT_EQ(std::memcmp(&video_state.registers, &after_field, sizeof after_field), 0);
    EXPECT_EQ(std::memcmp(&video_render.line_log, &log_before, sizeof log_before), 0);
    EXPECT_EQ(video_render.overlay.plane, -1);
    // Recording is on again afterwards, so later fields go on logging their lines.
    EXPECT_EQ(video_render.overlay.recording, 1);
}

}  // namespace
