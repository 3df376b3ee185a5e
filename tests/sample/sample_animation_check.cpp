/*
 * Reads a memory dump of a finished run and reports what it finds there, changing nothing. One
 * check follows pointers from the game state to the animation buffer and tests its nested tables
 * from the top down, then the player's records that point into them; it stops at the first
 * difference and returns it as text. The other scans a plane buffer for pixels in one animation's
 * colours and measures the square they make.
 */
#include "sample/sample_animation_check.h"

#include <algorithm>

#include "sample/sample_driver.h"
#include "sample/sample_scripts.h"

namespace {

// Empty when the table at `table` holds `count` entries at its +8, the
// addresses `entry(k)`.
template <typename Entry>
std::string relocated_table(const std::vector<uint8_t>& ram, const char* what, uint32_t table, uint32_t count,
                            Entry entry) {
    if (sample_ram32(ram, table) != count) return std::string(what) + ": count " + std::to_string(sample_ram32(ram, table));
    // Entries follow the 8-byte header directly, so an offset left unrelocated, or one with the
    // base added twice, fails here.
    if (sample_ram32(ram, table + 4) != table + 8) return std::string(what) + ": +4 not its entries";
    for (uint32_t k = 0; k < count; k++)
        if (sample_ram32(ram, table + 8 + 4 * k) != entry(k))
            return std::string(what) + ": entry " + std::to_string(k) + " is " + std::to_string(sample_ram32(ram, table + 8 + 4 * k)) +
                   ", not " + std::to_string(entry(k));
    return "";
}

}  // namespace

std::string sample_player_animations_relocated(const std::vector<uint8_t>& ram) {
    const uint32_t game = sample_ram32(ram, 0x140028);
    // Each address is read from the one before, so a zero has to end the check before it is used
    // as a base.
    if (game == 0) return "no GameState";
    const uint32_t blocks = sample_ram32(ram, game + 5084);
    if (blocks == 0) return "no animation buffer";
    std::string why = relocated_table(ram, "top table", blocks, 1,
                                      [&](uint32_t) { return blocks + kSamplePlayerAnimationTable; });
    if (!why.empty()) return why;
    why = relocated_table(ram, "animation table", blocks + kSamplePlayerAnimationTable, kSamplePlayerAnimations,
                          [&](uint32_t a) { return blocks + sample_player_image_set(a); });
    if (!why.empty()) return why;
    for (uint32_t a = 0; a < kSamplePlayerAnimations; a++) {
        why = relocated_table(ram, "image set", blocks + sample_player_image_set(a), kSamplePlayerFrames,
                              [&](uint32_t f) { return blocks + sample_player_image(a, f); });
        if (!why.empty()) return why + " " + std::to_string(a);
    }
    const uint32_t player = sample_ram32(ram, game + 5018);
    if (player == 0) return "no player";
    // Two steps: the long at the player's start is itself an address, and the records' address is
    // at +6 from there. Records are 72 bytes apart, so record 2 has its image set at 144 + 68 =
    // 212.
    const uint32_t records = sample_ram32(ram, sample_ram32(ram, player) + 6);
    for (uint32_t a = 0; a < kSamplePlayerAnimations; a++)
        if (sample_ram32(ram, records + 72 * a + 68) != blocks + sample_player_image_set(a))
            return "animation record " + std::to_string(a) + ": +68 not its image set";
    return "";
}

SamplePlayerSquare sample_player_square(const std::vector<uint8_t>& ram, uint32_t buffer, uint32_t animation,
                                        SampleRect within) {
    SamplePlayerSquare square;
    int found = 0, colour = -1, right = -1, bottom = -1;
    bool one_colour = true;
    // Clamped to 240 lines of 384 bytes, one byte a pixel; a rectangle wholly outside leaves x at
    // -1.
    for (int line = std::max(within.top, 0); line <= std::min(within.bottom, 239); line++)
        for (int column = std::max(within.left, 0); column <= std::min(within.right, 383); column++) {
            const size_t at = buffer + static_cast<size_t>(line) * 384 + static_cast<size_t>(column);
            if (at >= ram.size()) continue;
            for (uint32_t p = 0; p < kSamplePlayerFrames; p++) {
                if (ram[at] != sample_player_image_colour(animation, p)) continue;
                // Lines are scanned downwards, so the first hit fixes y for good, while x may
                // still move left on a later line.
                if (found++ == 0) {
                    square.x = column;
                    square.y = line;
                    square.picture = static_cast<int>(p);
                    colour = ram[at];
                }
                one_colour = one_colour && ram[at] == colour;
                right = std::max(right, column);
                bottom = std::max(bottom, line);
                square.x = std::min(square.x, column);
            }
        }
    // Sixteen hits spanning x to x + 3 and y to y + 3 leave no gap; a stray pixel elsewhere breaks
    // the count or the span.
    square.whole = found == 16 && one_colour && right == square.x + 3 && bottom == square.y + 3;
    return square;
}
