/*
 * Splits an HTTPS URL into host, port and path and refuses what does not fit a strict form.
 * update_parse_download_url runs the general parse and then narrows its result to two hosts on one
 * port. Both write out only on success.
 */
#include "update/update_url.h"

static char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

static std::string lower_text(const std::string& text) {
    std::string result = text;
    for (char& c : result) c = lower(c);
    return result;
}

static bool plain_url_text(const std::string& url) {
    for (char c : url)
        if (c <= ' ' || c > '~' || c == '"' || c == '\\') return false;
    return true;
}

static bool host_name(const std::string& host) {
    if (host.empty()) return false;
    for (char c : host)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.')) return false;
    return true;
}

// 1 to 65535, digits only.
static bool port_number(const std::string& text, int& port) {
    // Five digits make at most 99999, which fits an int; the range test at the end then drops 0
    // and anything above 65535.
    if (text.empty() || text.size() > 5) return false;
    port = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        port = port * 10 + (c - '0');
    }
    return port >= 1 && port <= 65535;
}

bool update_parse_https_url(const std::string& url, UpdateUrl& out) {
    const std::string scheme = "https://";
    if (!plain_url_text(url) || lower_text(url.substr(0, scheme.size())) != scheme) return false;
    size_t authority_end = url.find_first_of("/?#", scheme.size());
    if (authority_end == std::string::npos || url[authority_end] != '/') return false;
    std::string authority = lower_text(url.substr(scheme.size(), authority_end - scheme.size()));
    size_t colon = authority.find(':');
    UpdateUrl parsed;
    // Without a colon, npos takes the whole authority as the host, and the default port stays.
    parsed.host = authority.substr(0, colon);
    if (!host_name(parsed.host)) return false;  // a user name or password ('@') included
    if (colon != std::string::npos && !port_number(authority.substr(colon + 1), parsed.port)) return false;
    // Cut from the original URL, since paths keep their case. Without a '#' the length is larger
    // than what is left, and substr stops at the end.
    parsed.path = url.substr(authority_end, url.find('#', authority_end) - authority_end);
    out = parsed;
    return true;
}

bool update_parse_download_url(const std::string& url, UpdateUrl& out) {
    UpdateUrl parsed;
    if (!update_parse_https_url(url, parsed) || parsed.port != kUpdateHttpsPort) return false;
    // The whole host is compared, so a subdomain does not match.
    if (parsed.host != kUpdateReleaseHost && parsed.host != kUpdateDownloadHost) return false;
    out = parsed;
    return true;
}
