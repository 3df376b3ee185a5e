// HTTPS GETs of the update check.
#pragma once
#include <cstdint>
#include <string>

#include "update/update_transfer.h"

// The feed's answer and the package may be this large at most.
constexpr uint64_t kUpdateFeedLimit = 0x400000;       // 4 MiB
constexpr uint64_t kUpdatePackageLimit = 0x20000000;  // 512 MiB

// GET https://host/path (port 443) into body through update_hooks.https_get:
// at most `limit` bytes, whole within `seconds`. Returns 0, or -1 with the
// body empty.
int update_http_get(const std::wstring& host, const std::wstring& path, UpdateBody& body, uint64_t limit,
                    double seconds);

// The program's transport (update_hooks.https_get): WinHTTP over TLS with
// the system's certificate checks; up to five redirects are followed, each
// only to an HTTPS URL.
int update_winhttp_get(const std::wstring& host, int port, const std::wstring& path, UpdateTransfer& transfer);
