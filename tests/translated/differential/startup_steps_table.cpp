// The start-up steps: the GameState record, the audio device and its sound
// maps, the plane contexts, the cursor and the timer service, the data
// files, the saved-data check and the start-up play. Every callee runs as
// it is, watched, on the scene machine's kernel, which here also serves
// the stream directory file (a directory tree, then a pattern), the six
// stream files, the configuration file, the saved-game store's disk and
// the storage device's free space, grants the GameState's coloured memory
// from a cell and every other request from a pool, logs the play handler
// at each F$Sleep and ends the run at F$Exit. The stated results follow
// the watched calls and what the callees leave; the two declared changes
// (a refused GameState, a stream directory larger than its buffer) are
// checked with and without the changes in force.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "os9/syscall.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/save_screen_services.h"
#include "tests/translated/differential/scene_machine.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace startup_steps_table {
namespace {

namespace sm = scene_machine;
namespace store = save_screen;
using call_watch::differs;

constexpr uint32_t kLoadWholeFile = 0x10930c, kOpenDataFiles = 0x10936a, kSetupPlaneContexts = 0x109468,
                   kOpenAudio = 0x109536, kAllocateGameState = 0x109648, kSetupTimersAndCursor = 0x109684,
                   kCheckSavedData = 0x1097d4, kStartupDiscPlay = 0x109828;

constexpr uint32_t kData = kModuleA6 - 0x8000;
constexpr uint32_t kGameStateCell = kData + 0x28;
constexpr uint32_t kGameState = 0x20000, kGameStateSize = 9992;
constexpr uint32_t kPointerObject = 0x24000, kPrivateBlock = 0x24100, kRecordP = 0x24200, kRecordQ = 0x24300;
constexpr uint32_t kGrantCell = 0x24400;  // where the GameState's block goes; 0: it is refused (no memory)
constexpr uint32_t kAreaEnd = 0x24500;
// Coloured memory for every other request (the pointer's item, the timer
// service, signal groups), from kPool on while kPoolNext is not 0.
constexpr uint32_t kPool = 0x22800, kPoolEnd = 0x24000, kPoolNext = 0x1C60;
// The two longs init_cursor_object reaches through the record at
// data+0x1434 (its +2 and +10).
constexpr uint32_t kCursorRecord = kData + 0x1434, kCursorValue = kData + 0xE26;
constexpr uint32_t kCursorLinkA = 0x24410, kCursorLinkB = 0x24414;
// The signal groups' bucket heads and the last group id given out.
constexpr uint32_t kSignalBuckets = kModuleA6 - 0x6ab0, kLastSignalGroup = kModuleA6 - 0x6ab2;
constexpr uint32_t kPointerPath = 0x31;
constexpr uint32_t kInputObject = kData + 0xE48;
constexpr uint32_t kRequestColouredMemory = 0x5C, kNoMemory = 207;

// The plane buffers (GameState +174, +162, +166, +4038): the fills of
// 188160 bytes of 0 and three of 94080 bytes of 4, apart, with guard bytes
// around each.
constexpr uint32_t kBuffersStart = 0x1FF000, kBuffersEnd = 0x288000;
constexpr uint32_t kWholeBuffer = 0x200000, kWholeSize = 188160, kPlaneSize = 94080;
constexpr uint32_t kPlaneBuffers[] = {0x230000, 0x250000, 0x270000};

// The kernel's cells.
constexpr uint32_t kCells = 0x1C00, kCellsEnd = 0x1D00;
constexpr uint32_t kSmBuffer = 0x1C00;   // the next sound-map buffer SM_Creat stores
constexpr uint32_t kHandlerLogCursor = 0x1C08, kHandlerLog = 0x1C10;  // GameState+6396 at each sleep
constexpr uint32_t kSleepAnswer = 0x1C64;  // what each F$Sleep leaves in D0
// The kernel's file, which every I$Open of another name than the stream
// files' and the configuration's opens as kPath: its length,
// whether its size cannot be asked (SS_Size fails), whether the open
// fails, and the position the reads go on from.
constexpr uint32_t kFileBytes = 0x1C40, kSizeFails = 0x1C44, kOpenFails = 0x1C48, kFilePosition = 0x1C4C;
constexpr uint32_t kDirectoryBuffer = 0xB0000, kDirectoryBufferEnd = 0xC0000;  // GameState +6420
// The file begins with a directory tree made for where it is loaded (its
// names' addresses are the buffer's), kept here with its length.
constexpr uint32_t kDirectoryImage = 0x90000, kDirectoryImageEnd = 0x91000, kDirectoryLength = 0x1C68;
// The six stream files: their names (the module's strings), the path each
// opens as, and the ones whose open fails (bit k: stream k).
constexpr uint32_t kStreamNames[] = {0x1098c3, 0x1098cd, 0x1098da, 0x1098ea, 0x1098fa, 0x109903};
constexpr uint32_t kStreamPath0 = 0x21, kStreamOpenFails = 0x1C6C;
// The directory's names (the module's one-letter strings) and its layout
// in the buffer: the items' names, records, name strings and the sectors
// per fill.
constexpr uint32_t kEntryNames = 0x1156f0;
constexpr uint32_t kDirNames = kDirectoryBuffer + 0x200, kDirItems = kDirectoryBuffer + 0x240,
                   kDirStrings = kDirectoryBuffer + 0x280, kDirSectors = kDirectoryBuffer + 0x300,
                   kDirEnd = kDirectoryBuffer + 0x340;
// The sound maps SM_Creat makes: the next id, whether the sound calls fail;
// each map's descriptor lies at kDescriptors + 0x30 x id.
constexpr uint32_t kNextMap = 0x1C50, kSoundFails = 0x1C54, kDescriptors = 0x52000;
// The storage device's free bytes, and whether asking for them fails.
constexpr uint32_t kFreeBytes = 0x1C58, kFreeSpaceFails = 0x1C5C;
// The configuration file (its name, text, length and read position) and
// the memory that F$SRqMem gives the heap.
constexpr uint32_t kConfig = 0x8000, kConfigName = kConfig, kConfigText = kConfig + 0x100,
                   kConfigLength = kConfig + 0x600, kConfigPosition = kConfig + 0x604, kConfigEnd = kConfig + 0x700;
constexpr uint32_t kHeapNext = kConfig + 0x608;
constexpr uint32_t kHeapMemory = 0x300000, kHeapMemoryEnd = 0x310000;
constexpr char kConfigLines[] = "0:rev:1\r2:/ap:audio\r3:/vid:video\r8:MONITOR:x\r2:/second:audio\r";
constexpr char kAudioDevice[] = "/ap";
// The heap's and the configuration reader's cells in the data area.
constexpr uint32_t kHeapSentinel = kModuleA6 - 0x6a34, kHeapChain = kModuleA6 - 0x6a2c,
                   kHeapRover = kModuleA6 - 0x6a24, kHeapGranule = kModuleA6 - 0x6a20,
                   kHeapMinimum = kModuleA6 - 0x74b6, kHeapThreshold = kModuleA6 - 0x74b2,
                   kGranted = kModuleA6 - 0x74a6;
constexpr uint32_t kConfigNameCell = kModuleA6 - 0x6a38, kLineBuffer = kModuleA6 - 0x793a;
constexpr uint32_t kCharClasses = kModuleA6 - 0x6a1b;  // class of character c at +c; of -1 at -1

// The routines that run as they are, watched in this order.
enum Watched : uint32_t {
    wAlloc = 1, wMemFill, wFillFast, wSignalInstr, wLctWrite, wExit, wOpen, wSeek, wRead, wClose,
    wLookup, wHeapFree, wAtten, wSmCreat, wReturnMemory, wSmGet, wOpenSigned, wCloseSigned, wFreeSpace,
    wAddItem, wInitCursor, wTimerInit, wSetPosition, wSetArea, wSetPlayEntry, wSetPlayRequest, wPrepare,
    wStartPlay, wSleep, wInstallHandlers, wOpenStream, wReadDirectory,
};

constexpr uint32_t kOpenCall = 0x84, kSeekCall = 0x88, kReadCall = 0x89, kReadLineCall = 0x8B, kCloseCall = 0x8F;
constexpr uint32_t kRequestMemory = 0x28;
constexpr uint32_t kPath = 7, kConfigPath = 4, kStoragePath = 9, kSizeStatus = 2, kFreeSpaceStatus = 0x43;
constexpr char kStorageDevice[] = "/nvr";
constexpr uint32_t kStartupItem = 0x109923;
constexpr uint32_t kStoreName = 0x109913, kStoreSignature = 0x10990d, kStorageDeviceName = 0x11857c;
constexpr uint32_t kSoundMap = 0x3B, kSoundControl = 0x3D;
constexpr uint32_t kPathNotFound = 216, kEndOfFile = 211, kUnknownService = 208;

// The file's bytes: the directory's image, then a pattern.
uint8_t file_byte(uint32_t position) {
    if (position < cpu_read32(kDirectoryLength)) return cpu_read8(kDirectoryImage + position);
    return static_cast<uint8_t>(position * 13 + 5);
}

std::string name_at(uint32_t at) {
    std::string name;
    for (uint32_t i = 0; i < 31 && cpu_read8(at + i); i++) name += static_cast<char>(cpu_read8(at + i));
    return name;
}

// I$ReadLn of the configuration: its next line with the CR, up to the
// count; none left: end of file.
uint32_t config_line(uint32_t next, uint32_t after) {
    if ((cpu.d[0] & 0xFFFF) != kConfigPath) return os9_fail(kUnknownService, next);
    const uint32_t length = cpu_read32(kConfigLength), count = static_cast<uint32_t>(cpu.d[1]);
    uint32_t position = cpu_read32(kConfigPosition), n = 0;
    if (position >= length) return os9_fail(kEndOfFile, next);
    while (n < count && position < length) {
        const uint8_t c = cpu_read8(kConfigText + position++);
        cpu_write8(cpu.a[0] + n++, c);
        if (c == '\r') break;
    }
    cpu_write32(kConfigPosition, position);
    cpu.d[1] = static_cast<int32_t>(n);
    return after;
}

// The audio processor's calls (failing where kSoundFails says): SM_Creat
// gives the next map id and its 2304-byte buffer, the map's descriptor is
// asked by its id, the attenuation is taken.
uint32_t sound_call(uint32_t code, uint32_t next, uint32_t after) {
    if (cpu_read32(kSoundFails)) return os9_fail(kUnknownService, next);
    if ((cpu.d[1] & 0xFFFF) != kSoundMap || (cpu.d[2] & 0xFFFF) != 0) return after;
    if (code == sm::kGetStt) {
        cpu.a[0] = kDescriptors + 0x30 * (static_cast<uint32_t>(cpu.d[3]) & 0xFFFF);
        return after;
    }
    const uint32_t id = cpu_read32(kNextMap);
    cpu_write32(kNextMap, id + 1);
    cpu.d[0] = static_cast<int32_t>(id);
    cpu.a[0] = cpu_read32(kSmBuffer);
    cpu_write32(kSmBuffer, cpu.a[0] + 0x900);
    return after;
}

// The file's calls: I$Open gives kPath (or fails: no such file), SS_Size
// its length (or fails), I$Seek moves, I$Read gives what is left up to the
// count (none left: end of file).
// The saved-data store's file (its one path) and the storage device,
// whose free bytes I$GetStt 0x43 gives.
bool storage_call(uint32_t code) {
    const uint32_t path = static_cast<uint32_t>(cpu.d[0]) & 0xFFFF;
    if (code == kOpenCall || code == 0x83) return store::names_the_store() || name_at(cpu.a[0]) == kStorageDevice;
    return path == store::kStorePath || path == kStoragePath;
}

uint32_t storage_answer(uint32_t code, uint32_t next, uint32_t after) {
    const bool device = code == kOpenCall ? name_at(cpu.a[0]) == kStorageDevice
                                          : (static_cast<uint32_t>(cpu.d[0]) & 0xFFFF) == kStoragePath;
    if (!device) return store::disk_answer(code, next);
    if (code == kOpenCall) cpu.d[0] = kStoragePath;
    if (code == sm::kGetStt && (cpu.d[1] & 0xFFFF) == kFreeSpaceStatus) {
        if (cpu_read32(kFreeSpaceFails)) return os9_fail(kUnknownService, next);
        cpu.d[2] = static_cast<int32_t>(cpu_read32(kFreeBytes));
    }
    return after;
}

uint32_t file_call(uint32_t code, uint32_t next, uint32_t after) {
    const uint32_t bytes = cpu_read32(kFileBytes), position = cpu_read32(kFilePosition);
    if (storage_call(code)) return storage_answer(code, next, after);
    switch (code) {
        case kOpenCall:
            for (uint32_t k = 0; k < 6; k++) {
                if (name_at(cpu.a[0]) != "stream" + std::to_string(k)) continue;
                if (cpu_read32(kStreamOpenFails) >> k & 1) return os9_fail(kPathNotFound, next);
                cpu.d[0] = static_cast<int32_t>(kStreamPath0 + k);
                return after;
            }
            if (name_at(cpu.a[0]) == name_at(kConfigName)) {
                cpu.d[0] = kConfigPath;
                cpu_write32(kConfigPosition, 0);
                return after;
            }
            if (cpu_read32(kOpenFails)) return os9_fail(kPathNotFound, next);
            cpu.d[0] = kPath;
            cpu_write32(kFilePosition, 0);
            return after;
        case kReadLineCall:
            return config_line(next, after);
        case sm::kGetStt:
            if ((cpu.d[1] & 0xFFFF) == kSoundMap) return sound_call(code, next, after);
            if ((cpu.d[1] & 0xFFFF) != kSizeStatus) return after;
            if (cpu_read32(kSizeFails)) return os9_fail(kUnknownService, next);
            cpu.d[2] = static_cast<int32_t>(bytes);
            return after;
        case kSeekCall:
            cpu_write32(kFilePosition, static_cast<uint32_t>(cpu.d[1]));
            return after;
        case sm::kSetStt:
            if ((cpu.d[1] & 0xFFFF) == kSoundMap || (cpu.d[1] & 0xFFFF) == kSoundControl) return sound_call(code, next, after);
            return after;
        case kReadCall: {
            const uint32_t left = position < bytes ? bytes - position : 0;
            if (left == 0) return os9_fail(kEndOfFile, next);
            const uint32_t count = std::min(left, static_cast<uint32_t>(cpu.d[1]));
            for (uint32_t k = 0; k < count; k++) cpu_write8(cpu.a[0] + k, file_byte(position + k));
            cpu_write32(kFilePosition, position + count);
            cpu.d[1] = static_cast<int32_t>(count);
            return after;
        }
        default:
            return after;
    }
}

// The scene machine's kernel; F$SRqCMem grants the GameState's 9992 bytes
// at kGrantCell once, or refuses, and every other request from the pool.
uint32_t kernel(uint32_t code, uint32_t next) {
    if (code == kRequestMemory) {  // the heap's memory, in 16-byte units
        const uint32_t size = (static_cast<uint32_t>(cpu.d[0]) + 15) & ~15u, at = cpu_read32(kHeapNext);
        if (size == 0 || size > kHeapMemoryEnd - at) return os9_fail(kNoMemory, next);
        cpu_write32(kHeapNext, at + size);
        cpu.d[0] = static_cast<int32_t>(size);
        cpu.a[2] = at;
        return os9_ok(next);
    }
    // F$Sleep: the play handler as the sleep finds it; its scripted D0.
    if (code == sm::kSleep) {
        const uint32_t at = cpu_read32(kHandlerLogCursor);
        if (at + 4 <= kFileBytes) {
            cpu_write32(at, cpu_read32(kGameState + 6396));
            cpu_write32(kHandlerLogCursor, at + 4);
        }
        const uint32_t after = sm::kernel(code, next);
        cpu.d[0] = static_cast<int32_t>(cpu_read32(kSleepAnswer));
        return after;
    }
    const uint32_t after = sm::kernel(code, next);
    if (code != kRequestColouredMemory) return file_call(code, next, after);
    if (static_cast<uint32_t>(cpu.d[0]) != kGameStateSize) {
        const uint32_t size = (static_cast<uint32_t>(cpu.d[0]) + 15) & ~15u, at = cpu_read32(kPoolNext);
        if (at == 0 || size == 0 || size > kPoolEnd - at) return os9_fail(kNoMemory, next);
        cpu_write32(kPoolNext, at + size);
        cpu.a[2] = at;
        return after;
    }
    const uint32_t at = cpu_read32(kGrantCell);
    if (at == 0) return os9_fail(kNoMemory, next);
    cpu_write32(kGrantCell, 0);
    cpu.a[2] = at;
    return after;
}

bool watch_all(std::string& error);

bool ready(std::string& error) {
    cpu_write32(kGrantCell, kGameState);
    // The module's strings the check reads: the store's name and signature,
    // the storage device.
    Generator::put(kStoreName, "/nvr/mdeep.nvri");
    Generator::put(kStoreSignature, "MRWD1");
    Generator::put(kStorageDeviceName, kStorageDevice);
    Generator::put(kStartupItem, "boot");  // the start-up play's item
    for (uint32_t k = 0; k < 6; k++) Generator::put(kStreamNames[k], "stream" + std::to_string(k));
    const char* letters[] = {"c", "i", "n", "v", "a", "d"};
    for (uint32_t k = 0; k < 6; k++) Generator::put(kEntryNames + 2 * k, letters[k]);
    store::store_strings();  // the signature's alphabet (the store itself is made once)
    if (store::new_store().empty()) {
        error = "the saved-data store could not be made";
        return false;
    }
    return watch_all(error);
}

// Every routine the steps call that runs as it is, watched.
bool watch_all(std::string& error) {
    return call_watch::watch_calls({catalogue::entry_of("alloc_coloured_memory"), catalogue::entry_of("mem_fill"),
                                    catalogue::entry_of("mem_fill_fast"), catalogue::entry_of("write_signal_instr"),
                                    catalogue::entry_of("drv_dc_write_lct_instr"),
                                    catalogue::entry_of("run_exit_hooks_and_exit"), catalogue::entry_of("sys_i_open"),
                                    catalogue::entry_of("file_seek"), catalogue::entry_of("sys_i_read"),
                                    catalogue::entry_of("sys_i_close"), catalogue::entry_of("text_lookup_number"),
                                    catalogue::entry_of("heap_free"), catalogue::entry_of("drv_sc_atten"),
                                    catalogue::entry_of("drv_sm_creat"), catalogue::entry_of("sys_f_srtmem"),
                                    catalogue::entry_of("drv_sm_get_descriptor"), catalogue::entry_of("open_signed_file"),
                                    catalogue::entry_of("close_signed_file"),
                                    catalogue::entry_of("query_device_free_space"),
                                    catalogue::entry_of("pointer_object_add_item"),
                                    catalogue::entry_of("init_cursor_object"), catalogue::entry_of("timer_service_init"),
                                    catalogue::entry_of("pointer_object_set_position"),
                                    catalogue::entry_of("pointer_object_set_area"),
                                    catalogue::entry_of("set_play_entry"), catalogue::entry_of("set_play_request"),
                                    catalogue::entry_of("prepare_stream_play"),
                                    catalogue::entry_of("start_stream_play"), catalogue::entry_of("sys_f_sleep"),
                                    catalogue::entry_of("install_stream_handlers"),
                                    catalogue::entry_of("open_stream_file"),
                                    catalogue::entry_of("read_stream_directory")},
                                   error);
}
void done() { call_watch::stop_watching(); }

void refuse_the_game_state() { cpu_write32(kGrantCell, 0); }
uint32_t field(uint32_t offset) { return cpu_read32(kGameState + offset); }

// Every answer of a start that works; the GameState's pointers in place,
// its other bytes a pattern; the input object's records; an empty log.
// The character classes the module's data holds for ASCII: white space
// 0x10, decimal digit 0x08, upper-case 0x02, lower-case 0x04; only -1 to
// 127, as the jump table's slots follow from 0x80 bytes on.
void put_character_classes() {
    cpu_fill_memory(kCharClasses - 1, 0, 129);
    for (uint32_t c = 0; c < 128; c++) {
        uint32_t bits = 0;
        if (c == ' ' || (c >= '\t' && c <= '\r')) bits = 0x10;
        if (c >= '0' && c <= '9') bits = 0x08;
        if (c >= 'A' && c <= 'Z') bits = 0x02;
        if (c >= 'a' && c <= 'z') bits = 0x04;
        cpu_write8(kCharClasses + c, bits);
    }
}

// Stream 0's directory as the file holds it, made at the buffer it is
// loaded into and kept in the image: two six-byte items "zon" and "boot" on
// channels 0 and 1 from sector 200, no video table, one sector a fill for
// audio and data.
void directory_image() {
    cpu_fill_memory(kDirectoryBuffer, 0, kDirEnd - kDirectoryBuffer);
    const char* items[] = {"zon", "boot"};
    for (uint32_t k = 0; k < 2; k++) {
        cpu_write32(kDirNames + 4 * k, kDirStrings + 8 * k);
        Generator::put(kDirStrings + 8 * k, items[k]);
        cpu_write8(kDirItems + 6 * k + 1, static_cast<uint8_t>(k));
        cpu_write32(kDirItems + 6 * k + 2, 200 + k);
    }
    for (uint32_t k = 0; k < 16; k++) cpu_write8(kDirSectors + k, 1);
    sm::entry_tree(kDirectoryBuffer, {{kEntryNames, 3, 0, 2},
                                      {kEntryNames + 2, 1, kDirItems, 0},
                                      {kEntryNames + 4, 2, kDirNames, 2},
                                      {kEntryNames + 8, 1, kDirSectors, 0},
                                      {kEntryNames + 10, 1, kDirSectors, 0}});
    cpu_fill_memory(kDirectoryImage, 0, kDirectoryImageEnd - kDirectoryImage);
    for (uint32_t a = kDirectoryBuffer; a < kDirEnd; a++) cpu_write8(kDirectoryImage + a - kDirectoryBuffer, cpu_read8(a));
    cpu_write32(kDirectoryLength, kDirEnd - kDirectoryBuffer);
}

// The scene machine's objects and kernel; the plane buffers a pattern.
void fresh() {
    sm::make(kGameState);
    call_watch::clear();
    cpu_fill_memory(kCells, 0, kCellsEnd - kCells);
    cpu_write32(kSmBuffer, 0x60000);
    cpu_write32(kHandlerLogCursor, kHandlerLog);
    cpu_fill_memory(kBuffersStart, 0x77, kBuffersEnd - kBuffersStart);
    cpu_write32(kFileBytes, 1000);
    cpu_write32(kNextMap, 1);
    cpu_fill_memory(kConfig, 0, kConfigEnd - kConfig);
    Generator::put(kConfigName, "config");
    cpu_copy_to_memory(kConfigText, kConfigLines, sizeof kConfigLines - 1);
    cpu_write32(kConfigLength, sizeof kConfigLines - 1);
    cpu_write32(kConfigNameCell, kConfigName);
    cpu_fill_memory(kLineBuffer, 0, 256);
    put_character_classes();
    cpu_fill_memory(kHeapMemory, 0, kHeapMemoryEnd - kHeapMemory);
    cpu_write32(kHeapNext, kHeapMemory);
    cpu_write32(kHeapSentinel, kHeapSentinel);
    cpu_write32(kHeapSentinel + 4, 0);
    cpu_write32(kHeapChain, 0);
    cpu_write32(kHeapRover, 0);
    cpu_write32(kGranted, 0);
    cpu_write32(kHeapGranule, 8);
    cpu_write32(kHeapMinimum, 8);
    cpu_write32(kHeapThreshold, 0x10000);
    directory_image();
    cpu_fill_memory(kDirectoryBuffer, 0x66, kDirectoryBufferEnd - kDirectoryBuffer);
    store::put_file(store::new_store());
    store::set_disk(0, 0);
    cpu_write32(kFreeBytes, 4096);
    cpu_fill_memory(kGameState, 0x5A, kGameStateSize);
    cpu_fill_memory(kGameState + kGameStateSize, 0x44, kPointerObject - kGameState - kGameStateSize);
    cpu_fill_memory(kPointerObject, 0x33, kAreaEnd - kPointerObject);
    cpu_write32(kGrantCell, kGameState);
    cpu_write32(kGameStateCell, kGameState);
    cpu_write32(kGameState + 4, kPointerObject);
    cpu_write32(kGameState + 8, 5);
    cpu_write16(kGameState + 12, 0);
    cpu_write16(kGameState + 14, 1);
    cpu_write32(kGameState + 62, 0);
    cpu_write16(kGameState + 66, 0x30);
    cpu_write32(kGameState + 162, kPlaneBuffers[0]);
    cpu_write32(kGameState + 166, kPlaneBuffers[1]);
    cpu_write32(kGameState + 174, kWholeBuffer);
    cpu_write32(kGameState + 4038, kPlaneBuffers[2]);
    cpu_write32(kGameState + 6420, 0xB0000);
    cpu_write32(kGameState + 9836, 0xC0000);
    cpu_write32(kPointerObject + 38, kPrivateBlock);
    cpu_write16(kPointerObject + 8, kPointerPath);
    cpu_write32(kCursorRecord + 2, kCursorLinkA);
    cpu_write32(kCursorRecord + 10, kCursorLinkB);
    cpu_write32(kPoolNext, kPool);
    cpu_fill_memory(kSignalBuckets, 0, 64);
    cpu_write8(kLastSignalGroup, 0);
    cpu_write32(kInputObject + 2, kRecordP);
    cpu_write32(kRecordP + 2, kRecordQ);
    sm::stream_file(kGameState + 6188, 0, {"zon", "boot"});
}

// The calls' numbers, registers and as many stacked longs as `expected`
// states.
struct Expected {
    uint32_t id, d0, d1;
    std::vector<uint32_t> stacked = {};
};

// The watched routines' calls: numbers, D0, D1 and as many stacked longs
// as `expected` states.
void expect_watched(const std::vector<Expected>& expected) {
    const std::vector<call_watch::Call> calls = call_watch::calls();
    ASSERT_EQ(calls.size(), expected.size());
    for (size_t n = 0; n < calls.size(); n++)
        EXPECT_EQ(differs(calls[n], expected[n].id, expected[n].d0, expected[n].d1, expected[n].stacked), "")
            << "watched call " << n + 1;
}

// The calls of the routines in `expected` only (those a step makes itself,
// when other watched routines run inside them), with D0, D1 and as many
// stacked longs as `expected` states.
void expect_own_calls(const std::vector<Expected>& expected) {
    std::vector<call_watch::Call> own;
    for (const call_watch::Call& c : call_watch::calls())
        if (std::any_of(expected.begin(), expected.end(), [&c](const Expected& e) { return e.id == c.who; }))
            own.push_back(c);
    ASSERT_EQ(own.size(), expected.size());
    for (size_t n = 0; n < own.size(); n++)
        EXPECT_EQ(differs(own[n], expected[n].id, expected[n].d0, expected[n].d1, expected[n].stacked), "")
            << "own call " << n + 1;
}

// The process's exit, the last system call, and its status (D1).
void expect_exit(uint32_t status) {
    const std::vector<sm::SystemCall> calls = sm::system_calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().code, sm::kExit);
    EXPECT_EQ(calls.back().d[1], status);
}

