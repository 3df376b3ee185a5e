/*
 * Reads single-instruction test vectors from text files and checks a step function against them.
 * m68k_load_vectors turns each group of five lines into a name, an initial state and a final
 * state. m68k_run_vector loads the initial state into the global cpu and emulated memory, executes
 * one step and reports the first difference from the final state, or an empty string. It borrows
 * the global dispatch and log settings for the step and puts them back afterwards.
 */
#include "harness/m68k_vectors.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/interp.h"
#include "machine/memory.h"

namespace {

// At most 8 digits are taken, so the value fits 32 bits. stoul stops quietly at the first bad
// character: for "12G4" it uses 2 of 4, and the final comparison rejects the token.
bool parse_hex(const std::string& token, uint32_t& value) {
    if (token.empty() || token.size() > 8) return false;
    size_t used = 0;
    try {
        value = static_cast<uint32_t>(std::stoul(token, &used, 16));
    } catch (...) {
        return false;
    }
    return used == token.size();
}

// Expects D0 to D7, A0 to A7, SR and PC in that order; a missing or a nineteenth value makes the
// line malformed.
bool parse_registers(std::istringstream& in, M68kVectorState& state) {
    std::string token;
    for (int i = 0; i < 18; i++) {
        uint32_t v;
        if (!(in >> token) || !parse_hex(token, v)) return false;
        if (i < 8) state.d[i] = v;
        else if (i < 16) state.a[i - 8] = v;
        else if (i == 16) state.sr = v;
        else state.pc = v;
    }
    return !(in >> token);
}

// The count is hexadecimal like the other numbers, so "10" announces 16 address:byte pairs. The
// list is emptied first because the loader reuses one vector for all records.
bool parse_memory(std::istringstream& in, M68kVectorState& state) {
    std::string token;
    uint32_t count;
    if (!(in >> token) || !parse_hex(token, count)) return false;
    state.memory.clear();
    for (uint32_t i = 0; i < count; i++) {
        if (!(in >> token)) return false;
        size_t colon = token.find(':');
        uint32_t address, byte;
        if (colon == std::string::npos || !parse_hex(token.substr(0, colon), address) ||
            !parse_hex(token.substr(colon + 1), byte) || byte > 0xFF)
            return false;
        state.memory.emplace_back(address, static_cast<uint8_t>(byte));
    }
    return !(in >> token);
}

struct FatalCaught : std::runtime_error {
    using std::runtime_error::runtime_error;
};
[[noreturn]] void throw_fatal(const std::string& message) { throw FatalCaught(message); }

std::string hex(uint32_t v) {
    char text[16];
    std::snprintf(text, sizeof text, "%x", v);
    return text;
}

std::string differs(const std::string& field, uint32_t got, uint32_t expected) {
    return field + ": got " + hex(got) + ", expected " + hex(expected);
}

}  // namespace

bool m68k_load_vectors(const std::string& path, std::vector<M68kVector>& vectors, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "cannot open " + path;
        return false;
    }
    std::string line;
    int line_number = 0;
    static const char* const kinds[] = {"T", "I", "IM", "F", "FM"};
    // Runs from 0 to 4 and wraps when a record is complete. Blank and # lines do not advance it,
    // so they may stand inside a record; any other line of the wrong kind ends the load. Records
    // completed before an error stay in `vectors`.
    int expect = 0;  // index into kinds of the next line of a record
    M68kVector vector;
    while (std::getline(file, line)) {
        line_number++;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        bool ok = kind == kinds[expect];
        if (ok) {
            switch (expect) {
            case 0: ok = static_cast<bool>(in >> vector.name); break;
            case 1: ok = parse_registers(in, vector.initial); break;
            case 2: ok = parse_memory(in, vector.initial); break;
            case 3: ok = parse_registers(in, vector.final); break;
            default: ok = parse_memory(in, vector.final); break;
            }
        }
        if (!ok) {
            error = path + ":" + std::to_string(line_number) + ": malformed line";
            return false;
        }
        if (++expect == 5) {
            vectors.push_back(vector);
            expect = 0;
        }
    }
    if (expect != 0) {
        error = path + ": file ends inside a test";
        return false;
    }
    return true;
}

