// The dumps a run left in its saves folder (frame_, show_ and ram_ ones,
// --dump, --dump-shows, --ramdump): the files of those names there, or,
// for a run with --pack-dumps (which the sample runs pass), the dumps kept
// in its "dumps.pack" (base/dump_pack.h), read back whole.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The names of the dumps in the folder `saves` that start with `prefix`,
// sorted ("ram_000012.bin", ...). A pack that cannot be read whole fails
// the test, naming what is wrong with it.
std::vector<std::string> sample_dump_names(const std::string& saves, const std::string& prefix);

// The bytes of the dump at `path` ("<saves>/ram_000012.bin"): its file, else
// the dump of that name in the folder's pack; empty when there is neither.
std::vector<uint8_t> sample_dump_read(const std::string& path);

// The picture of a frame or show dump at `path`, 768 x 280 pixels of
// 0xAARRGGBB; false with the reason in `error`.
bool sample_dump_picture(const std::string& path, std::vector<uint32_t>& pixels, std::string& error);

// A pack is read once and kept while its file's size and time stay as they
// were; a pack written again at the same size within the time's grain (a
// test's own) must be forgotten first.
void sample_dumps_forget();
