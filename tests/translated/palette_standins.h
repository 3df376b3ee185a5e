// Stand-ins for the palette routines' callees: the FCT block write of the
// display driver binding, which logs each write with its instructions, and
// the resource-tree look-ups and binding, which log their D0 and D1. Every
// stand-in answers D0 from one list of answers, in call order. They run on
// the interpreter at their addresses in the module, in both modes. The
// game's random numbers (for cycling delays and the star field) have a
// stand-in of their own that steps the seed word GameState+6912.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace palette_standins {

// The callees, as their log records name them.
enum Callee : uint32_t {
    kResolveTree = 1,   // resolve_entry_tree
    kEntryNamed = 2,    // get_entry_named
    kChildByName = 3,   // find_child_by_name
    kBindLoaded = 4,    // bind_loaded_resources
    kWriteFct = 5,      // drv_dc_write_fct_block
};

constexpr uint32_t kLogs = 0x31E00, kLogsEnd = 0x34000;

struct Call {
    uint32_t callee, d0, d1;
    uint32_t first = 0, count = 0;      // drv_dc_write_fct_block: its stacked first entry and count
    std::vector<uint32_t> instructions = {};  // and the longs it was given
};

bool install(std::string& error);
// The same and the random-number routine: seed := seed x 0x04B05731 + 1
// (mod 65536) on the word GameState+6912 (GameState the long at data+0x28),
// D0 = the new seed; keeps every other register.
bool install_with_random(std::string& error);
// The seed that follows `seed`, as that routine steps it.
uint16_t next_seed(uint16_t seed);
// An empty log; the answers given to the calls in turn (0 after the last).
void reset(const std::vector<uint32_t>& answers = {});
std::vector<Call> calls();
// Only the FCT writes.
std::vector<Call> writes();

// "" when `c` wrote n colour-load instructions for slots slot.. on the path
// into that FCT from that entry on, their colours the triples from `rgb`;
// else what differs.
std::string write_differs(const Call& c, uint32_t path, uint32_t fct, uint32_t entry, uint32_t slot, uint32_t n,
                          uint32_t rgb);

}  // namespace palette_standins
