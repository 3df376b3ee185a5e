#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <io.h>
#include <vector>

#include "base/platform.h"
#include "base/platform_refusals.h"
#include "base/platform_win32.h"

std::wstring platform_widen(const std::string& text) {
    if (text.empty()) return L"";
    const int size = static_cast<int>(text.size());
    UINT code_page = CP_UTF8;
    int length = MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    if (length <= 0) {
        code_page = CP_ACP;
        length = MultiByteToWideChar(code_page, 0, text.data(), size, nullptr, 0);
    }
    if (length <= 0) return L"";
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(code_page, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string platform_utf8(const std::wstring& text) {
    if (text.empty()) return "";
    const int size = static_cast<int>(text.size());
    int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return "";
    std::string narrow(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
    return narrow;
}

std::string platform_error_text(unsigned long code) {
    wchar_t* words = nullptr;
    DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                      FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, code, 0, reinterpret_cast<wchar_t*>(&words), 0, nullptr);
    std::wstring text = length && words ? std::wstring(words, length) : L"";
    if (words) LocalFree(words);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ' ||
                             text.back() == L'.'))
        text.pop_back();
    return text.empty() ? "error " + std::to_string(code) : platform_utf8(text);
}

std::FILE* platform_fopen(const std::string& path, const char* mode) {
    return _wfopen(platform_widen_path(path).c_str(), platform_widen(mode).c_str());
}

PlatformFileKind platform_file_kind(const std::string& path) {
    DWORD attributes = GetFileAttributesW(platform_widen_path(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return PlatformFileKind::missing;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return PlatformFileKind::folder;
    return (attributes & FILE_ATTRIBUTE_DEVICE) ? PlatformFileKind::other : PlatformFileKind::regular;
}

std::FILE* platform_open_regular_file(const std::string& path) {
    if (platform_file_kind(path) != PlatformFileKind::regular) return nullptr;
    std::FILE* file = platform_fopen(path, "rb");
    // A reserved device name ("nul.bin", "com1.bin") can pass the attribute
    // test; what was opened tells the truth.
    if (file && GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)))) != FILE_TYPE_DISK) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

std::FILE* platform_create_regular_file(const std::string& path, const char* mode) {
    const PlatformFileKind kind = platform_file_kind(path);
    if (kind != PlatformFileKind::missing && kind != PlatformFileKind::regular) return nullptr;
    std::FILE* file = platform_fopen(path, mode);
    if (file && GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)))) != FILE_TYPE_DISK) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

bool platform_is_folder(const std::string& path) { return platform_file_kind(path) == PlatformFileKind::folder; }

bool platform_file_size(const std::string& path, uint64_t& size) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(platform_widen_path(path).c_str(), GetFileExInfoStandard, &data)) return false;
    if (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) return false;
    size = static_cast<uint64_t>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
    return true;
}

bool platform_remove_file(const std::string& path) { return DeleteFileW(platform_widen_path(path).c_str()) != 0; }

