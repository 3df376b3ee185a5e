// The sample disc: the sample module (with the driver subroutine module
// after it) as "cdi_marrowdeep", the display service's stand-in modules,
// and the game's data files as a description in the tree
// (sample/disc/sample_disc.txt) gives them, written as raw 2352-byte
// sectors with a cue sheet.
//
// The description, one record a line ('#' starts a comment):
//   stream NAME FILE_NUMBER
//       a real-time file that the game plays items of
//   item STREAM NAME CHANNEL [audio] KIND FILLS CONTENT [KIND FILLS CONTENT]...
//       an item of that stream: KIND video, audio or data; FILLS the
//       sectors of each buffer fill, comma-separated (the stream's
//       sector-count tables get one byte per fill), a fill with a `t` after
//       its count ending with a trigger sector; CONTENT what the sectors
//       carry. `audio` sends the item's audio sectors to the audio
//       processor (channel byte bit 7).
//   file NAME CONTENT
//       an ordinary file
// CONTENT: directory:STREAM (the stream's directory tree),
// startup_picture, piece_group (a piece group's resource tree: its command
// list, the pieces' type and animation records, the group's data),
// piece_group_images (that group's image block: one image in offset
// tables of three levels),
// text:FILE (a text file beside the description, its line ends made CR as
// the system's line reads want them),
// sequence_pictures:N,N,... (those pictures of a picture sequence, each from
// the start of a video sector), dyuv_pictures:N,N,... (the same in DYUV,
// sample_pictures.h), palette_record (a picture sequence's header
// and 128 colours), marker_colours (the marker screen's palette block,
// sample_pictures.h), choice_picture and choice_colours (the choice
// screen's picture, 240 lines of CLUT7 bytes, and its header and 128
// colours), streamed_pictures:N,N,... and streamed_colours:N (the streamed
// scenes' CLUT7 pictures, one a fill, and a scene's header and 128
// colours, sample_pictures.h), scene_pictures:N,N,... and scene_palette (a
// picture scene's CLUT7 pictures, each from the start of a video sector,
// and its data sector: a header and 128 RGB triples, sample_pictures.h),
// pattern:SEED (bytes of a seeded sequence filling every sector),
// offset_tables:N (N video fills, each a block of the status display's
// kind: {u32 count, u32 unused, count offsets from the block}, see
// sample_offset_tables),
// player_animations (the player's animation blocks: offset tables of
// three levels, sample_player_animation_blocks in sample_scripts.h),
// scene_scripts (a scene's script lists, the pickups' and the player's
// entries and the scene load's two colour tables, sample_scripts.h),
// scene_tree and scene_tree:WIDTH (the same without the script lists, as a
// scene's main record carries them, the player WIDTH wide), scene_video:N and scene_data:N (scene N's video fills,
// a spare one and its picture, and its ten data fills, sample_scenes.h),
// item_page_video and item_page_data (the item screen's six video fills and
// its colours and tree, sample_item_page.h).
// actor_scene_video and actor_scene_data (the same for the scene with an
// actor of each behaviour, sample_actor_scene.h).
// The sectors of an item are its kinds' fills in order;
// its last sector ends the record, the file's last sector ends the file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

enum class SampleKind { video, audio, data };

struct SamplePiece {
    SampleKind kind;
    std::vector<int> fills;       // sectors per buffer fill
    std::vector<bool> triggers;   // per fill: its last sector is a trigger
    std::string content;
};

struct SampleItem {
    std::string name;
    int channel = 0;
    bool audio = false;
    std::vector<SamplePiece> pieces;
};

struct SampleStream {
    std::string name;
    uint8_t file_number = 0;
    std::vector<SampleItem> items;
};

struct SampleFile {
    std::string name;
    std::string content;
};

struct SampleDiscDescription {
    std::vector<SampleStream> streams;
    std::vector<SampleFile> files;
    std::string folder;  // where the description lies: text:FILE is read from here
};

// Each kind's payload in a sector: form-2 video, form-2 audio, form-1 data.
uint32_t sample_payload(SampleKind kind);
uint8_t sample_submode(SampleKind kind);

// Throws std::runtime_error naming the line of a record it cannot read.
SampleDiscDescription sample_read_description(const std::string& path);

// Writes "<folder>/<base>.bin" and "<folder>/<base>.cue" and returns the
// cue's path. The modules are modules_folder/cdi_marrowdeep.bin and every
// modules_folder/*.mod (each named on the disc by its module name). Throws
// std::runtime_error when the description does not fit together.
std::string sample_write_disc(const SampleDiscDescription& description, const std::string& modules_folder,
                              const std::string& folder, const std::string& base);

// Where the tree holds them: sample/disc/sample_disc.txt, and the modules
// the build makes (<tree>/sample).
std::string sample_description_path();
std::string sample_modules_folder();

// The content offset_tables:N: N video fills, each a block {u32 count
// (kSampleOffsetEntries), u32 0, the offsets of its entries from the
// block}, entry k of fill f at sample_offset_entry(f, k): a sprite's run
// list of a 4 by 4 square in colour sample_offset_colour(f, k) (its leading
// long's first byte that colour too), every other byte 0. The colours lie
// in 88-127, which a scene's own palette gives.
constexpr uint32_t kSampleOffsetEntries = 16;
std::vector<uint8_t> sample_offset_tables(int count);
uint32_t sample_offset_entry(int fill, int k);
uint8_t sample_offset_colour(int fill, int k);

// The content pattern:SEED for `size` bytes of sectors: a seeded byte
// sequence that differs from sector to sector.
std::vector<uint8_t> sample_pattern_bytes(int seed, size_t size);