// Runs `entry` from the machine as it is, with D0 and D1 and the other
// registers at call_state's values.
Snapshot run(uint32_t entry, bool interpreted, uint32_t d0 = 0x0BADF00D, uint32_t d1 = 0x11111111) {
    call_state(d0, d1);
    return run_call(entry, interpreted);
}

template <class Body>
void both_modes(Body body) {
    for (bool interpreted : {false, true}) {
        if (interpreted && !code_in_memory()) break;
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        body(interpreted);
    }
}

// ---- allocate_game_state ----

// 9992 bytes of type 0x80 asked of the kernel, published and cleared to
// the last byte and no further; D0 the record, D1 kept.
void game_state_allocated_and_cleared() {
    both_modes([](bool interpreted) {
        fresh();
        cpu_write32(kGameStateCell, 0);
        const Snapshot end = run(kAllocateGameState, interpreted);
        ASSERT_EQ(end.fatal, "");
        expect_watched({{wAlloc, 9992, 0x80}, {wMemFill, kGameState, 0, {9992}}});
        const std::vector<sm::SystemCall> requests = sm::system_calls_of(kRequestColouredMemory);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].d[0], 9992u);
        EXPECT_EQ(requests[0].d[1], 0x80u);
        EXPECT_EQ(cpu_read32(kGameStateCell), kGameState);
        uint32_t left = 0;
        for (uint32_t a = kGameState; a < kGameState + kGameStateSize; a++) left += cpu_read8(a) != 0;
        EXPECT_EQ(left, 0u);
        EXPECT_EQ(cpu_read8(kGameState + kGameStateSize), 0x44u);
        EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), kGameState);
        EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[1]), 0x11111111u);
    });
}

