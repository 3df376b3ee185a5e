// Prints the opcode table's flag effects as the translator reads them
// (machine/opcode_flags.tsv; tools/opcode-flags writes the file).
#include <cstdio>

#include "machine/opcode_flags.h"

int main() {
    const std::string table = m68k_flag_table_tsv();
    return std::fwrite(table.data(), 1, table.size(), stdout) == table.size() ? 0 : 1;
}