std::vector<std::string> platform_list_folder(const std::string& folder, const std::string& suffix) {
    std::vector<std::string> names;
    std::string pattern = (folder.empty() ? std::string(".") : folder) + "\\*" + suffix;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(platform_widen_path(pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        std::string name = platform_utf8(found.cFileName);
        if (name == "." || name == "..") continue;
        if (name.size() < suffix.size()) continue;
        if (_stricmp(name.c_str() + name.size() - suffix.size(), suffix.c_str()) != 0) continue;
        names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

std::string platform_program_path() {
    std::vector<wchar_t> buffer(32768, 0);
    DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0 || length >= buffer.size()) return "marrowdeep.exe";
    return platform_utf8(std::wstring(buffer.data(), length));
}

std::string platform_environment(const char* name) {
    const wchar_t* value = _wgetenv(platform_widen(name).c_str());
    return value ? platform_utf8(value) : "";
}

double platform_seconds() {
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

void platform_sleep_ms(uint32_t milliseconds) { Sleep(milliseconds); }

namespace {

thread_local HostRefusal last_refusal = HostRefusal::failed;

HostRefusal refusal_kind(DWORD error) {
    switch (error) {
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_USER_MAPPED_FILE: return HostRefusal::in_use;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return HostRefusal::disk_full;
        case ERROR_ACCESS_DENIED:
        case ERROR_WRITE_PROTECT: return HostRefusal::no_permission;
        default: return HostRefusal::failed;
    }
}

// A refusal gives the host's words for `error`; a made-up one does as a
// real one would.
PlainFile refused_with(DWORD error, std::string& why) {
    why = platform_error_text(error);
    last_refusal = refusal_kind(error);
    return PlainFile::refused;
}

// Windows refuses a rename with ERROR_ACCESS_DENIED both where a permission
// is missing (a read-only file, one the user may not delete) and where
// another program has the file it replaces open: a viewer, an indexer, a
// sync or backup program that shares reading and writing but not deletion
// (and, under Wine, any open at all). Only the first is a permission the
// player can change. A file's attributes and an open for deletion, which
// is what the rename makes of it, tell them apart.
HostRefusal access_denied_kind(const std::string& source, const std::string& target) {
    bool target_there = false;
    for (const std::string* path : {&target, &source}) {
        const std::wstring wide = platform_widen_path(*path);
        const DWORD attributes = GetFileAttributesW(wide.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) continue;
        if (attributes & FILE_ATTRIBUTE_READONLY) return HostRefusal::no_permission;
        HANDLE handle = CreateFileW(wide.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) return HostRefusal::in_use;
            if (error == ERROR_ACCESS_DENIED) return HostRefusal::no_permission;
            continue;
        }
        CloseHandle(handle);
        target_there = target_there || path == &target;
    }
    // Both could be deleted: the target is open in a way that shares its
    // deletion, which still keeps it from being replaced; with no target,
    // the folder may not be written.
    return target_there ? HostRefusal::in_use : HostRefusal::no_permission;
}

// A refused rename of `source` over `target` (or to a free name), in the
// host's words, told as what it comes to.
PlainFile rename_refused_with(DWORD error, const std::string& source, const std::string& target,
                              std::string& why) {
    refused_with(error, why);
    if (error != ERROR_ACCESS_DENIED) return PlainFile::refused;
    last_refusal = access_denied_kind(source, target);
    if (last_refusal == HostRefusal::in_use) why += "; another program has it open";
    return PlainFile::refused;
}

// A made-up refusal of a rename is what the host gives when another program
// holds the file the rule names: ERROR_ACCESS_DENIED when that is the target
// (told from a permission as a real one is), a sharing violation when it is
// the source, which the rename opens for deletion. A target that is not
// there cannot be held; the source stands for it. ERROR_SUCCESS: no rule.
DWORD made_up_rename_refusal(const std::string& source, const std::string& target) {
    const bool source_refused = platform_call_refused(source, kPlatformRename);
    const bool target_refused = platform_call_refused(target, kPlatformRename);
    if (target_refused && GetFileAttributesW(platform_widen_path(target).c_str()) != INVALID_FILE_ATTRIBUTES)
        return ERROR_ACCESS_DENIED;
    return source_refused || target_refused ? ERROR_SHARING_VIOLATION : ERROR_SUCCESS;
}

bool is_missing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

// A reparse point that stands for another name (a symbolic link, a
// junction) is a link; the others (cloud placeholders, compressed or
// deduplicated files) are files like any other.
bool reparse_tag_is_link(DWORD tag) { return IsReparseTagNameSurrogate(tag) != 0; }

bool reparse_point_is_link(const std::wstring& path) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(path.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return true;  // it cannot be told: not followed
    FindClose(search);
    return reparse_tag_is_link(found.dwReserved0);
}

}  // namespace

HostRefusal platform_last_refusal() { return last_refusal; }

// A made-up refusal of a write to the folder's name is a disk without room.
bool platform_make_folder(const std::string& path, std::string* failure) {
    const bool refused = platform_call_refused(path, kPlatformWrite);
    if (!refused && CreateDirectoryW(platform_widen_path(path).c_str(), nullptr)) return true;
    const DWORD error = refused ? ERROR_DISK_FULL : GetLastError();
    if (platform_is_folder(path)) return true;
    std::string words;
    refused_with(error, words);
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) {
        words = "a file of that name is in the way";
        last_refusal = HostRefusal::in_the_way;
    }
    if (failure) *failure = words;
    return false;
}

bool platform_rename_keeping_target(const std::string& source, const std::string& target, std::string* why) {
    std::string words;
    if (const DWORD made_up = made_up_rename_refusal(source, target); made_up != ERROR_SUCCESS)
        rename_refused_with(made_up, source, target, words);
    // Without MOVEFILE_REPLACE_EXISTING the move fails when the name is taken.
    else if (!MoveFileExW(platform_widen_path(source).c_str(), platform_widen_path(target).c_str(), MOVEFILE_WRITE_THROUGH))
        rename_refused_with(GetLastError(), source, target, words);
    else
        return true;
    if (why) *why = words;
    return false;
}

PlainFile platform_plain_file_at(const std::string& path, uint64_t* size) {
    // The attributes of a link are its own: it is not followed.
    const std::wstring wide = platform_widen_path(path);
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data))
        return is_missing(GetLastError()) ? PlainFile::missing : PlainFile::refused;
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) && reparse_point_is_link(wide)) return PlainFile::link;
    if (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) return PlainFile::not_plain;
    if (size) *size = static_cast<uint64_t>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
    return PlainFile::done;
}

