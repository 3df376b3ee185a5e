/*
 * Fetches HTTPS bodies through WinHTTP and hands them piece by piece to an UpdateTransfer, which
 * carries the size limit, the deadline and the place to store them. update_http_get is the short
 * form that collects a body in memory and goes through update_hooks, where update_winhttp_get is
 * the real transport. That one follows redirects itself, with a new connection for each hop, so
 * that every target is parsed as an HTTPS URL before it is asked. One transfer spans all hops, so
 * its deadline covers the whole chain.
 */
#include <windows.h>

#include <winhttp.h>

#include <vector>

#include "update/update_hooks.h"
#include "update/update_http.h"
#include "update/update_url.h"

static const wchar_t kUserAgent[] = L"kel-tarvon-updater/1.0";
static const wchar_t kAcceptHeader[] = L"Accept: application/vnd.github+json\r\n";
constexpr int kResolveTimeoutMs = 4000, kConnectTimeoutMs = 4000, kSendTimeoutMs = 4000, kReceiveTimeoutMs = 30000;
constexpr DWORD kReadPiece = 65536;
constexpr int kMaxRedirects = 5;

int update_http_get(const std::wstring& host, const std::wstring& path, UpdateBody& body, uint64_t limit,
                    double seconds) {
    body = UpdateBody{};
    UpdateTransfer transfer = update_transfer_start(limit, seconds);
    transfer.store = update_body_store;
    transfer.context = &body;
    if (update_hooks.https_get(host, kUpdateHttpsPort, path, transfer) == 0) return 0;
    // Drops what had arrived, so that a caller cannot take a cut answer for a whole one.
    body = UpdateBody{};
    return -1;
}

namespace {

// Owns the handles of one hop and closes the request before the connection it belongs to. Each way
// out of the redirect loop's body, `continue` included, releases them.
struct WinHttpRequest {
    HINTERNET connection = nullptr, request = nullptr;
    ~WinHttpRequest() {
        if (request) WinHttpCloseHandle(request);
        if (connection) WinHttpCloseHandle(connection);
    }
};

struct WinHttpSession {
    HINTERNET handle = nullptr;
    ~WinHttpSession() {
        if (handle) WinHttpCloseHandle(handle);
    }
};

DWORD status_of(HINTERNET request) {
    // If the query fails the status stays 0, which is neither a redirect nor 200, so the caller
    // gives up.
    DWORD status = 0, size = sizeof status;
    WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER, WINHTTP_HEADER_NAME_BY_INDEX,
                        &status, &size, WINHTTP_NO_HEADER_INDEX);
    return status;
}

bool is_redirect(DWORD status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The Location of a redirect, resolved against the current place: an
// absolute HTTPS URL, or a path on the same host. Anything else (plain HTTP
// above all) ends the download.
bool redirect_target(HINTERNET request, UpdateUrl& at) {
    wchar_t location[2048] = {0};
    // The size is in bytes and holds back one character, so the zeroed array stays terminated. A
    // Location that does not fit makes the query fail.
    DWORD size = sizeof location - sizeof(wchar_t);
    if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_LOCATION, WINHTTP_HEADER_NAME_BY_INDEX, location, &size,
                             WINHTTP_NO_HEADER_INDEX))
        return false;
    std::string text;
    for (const wchar_t* c = location; *c; c++) {
        // The cast below would cut a wider character down to a different one, so such a target is
        // refused.
        if (*c > 0x7E) return false;
        text += static_cast<char>(*c);
    }
    if (text.rfind('/', 0) == 0 && text.rfind("//", 0) != 0)  // a path on the same host
        text = "https://" + at.host + ":" + std::to_string(at.port) + text;
    return update_parse_https_url(text, at);
}

// The Content-Length header as a number (huge ones stay above any limit);
// false when there is none.
bool declared_length(HINTERNET request, uint64_t& length) {
    wchar_t text[32] = {0};
    DWORD size = sizeof text - sizeof(wchar_t);
    if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_CONTENT_LENGTH, WINHTTP_HEADER_NAME_BY_INDEX, text, &size,
                             WINHTTP_NO_HEADER_INDEX) ||
        text[0] == 0)
        return false;
    length = 0;
    for (const wchar_t* c = text; *c; c++) {
        if (*c < L'0' || *c > L'9') return false;
        // Growth stops once the value is past 512 MiB, so it cannot overflow: the last step gives
        // at most 536870912 * 10 + 9 = 5368709129. The digits after that are still checked.
        if (length <= kUpdatePackageLimit) length = length * 10 + (*c - L'0');
    }
    return true;
}