// A refused request: the code returns 0 with data+0x28 at 0 and nothing
// cleared; the declared change ends the start-up through the exit hooks
// with status -1 and says so in the log.
void refused_game_state_ends_the_start() {
    for (bool mended : {true, false}) {
        SCOPED_TRACE(mended ? "declared changes in force" : "the code alone");
        both_modes([mended](bool interpreted) {
            mended ? mend_reset() : mend_use(nullptr, 0);
            fresh();
            cpu_write32(kGameStateCell, 0x12345678);
            refuse_the_game_state();
            ::testing::internal::CaptureStderr();
            const Snapshot end = run(kAllocateGameState, interpreted);
            const std::string log = ::testing::internal::GetCapturedStderr();
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(cpu_read32(kGameStateCell), 0u);
            EXPECT_EQ(cpu_read32(kGameState), 0x5A5A5A5Au);
            if (mended) {
                expect_watched({{wAlloc, 9992, 0x80}, {wExit, 0xFFFFFFFF, 0x11111111}});
                expect_exit(0xFFFFFFFF);
                EXPECT_NE(log.find("start-up failed: no memory for the game state"), std::string::npos) << log;
            } else {
                expect_watched({{wAlloc, 9992, 0x80}});
                EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 0u);
                EXPECT_EQ(log.find("start-up failed"), std::string::npos) << log;
            }
        });
    }
    mend_reset();
}

