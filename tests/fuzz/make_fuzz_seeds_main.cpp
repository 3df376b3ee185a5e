// Writes the fuzz targets' seed inputs into a folder (tools/make-fuzz-seeds
// writes them into tests/data/fuzz/seeds): test discs from the disc builder,
// cue sheets, settings files, storage scripts, the committed test programs
// as program modules, and snapshot files of some of them. Each seed is in
// its target's input format (fuzz_target.h and the targets' own files say
// what that is).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "disc/image.h"
#include "e2e/e2e_disc.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_target.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

void write_seed(const fs::path& folder, const std::string& target, const std::string& name, const Bytes& bytes) {
    fs::create_directories(folder / target);
    test_write_bytes((folder / target / name).string(), bytes);
}

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

void append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }
void append16(Bytes& out, size_t value) {
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

// The disc target's input: the image from its label on.
Bytes from_label(const std::string& image_path) {
    Bytes image = test_read_bytes(image_path);
    const size_t skip = 16 * kRawSectorSize;
    return image.size() > skip ? Bytes(image.begin() + skip, image.end()) : Bytes{};
}

Bytes disc_seed(const TestDisc& disc, const std::string& work) {
    return from_label(test_write_disc(disc, work + "/seed.bin").path);
}

TestSector sector(uint8_t file_number, uint8_t channel, uint8_t submode, uint8_t coding, uint32_t size,
                  uint32_t seed) {
    TestSector s;
    s.file_number = file_number;
    s.channel = channel;
    s.submode = submode;
    s.coding = coding;
    s.data = test_pattern(size, seed);
    return s;
}

// A real-time file of every kind of sector: video and data in both forms,
// ADPCM audio in the codings the decoder takes (to the decoder on channels
// 0 and 1, to lists on channel 2), an interleaved file's sector, ends of
// record, a trigger and the end of the file.
std::vector<TestSector> play_sectors() {
    const uint8_t kForm2Audio = kSubAudio | kSubForm2;
    return {
        sector(1, 0, kSubVideo, 0, 2048, 1),
        sector(1, 1, kSubVideo | kSubForm2, 0, 2324, 2),
        sector(1, 0, kForm2Audio, 0x00, 2304, 3),
        sector(1, 1, kForm2Audio, 0x01, 2304, 4),
        sector(1, 0, kForm2Audio, 0x14, 2304, 5),
        sector(1, 2, kForm2Audio | kSubEndOfRecord, 0x05, 2304, 6),
        sector(2, 0, kSubData, 0, 2048, 7),
        sector(1, 3, kSubData | kSubTrigger, 0, 2048, 8),
        sector(1, 4, kSubData | kSubEndOfRecord, 0, 2048, 9),
        sector(1, 31, kSubVideo, 0, 2048, 10),
        sector(1, 0, kSubData | kSubEndOfFile, 0, 2048, 11),
    };
}

void disc_seeds(const fs::path& out, const std::string& work) {
    e2e_write_test_disc(work, "e2e", E2eModule::loop);
    write_seed(out, "disc_image", "e2e_disc.bin", from_label(work + "/e2e.bin"));

    TestDisc play;
    play.root = {test_real_time_file("play", play_sectors(), 1), test_file("data", test_pattern(5000, 12)),
                 test_file("script", Bytes(64, 0)), test_file("greeting.txt", text("greeting\r"))};
    write_seed(out, "disc_image", "real_time_play.bin", disc_seed(play, work));

    // Folders with a loop back to the root, a long name, records without
    // attributes, two files of one name and a size past the image's end.
    TestDisc tree;
    TestNode shortened = test_file("no_attributes", test_pattern(100, 13));
    shortened.short_record = true;
    TestNode oversized = test_file("oversized", test_pattern(10, 14));
    oversized.has_size_override = true;
    oversized.size_override = 0x7FFFFFFF;
    tree.root = {test_file("first", test_pattern(3000, 15), 1),
                 test_folder("folder", {test_file("inner", test_pattern(2049, 16)), test_link_back("loop", 1),
                                        test_file("first", test_pattern(7, 17))}),
                 test_file("a_name_that_is_longer_than_thirty_one_characters", test_pattern(20, 18)), shortened,
                 oversized};
    write_seed(out, "disc_image", "folders.bin", disc_seed(tree, work));
}

void cue_seeds(const fs::path& out) {
    // Byte 0: the path given (0 sheet.cue, 1 SHEET.CUE, 2 mixed separators,
    // 3 a deep folder, 5 the folder, 6 the image).
    struct Seed {
        const char* name;
        uint8_t given;
        std::string sheet;
    };
    const Seed seeds[] = {
        {"plain.cue", 0, "REM made by hand\nFILE \"disc.bin\" BINARY\n  TRACK 01 MODE2/2352\n    INDEX 01 00:00:00\n"},
        {"crlf_upper.cue", 1, "FILE \"Other.BIN\" BINARY\r\n  TRACK 01 MODE2/2352\r\n"},
        {"subfolder.cue", 0, "FILE \"sub/inner.bin\" BINARY\n"},
        {"one_quote.cue", 2, "FILE \"disc.bin BINARY\nFILE \"short.bin\" BINARY\n"},
        {"folder.cue", 5, ""},
        {"image.cue", 6, ""},
        {"deep.cue", 3, "FILE \"disc.bin\" BINARY\n"},
        {"absolute.cue", 0, "FILE \"/disc.bin\" BINARY\nFILE \"dir.bin\" BINARY\n"},
        {"long_line.cue", 0, std::string(600, 'R') + "FILE \"disc.bin\" BINARY\n"},
    };
    for (const Seed& s : seeds) {
        Bytes bytes{s.given};
        append(bytes, text(s.sheet));
        write_seed(out, "cue_sheet", s.name, bytes);
    }
}

void settings_seeds(const fs::path& out) {
    // A flags byte for the command line, game.ini and settings_hd.ini each
    // after a 16-bit length, then the image path to store.
    struct Seed {
        const char* name;
        uint8_t flags;
        std::string ini, display, path;
    };
    const Seed seeds[] = {
        {"as_written.bin", 0,
         "rom=D:\\games\\marrowdeep.cue\nupdate_repo=owner/name\ncheck_updates=0\nauto_update=1\n",
         "aspect=3\nfilter=2\nfullscreen=1\nrunahead=7\nsmooth=0\n", "E:\\new\\disc.cue"},
        {"crlf_two_roms.bin", 0x1F, "; a comment\r\nROM=old.cue\r\nrom =not a key\r\nRom=also.cue\r\nlast",
         "aspect= -5\nfilter=-1\nrunahead=-3\nsmooth=2\naspect=2147483647\n", "disc.bin"},
        {"no_rom.bin", 0x05, "update_repo=\ncheck_updates=1", "fullscreen=0\nfilter=9\n", "C:/x y/z.cue"},
        {"empty.bin", 0x0A, "", "", "a"},
        {"long_line.bin", 0, std::string(1500, 'k') + "\nrom=kept\n", std::string(200, '9') + "\n", "new"},
    };
    for (const Seed& s : seeds) {
        Bytes bytes{s.flags};
        append16(bytes, s.ini.size());
        append(bytes, text(s.ini));
        append16(bytes, s.display.size());
        append(bytes, text(s.display));
        append(bytes, text(s.path));
        write_seed(out, "settings", s.name, bytes);
    }
}

// Storage scripts: each operation is its code byte (0 I$Open, 1 I$Create,
// 2 I$Read, 3 I$ReadLn, 4 I$Write, 5 I$WritLn, 6 I$Seek, 7 I$GetStt,
// 8 I$SetStt, 9 I$Delete, 10 I$Close) and a path byte (the index of a path
// this script opened), then its arguments.
struct Script {
    Bytes bytes;
    Script& op(uint8_t code, uint8_t path = 0) {
        bytes.push_back(code);
        bytes.push_back(path);
        return *this;
    }
    Script& name(uint8_t prefix, const std::string& n) {  // prefix 0 "/nvr/", 2 "/nvr", 1 "/NVR/"
        bytes.push_back(prefix);
        bytes.push_back(static_cast<uint8_t>(n.size()));
        append(bytes, text(n));
        bytes.push_back(1);  // terminated
        return *this;
    }
    Script& open(uint8_t code, uint8_t prefix, const std::string& n) {
        op(code).name(prefix, n);
        bytes.push_back(3);  // mode
        return *this;
    }
    Script& read(uint8_t code, uint8_t path, uint16_t count) {
        op(code, path);
        bytes.push_back(3);  // a 16-bit count
        append16(bytes, count);
        bytes.push_back(1);  // into the buffer
        return *this;
    }
    Script& write(uint8_t code, uint8_t path, const std::string& data) {
        op(code, path);
        bytes.push_back(static_cast<uint8_t>(data.size()));
        append(bytes, text(data));
        bytes.push_back(1);  // from the buffer
        bytes.push_back(1);  // all of it
        return *this;
    }
    Script& seek(uint8_t path, uint32_t position) {
        op(6, path);
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(position >> shift));
        return *this;
    }
    Script& status(uint8_t code, uint8_t path, uint8_t pick) {  // pick: 0 code 0, 1 code 2, 2 code 5, 3 code 6, 4 code 0x43
        op(code, path);
        bytes.push_back(pick);
        return *this;
    }
};