std::vector<std::string> m68k_vector_files(const std::string& folder) {
    std::vector<std::string> files;
    // With an error code the iterator does not throw for a folder it cannot open, and the list
    // comes back empty.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file()) continue;
        std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".txt" || name == "README.txt") continue;
        files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

uint32_t m68k_interpret_one(uint32_t pc) { return interp_step(pc).next; }

std::string m68k_run_vector(const M68kVector& vector, uint32_t unchecked_sr_bits, M68kStep step) {
    const M68kVectorState& in = vector.initial;
    const M68kVectorState& out = vector.final;
    // Covers the addresses of both states, so a byte that only the final state lists starts at 0
    // and not at a value left by earlier work.
    auto clear_bytes = [&] {
        for (auto [address, byte] : in.memory) cpu_write8(address, 0);
        for (auto [address, byte] : out.memory) cpu_write8(address, 0);
    };
    clear_bytes();
    for (auto [address, byte] : in.memory) cpu_write8(address, byte);
    CpuState saved_cpu = cpu;
    for (int i = 0; i < 8; i++) {
        cpu.d[i] = static_cast<int32_t>(in.d[i]);
        cpu.a[i] = in.a[i];
    }
    cpu_set_sr(in.sr);
    // One instruction on its own: no translated code beside it, no hook, and
    // a backward branch ends at once.
    cpu.deadline = cpu.clock;
    uint32_t saved_interp_all = dispatch_state.interp_all;
    FatalHandler saved_handler = log_state.fatal_handler;
    dispatch_state.interp_all = 1;
    log_state.fatal_handler = throw_fatal;
    std::string result;
    uint32_t next = 0;
    try {
        next = step(in.pc);
        // The step has then stored the new pc in cpu itself, and `next` is only a marker.
        if (next == PC_ALREADY_SET) next = cpu.pc;
    } catch (const FatalCaught& e) {
        result = std::string("fatal error: ") + e.what();
    }
    dispatch_state.interp_all = saved_interp_all;
    log_state.fatal_handler = saved_handler;

    // Keeps the status bits the 68000 defines: trace, supervisor, interrupt mask and X N Z V C.
    // Passing 0x02 as unchecked leaves 0xA71D, which ignores V.
    const uint32_t sr_mask = 0xA71F & ~unchecked_sr_bits;
    if (result.empty()) {
        for (int i = 0; i < 8 && result.empty(); i++)
            if (static_cast<uint32_t>(cpu.d[i]) != out.d[i])
                result = differs(std::string{'d', static_cast<char>('0' + i)}, static_cast<uint32_t>(cpu.d[i]), out.d[i]);
        for (int i = 0; i < 8 && result.empty(); i++)
            if (cpu.a[i] != out.a[i]) result = differs(std::string{'a', static_cast<char>('0' + i)}, cpu.a[i], out.a[i]);
        if (result.empty() && (cpu_sr() & sr_mask) != (out.sr & sr_mask))
            result = differs("sr", cpu_sr() & sr_mask, out.sr & sr_mask);
        // The 68000 has 24 address bits, so 0x01001000 and 0x00001000 count as the same pc.
        if (result.empty() && (next & 0xFFFFFF) != (out.pc & 0xFFFFFF))
            result = differs("pc", next & 0xFFFFFF, out.pc & 0xFFFFFF);
        for (auto [address, byte] : out.memory) {
            if (!result.empty()) break;
            if (cpu_read8(address) != byte) result = differs("memory " + hex(address), cpu_read8(address), byte);
        }
    }
    // The listed addresses end as zero, not as they were before; cpu is restored last because the
    // comparisons read it.
    clear_bytes();
    cpu = saved_cpu;
    return result;
}