PlainFile platform_kept_file_at(const std::string& path, std::string& why) {
    if (platform_call_refused(path, kPlatformLook)) return refused_with(ERROR_ACCESS_DENIED, why);
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(platform_widen_path(path).c_str(), GetFileExInfoStandard, &data)) {
        const DWORD error = GetLastError();
        return is_missing(error) ? PlainFile::missing : refused_with(error, why);
    }
    return data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE) ? PlainFile::not_plain
                                                                                       : PlainFile::done;
}

PlainFile platform_read_whole_file(const std::string& path, std::vector<uint8_t>& bytes, uint64_t limit,
                                   std::string& why, PlatformLinks links) {
    const bool follow_links = links == PlatformLinks::followed;
    bytes.clear();
    if (!follow_links) {
        const PlainFile at = platform_plain_file_at(path);
        if (at == PlainFile::link || at == PlainFile::not_plain || at == PlainFile::missing) return at;
    } else if (const PlatformFileKind kind = platform_file_kind(path);
               kind == PlatformFileKind::folder || kind == PlatformFileKind::other) {
        return PlainFile::not_plain;  // a folder would not open for reading, and be told as a refusal
    }
    if (platform_call_refused(path, kPlatformOpen)) return refused_with(ERROR_SHARING_VIOLATION, why);
    // FILE_FLAG_OPEN_REPARSE_POINT: a link put at the name since the test is
    // opened itself, and refused below, instead of being followed. Another
    // kind of reparse point is opened again as the file it is.
    const std::wstring wide = platform_widen_path(path);
    const auto open_as = [&](DWORD flags) {
        return CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | flags, nullptr);
    };
    HANDLE file = open_as(follow_links ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (!follow_links && file != INVALID_HANDLE_VALUE &&
        GetFileInformationByHandleEx(file, FileAttributeTagInfo, &tag, sizeof tag) &&
        (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        CloseHandle(file);
        if (reparse_tag_is_link(tag.ReparseTag)) return PlainFile::link;
        file = open_as(0);
    }
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return is_missing(error) ? PlainFile::missing : refused_with(error, why);
    }
    BY_HANDLE_FILE_INFORMATION info;
    PlainFile result = PlainFile::done;
    if (!GetFileInformationByHandle(file, &info)) result = refused_with(GetLastError(), why);
    else if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || GetFileType(file) != FILE_TYPE_DISK)
        result = PlainFile::not_plain;
    else if ((static_cast<uint64_t>(info.nFileSizeHigh) << 32 | info.nFileSizeLow) > limit)
        result = PlainFile::too_large;
    uint8_t block[16384];
    while (result == PlainFile::done) {
        DWORD got = 0;
        if (!ReadFile(file, block, sizeof block, &got, nullptr)) {
            result = refused_with(GetLastError(), why);
        } else if (got == 0) {
            break;
        } else if (platform_call_refused(path, kPlatformRead)) {
            result = refused_with(ERROR_LOCK_VIOLATION, why);  // part-way through the file
        } else if (bytes.size() + got > limit) {
            result = PlainFile::too_large;  // it grew while it was read
        } else {
            bytes.insert(bytes.end(), block, block + got);
        }
    }
    CloseHandle(file);
    if (result != PlainFile::done) bytes.clear();
    return result;
}