void storage_seeds(const fs::path& out) {
    Script save;
    save.open(1, 0, "save1").write(4, 0, "player one\rlevel 3\r").seek(0, 0).read(3, 0, 64).read(3, 0, 64)
        .read(2, 0, 10).status(7, 0, 1).status(7, 0, 2).status(7, 0, 3).status(7, 0, 4).op(10, 0)
        .open(0, 1, "SAVE1").read(2, 0, 100).op(10, 0).op(9).name(1, "Save1");
    write_seed(out, "storage", "save_and_read.bin", save.bytes);

    Script device;
    device.open(0, 2, "").write(4, 0, "ignored").read(2, 0, 4).status(7, 0, 1).status(7, 0, 4)
        .status(8, 0, 1).open(0, 0, "missing").open(0, 0, "csd").read(3, 1, 200).op(9).name(2, "");
    write_seed(out, "storage", "device_and_config.bin", device.bytes);

    Script full;
    full.open(1, 0, "big").seek(0, 8000).write(4, 0, std::string(200, 'x')).seek(0, 100)
        .write(5, 0, std::string(150, 'y') + "\r" + std::string(40, 'z')).open(1, 0, "second")
        .write(4, 1, std::string(250, 's')).status(7, 1, 4);
    write_seed(out, "storage", "capacity.bin", full.bytes);
}

