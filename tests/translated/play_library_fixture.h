// What the play library's differential tables share: a kernel that answers
// the file, set-status, signal-mask and event calls the same way in both
// runs, the stack limits the module's stack check reads, the directory names
// the tree lookups are given, and the places of the records in emulated
// memory.
#pragma once
#include <cstdint>
#include <string>
#include <vector>


namespace play_library_fixture {

constexpr uint32_t kA6 = 0x148000;
constexpr uint32_t kData = kA6 - 0x8000;  // data+0
constexpr uint32_t kErrno = kData + 0x0C;
constexpr uint32_t kSelected = kData + 0x8E;
constexpr uint32_t kVideoCil = kData + 0x92, kAudioCil = kData + 0x112, kDataCil = kData + 0x152;
constexpr uint32_t kPositionBlock = kData + 0x1D2;
constexpr uint32_t kRecords = kData + 0x1D6;  // four channel records of 298 bytes
constexpr uint32_t kCounters = kData + 0x67E;  // buffers per kind, signals, bit-7 PCLs
constexpr uint32_t kRecordCount = kData + 0x692, kRecordsSetUp = kData + 0x696, kLowest = kData + 0x69A;
constexpr uint32_t kPcb = kData + 0x11A0;
constexpr uint32_t kFlags = kData + 0x11BA;
constexpr uint32_t kPlaySignal = kData + 0x11C8, kPositionSignal = kData + 0x11CC, kPositionMode = kData + 0x11DC;
constexpr uint32_t kQueueCapacity = kData + 0x1596, kQueueTail = kData + 0x159A, kQueueHead = kData + 0x159E,
                   kQueueCount = kData + 0x15A2, kQueueCalls = kData + 0x15B4, kQueueBusy = kData + 0x15B8,
                   kQueueEvent = kData + 0x6C2;

constexpr uint32_t kArea = 0x20000;       // the records the calls name
constexpr uint32_t kStream = 0x20000;     // a StreamFile
constexpr uint32_t kItems = 0x20100;      // its item records
constexpr uint32_t kNameTable = 0x20200;  // its item name addresses
constexpr uint32_t kNames = 0x20300;      // the names
constexpr uint32_t kVideoTable = 0x20400, kAudioTable = 0x20480, kDataTable = 0x20500;
constexpr uint32_t kEntries = 0x20600;  // PlayEntry records, 24 bytes apart
constexpr uint32_t kRequest = 0x20700;  // PlayRequest triples
constexpr uint32_t kQueue = 0x20800;    // deferred calls, 12 bytes each
constexpr uint32_t kGameState = 0x21000;
constexpr uint32_t kPlayFlag = kGameState + 6776;
constexpr uint32_t kAreaEnd = 0x23000;
// The stack check's limit: far below anything the calls use.
constexpr uint32_t kStackLimit = 0x2E000;
// The kernel's record of its set-status calls: the count, then each call's
// status code and path (words).
constexpr uint32_t kSetStatLog = 0x2F100;

// Coloured memory (F$SRqCMem): the kernel hands out kPool on, block after
// block, and refuses the n-th request (from 0) when bit n of the mask is set.
constexpr uint32_t kPool = 0x2C000, kPoolEnd = 0x2E000;
constexpr uint32_t kRequests = 0x2F200, kRefusals = 0x2F204, kPoolNext = 0x2F208;

// Paths and names the kernel refuses: a file whose name starts with 'x'
// does not exist; calls on path 13 fail with error 201.
constexpr uint32_t kOpenedPath = 5, kBadPath = 13;

uint32_t kernel_answer(uint32_t code, uint32_t next);
void kernel_reset();
// The stack limits, the directory names, GameState and the play signal
// codes.
bool ready(std::string& error);

std::string be16(uint32_t v);
std::string be32(uint32_t v);

}  // namespace play_library_fixture