PlainFile platform_create_new_file(const std::string& path, PlatformNewFile& file, std::string& why) {
    file = PlatformNewFile{path};
    const PlainFile at = platform_plain_file_at(path);
    if (at == PlainFile::link || at == PlainFile::not_plain) return at;
    const std::wstring wide = platform_widen_path(path);
    if (at == PlainFile::done && !DeleteFileW(wide.c_str())) return refused_with(GetLastError(), why);
    if (platform_call_refused(path, kPlatformOpen)) return refused_with(ERROR_SHARING_VIOLATION, why);
    // CREATE_NEW: whatever took the name since (a link too) is neither
    // followed nor written.
    HANDLE handle = CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return is_missing(error) ? PlainFile::missing : refused_with(error, why);
    }
    file.handle = reinterpret_cast<intptr_t>(handle);
    return PlainFile::done;
}

PlainFile platform_write_new_file(PlatformNewFile& file, const void* bytes, size_t size, std::string& why) {
    const uint8_t* from = static_cast<const uint8_t*>(bytes);
    for (size_t done = 0; done < size;) {
        if (platform_call_refused(file.path, kPlatformWrite)) return refused_with(ERROR_DISK_FULL, why);
        const DWORD asked = static_cast<DWORD>(std::min<size_t>(size - done, 1u << 30));
        DWORD put = 0;
        if (!WriteFile(reinterpret_cast<HANDLE>(file.handle), from + done, asked, &put, nullptr))
            return refused_with(GetLastError(), why);
        if (put == 0) return refused_with(ERROR_DISK_FULL, why);
        done += put;
    }
    return PlainFile::done;
}

// NTFS journals the rename but not the bytes: FlushFileBuffers puts them on
// the disk first. MOVEFILE_WRITE_THROUGH returns once the rename is on it.
PlainFile platform_put_in_place(PlatformNewFile& file, const std::string& target, PlatformFlush flush,
                                std::string& why) {
    HANDLE handle = reinterpret_cast<HANDLE>(file.handle);
    file.handle = -1;
    PlainFile result = PlainFile::done;
    if (flush == PlatformFlush::to_disk) {
        if (platform_call_refused(file.path, kPlatformFlush)) result = refused_with(ERROR_WRITE_FAULT, why);
        else if (!FlushFileBuffers(handle)) result = refused_with(GetLastError(), why);
    }
    if (!CloseHandle(handle) && result == PlainFile::done) result = refused_with(GetLastError(), why);
    const std::wstring wide = platform_widen_path(file.path);
    if (result == PlainFile::done) {
        if (const DWORD made_up = made_up_rename_refusal(file.path, target); made_up != ERROR_SUCCESS)
            result = rename_refused_with(made_up, file.path, target, why);
    }
    if (result == PlainFile::done && !MoveFileExW(wide.c_str(), platform_widen_path(target).c_str(),
                                                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        result = rename_refused_with(GetLastError(), file.path, target, why);
    if (result != PlainFile::done) DeleteFileW(wide.c_str());
    return result;
}

void platform_discard_new_file(PlatformNewFile& file) {
    if (file.handle == -1) return;
    CloseHandle(reinterpret_cast<HANDLE>(file.handle));
    file.handle = -1;
    DeleteFileW(platform_widen_path(file.path).c_str());
}

PlainFile platform_remove_plain_file(const std::string& path, std::string& why) {
    const PlainFile at = platform_plain_file_at(path);
    if (at != PlainFile::done) return at;
    if (!DeleteFileW(platform_widen_path(path).c_str())) return refused_with(GetLastError(), why);
    return PlainFile::done;
}
