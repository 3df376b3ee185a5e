#include "tests/translated/display_fixture.h"

#include <initializer_list>

#include "machine/memory.h"

namespace display_fixture {

void make() {
    cpu_fill_memory(kGame, 0, kGameEnd - kGame);
    cpu_fill_memory(kNodes, 0, 48);
    cpu_write32(kGame + 4, kPointerObject);
    cpu_write32(kGame + 8, kPath);
    for (int plane = 0; plane < 2; plane++)
        for (int set = 0; set < 2; set++) {
            cpu_write32(kGame + 16 + 16 * plane + 8 * set, fct(plane, set));
            cpu_write32(kGame + 20 + 16 * plane + 8 * set, lct(plane, set));
        }
    cpu_write32(kGame + 52, kNodes);
    cpu_write32(kGame + 56, kNodes);
    cpu_write32(node(0) + 12, node(1));
    cpu_write32(node(1) + 12, node(2));
    cpu_write16(kGame + 66, 40);
    cpu_write32(kGame + 68, 1);
    cpu_write16(kGame + 80, 478);
    for (uint32_t context : {kContextA, kContextB}) {
        cpu_write32(context, kGame);
        cpu_write16(context + 12, context == kContextA ? 0 : 1);
    }
}

}  // namespace display_fixture