// The test programs the build assembles, and the video programs committed
// in tests/data.
void program_seeds(const fs::path& out, const fs::path& data, const fs::path& programs) {
    for (const fs::path& module :
         {programs / "module_loop.bin", programs / "module_exit3.bin", programs / "audio_player.bin",
          programs / "device_tour.bin", data / "video/CursorPatternHotSpotOriginAndColour.bin",
          data / "video/DyuvBothPlanesMixed.bin", data / "video/RegionsTwoSetsMosaicAndPlaneOrder.bin"}) {
        Bytes bytes = test_read_bytes(module.string());
        if (bytes.empty()) std::fprintf(stderr, "missing %s\n", module.string().c_str());
        write_seed(out, "program", module.filename().string(), bytes);
    }
}

// Snapshot files of test programs that use the devices, saved after a few
// fields over the programs' disc (which the disc seeds above provide).
void snapshot_seeds(const fs::path& out, const fs::path& programs) {
    const struct {
        const char* program;
        int fields;
    } runs[] = {{"device_tour.bin", 3}, {"audio_player.bin", 4}};
    for (const auto& run : runs) {
        Bytes snapshot = fuzz_snapshot_seed(test_read_bytes((programs / run.program).string()), run.fields);
        if (snapshot.empty()) std::fprintf(stderr, "no snapshot of %s\n", run.program);
        else write_seed(out, "snapshot", fs::path(run.program).stem().string() + ".snap", snapshot);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds FOLDER\n");
        return 2;
    }
    const fs::path out = argv[1];
    const std::string work = (fs::temp_directory_path() / ("make-fuzz-seeds-" + std::to_string(::time(nullptr)))).string();
    fs::create_directories(work);
    disc_seeds(out, work);
    cue_seeds(out);
    settings_seeds(out);
    storage_seeds(out);
    program_seeds(out, TEST_DATA_DIR, TEST_PROGRAMS_DIR);
    fuzz_data_dir = TEST_DATA_DIR;  // the committed disc seeds, which are the ones just written
    snapshot_seeds(out, TEST_PROGRAMS_DIR);
    fs::remove_all(work);
    std::printf("seeds written to %s\n", out.string().c_str());
    return 0;
}
