/*
 * Works out, pixel by pixel, the frame a scene should give. model_expected_frame builds a
 * VideoModel from the scene's images, feeds it the scene's calls and then runs field(). The calls
 * only change state: the tables of instructions, the links between them, the active pair, the
 * pointer and the cursor. field() carries out the active tables' instructions line by line,
 * decodes both planes from the image bytes, mixes them and draws the cursor last. The registers
 * live on between lines and between fields, so the order of the calls and of the fields counts.
 */
#include "video/video_model.h"

#include <algorithm>
#include <cstdio>

namespace {

// Image i starts at kImageBase + i * kImageSpacing, so image 1 is at 0x300000. An image longer
// than the spacing would overlap the next, and read_byte takes the first that matches.
constexpr uint32_t kImageBase = 0x200000;
constexpr uint32_t kImageSpacing = 0x100000;

// Takes the low half as a signed number, 0xFFFF giving -1. For the high half of a register the
// caller shifts right by 16 first.
int32_t signed16(uint32_t value) { return static_cast<int16_t>(value & 0xFFFF); }

int clamp255(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// Green is solved from the red and blue that are not yet clamped, so clamping has to wait until
// the end. With y 100, u 128, v 228: r is 237, b is 100 and g is 17737 / 587 = 30.
uint32_t yuv(int y, int u, int v) {
    const int r = y + (v - 128) * 1371 / 1000;
    const int b = y + (u - 128) * 1733 / 1000;
    const int g = (1000 * y - 299 * r - 114 * b) / 587;
    return static_cast<uint32_t>(clamp255(r)) << 16 | static_cast<uint32_t>(clamp255(g)) << 8 |
           static_cast<uint32_t>(clamp255(b));
}

// The steps are added modulo 256, so the upper entries count down: 255 acts as -1 and 252 as -4.
const int kDyuvDelta[16] = {0, 1, 4, 9, 16, 27, 44, 79, 128, 177, 212, 229, 240, 247, 252, 255};

}  // namespace

VideoModel::VideoModel(const VideoScene& scene) {
    for (size_t i = 0; i < scene.images.size(); i++)
        images.push_back({kImageBase + static_cast<uint32_t>(i) * kImageSpacing, scene_image_bytes(scene.images[i])});
}

// Addresses wrap at 24 bits. A read outside every image gives 0 and decoding goes on, so a frame
// is still made; the caller learns of it from `error`.
uint8_t VideoModel::read_byte(uint32_t address) {
    const uint32_t a = address & 0xFFFFFF;
    for (const auto& image : images)
        if (a >= image.first && a - image.first < image.second.size()) return image.second[a - image.first];
    // Only the first bad address is kept, as later ones often follow from it.
    if (error.empty()) {
        char text[64];
        std::snprintf(text, sizeof text, "the scene reads %06x, outside its images", a);
        error = text;
    }
    return 0;
}

// With an image, its address is ORed into the low 24 bits and the top byte stays as an opcode:
// value 0x40000000, image 1 and offset 0x10 give 0x40300010. The value's own low 24 bits should be
// 0, or they mix with the address. An image number out of range throws.
uint32_t VideoModel::resolve(const SceneWord& w) const {
    if (w.image < 0) return w.value;
    return w.value | ((images.at(static_cast<size_t>(w.image)).first + w.offset) & 0xFFFFFF);
}

// Applies one call to the model's state and draws nothing. The two special steps return before any
// register is resolved; then the code selects the group, and whatever is not 0x59 or 0x52 is taken
// as display control. Writing to a table that was not created throws through at().
void VideoModel::call(const SceneCall& c) {
    if (c.step == SceneStep::sleep) {  // at least one field step: the pointer is clamped
        pointer_x = std::clamp(pointer_x, 0, 767);
        pointer_y = std::clamp(pointer_y, 0, 559);
        return;
    }
    if (c.step == SceneStep::pointer_cursor) {
        // Packs the pointer into one long word and unpacks it again, so each coordinate goes
        // through 16 bits as it would in D1; -1 becomes 0xFFFF and comes back as -1.
        const uint32_t d1 = (static_cast<uint32_t>(pointer_x) & 0xFFFF) << 16 | (static_cast<uint32_t>(pointer_y) & 0xFFFF);
        cursor.x = signed16(d1 >> 16);
        cursor.y = signed16(d1);
        // The result is 0x80800080: bit 31 selects full intensity and bits 23 and 7 red and blue,
        // so field() draws the cursor as 0xFF00FF.
        cursor.colour = 0x8000u << 16 | 0x00800080;  // PT_Coord's D0 without buttons is 0x8000
        return;
    }
    const uint32_t d3 = resolve(c.d[3]), d4 = resolve(c.d[4]), d5 = resolve(c.d[5]), d6 = resolve(c.d[6]),
                   d7 = resolve(c.d[7]);
    std::vector<uint32_t> buffer;
    for (const SceneWord& w : c.buffer) buffer.push_back(resolve(w));
    if (c.code == 0x59) {
        // The position is stored without clamping. One set to 800 stays 800 until a sleep step
        // brings it to 767.
        if (c.function == 3) {
            pointer_x = signed16(d3 >> 16);
            pointer_y = signed16(d3);
        }
        return;
    }
    if (c.code == 0x52) {
        switch (c.function) {
            case 0: cursor.x = signed16(d3 >> 16); cursor.y = signed16(d3); break;
            case 1: cursor.visible = true; break;
            case 2: cursor.visible = false; break;
            case 3: {
                cursor.hot_x = signed16(d3 >> 16);
                cursor.hot_y = signed16(d3);
                cursor.resolution = static_cast<int32_t>(d5 & 0xFFFF);
                const int32_t width = signed16(d4 >> 16);
                // The pattern has room for 32 rows, which the drawing loop in field() relies on
                // too.
                cursor.lines = std::min(signed16(d4), 32);
                // Rows are padded to whole 16-bit words, so a width of 17 takes two words a row.
                // Only the first word of each row is kept.
                const int32_t words_per_row = (width + 15) / 16;
                for (int32_t r = 0; r < cursor.lines; r++) {
                    // A width of 0 gives blank rows without touching the buffer, which may be
                    // empty.
                    if (words_per_row == 0) {
                        cursor.pattern[r] = 0;
                        continue;
                    }
                    // The buffer holds long words, high half first. With one word a row, row 0 is
                    // the high half of long 0, row 1 (byte 2) its low half and row 2 (byte 4) the
                    // high half of long 1.
                    const size_t byte = static_cast<size_t>(r) * words_per_row * 2;
                    const uint32_t long_word = buffer.at(byte / 4);
                    cursor.pattern[r] = static_cast<uint16_t>(byte % 4 == 0 ? long_word >> 16 : long_word);
                }
                break;
            }
            case 4: cursor.colour = d3; break;
            case 5: cursor.origin_x = signed16(d3 >> 16); cursor.origin_y = signed16(d3); break;
            case 6: cursor.blink = d3 & 0xFFFF; break;
            default: break;
        }
        return;
    }
    // Display control.
    auto half = [&](int id, int32_t line) { return lct_full[id] ? line : line / 2; };
    switch (c.function) {
        case 0: {
            // Takes the lowest free number from 1 up, so 0 is never a table and can stand for
            // none. Numbers of deleted tables are used again.
            int id = 1;
            while (fct.count(id)) id++;
            // The filler 0x10000000 does nothing: execute() ignores opcode 0x10, and its top
            // nibble is not the 2 of a link.
            fct[id] = std::vector<uint32_t>(static_cast<size_t>(std::max(signed16(d4), 0)), 0x10000000u);
            // The number may have belonged to a deleted table whose link is still stored, so the
            // link is cleared here.
            fct_link[id] = {0, 0};
            break;
        }
        case 2:
            // Entries outside the table are skipped, but their buffer words are used up: starting
            // at -1, word 0 is dropped and word 1 goes to entry 0.
            for (int32_t k = 0; k < signed16(d5); k++) {
                const int32_t index = signed16(d4) + k;
                auto& table = fct.at(signed16(d3));
                if (index >= 0 && index < static_cast<int32_t>(table.size())) table[index] = buffer.at(k);
            }
            break;
        case 4: {
            auto& table = fct.at(signed16(d3));
            const int32_t index = signed16(d4);
            if (index >= 0 && index < static_cast<int32_t>(table.size())) table[index] = d5;
            break;
        }
        case 5: fct.erase(signed16(d3)); break;
        case 6: {
            int id = 1;
            while (lct.count(id)) id++;
            const int32_t full = d5 & 0xFF;
            // A table that is not full rounds up, so 5 lines take 3 rows. Each row is 8
            // instructions.
            const int32_t lines = full ? signed16(d4) : (signed16(d4) + 1) / 2;
            lct[id] = std::vector<uint32_t>(static_cast<size_t>(std::max(lines, 0)) * 8, 0x10000000u);
            lct_full[id] = full != 0;
            break;
        }
        case 8:
        // The two functions differ only in how they count: 8 takes display lines and maps them
        // through `half`, 28 takes table rows as they are.
        case 28: {
            const int id = signed16(d3);
            auto& table = lct.at(id);
            const int32_t first = signed16(d4), first_column = signed16(d5), columns = signed16(d7);
            for (int32_t l = first; l < first + signed16(d6); l++)
                for (int32_t k = first_column; k < first_column + columns; k++) {
                    // With function 8 on a table that is not full, both lines of a pair write the
                    // same row and the later one stays.
                    const int32_t row = c.function == 8 ? half(id, l) : l;
                    // The buffer is packed as the block asked for, so clipped cells still take
                    // their place in it. With 2 columns, the second column of the second line is
                    // word 3.
                    const size_t cell = static_cast<size_t>((l - first) * columns + (k - first_column));
                    if (row >= 0 && row * 8 < static_cast<int32_t>(table.size()) && k >= 0 && k <= 7)
                        table[static_cast<size_t>(row) * 8 + k] = buffer.at(cell);
                }
            break;
        }
        case 10: {
            const int id = signed16(d3);
            auto& table = lct.at(id);
            const int32_t row = half(id, signed16(d4)), column = signed16(d5);
            if (row >= 0 && row * 8 < static_cast<int32_t>(table.size()) && column >= 0 && column <= 7)
                table[static_cast<size_t>(row) * 8 + column] = d6;
            break;
        }
        case 11: lct.erase(signed16(d3)); break;
        // The line is turned into a row now, by the resolution the line table has at this call;
        // field() uses the stored row unchanged.
        case 12: fct_link[signed16(d3)] = {signed16(d4), half(signed16(d4), signed16(d5))}; break;
        case 13: {
            const int source = signed16(d3), target = signed16(d5);
            // Each line is halved by its own table's resolution, as source and target may differ.
            const int32_t row = half(source, signed16(d4)), target_line = half(target, signed16(d6));
            auto& table = lct.at(source);
            // The link replaces whatever was in the row's last column. Target 5 at row 20 is
            // stored as 0x20005014, which field() splits again into bits 12-23 and bits 0-11.
            if (row >= 0 && row * 8 < static_cast<int32_t>(table.size()))
                table[static_cast<size_t>(row) * 8 + 7] =
                    0x20000000u | static_cast<uint32_t>(target) << 12 | static_cast<uint32_t>(target_line);
            break;
        }
        case 14:
            active[0] = signed16(d3);
            active[1] = signed16(d4);
            break;
        default: break;
    }
}

namespace {

// Carries out one instruction found in plane p's table, the top byte being the opcode. Some
// opcodes act on the plane whose table holds them (start address, parameters, bank), others name
// their plane themselves, and 0xC0 to 0xC2 count only in plane 0's table. Unknown opcodes do
// nothing.
void execute(ModelRegisters& r, int p, uint32_t w) {
    const uint32_t op = w >> 24, d = w & 0xFFFFFF;
    ModelPlane& own = r.plane[p];
    // The bank gives the upper two bits of the colour number: with bank 2, opcode 0x81 sets entry
    // 129.
    if (op >= 0x80 && op <= 0xBF) r.clut[own.bank * 64 + (op - 0x80)] = d;
    else if (op >= 0x40 && op <= 0x4F) own.start = d;
    else if (op >= 0x78 && op <= 0x7F) own.parameters = d;
    else if (op == 0xC0 && p == 0) r.coding = d;
    else if (op == 0xC1 && p == 0) r.transparency = d;
    else if (op == 0xC2 && p == 0) r.order = d;
    else if (op == 0xC3) own.bank = d & 3;
    else if (op == 0xC4) r.plane[0].transparent = d;
    else if (op == 0xC6) r.plane[1].transparent = d;
    else if (op == 0xC7) r.plane[0].mask = d;
    else if (op == 0xC9) r.plane[1].mask = d;
    else if (op == 0xCA) r.plane[0].dyuv = d;
    else if (op == 0xCB) r.plane[1].dyuv = d;
    else if (op >= 0xD0 && op <= 0xD7) r.region[op - 0xD0] = d;
    else if (op == 0xD8) r.backdrop = d & 0xF;
    else if (op == 0xD9 || op == 0xDA) {
        r.plane[op - 0xD9].mosaic_on = (d >> 23) & 1;
        r.plane[op - 0xD9].mosaic_factor = d & 0xFF;
    } else if (op == 0xDB) r.plane[0].weight = d & 0x3F;
    else if (op == 0xDC) r.plane[1].weight = d & 0x3F;
}

}  // namespace

// Runs one whole field and returns its pixels. Registers carry over from the field before,
// including start addresses that decoding has moved on; field_number matters only to the cursor's
// blinking.
std::vector<uint32_t> VideoModel::field(uint32_t field_number) {
    ModelRegisters& r = registers;
    std::vector<uint32_t> frame(static_cast<size_t>(kModelWidth) * kModelHeight, 0);
    int lct_id[2] = {0, 0}, lct_line[2] = {0, 0};
    // Plane 0's table runs first, so where both set a shared register plane 1's value stays.
    for (int p = 0; p < 2; p++) {
        if (!fct.count(active[p])) continue;
        for (uint32_t w : fct[active[p]]) execute(r, p, w);
        lct_id[p] = fct_link[active[p]].first;
        lct_line[p] = fct_link[active[p]].second;
    }
    // This looks at the numbers, not the tables: an active table deleted since then still leaves
    // the lines rendered, from the registers as they stand. With no active plane the lines stay 0
    // and only the cursor is drawn.
    const bool rendering = active[0] > 0 || active[1] > 0;
    for (int i = 0; i < kModelHeight; i++) {
        for (int p = 0; p < 2; p++) {
            if (!lct.count(lct_id[p])) continue;
            const auto& table = lct[lct_id[p]];
            // Unless a link says otherwise the next row follows. Past the end of the table nothing
            // is executed and the registers keep their values.
            int next_id = lct_id[p], next_line = lct_line[p] + 1;
            if (lct_line[p] >= 0 && lct_line[p] * 8 < static_cast<int>(table.size())) {
                for (int k = 0; k < 8; k++) {
                    const uint32_t w = table[static_cast<size_t>(lct_line[p]) * 8 + k];
                    // A link takes effect at the next line, so the rest of this row is still
                    // carried out. With two links in a row the later one wins.
                    if (w >> 28 == 2) {
                        next_id = static_cast<int>((w >> 12) & 0xFFF);
                        next_line = static_cast<int>(w & 0xFFF);
                    } else {
                        execute(r, p, w);
                    }
                }
            }
            lct_id[p] = next_id;
            lct_line[p] = next_line;
        }
        if (!rendering) continue;

        // Decode both planes.
        for (int p = 0; p < 2; p++) {
            const uint32_t coding = (r.coding >> (8 * p)) & 0xF;
            uint32_t a = r.plane[p].start;
            // Kept for the mixing below, where coding 0 makes the plane transparent whatever its
            // mode.
            line_coding[p] = coding;
            for (int x = 0; x < kModelWidth; x++) bits[p][x] = 0;
            // Leaves before the start address is written back, so a plane that is off does not
            // move through its buffer.
            if (coding == 0) continue;
            uint32_t o = 0;
            // The 7-bit and smaller codings see only half of the colour table. Plane 1 gets the
            // upper half for codings 3 and 11; coding 4 picks its half by bit 22.
            if (p == 1 && (coding == 3 || coding == 11)) o = 128;
            if (coding == 4 && (r.coding >> 22 & 1)) o = 128;
            const bool known = coding == 1 || coding == 3 || coding == 4 || coding == 5 || coding == 11;
            if ((r.plane[p].parameters & 3) == 2 && known) {
                int pixels = 0;
                // A byte with bit 7 set is followed by a length: 0x85 0x03 gives three pixels of
                // colour 5, and 0x07 alone gives one of colour 7. Length 0 fills the line, and a
                // run that is too long is cut at pixel 384. Lines take a varying number of bytes,
                // so `a` ends just after the last code read.
                for (int codes = 0; pixels < 384 && codes < 2000; codes++) {
                    const uint32_t b = read_byte(a++);
                    int n = 1;
                    if (b & 0x80) {
                        n = read_byte(a++);
                        if (n == 0) n = 384 - pixels;
                    }
                    for (int j = 0; j < n && pixels < 384; j++, pixels++) {
                        // One byte holds two colours of 3 bits each, as bit 7 is the run mark:
                        // 0x35 gives entries 3 and 5.
                        if (coding == 11) {
                            colours[p][2 * pixels] = r.clut[o + ((b >> 4) & 7)];
                            colours[p][2 * pixels + 1] = r.clut[o + (b & 7)];
                        } else {
                            colours[p][2 * pixels] = colours[p][2 * pixels + 1] = r.clut[o + (b & 0x7F)];
                        }
                    }
                }
            } else if (coding == 1 && p == 0) {
                for (int k = 0; k < 384; k++) colours[p][2 * k] = colours[p][2 * k + 1] = r.clut[read_byte(a + k)];
                a += 384;
            } else if (coding == 1) {
                for (int k = 0; k < 384; k++) {
                    // A pixel is 16 bits, its high byte read through plane 0's start address and
                    // its low byte through this plane's. Plane 0 has been decoded by now, so its
                    // address has already moved if its coding was on.
                    const uint32_t w = read_byte(r.plane[0].start + k) << 8 | read_byte(a + k);
                    // Five bits a channel are shifted to the top of each byte: 0x7C00 becomes
                    // 0xF80000. Bit 15 is not part of the colour; it goes to `bits` for
                    // transparency modes 2 and 10.
                    colours[p][2 * k] = colours[p][2 * k + 1] =
                        ((w >> 10) & 0x1F) << 19 | ((w >> 5) & 0x1F) << 11 | (w & 0x1F) << 3;
                    bits[p][2 * k] = bits[p][2 * k + 1] = (w >> 15) & 1;
                }
                a += 384;
            } else if (coding == 3 || coding == 4) {
                for (int k = 0; k < 384; k++)
                    colours[p][2 * k] = colours[p][2 * k + 1] = r.clut[o + (read_byte(a + k) & 0x7F)];
                a += 384;
            } else if (coding == 5) {
                // The predictors are loaded afresh on each line, so an error in one line does not
                // spread to the next.
                int y = (r.plane[p].dyuv >> 16) & 0xFF, u = (r.plane[p].dyuv >> 8) & 0xFF, v = r.plane[p].dyuv & 0xFF;
                for (int j = 0; j < 192; j++) {
                    const int b0 = read_byte(a + 2 * j), b1 = read_byte(a + 2 * j + 1);
                    // Two bytes make two pixels: the high nibbles step u and v once, the low
                    // nibbles step y twice. The first pixel takes the mean of old and new u and v,
                    // the second the new ones. With u 128 and b0 0x52, u1 is 155, the first pixel
                    // uses 141 and y goes up by 4.
                    const int u1 = (u + kDyuvDelta[b0 >> 4]) % 256, v1 = (v + kDyuvDelta[b1 >> 4]) % 256;
                    const int y1 = (y + kDyuvDelta[b0 & 0xF]) % 256, y2 = (y1 + kDyuvDelta[b1 & 0xF]) % 256;
                    colours[p][4 * j] = colours[p][4 * j + 1] = yuv(y1, (u + u1) / 2, (v + v1) / 2);
                    colours[p][4 * j + 2] = colours[p][4 * j + 3] = yuv(y2, u1, v1);
                    u = u1;
                    v = v1;
                    y = y2;
                }
                a += 384;
            } else if (coding == 11 && ((r.plane[p].parameters >> 8) & 3) == 1) {
                // Here each nibble is one column, so a line takes 384 bytes; in the branch below
                // each nibble covers two columns and a line takes 192.
                for (int k = 0; k < 384; k++) {
                    const uint32_t b = read_byte(a + k);
                    colours[p][2 * k] = r.clut[o + (b >> 4)];
                    colours[p][2 * k + 1] = r.clut[o + (b & 0xF)];
                }
                a += 384;
            } else if (coding == 11) {
                for (int k = 0; k < 192; k++) {
                    const uint32_t b = read_byte(a + k);
                    colours[p][4 * k] = colours[p][4 * k + 1] = r.clut[o + (b >> 4)];
                    colours[p][4 * k + 2] = colours[p][4 * k + 3] = r.clut[o + (b & 0xF)];
                }
                a += 192;
            } else {
                for (int x = 0; x < kModelWidth; x++) colours[p][x] = 0;
            }
            // The next line goes on from here unless an instruction sets a new start address.
            r.plane[p].start = a;
        }

        // Mix them.
        int weight[2] = {static_cast<int>(r.plane[0].weight), static_cast<int>(r.plane[1].weight)};
        // Flags start at 0 on each line. The weights start from the registers, and changes made by
        // the regions last only to the end of the line.
        int flag[2] = {0, 0};
        const bool two_sets = r.coding >> 19 & 1;
        const int set_count = two_sets ? 2 : 1;
        // With two sets, words 0-3 and 4-7 are walked side by side; otherwise all eight form one
        // list.
        int position[2] = {0, 4}, end[2] = {two_sets ? 4 : 8, 8};
        bool ended[2] = {false, false};
        const int mode[2] = {static_cast<int>(r.transparency & 0xF), static_cast<int>((r.transparency >> 8) & 0xF)};
        const bool mixing = !(r.transparency >> 23 & 1);
        // After the final scaling 235 becomes 255, 126 becomes 128 and 16 becomes 0. Bit 0 of the
        // backdrop goes with channel 0, which is blue.
        const int level = r.backdrop & 8 ? 235 : 126;
        const int backdrop[3] = {r.backdrop & 1 ? level : 16, r.backdrop & 2 ? level : 16, r.backdrop & 4 ? level : 16};
        uint32_t held[2] = {0, 0};
        for (int x = 0; x < kModelWidth; x++) {
            for (int s = 0; s < set_count; s++) {
                // Several words may act at the same column. A word whose column is still ahead
                // stops its set, so columns must rise within a set or later words act late.
                while (!ended[s] && position[s] < end[s]) {
                    const uint32_t w = r.region[position[s]];
                    const uint32_t op = (w >> 20) & 0xF;
                    if (op == 0) {
                        ended[s] = true;
                        break;
                    }
                    if (static_cast<int>(w & 0x3FF) > x) break;
                    // With two sets the set's number picks the flag, otherwise bit 16 does.
                    // Operation 0xD, for example, sets a flag to 1 and also changes weight 0.
                    if (op & 8) flag[two_sets ? s : (w >> 16) & 1] = op & 1;
                    if ((op & 6) == 4) weight[0] = (w >> 10) & 0x3F;
                    if ((op & 6) == 6) weight[1] = (w >> 10) & 0x3F;
                    position[s]++;
                }
            }
            bool transparent[2];
            uint32_t colour[2];
            for (int p = 0; p < 2; p++) {
                colour[p] = colours[p][x];
                // The factor counts pixels of two columns: with 3, the colour of column 0 is held
                // through column 5 and column 6 loads a new one. This comes before the key test,
                // which therefore sees the held colour.
                const int m = r.plane[p].mosaic_on ? static_cast<int>(r.plane[p].mosaic_factor) : 1;
                if (m > 1) {
                    if ((x / 2) % m != 0)
                        colour[p] = held[p];
                    else if (x % 2 == 0)
                        held[p] = colour[p];
                    else
                        colour[p] = held[p];
                }
                // Only the upper six bits of a channel are compared, and bits set in the mask are
                // ignored: 0x101010 matches 0x131313.
                const bool key = ((colour[p] ^ r.plane[p].transparent) & ~r.plane[p].mask & 0xFCFCFC) == 0;
                const bool tbit = bits[p][x] != 0;
                bool t = false;
                // Modes 9 to 12 are the opposites of 1 to 4. Modes 13 and 14 are not the opposites
                // of 5 and 6: they are opaque only where flag and key both hold. Values not listed
                // are opaque.
                switch (mode[p]) {
                    case 0: t = true; break;
                    case 1: t = key; break;
                    case 2: t = tbit; break;
                    case 3: t = flag[0] == 1; break;
                    case 4: t = flag[1] == 1; break;
                    case 5: t = flag[0] == 1 || key; break;
                    case 6: t = flag[1] == 1 || key; break;
                    case 9: t = !key; break;
                    case 10: t = !tbit; break;
                    case 11: t = flag[0] == 0; break;
                    case 12: t = flag[1] == 0; break;
                    case 13: t = !(flag[0] == 1 && key); break;
                    case 14: t = !(flag[1] == 1 && key); break;
                    default: t = false; break;
                }
                transparent[p] = line_coding[p] == 0 || t;
            }
            bool a_visible = false;
            uint32_t pixel = 0;
            for (int channel = 0; channel < 3; channel++) {
                const int shift = 8 * channel;
                const int va = static_cast<int>((colour[0] >> shift) & 0xFF), vb = static_cast<int>((colour[1] >> shift) & 0xFF);
                // Levels count from black at 16, so the weight scales the distance from 16: 63
                // leaves a level as it is and 0 gives black. Level 142 with weight 31 becomes 78.
                const int wa = (va - 16) * weight[0] / 63 + 16, wb = (vb - 16) * weight[1] / 63 + 16;
                int s;
                if (mixing) {
                    // Both levels include the black offset, so one 16 is taken off the sum: 116
                    // and 66 give 166. The backdrop shows only where both planes are transparent.
                    s = transparent[0] && transparent[1]
                            ? backdrop[channel]
                            : (transparent[0] ? 16 : wa) + (transparent[1] ? 16 : wb) - 16;
                    a_visible = !transparent[0];
                } else if ((r.order & 7) == 1) {
                    s = !transparent[1] ? wb : !transparent[0] ? wa : backdrop[channel];
                    a_visible = transparent[1] && !transparent[0];
                } else {
                    s = !transparent[0] ? wa : !transparent[1] ? wb : backdrop[channel];
                    a_visible = !transparent[0];
                }
                // Stretches 16-235 to 0-255. The inner clamp limits the sum of two planes, the
                // outer one levels outside that range.
                const int out = clamp255((clamp255(s) - 16) * 255 / 219);
                pixel |= static_cast<uint32_t>(out) << shift;
            }
            // The top byte marks pixels where plane 0 is visible; when mixing, that is wherever it
            // is not transparent. Cursor pixels drawn later leave it 0.
            frame[static_cast<size_t>(i) * kModelWidth + x] = pixel | (a_visible ? 0xFF000000u : 0u);
        }
    }

    // The cursor.
    const ModelCursor& c = cursor;
    bool drawn = c.visible;
    const uint32_t hidden = c.blink & 0x7F, shown = (c.blink >> 8) & 0x7F;
    // Times are in units of 12 fields: 0x0203 shows the cursor for 24 fields and hides it for 36.
    // Bit 15 keeps it shown. Requiring `hidden` to be nonzero also keeps the divisor from being 0.
    if (drawn && c.blink != 0 && hidden != 0) {
        const uint32_t phase = field_number % ((hidden + shown) * 12);
        if (phase >= shown * 12 && !(c.blink & 0x8000)) drawn = false;
    }
    if (drawn) {
        const uint32_t intensity = c.colour >> 31 ? 0xFF : 0x7F;
        const uint32_t pixel = ((c.colour >> 23) & 1 ? intensity : 0) << 16 | ((c.colour >> 15) & 1 ? intensity : 0) << 8 |
                               ((c.colour >> 7) & 1 ? intensity : 0);
        const int bx = c.x - c.hot_x + c.origin_x, by = c.y - c.hot_y + c.origin_y;
        const int n = c.resolution == 0 ? 2 : 1, s = c.resolution == 2 ? 1 : 2;
        for (int row = 0; row < c.lines && row < 32; row++) {
            const int line = (by + s * row) / 2;
            if (line < 0 || line >= kModelHeight) continue;
            for (int j = 0; j < 16; j++) {
                if (!(c.pattern[row] & (0x8000 >> j))) continue;
                for (int q = 0; q < n; q++) {
                    const int column = bx + j * n + q;
                    if (column >= 0 && column < kModelWidth) frame[static_cast<size_t>(line) * kModelWidth + column] = pixel;
                }
            }
        }
    }
    return frame;
}

// All calls, those made on the line signal included, are applied before either field runs. `error`
// comes back empty if every read fell inside an image.
std::vector<uint32_t> model_expected_frame(const VideoScene& scene, std::string& error) {
    VideoModel model(scene);
    for (const SceneCall& c : scene.calls) model.call(c);
    for (const SceneCall& c : scene.on_line_signal) model.call(c);
    std::vector<uint32_t> frame;
    // The field before the wanted one is run for the registers it leaves behind; its frame is
    // overwritten.
    for (int field = scene.dump_field - 1; field <= scene.dump_field; field++)
        frame = model.field(static_cast<uint32_t>(field));
    error = model.error;
    return frame;
}