// ---- open_audio ----

// The device of entry 2 (its first line, "/ap") opened for reading and
// writing, its name (a heap copy) freed, the attenuation, two maps of 18
// groups of coding 5 whose 2304-byte buffers go back to the system at once,
// and their descriptors. D0 the last descriptor; D1 and A0 kept.
void audio_device_and_two_sound_maps() {
    both_modes([](bool interpreted) {
        fresh();
        const Snapshot end = run(kOpenAudio, interpreted);
        ASSERT_EQ(end.fatal, "");
        const uint32_t name = field(6918), buffer1 = 0x60000, buffer2 = 0x60900;
        EXPECT_EQ(name_at(name), kAudioDevice);
        EXPECT_TRUE(name >= kHeapMemory && name < kHeapMemoryEnd) << std::hex << name;
        // The lookup's own calls, then the heap's return of its emptied
        // memory inside heap_free, are the callees' business: only their
        // order is checked.
        const std::vector<uint32_t> order = {wLookup, wOpen, wClose, wOpen, wHeapFree, wReturnMemory, wAtten,
                                             wSmCreat, wReturnMemory, wSmGet, wSmCreat, wReturnMemory, wSmGet};
        ASSERT_EQ(call_watch::callees(), order);
        const std::vector<call_watch::Call> calls = call_watch::calls();
        const std::pair<size_t, Expected> stated[] = {
            {0, {wLookup, 2, 1}},
            {1, {wOpen, kConfigName, 1}},
            {3, {wOpen, name, 3}},
            {4, {wHeapFree, name, 3}},
            {6, {wAtten, kPath, 0x800080}},
            {7, {wSmCreat, kPath, 5, {18, kGameState + 6970}}},
            {8, {wReturnMemory, 2304, buffer1}},
            {9, {wSmGet, kPath, 1}},
            {10, {wSmCreat, kPath, 5, {18, kGameState + 6974}}},
            {11, {wReturnMemory, 2304, buffer2}},
            {12, {wSmGet, kPath, 2}},
        };
        for (const auto& [n, e] : stated) EXPECT_EQ(differs(calls[n], e.id, e.d0, e.d1, e.stacked), "") << n;
        for (const sm::SystemCall& c : sm::system_calls_of(sm::kSetStt, kSoundMap)) {
            EXPECT_EQ(c.d[3] & 0xFFFF, 5u);   // the coding
            EXPECT_EQ(c.d[4] & 0xFFFF, 18u);  // the groups
        }
        EXPECT_EQ(field(6914), kPath);
        EXPECT_EQ(cpu_read16(kGameState + 6924), 0u);
        EXPECT_EQ(cpu_read16(kGameState + 6928), 0u);
        EXPECT_EQ(field(6930), 1u);
        EXPECT_EQ(field(6934), 2u);
        EXPECT_EQ(field(6946), kDescriptors + 0x30);
        EXPECT_EQ(field(6950), kDescriptors + 0x60);
        EXPECT_EQ(field(6970), buffer1);
        EXPECT_EQ(field(6974), buffer2);
        EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), kDescriptors + 0x60);
        EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[1]), 0x11111111u);
        EXPECT_EQ(end.cpu.a[0], 0xA00000u);
    });
}

