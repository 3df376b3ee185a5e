#include <cstdio>
#include <cstring>

#include "disc/image.h"
#include "base/platform.h"

namespace {

FILE* image_file = nullptr;
uint64_t image_length = 0;

// Offsets of a disc image pass 2 GB; the plain seek takes a 32-bit long on Windows.
int seek_to(FILE* file, uint64_t offset, int origin) {
#ifdef _WIN32
    return _fseeki64(file, static_cast<long long>(offset), origin);
#else
    return fseeko(file, static_cast<off_t>(offset), origin);
#endif
}

uint64_t tell(FILE* file) {
#ifdef _WIN32
    long long position = _ftelli64(file);
#else
    long long position = ftello(file);
#endif
    return position < 0 ? 0 : static_cast<uint64_t>(position);
}

}  // namespace

bool disc_is_cdi_image(const char* path) {
    FILE* file = platform_open_regular_file(path);
    if (!file) return false;
    char signature[5];
    bool accepted = seek_to(file, kSignatureOffset, SEEK_SET) == 0 &&
                    std::fread(signature, 1, 5, file) == 5 && std::memcmp(signature, "CD-I ", 5) == 0;
    std::fclose(file);
    return accepted;
}

bool disc_attach_image(const char* path) {
    if (image_file) std::fclose(image_file);
    image_file = platform_open_regular_file(path);
    image_length = 0;
    if (!image_file) return false;
    if (seek_to(image_file, 0, SEEK_END) == 0) image_length = tell(image_file);
    return true;
}

uint64_t disc_image_sector_count() { return image_length / kRawSectorSize; }

void disc_read_sector(uint32_t lsn, uint8_t* buffer) {
    // Past the end (or partly present) the sector is all zeros; knowing the
    // length also spares a seek far beyond the file.
    if (!image_file || lsn >= disc_image_sector_count() ||
        seek_to(image_file, static_cast<uint64_t>(lsn) * kRawSectorSize, SEEK_SET) != 0 ||
        std::fread(buffer, 1, kRawSectorSize, image_file) != kRawSectorSize)
        std::memset(buffer, 0, kRawSectorSize);
}
