// The hosts the update check talks to and the check of the download URLs
// that the release feed names.
#pragma once
#include <string>

constexpr const char* kUpdateReleaseHost = "api.github.com";  // the release feed
constexpr const char* kUpdateDownloadHost = "github.com";     // where release assets are published
constexpr int kUpdateHttpsPort = 443;

struct UpdateUrl {
    std::string host;  // lower case
    std::string path;  // from the first '/', query included, fragment dropped
};

// Accepts only "https://" URLs on the release host or the download host,
// without user name or password, with no port or port 443, made of visible
// ASCII characters other than '"' and '\'. Returns false for anything else.
bool update_parse_download_url(const std::string& url, UpdateUrl& out);
