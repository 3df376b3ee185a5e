"""The 68k translator: turns the program module's 68k source units into C++
routines in the shape of machine/translated_runtime.h.

Modules, in the order a translation uses them:
    metadata      a unit's .meta records
    catalogue     the routine catalogue (translated/catalogue.tsv) and its C++
    jump_table    the module's jump table (translated/jump_table.tsv): far calls
    units         source units and their routines
    assembler     the m68k binutils: bytes and disassembly of a unit (cached)
    instructions  one disassembled instruction, parsed
    flow          each routine's code, labels and blocks; metadata checks
    liveness      which flags each instruction must store, from the opcode
                  table's flag sets (machine/opcode_flags.tsv)
    emit_instruction, emit_routine
                  the C++ of an instruction's work and of a whole routine
    registration  what a unit registers, the unit's file, the lists
    manifest      the committed code hashes (translated/code_hashes.tsv)
    translation   a tree or standalone units from sources to files
    vectors       the single-instruction test vectors
    cli           the command line (tools/m68k_translate.py)"""