// ---- setup_plane_contexts ----

// The fills, each to its last byte and no further, both contexts, and plane
// B's signal instruction in the LCT of its current set, the set index read
// sign-extended, at column 7 of the line +66 + +80 on the video path.
void plane_contexts_and_signal_instruction() {
    struct Case {
        int16_t plane_b_set;
        uint32_t lct_offset;  // the long read: 36 + 8 x set
    } cases[] = {{0, 36}, {1, 44}, {-1, 28}, {-4, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE("plane B's set " + std::to_string(c.plane_b_set));
        both_modes([&c](bool interpreted) {
            fresh();
            cpu_write16(kGameState + 14, static_cast<uint16_t>(c.plane_b_set));
            cpu_write16(kGameState + 80, 478);
            const uint32_t lct = field(c.lct_offset), line = 0x30 + 478;
            const Snapshot end = run(kSetupPlaneContexts, interpreted);
            ASSERT_EQ(end.fatal, "");
            expect_watched({{wFillFast, kWholeBuffer, 0, {kWholeSize}},
                            {wFillFast, kPlaneBuffers[0], 4, {kPlaneSize}},
                            {wFillFast, kPlaneBuffers[1], 4, {kPlaneSize}},
                            {wFillFast, kPlaneBuffers[2], 4, {kPlaneSize}},
                            {wSignalInstr, lct, 1},
                            {wLctWrite, 5, lct, {line, 7, 0x60000000}}});
            const std::vector<sm::SystemCall> writes = sm::system_calls_of(sm::kSetStt, 0x56);
            ASSERT_EQ(writes.size(), 1u);
            EXPECT_EQ(writes[0].d[0], 5u);
            EXPECT_EQ(writes[0].d[3], lct);
            struct Fill {
                uint32_t at, size;
                uint8_t value;
            } fills[] = {{kWholeBuffer, kWholeSize, 0},
                         {kPlaneBuffers[0], kPlaneSize, 4},
                         {kPlaneBuffers[1], kPlaneSize, 4},
                         {kPlaneBuffers[2], kPlaneSize, 4}};
            for (const Fill& f : fills) {
                uint32_t wrong = 0;
                for (uint32_t a = f.at; a < f.at + f.size; a++) wrong += cpu_read8(a) != f.value;
                EXPECT_EQ(wrong, 0u) << std::hex << f.at;
                EXPECT_EQ(cpu_read8(f.at + f.size), 0x77u) << std::hex << f.at;
                EXPECT_EQ(cpu_read8(f.at - 1), 0x77u) << std::hex << f.at;
            }
            for (uint32_t context : {82u, 122u}) {
                SCOPED_TRACE("context at " + std::to_string(context));
                EXPECT_EQ(field(context), kGameState);
                EXPECT_EQ(field(context + 8), 0u);
                EXPECT_EQ(cpu_read16(kGameState + context + 12), context == 82 ? 0u : 1u);
                EXPECT_EQ(cpu_read16(kGameState + context + 14), 384u);
                EXPECT_EQ(cpu_read16(kGameState + context + 16), 240u);
                EXPECT_EQ(cpu_read16(kGameState + context + 18), 0u);
            }
            EXPECT_EQ(field(82 + 4), 0x5A5A5A5Au);  // the rest of a context is left
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[1]), 0x11111111u);
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
            EXPECT_EQ(end.cpu.a[2], 0xA00020u);
            EXPECT_EQ(end.cpu.a[3], 0xA00030u);
        });
    }
}

// ---- setup_timers_and_cursor ----

// The input object and its cursor colour; the item (24 bytes of colour
// 0x80) at the chain's head; the cursor records; the timer service on
// plane A's current entry with 32 records of 60 bytes and its own signal
// code, handled through the deferred calls; the position (168, 148) on the
// pointer and the cursor and in the private block; the area by
// GameState+62. D0 the area's result.
void timers_cursor_and_pointer_area() {
    struct Case {
        uint32_t long62;
        int16_t plane_a_set, word66;
        uint32_t top, bottom;
    } cases[] = {{0, 0, 0x30, 48, 430}, {1, 1, -2, 88, 470}, {0x80000000, -1, 0x7FFF, 88, 470}};
    // The pool's blocks in the order asked, each rounded to 16 bytes.
    static constexpr uint32_t kItem = kPool, kTimers = kPool + 0x20, kRecords = kTimers + 0x50, kGroup = kRecords + 0x780;
    for (const Case& c : cases) {
        SCOPED_TRACE("GameState+62 " + std::to_string(c.long62));
        both_modes([&c](bool interpreted) {
            fresh();
            cpu_write32(kGameState + 62, c.long62);
            cpu_write16(kGameState + 12, static_cast<uint16_t>(c.plane_a_set));
            cpu_write16(kGameState + 66, static_cast<uint16_t>(c.word66));
            const uint32_t entry = field(20 + 8 * c.plane_a_set), word66 = static_cast<uint32_t>(int32_t{c.word66});
            const Snapshot end = run(kSetupTimersAndCursor, interpreted);
            ASSERT_EQ(end.fatal, "");
            expect_watched({{wAddItem, kPointerObject, kInputObject, {0, word66, 128}},
                            {wAlloc, 24, 128},
                            {wInitCursor, kCursorRecord, kCursorValue},
                            {wTimerInit, 32, 60, {128, kPlaneBuffers[0], kPlaneBuffers[1], entry, 5}},
                            {wAlloc, 70, 128},
                            {wAlloc, 32 * 60, 128},
                            {wAlloc, 28, 0},
                            {wSetPosition, kPointerObject, 168, {148}},
                            {wSetArea, kPointerObject, 68, {c.top, 700, c.bottom}}});
            EXPECT_EQ(field(6780), kInputObject);
            EXPECT_EQ(cpu_read32(kRecordQ + 4), 0xFFFFFF00u);
            // The item, linked before the old head; the block's flags as
            // they were (each method's busy bit cleared again) but the
            // cursor's changed bit.
            const uint32_t item[] = {0, 0, word66, kInputObject, 0, 0x33333333};
            for (uint32_t k = 1; k < 6; k++) EXPECT_EQ(cpu_read32(kItem + 4 * k), item[k]) << k;
            EXPECT_EQ(cpu_read16(kItem), 0u);
            EXPECT_EQ(cpu_read32(kPrivateBlock + 48), kItem);
            EXPECT_EQ(cpu_read16(kPrivateBlock + 6), 0xFFFFu);  // the item's word, which takes the changed bit in
            EXPECT_EQ(cpu_read8(kPrivateBlock), 0x33u);
            EXPECT_EQ(cpu_read32(kCursorLinkA), kCursorValue);
            EXPECT_EQ(cpu_read32(kCursorLinkB), kCursorValue);
            // The timer service, created and not yet armed.
            EXPECT_EQ(field(178), kTimers);
            EXPECT_EQ(cpu_read16(kTimers), 8u);
            const std::pair<uint32_t, uint32_t> longs[] = {{2, kPlaneBuffers[0]}, {6, kPlaneBuffers[1]}, {12, entry},
                                                           {16, 5}, {24, 0}, {28, 0}, {32, kRecords},
                                                           {36, kRecords}, {40, 32}, {44, 60}, {48, 0x100}};
            for (const auto& [offset, value] : longs) EXPECT_EQ(cpu_read32(kTimers + offset), value) << offset;
            EXPECT_EQ(cpu_read16(kTimers + 20), 0u);
            // Its signal code's group (the first id), handled by
            // timer_service_signal with the block, posted.
            EXPECT_EQ(cpu_read32(kSignalBuckets + 4), kGroup);
            EXPECT_EQ(cpu_read16(kGroup + 4), 1u);
            EXPECT_EQ(cpu_read8(kGroup + 6), 1u);
            EXPECT_EQ(cpu_read32(kGroup + 18), 0x11709Au);
            EXPECT_EQ(cpu_read32(kGroup + 22), kTimers);
            EXPECT_EQ(cpu_read8(kGroup + 26), 0u);
            // The pointer (function 3) and the cursor (function 0) moved on
            // the object's path.
            const std::vector<sm::SystemCall> pointer = sm::system_calls_of(sm::kSetStt, 0x59);
            const std::vector<sm::SystemCall> cursor = sm::system_calls_of(sm::kSetStt, 0x52);
            ASSERT_EQ(pointer.size(), 1u);
            ASSERT_EQ(cursor.size(), 1u);
            for (const sm::SystemCall& call : {pointer[0], cursor[0]}) {
                EXPECT_EQ(call.d[0] & 0xFFFF, kPointerPath);
                EXPECT_EQ(call.d[3], 168u << 16 | 148u);
            }
            EXPECT_EQ(pointer[0].d[2] & 0xFFFF, 3u);
            EXPECT_EQ(cursor[0].d[2] & 0xFFFF, 0u);
            EXPECT_EQ(cpu_read16(kPrivateBlock + 98), 168u);
            EXPECT_EQ(cpu_read16(kPrivateBlock + 100), 148u);
            EXPECT_EQ(cpu_read16(kPrivateBlock + 22), 168u);
            EXPECT_EQ(cpu_read16(kPrivateBlock + 24), 148u);
            const uint32_t area[] = {68, c.top, 700, c.bottom};
            for (uint32_t k = 0; k < 4; k++) EXPECT_EQ(cpu_read32(kPrivateBlock + 28 + 4 * k), area[k]) << k;
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 0u);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[1]), 0x11111111u);
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
            EXPECT_EQ(end.cpu.a[1], 0xA00010u);
        });
    }
}

