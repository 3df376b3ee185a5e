// The opcode table's flag effects for the translator: which condition codes
// each instruction reads, may write and may leave as they were, one
// tab-separated line per table row (machine/opcode_flags.tsv holds them;
// tools/opcode-flags writes it, and a test holds it to the table).
#pragma once
#include <string>

std::string m68k_flag_table_tsv();
