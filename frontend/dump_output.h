// Where the developer dumps go (--dump, --dump-shows, --ramdump): a file each
// in the saves folder, or with --pack-dumps all of them into "dumps.pack"
// there (base/dump_pack.h), where a run's hundreds of dumps take megabytes
// instead of gigabytes and can all be read back whole.
#pragma once
#include <initializer_list>
#include <string>

#include "base/whole_file.h"

// Writes the dump `name` ("ram_000012.bin") made of `parts`. False when it
// was not written: `where` names the file it went to, `failure` says why.
bool dump_output_write(const std::string& name, std::initializer_list<WholeFilePart> parts, std::string& where,
                       std::string& failure);

// Closes the pack and forgets the dumps it was keeping (a run's start).
void dump_output_reset();
