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

bool update_parse_download_url(const std::string& url, UpdateUrl& out) {
    const std::string scheme = "https://";
    if (!plain_url_text(url) || lower_text(url.substr(0, scheme.size())) != scheme) return false;
    size_t authority_end = url.find_first_of("/?#", scheme.size());
    if (authority_end == std::string::npos || url[authority_end] != '/') return false;
    std::string authority = lower_text(url.substr(scheme.size(), authority_end - scheme.size()));
    if (authority.find('@') != std::string::npos) return false;
    size_t colon = authority.find(':');
    std::string host = authority.substr(0, colon);
    if (colon != std::string::npos && authority.substr(colon + 1) != "443") return false;
    if (host != kUpdateReleaseHost && host != kUpdateDownloadHost) return false;
    out.host = host;
    out.path = url.substr(authority_end, url.find('#', authority_end) - authority_end);
    return true;
}