// ---- open_data_files and load_whole_file ----

std::vector<Expected> load_calls(uint32_t size) {
    return {{wOpen, 0x1098b6, 1},
            {wSeek, kPath, 0, {2}},
            {wSeek, kPath, 0, {0}},
            {wRead, kPath, kDirectoryBuffer, {size}},
            {wClose, kPath, kDirectoryBuffer}};
}

// The directory buffer holds the file's first `count` bytes, and no more.
void expect_read(uint32_t count) {
    uint32_t wrong = 0;
    for (uint32_t k = 0; k < count; k++) wrong += cpu_read8(kDirectoryBuffer + k) != file_byte(k);
    EXPECT_EQ(wrong, 0u);
    if (kDirectoryBuffer + count < kDirectoryBufferEnd) {
        EXPECT_EQ(cpu_read8(kDirectoryBuffer + count), 0x66u);
    }
}

// The play library's five signal codes (groups 1 to 5 from coloured
// memory), its handlers on the first four and its channels' signal words
// and rings; the flags and callbacks; stream 0 opened, its directory loaded
// whole and read into its record; the five other streams opened with the
// rest of their records 0xFF; -1 though every open succeeded.
void data_files_opened_and_directory_read() {
    both_modes([](bool interpreted) {
        fresh();
        cpu_write16(kData + 0x11BA, 0x0101);
        cpu_write8(kData + 0x11DC, 0xFF);
        const Snapshot end = run(kOpenDataFiles, interpreted);
        ASSERT_EQ(end.fatal, "");
        std::vector<Expected> expected = {{wInstallHandlers, 1, 1, {1}},
                                          {wOpenStream, kGameState + 6188, kStreamNames[0]},
                                          {wOpen, kStreamNames[0], 1}};
        for (const Expected& e : load_calls(1000)) expected.push_back(e);
        expected.push_back({wReadDirectory, kGameState + 6188, kDirectoryBuffer});
        for (uint32_t k = 1; k < 6; k++) {
            expected.push_back({wOpenStream, kGameState + 6188 + 34 * k, kStreamNames[k]});
            expected.push_back({wOpen, kStreamNames[k], 1});
        }
        expect_own_calls(expected);
        // The file after the tree as read; the tree itself resolved in place.
        for (uint32_t k = kDirEnd - kDirectoryBuffer; k < 1000; k++)
            ASSERT_EQ(cpu_read8(kDirectoryBuffer + k), file_byte(k)) << k;
        EXPECT_EQ(cpu_read8(kDirectoryBuffer + 1000), 0x66u);
        // The codes, one group each from 0x100 on, and their handlers: the
        // three channel kinds' on the whole group, the play end's on its
        // code; the position code has none (the group's default stays).
        constexpr uint32_t kCodes = kData + 0x11BC;
        const uint32_t handlers[] = {0x114EC4, 0x11503E, 0x1151D4, 0x11534E};
        for (uint32_t k = 0; k < 5; k++) {
            SCOPED_TRACE("group " + std::to_string(k + 1));
            const uint32_t group = kPool + 0x20 * k;
            EXPECT_EQ(cpu_read32(kCodes + 4 * k), 0x100 * (k + 1));
            EXPECT_EQ(cpu_read32(kSignalBuckets + 4 * (k + 1)), group);
            EXPECT_EQ(cpu_read16(group + 4), 1u);
            const uint32_t entry = group + 18, function = k < 4 ? handlers[k] : 0x11a130;
            EXPECT_EQ(cpu_read32(entry), function);
            EXPECT_EQ(cpu_read32(entry + 4), k < 4 ? 0u : group);
            EXPECT_EQ(cpu_read8(entry + 8), 1u);
            EXPECT_EQ(cpu_read32(group + 8), k < 3 || k == 4 ? function : 0x11a130u) << "the default";
        }
        // Record i's PCLs signal with base + i and ring 0, 1, 2.
        for (uint32_t i = 0; i < 4; i++)
            for (uint32_t kind = 0; kind < 3; kind++)
                for (uint32_t j = 0; j < 3; j++) {
                    const uint32_t pcl = kData + 0x1D6 + 298 * i + 4 + 84 * kind + 28 * j;
                    EXPECT_EQ(cpu_read16(pcl + 4), 0x100 * (kind + 1) + i) << i << kind << j;
                    EXPECT_EQ(cpu_read32(pcl + 6), pcl - 28 * j + 28 * ((j + 1) % 3)) << i << kind << j;
                }
        EXPECT_EQ(cpu_read16(kData + 0x11A0), 0x0100u);
        EXPECT_EQ(cpu_read16(kData + 0x11BA), 0x0191u);
        EXPECT_EQ(cpu_read32(kData + 0x11D0), 0x10C76Au);
        EXPECT_EQ(cpu_read32(kData + 0x11D4), 0x10C7C6u);
        EXPECT_EQ(cpu_read32(kData + 0x11D8), 0x10C812u);
        EXPECT_EQ(cpu_read8(kData + 0x11DC), 0u);
        // Stream 0 from its directory: two items of six bytes, no video
        // table; the others opened only.
        const uint32_t stream0[] = {kStreamPath0, 0xFFFFFFFF, 2, 0, kDirSectors, kDirSectors, kDirItems, kDirNames};
        for (uint32_t k = 0; k < 8; k++) EXPECT_EQ(field(6188 + 4 * k), stream0[k]) << k;
        EXPECT_EQ(cpu_read16(kGameState + 6188 + 32), 6u);
        for (uint32_t k = 1; k < 6; k++) {
            EXPECT_EQ(field(6188 + 34 * k), kStreamPath0 + k) << k;
            uint32_t other = 0;
            for (uint32_t b = 4; b < 34; b++) other += cpu_read8(kGameState + 6188 + 34 * k + b) != 0xFF;
            EXPECT_EQ(other, 0u) << k;
        }
        EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 0xFFFFFFFFu);
        EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[1]), 0x11111111u);
        EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[4]), 0x4011u);
        EXPECT_EQ(end.cpu.a[0], 0xA00000u);
    });
}

// A stream directory file that does not open ends the program through the
// exit hooks with -1, before any seek.
void missing_directory_file_ends_the_program() {
    both_modes([](bool interpreted) {
        fresh();
        cpu_write32(kOpenFails, 1);
        ASSERT_EQ(run(kLoadWholeFile, interpreted).fatal, "");
        expect_watched({{wOpen, 0x1098b6, 1}, {wExit, 0xFFFFFFFF, 1}});
        EXPECT_EQ(sm::system_calls_of(kSeekCall).size(), 0u);
        expect_exit(0xFFFFFFFF);
    });
}

