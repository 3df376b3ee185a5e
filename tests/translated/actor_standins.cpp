/*
 * Replaces routines of the translated module with 68k stubs that log each call and return a
 * prepared answer in D0. install() assembles the stub bodies, puts a jump to them at each
 * routine's address and calls reset(), which clears the log and loads the answers. The stubs and
 * the C++ side share two pointer cells in emulated memory, one for the end of the log and one for
 * the next answer. After the code under test has run, calls() reads the log back in call order.
 */
#include "tests/translated/actor_standins.h"

#include <cstdio>
#include <iterator>

#include "harness/m68k_assemble.h"
#include "machine/memory.h"
#include "tests/translated/standin_routines.h"

namespace actor_standins {
namespace {

constexpr uint32_t kLogCell = kLogs;         // end of the log
constexpr uint32_t kAnswerCell = kLogs + 4;  // the next answer
// 0x17C longs take 0x5F0 bytes, so the answers from +0x10 end exactly where the log starts at
// +0x600.
constexpr uint32_t kAnswers = kLogs + 0x10, kAnswerCount = 0x17C;
constexpr uint32_t kLog = kLogs + 0x600;
constexpr uint32_t kRecord = 40;  // callee, D0, D1, seven longs
// The bodies lie outside the module, one every 0x80 bytes: the stand-ins in
// the module only jump there, since a body is longer than some routines.
constexpr uint32_t kBodies = 0x3A000;

struct Place {
    Callee callee;
    uint32_t address;
    const char* name;
};
constexpr Place kPlaces[] = {
    {kResolveTree, 0x115e04, "resolve_entry_tree"},
    {kEntryNamed, 0x116034, "get_entry_named"},
    {kInitObject, 0x117802, "init_list_object"},
    {kRelocateBlocks, 0x111896, "relocate_animation_blocks"},
    {kScreenOffset, 0x110d92, "actor_screen_offset"},
    {kHealthIcons, 0x102fec, "setup_health_icons"},
    {kNumberDisplay, 0x10336a, "update_number_display"},
    {kSetAnimation, 0x111d68, "actor_set_animation"},
    {kUseItem, 0x112b1a, "use_item"},
    {kSoundEffect, 0x1077fe, "play_sound_effect"},
    {kActorHandler, 0x117982, "set_actor_handler"},
    {kLaunchGroup, 0x114448, "launch_piece_group"},
    {kTakeHit, 0x110e14, "actor_take_hit"},
    {kKnockback, 0x1059fa, "apply_hit_knockback"},
    {kRunScript, 0x100856, "run_actor_script"},
    {kDefeatActor, 0x10619a, "defeat_actor"},
    {kSpawnChild, 0x102b40, "spawn_child_object"},
};

std::string body(uint32_t callee) {
    // A0 is saved first because the body uses it as its pointer, and it is restored before RTS; D0
    // is the only register the caller sees changed.
    std::string s = "        MOVE.L  A0,-(A7)\n"
                    "        MOVEA.L " + std::to_string(kLogCell) + ",A0\n"
                    "        MOVE.L  #" + std::to_string(callee) + ",(A0)+\n"
                    "        MOVE.L  D0,(A0)+\n"
                    "        MOVE.L  D1,(A0)+\n";
    // 0(A7) holds the saved A0 and 4(A7) the return address, so the caller's first stack argument
    // is at 8(A7) and the seventh long at 32(A7). Seven are logged however many were passed.
    for (int k = 0; k < 7; k++) s += "        MOVE.L  " + std::to_string(8 + 4 * k) + "(A7),(A0)+\n";
    // Every call takes one answer, whichever routine it stands for, so answers must be listed in
    // overall call order.
    s += "        MOVE.L  A0," + std::to_string(kLogCell) + "\n"
         "        MOVEA.L " + std::to_string(kAnswerCell) + ",A0\n"
         "        MOVE.L  (A0)+,D0\n"
         "        MOVE.L  A0," + std::to_string(kAnswerCell) + "\n"
         "        MOVEA.L (A7)+,A0\n"
         "        RTS\n";
    return s;
}

const char* callee_name(uint32_t callee) {
    for (const Place& p : kPlaces)
        if (p.callee == callee) return p.name;
    return "?";
}

}  // namespace

bool install(std::string& error) {
    std::string bodies;
    // The slot follows from the callee's value, not its place in the table: value 3 lands at
    // kBodies + 0x100. The jumps below must use the same formula.
    for (const Place& p : kPlaces) bodies += "        .org " + std::to_string((p.callee - 1) * 0x80) + "\n" + body(p.callee);
    if (!m68k_assemble_into_memory(bodies, kBodies, error)) return false;
    static std::string jumps[std::size(kPlaces)];
    StandinRoutine standins[std::size(kPlaces)];
    for (size_t n = 0; n < std::size(kPlaces); n++) {
        jumps[n] = "        JMP     " + std::to_string(kBodies + (kPlaces[n].callee - 1) * 0x80) + "\n";
        standins[n] = {kPlaces[n].address, jumps[n].c_str()};
    }
    if (!place_standin_routines(standins, error)) return false;
    reset();
    return true;
}

void reset(const std::vector<uint32_t>& answers) {
    // The fill also wipes both cells, so it must come before they are set; calls beyond the given
    // answers then read 0.
    cpu_fill_memory(kLogs, 0, kLogsEnd - kLogs);
    cpu_write32(kLogCell, kLog);
    cpu_write32(kAnswerCell, kAnswers);
    for (size_t i = 0; i < answers.size() && i < kAnswerCount; i++)
        cpu_write32(kAnswers + 4 * static_cast<uint32_t>(i), answers[i]);
}

std::vector<Call> calls() {
    std::vector<Call> all;
    const uint32_t end = cpu_read32(kLogCell);
    // The stored end bounds the loop: after two calls it is kLog + 80, giving records at +0 and
    // +40. A record reaching past kLogsEnd is left out.
    for (uint32_t at = kLog; at + kRecord <= end && at + kRecord <= kLogsEnd; at += kRecord) {
        Call c{cpu_read32(at), cpu_read32(at + 4), cpu_read32(at + 8), {}};
        for (uint32_t k = 0; k < 7; k++) c.stack[k] = cpu_read32(at + 12 + 4 * k);
        all.push_back(c);
    }
    return all;
}

std::vector<uint32_t> callees() {
    std::vector<uint32_t> order;
    for (const Call& c : calls()) order.push_back(c.callee);
    return order;
}

std::string call_differs(const Call& c, uint32_t callee, uint32_t d0, uint32_t d1,
                         const std::vector<uint32_t>& stack) {
    bool same = c.callee == callee && c.d0 == d0 && c.d1 == d1;
    // Only the longs the caller lists are compared, so a shorter list ignores the rest of the
    // seven.
    for (size_t k = 0; k < stack.size() && k < 7; k++) same = same && c.stack[k] == stack[k];
    if (same) return "";
    char text[200];
    snprintf(text, sizeof text, "%s(%x, %x; %x %x %x %x %x %x %x)", callee_name(c.callee), c.d0, c.d1, c.stack[0],
             c.stack[1], c.stack[2], c.stack[3], c.stack[4], c.stack[5], c.stack[6]);
    return text;
}

}  // namespace actor_standins