bool read_body(HINTERNET request, UpdateTransfer& transfer) {
    std::vector<uint8_t> piece(kReadPiece);
    for (;;) {
        if (!update_transfer_in_time(transfer)) return false;
        DWORD ready = 0;
        if (!WinHttpQueryDataAvailable(request, &ready)) return false;
        if (ready == 0) return true;
        // The rest stays for the next round: 100000 bytes ready are read as 65536 and then 34464.
        if (ready > kReadPiece) ready = kReadPiece;
        DWORD read = 0;
        if (!WinHttpReadData(request, piece.data(), ready, &read)) return false;
        if (read == 0) return true;
        if (!update_transfer_take(transfer, piece.data(), read)) return false;
    }
}

// Sends one GET; the open request once its answer's headers are in.
bool send_get(HINTERNET session, const UpdateUrl& at, WinHttpRequest& out) {
    const std::wstring host(at.host.begin(), at.host.end()), path(at.path.begin(), at.path.end());
    out.connection = WinHttpConnect(session, host.c_str(), static_cast<INTERNET_PORT>(at.port), 0);
    if (!out.connection) return false;
    out.request = WinHttpOpenRequest(out.connection, L"GET", path.c_str(), nullptr, WINHTTP_NO_REFERER,
                                     WINHTTP_DEFAULT_ACCEPT_TYPES, WINHTTP_FLAG_SECURE);
    if (!out.request) return false;
    // Redirects are followed here, where their targets are checked.
    DWORD never = WINHTTP_OPTION_REDIRECT_POLICY_NEVER;
    if (!WinHttpSetOption(out.request, WINHTTP_OPTION_REDIRECT_POLICY, &never, sizeof never)) return false;
    // The length -1 lets WinHTTP measure the NUL-terminated header itself.
    return WinHttpSendRequest(out.request, kAcceptHeader, static_cast<DWORD>(-1), WINHTTP_NO_REQUEST_DATA, 0, 0, 0) &&
           WinHttpReceiveResponse(out.request, nullptr);
}

}  // namespace

int update_winhttp_get(const std::wstring& host, int port, const std::wstring& path, UpdateTransfer& transfer) {
    WinHttpSession session;
    session.handle = WinHttpOpen(kUserAgent, WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY, WINHTTP_NO_PROXY_NAME,
                                 WINHTTP_NO_PROXY_BYPASS, 0);
    // Windows before 8.1 does not know the automatic proxy type, so the default proxy setting is
    // tried next.
    if (!session.handle)
        session.handle = WinHttpOpen(kUserAgent, WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                                     WINHTTP_NO_PROXY_BYPASS, 0);
    if (!session.handle) return -1;
    WinHttpSetTimeouts(session.handle, kResolveTimeoutMs, kConnectTimeoutMs, kSendTimeoutMs, kReceiveTimeoutMs);

    UpdateUrl at;
    at.host.assign(host.begin(), host.end());
    at.port = port;
    at.path.assign(path.begin(), path.end());
    // Hops 0 to 5 make six requests, the first and five redirects. A redirect in the sixth answer
    // ends the loop and gives -1.
    for (int hop = 0; hop <= kMaxRedirects; hop++) {
        WinHttpRequest request;
        if (!send_get(session.handle, at, request)) return -1;
        DWORD status = status_of(request.request);
        if (is_redirect(status)) {
            if (!redirect_target(request.request, at) || !update_transfer_in_time(transfer)) return -1;
            continue;
        }
        if (status != 200) return -1;
        // A declared length beyond the limit ends the transfer before any
        // byte; a body that ends short of it was cut off.
        uint64_t length = 0;
        bool declared = declared_length(request.request, length);
        if (declared && length > transfer.limit) return -1;
        if (!read_body(request.request, transfer)) return -1;
        // Only this answer's body went into the transfer, as redirect bodies are not read, so
        // `received` can be compared directly. Without a declared length the end of the body is
        // accepted where the server ends it.
        return !declared || transfer.received == length ? 0 : -1;
    }
    return -1;
}
