/*
 * Downloads a package and lets it take its final name only after its signature has been checked.
 * The small signature comes first, then the package is streamed into the partial file while the
 * same bytes are hashed, so the file need not be read again. The inner functions report a failure
 * by text and return; update_download_package removes the files for all of them. Network access
 * and time limits come from update_hooks.
 */
#include <windows.h>

#include <algorithm>

#include "update/update_crypto.h"
#include "update/update_download.h"
#include "update/update_hooks.h"
#include "update/update_http.h"
#include "update/update_url.h"

UpdateFiles update_files_in(const std::wstring& update_folder) {
    UpdateFiles files;
    files.package = update_folder + L"\\package.zip";
    files.signature = files.package + L".sig";
    // All three names share one folder, so the final move is a plain rename and not a copy.
    files.partial = files.package + L".part";
    return files;
}

// Widens each char by itself, which is right for ASCII only; it is used on the host and path of
// parsed URLs.
static std::wstring widen_ascii(const std::string& text) { return std::wstring(text.begin(), text.end()); }

static void remove_files(const UpdateFiles& files) {
    // A file that is not there only makes DeleteFileW fail, which is ignored.
    DeleteFileW(files.partial.c_str());
    DeleteFileW(files.package.c_str());
    DeleteFileW(files.signature.c_str());
}

namespace {

// What the store callback needs, reached through transfer.context. fetch_package opens and
// releases both members; the callback only uses them.
struct PackageSink {
    HANDLE file;
    UpdateHash hash;
};

bool store_package_piece(void* context, const uint8_t* data, size_t size) {
    PackageSink& sink = *static_cast<PackageSink*>(context);
    DWORD written = 0;
    // A piece is hashed only after the disk took all of it, so a short write counts as a failure
    // and the digest covers just what was written.
    return WriteFile(sink.file, data, static_cast<DWORD>(size), &written, nullptr) && written == size &&
           update_hash_add(sink.hash, data, size);
}

// Streams the package into files.partial; its digest on success. With
// `exact` the body must be `limit` bytes long.
bool fetch_package(const UpdateUrl& url, uint64_t limit, bool exact, const UpdateFiles& files, UpdateDigest& digest,
                   std::string& failure) {
    PackageSink sink{INVALID_HANDLE_VALUE, UpdateHash{}};
    if (!update_hash_begin(sink.hash)) {
        failure = "SHA-256 is not available";
        return false;
    }
    // The share mode 0 keeps others from opening the file while it is written, and CREATE_ALWAYS
    // empties a leftover one.
    sink.file = CreateFileW(files.partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
    if (sink.file == INVALID_HANDLE_VALUE) {
        update_hash_end(sink.hash);
        failure = "the package file could not be created";
        return false;
    }
    UpdateTransfer transfer = update_transfer_start(limit, update_hooks.deadlines.package_seconds);
    transfer.store = store_package_piece;
    transfer.context = &sink;
    bool fetched =
        update_hooks.https_get(widen_ascii(url.host), kUpdateHttpsPort, widen_ascii(url.path), transfer) == 0;
    // Closed before the result is looked at, so that every path gives the handle back. The file
    // could not be moved or deleted while it is open with share mode 0.
    bool closed = CloseHandle(sink.file) != 0;
    if (!fetched || !closed) {
        update_hash_end(sink.hash);
        failure = fetched ? "the package file could not be written" : "the package download failed";
        return false;
    }
    // The limit only stops a body that is too long; this catches a short one, such as 900 bytes
    // where the feed declared 1000.
    if (exact && transfer.received != limit) {
        update_hash_end(sink.hash);
        failure = "the package is not the size the release feed declares";
        return false;
    }
    // update_hash_finish releases the hash even when it fails, so no update_hash_end is needed
    // here.
    if (!update_hash_finish(sink.hash, digest)) {
        failure = "the package could not be hashed";
        return false;
    }
    return true;
}

bool fetch_signature(const UpdateUrl& url, UpdateSignature& signature, std::string& failure) {
    UpdateBody body;
    const double deadline = update_hooks.deadlines.signature_seconds;
    // The signature is 64 raw bytes, r then s. Any other size is refused, such as the same
    // signature as 128 hex digits; 1024 only caps what is read.
    if (update_http_get(widen_ascii(url.host), widen_ascii(url.path), body, 1024, deadline) != 0 ||
        body.bytes.size() != signature.size()) {
        failure = "the package's signature could not be downloaded";
        return false;
    }
    std::copy(body.bytes.begin(), body.bytes.end(), signature.begin());
    return true;
}

bool write_whole_file(const std::wstring& path, const uint8_t* data, size_t size) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool done = WriteFile(file, data, static_cast<DWORD>(size), &written, nullptr) && written == size;
    // CloseHandle stands first so that it runs even when the write failed.
    return CloseHandle(file) && done;
}

bool download(const UpdateRelease& release, const UpdatePublicKey& key, const UpdateFiles& files,
              std::string& failure) {
    UpdateUrl package_url, signature_url;
    if (!update_parse_download_url(release.package.url, package_url)) {
        failure = "the package URL is not HTTPS on the release hosts";
        return false;
    }
    if (release.signature.url.empty()) {
        failure = "the release has no signature for its package";
        return false;
    }
    if (!update_parse_download_url(release.signature.url, signature_url)) {
        failure = "the signature URL is not HTTPS on the release hosts";
        return false;
    }
    // The feed's declared size bounds the download, within the program's own limit.
    uint64_t limit = kUpdatePackageLimit;
    // A negative size means that the feed declares none: the 512 MiB limit then holds alone and
    // the exact size is not checked.
    if (release.package.size >= 0) {
        if (static_cast<uint64_t>(release.package.size) > kUpdatePackageLimit) {
            failure = "the package is larger than 512 MiB";
            return false;
        }
        limit = static_cast<uint64_t>(release.package.size);
    }

    UpdateSignature signature;
    UpdateDigest digest;
    // Fetched before the package, so that a missing signature costs no large download.
    if (!fetch_signature(signature_url, signature, failure)) return false;
    if (!fetch_package(package_url, limit, release.package.size >= 0, files, digest, failure)) return false;
    if (!update_signature_valid(key, digest, signature)) {
        failure = "the package does not match its signature";
        return false;
    }
    // The signature is written before the move, so the package does not appear under its final
    // name without it.
    if (!write_whole_file(files.signature, signature.data(), signature.size()) ||
        !MoveFileExW(files.partial.c_str(), files.package.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        failure = "the verified package could not be put in place";
        return false;
    }
    return true;
}

}  // namespace

bool update_download_package(const UpdateRelease& release, const UpdatePublicKey& key, const UpdateFiles& files,
                             std::string& failure) {
    remove_files(files);  // an older package must not pass for this one
    if (download(release, key, files, failure)) return true;
    remove_files(files);
    return false;
}