// The file's size against the 14336-byte buffer: up to it the whole file is
// read (D0 the close's result, D1, D4, D5 and A0 kept); beyond it, or with
// a size the seek could not give (-1: the size cannot be asked of a
// 100-byte file), the declared change ends the start-up with -1 and a log
// line before the read; the code alone reads it all.
void directory_bounded_by_its_buffer() {
    struct Case {
        uint32_t size;
        bool fits;
    } cases[] = {{0, true}, {14336, true}, {14337, false}, {0x10000, false}, {0xFFFFFFFF, false}};
    constexpr uint32_t kUnaskedLength = 100;
    for (const Case& c : cases) {
        for (bool mended : {true, false}) {
            SCOPED_TRACE("size " + std::to_string(c.size) + (mended ? ", declared changes in force" : ", the code alone"));
            both_modes([&c, mended](bool interpreted) {
                mended ? mend_reset() : mend_use(nullptr, 0);
                fresh();
                cpu_write32(kFileBytes, c.size == 0xFFFFFFFF ? kUnaskedLength : c.size);
                cpu_write32(kSizeFails, c.size == 0xFFFFFFFF);
                ::testing::internal::CaptureStderr();
                const Snapshot end = run(kLoadWholeFile, interpreted);
                const std::string log = ::testing::internal::GetCapturedStderr();
                ASSERT_EQ(end.fatal, "");
                if (c.fits || !mended) {
                    expect_watched(load_calls(c.size));
                    expect_read(c.size == 0xFFFFFFFF ? kUnaskedLength : c.size);
                    EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), kPath);
                    EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[1]), 0x11111111u);
                    EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[4]), 0x4011u);
                    EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[5]), 0x5011u);
                    EXPECT_EQ(end.cpu.a[0], 0xA00000u);
                    EXPECT_EQ(log.find("start-up failed"), std::string::npos) << log;
                } else {
                    std::vector<Expected> expected = load_calls(c.size);
                    expected.resize(3);
                    expected.push_back({wExit, 0xFFFFFFFF, 0});
                    expect_watched(expected);
                    EXPECT_EQ(cpu_read8(kDirectoryBuffer), 0x66u);
                    expect_exit(0xFFFFFFFF);
                    EXPECT_NE(log.find("start-up failed: the stream directory file"), std::string::npos) << log;
                }
            });
        }
    }
    mend_reset();
}

// ---- check_saved_data ----

// A file that opens with its signature is written back once and gives 0
// whatever the free space; otherwise the free space decides, 800 bytes
// being enough and a failed query a shortage.
void saved_data_or_free_space() {
    struct Case {
        const char* what;
        bool stored;
        uint32_t free_space, result;  // free_space -1: the query fails
    } cases[] = {
        {"signed file", true, 0, 0},          {"no file, 800 free", false, 800, 0},
        {"no file, 799 free", false, 799, 0xFFFFFFFF}, {"no file, query failed", false, 0xFFFFFFFF, 0xFFFFFFFF},
        {"no file, plenty", false, 0x100000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        both_modes([&c](bool interpreted) {
            // The check's own callees only: the checksum's byte reads would
            // fill the log.
            std::string error;
            ASSERT_TRUE(call_watch::watch_calls({catalogue::entry_of("open_signed_file"), catalogue::entry_of("close_signed_file"),
                                                 catalogue::entry_of("query_device_free_space")},
                                                error))
                << error;
            fresh();
            store::set_disk(0, c.stored);
            cpu_write32(kFreeBytes, c.free_space);
            cpu_write32(kFreeSpaceFails, c.free_space == 0xFFFFFFFF);
            const Snapshot end = run(kCheckSavedData, interpreted);
            ASSERT_EQ(end.fatal, "");
            const uint32_t block = kStackTop - 4 - 4 - 38;  // A5 - 38 below the return address and old A5
            const std::vector<call_watch::Call> calls = call_watch::calls();
            ASSERT_EQ(calls.size(), 2u);
            EXPECT_EQ(differs(calls[0], 1, kStoreName, kStoreSignature, {0, block}), "");
            EXPECT_EQ(calls[1].who, c.stored ? 2u : 3u);
            if (c.stored) {
                // Written back through the block whole (the same checksum) and closed.
                EXPECT_EQ(calls[1].d0, block);
                EXPECT_TRUE(store::file_bytes() == store::new_store());
                EXPECT_EQ(store::disk(8), 0u);
            } else {
                const std::vector<sm::SystemCall> opens = sm::system_calls_of(kOpenCall);
                ASSERT_EQ(opens.size(), 2u);
                EXPECT_EQ(opens[1].a0, kStorageDeviceName);
                EXPECT_EQ(opens[1].d[1] & 0xFFFF, 0x80u);
                EXPECT_EQ(sm::system_calls_of(sm::kGetStt, kFreeSpaceStatus).size(), 1u);
                EXPECT_EQ(sm::system_calls_of(kCloseCall).size(), 1u);
            }
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), c.result);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[1]), 0x11111111u);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[4]), 0x4011u);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[5]), 0x5011u);
            EXPECT_EQ(end.cpu.a[0], 0xA00000u);
            std::string error2;
            EXPECT_TRUE(watch_all(error2)) << error2;
        });
    }
}

// ---- startup_disc_play ----

// The play entry with D1 and the start-up buffer, the request, the start-up
// file's item (the second of stream 0) sought and played, the two sleeps,
// and only after both the handler. D0 the last sleep's.
void startup_play_then_handler() {
    both_modes([](bool interpreted) {
        fresh();
        cpu_write32(kSleepAnswer, 0x44);
        const Snapshot end = run(kStartupDiscPlay, interpreted, 0x1087f2, 0x2468);
        ASSERT_EQ(end.fatal, "");
        const std::vector<Expected> own = {{wSetPlayEntry, kGameState + 5648, 0x2468, {0xC0000, 7056, 0, 0}},
                                           {wSetPlayRequest, kGameState + 6176, kGameState + 5648, {0, 0}},
                                           {wPrepare, kGameState + 6188, kStartupItem},
                                           {wStartPlay, kGameState + 6176, 1},
                                           {wSleep, 0, 1},
                                           {wSleep, 1, 1}};
        expect_own_calls(own);
        EXPECT_EQ(cpu_read32(kHandlerLogCursor), kHandlerLog + 8);  // both sleeps find the handler as it was
        EXPECT_EQ(cpu_read32(kHandlerLog), 0x5A5A5A5Au);
        EXPECT_EQ(cpu_read32(kHandlerLog + 4), 0x5A5A5A5Au);
        EXPECT_EQ(field(6396), 0x1087f2u);
        const uint32_t entry[] = {0x2468, 0xC0000, 7056, 0, 0};
        for (uint32_t k = 0; k < 5; k++) EXPECT_EQ(field(5648 + 4 * k), entry[k]) << k;
        EXPECT_EQ(cpu_read16(kGameState + 5648 + 20), 0u);
        const uint32_t request[] = {kGameState + 5648, 0, 0};
        for (uint32_t k = 0; k < 3; k++) EXPECT_EQ(field(6176 + 4 * k), request[k]) << k;
        // The file moved to the item's first sector on stream 0's path, one
        // play of its channel (bit 1), then the sleeps: until a signal, and
        // the rest of the slice.
        const std::vector<sm::SystemCall> seeks = sm::system_calls_of(sm::kSeek);
        ASSERT_EQ(seeks.size(), 1u);
        EXPECT_EQ(seeks[0].d[0], sm::kStreamPath);
        EXPECT_EQ(sm::system_calls_of(sm::kSetStt, 0x2D).size(), 1u);
        EXPECT_EQ(cpu_read32(sm::kPlayControlBlock + 8), 2u);
        const std::vector<sm::SystemCall> sleeps = sm::system_calls_of(sm::kSleep);
        ASSERT_EQ(sleeps.size(), 2u);
        EXPECT_EQ(sleeps[0].d[0], 0u);
        EXPECT_EQ(sleeps[1].d[0], 1u);
        EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), 0x44u);
        EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[1]), 0x2468u);
        EXPECT_EQ(end.cpu.a[0], 0xA00000u);
    });
}

// ---- failures the steps do not test ----

