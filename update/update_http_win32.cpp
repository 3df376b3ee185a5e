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

int update_http_get(const std::wstring& host, const std::wstring& path, UpdateBody& body, uint64_t limit,
                    double seconds) {
    body = UpdateBody{};
    UpdateTransfer transfer = update_transfer_start(limit, seconds);
    transfer.store = update_body_store;
    transfer.context = &body;
    if (update_hooks.https_get(host, kUpdateHttpsPort, path, transfer) == 0) return 0;
    body = UpdateBody{};
    return -1;
}

namespace {

struct WinHttpHandles {
    HINTERNET session = nullptr, connection = nullptr, request = nullptr;
    ~WinHttpHandles() {
        if (request) WinHttpCloseHandle(request);
        if (connection) WinHttpCloseHandle(connection);
        if (session) WinHttpCloseHandle(session);
    }
};

bool status_is_ok(HINTERNET request) {
    DWORD status = 0, size = sizeof status;
    return WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                               WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX) &&
           status == 200;
}

// After redirects the answer must still have come over HTTPS.
bool final_url_is_https(HINTERNET request) {
    DWORD size = 0;
    WinHttpQueryOption(request, WINHTTP_OPTION_URL, nullptr, &size);
    if (size == 0) return false;
    std::vector<wchar_t> url(size / sizeof(wchar_t) + 1, 0);
    if (!WinHttpQueryOption(request, WINHTTP_OPTION_URL, url.data(), &size)) return false;
    return _wcsnicmp(url.data(), L"https://", 8) == 0;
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
        if (ready > kReadPiece) ready = kReadPiece;
        DWORD read = 0;
        if (!WinHttpReadData(request, piece.data(), ready, &read)) return false;
        if (read == 0) return true;
        if (!update_transfer_take(transfer, piece.data(), read)) return false;
    }
}

}  // namespace

int update_winhttp_get(const std::wstring& host, int port, const std::wstring& path, UpdateTransfer& transfer) {
    WinHttpHandles handles;
    handles.session = WinHttpOpen(kUserAgent, WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY, WINHTTP_NO_PROXY_NAME,
                                  WINHTTP_NO_PROXY_BYPASS, 0);
    if (!handles.session)
        handles.session = WinHttpOpen(kUserAgent, WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                                      WINHTTP_NO_PROXY_BYPASS, 0);
    if (!handles.session) return -1;
    WinHttpSetTimeouts(handles.session, kResolveTimeoutMs, kConnectTimeoutMs, kSendTimeoutMs, kReceiveTimeoutMs);
    DWORD policy = WINHTTP_OPTION_REDIRECT_POLICY_DISALLOW_HTTPS_TO_HTTP;
    WinHttpSetOption(handles.session, WINHTTP_OPTION_REDIRECT_POLICY, &policy, sizeof policy);

    handles.connection = WinHttpConnect(handles.session, host.c_str(), static_cast<INTERNET_PORT>(port), 0);
    if (!handles.connection) return -1;
    handles.request = WinHttpOpenRequest(handles.connection, L"GET", path.c_str(), nullptr, WINHTTP_NO_REFERER,
                                         WINHTTP_DEFAULT_ACCEPT_TYPES, WINHTTP_FLAG_SECURE);
    if (!handles.request) return -1;
    if (!WinHttpSetOption(handles.request, WINHTTP_OPTION_REDIRECT_POLICY, &policy, sizeof policy)) return -1;
    if (!WinHttpSendRequest(handles.request, kAcceptHeader, static_cast<DWORD>(-1), WINHTTP_NO_REQUEST_DATA, 0, 0,
                            0))
        return -1;
    if (!WinHttpReceiveResponse(handles.request, nullptr)) return -1;
    if (!status_is_ok(handles.request) || !final_url_is_https(handles.request)) return -1;
    // A declared length beyond the limit ends the transfer before any byte;
    // a body that ends short of it was cut off.
    uint64_t length = 0;
    bool declared = declared_length(handles.request, length);
    if (declared && length > transfer.limit) return -1;
    if (!read_body(handles.request, transfer)) return -1;
    return !declared || transfer.received == length ? 0 : -1;
}