// Every call still made after a failure of the steps that test no result,
// the failure's value stored as it came.
void untested_failures_go_on() {
    struct Case {
        const char* what;
        uint32_t entry;
        bool refused;  // the kernel refuses the device's open and the sound calls
        bool no_memory;  // the kernel refuses all coloured memory but the GameState's
        bool no_play;    // the start-up item is missing, the play refused, the sleeps fail
        std::vector<uint32_t> made;  // the watched callees the step calls itself, in order
        uint32_t offset, stored;  // a GameState field afterwards
    } cases[] = {
        {"audio device and maps refused", kOpenAudio, true, false, false, {}, 6914, 0xFFFFFFFF},
        {"no memory for the item and the timers", kSetupTimersAndCursor, false, true, false,
         {wAddItem, wInitCursor, wTimerInit, wSetPosition, wSetArea}, 178, 0},
        {"no stream file opens", kOpenDataFiles, false, false, false,
         {wInstallHandlers, wOpenStream, wReadDirectory, wOpenStream, wOpenStream, wOpenStream, wOpenStream,
          wOpenStream},
         6188, 0xFFFFFFFF},
        {"the play does not start", kStartupDiscPlay, false, false, true,
         {wSetPlayEntry, wSetPlayRequest, wPrepare, wStartPlay, wSleep, wSleep}, 6396, 0x0BADF00D},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        both_modes([&c](bool interpreted) {
            fresh();
            cpu_write32(kOpenFails, c.refused);
            cpu_write32(kSoundFails, c.refused);
            if (c.no_memory) cpu_write32(kPoolNext, 0);
            if (c.entry == kOpenDataFiles) cpu_write32(kStreamOpenFails, 0x3F);
            if (c.no_play) {
                sm::stream_file(kGameState + 6188, 0, {"zon"});
                cpu_write32(sm::kFailCode, sm::kSetStt | 0x2D << 16);
                cpu_write32(sm::kFailError, kUnknownService);
                cpu_write32(kSleepAnswer, 0xFFFFFFFF);
            }
            const Snapshot end = run(c.entry, interpreted);
            ASSERT_EQ(end.fatal, "");
            if (!c.made.empty()) {
                std::vector<uint32_t> made;
                for (uint32_t who : call_watch::callees())
                    if (std::find(c.made.begin(), c.made.end(), who) != c.made.end()) made.push_back(who);
                EXPECT_EQ(made, c.made);
            }
            EXPECT_TRUE(call_watch::calls_of(wExit).empty());
            EXPECT_EQ(field(c.offset), c.stored);
            if (c.entry == kOpenDataFiles) {  // the five other records left whole 0xFF
                uint32_t other = 0;
                for (uint32_t b = 6222; b < 6392; b++) other += cpu_read8(kGameState + b) != 0xFF;
                EXPECT_EQ(other, 0u);
            }
            if (c.entry == kOpenAudio) {
                for (uint32_t who : {wAtten, wSmCreat, wSmGet})
                    EXPECT_EQ(call_watch::calls_of(who).size(), who == wAtten ? 1u : 2u) << who;
                size_t buffers = 0;  // the maps' buffers, returned though no map was made
                for (const call_watch::Call& r : call_watch::calls_of(wReturnMemory)) buffers += r.d0 == 2304;
                EXPECT_EQ(buffers, 2u);
            }
        });
    }
}

// ---- generated states ----

uint32_t one_of(Generator& g, std::initializer_list<uint32_t> values) {
    return *(values.begin() + g.below(static_cast<uint32_t>(values.size())));
}

// The answers of a start that works, now and then a failure or an edge;
// the GameState's other bytes, its set indexes and flags random.
void state(const Routine&, const Round&, Generator& g) {
    fresh();
    // The buffers' pointers stay: the fills and reads go where they point.
    const uint32_t kept[] = {4038, 6420, 9836}, pointers[] = {field(4038), field(6420), field(9836)};
    for (uint32_t a = kGameState + 200; a < kGameState + kGameStateSize; a += 4) cpu_write32(a, g.any());
    for (int k = 0; k < 3; k++) cpu_write32(kGameState + kept[k], pointers[k]);
    // Stream 0 as opened, with or without the start-up item: a random item
    // count would have the play's search run for billions of ticks.
    sm::stream_file(kGameState + 6188, 0, g.below(4) ? std::vector<std::string>{"zon", "boot"} : std::vector<std::string>{"zon"});
    if (g.below(4) == 0) refuse_the_game_state();
    if (g.below(4) == 0) cpu_write32(kOpenFails, 1);
    if (g.below(4) == 0) cpu_write32(kStreamOpenFails, g.below(64));
    cpu_write32(kFileBytes, one_of(g, {0, 100, 14336, 14337, g.below(20000)}));
    cpu_write32(kSizeFails, g.below(6) == 0);
    store::set_disk(0, g.below(2));
    cpu_write32(kFreeBytes, one_of(g, {799, 800, g.any()}));
    cpu_write32(kFreeSpaceFails, g.below(4) == 0);
    cpu_write32(kSoundFails, g.below(4) == 0);
    cpu_write32(kNextMap, one_of(g, {1, 30, 31}));
    if (g.below(6) == 0) cpu_write32(kPoolNext, 0);
    cpu_write32(kSleepAnswer, g.any());
    cpu_write16(kGameState + 12, static_cast<uint16_t>(one_of(g, {0, 1, 0xFFFF, g.below(16)})));
    cpu_write16(kGameState + 14, static_cast<uint16_t>(one_of(g, {0, 1, 0xFFFF, g.below(16)})));
    cpu_write16(kGameState + 66, static_cast<uint16_t>(g.any()));
    cpu_write32(kGameState + 62, g.below(2) ? 0 : g.any());
    cpu_write16(kData + 0x11BA, static_cast<uint16_t>(g.any()));
    cpu_write8(kData + 0x11DC, static_cast<uint8_t>(g.any()));
}

void with_arguments(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(g.any());
    cpu.d[1] = static_cast<int32_t>(g.any());
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "startup_steps",
        .compared = {{0, 0x100},
                     {kBuffersStart, kBuffersEnd},
                     {kDirectoryBuffer, kDirectoryBufferEnd},
                     {kDirectoryImage, kDirectoryImageEnd},
                     {kConfig, kConfigEnd},
                     {store::kDisk, store::kDiskEnd},
                     {kHeapMemory, kHeapMemoryEnd},
                     {kCells, kCellsEnd},
                     {sm::kArea, sm::kAreaEnd},
                     {call_watch::kArea, call_watch::kAreaEnd},
                     {kGameState, kAreaEnd},
                     {kStackTop - 0x400, kStackTop},
                     {kData, kData + 0x1800}},
        .kernel = kernel,
        .ready = ready,
        .done = done,
        .state = state,
        .routines = {{"load_whole_file", kLoadWholeFile},
                     {"open_data_files", kOpenDataFiles},
                     {"setup_plane_contexts", kSetupPlaneContexts},
                     {"open_audio", kOpenAudio},
                     {"allocate_game_state", kAllocateGameState},
                     {"setup_timers_and_cursor", kSetupTimersAndCursor},
                     {"check_saved_data", kCheckSavedData},
                     {"startup_disc_play", kStartupDiscPlay, with_arguments}},
        .rounds = 10,
        .sweep_rounds = 2,
        .sweep_points = 300,
        .fatal_is_a_fault = true,
        .cases = {{"GameStateAllocatedAndCleared", game_state_allocated_and_cleared},
                  {"RefusedGameStateEndsTheStart", refused_game_state_ends_the_start},
                  {"AudioDeviceAndTwoSoundMaps", audio_device_and_two_sound_maps},
                  {"PlaneContextsAndSignalInstruction", plane_contexts_and_signal_instruction},
                  {"TimersCursorAndPointerArea", timers_cursor_and_pointer_area},
                  {"DataFilesOpenedAndDirectoryRead", data_files_opened_and_directory_read},
                  {"MissingDirectoryFileEndsTheProgram", missing_directory_file_ends_the_program},
                  {"DirectoryBoundedByItsBuffer", directory_bounded_by_its_buffer},
                  {"SavedDataOrFreeSpace", saved_data_or_free_space},
                  {"StartupPlayThenHandler", startup_play_then_handler},
                  {"UntestedFailuresGoOn", untested_failures_go_on}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace startup_steps_table
}  // namespace differential
