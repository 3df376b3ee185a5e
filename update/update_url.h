// The hosts the update check talks to and the checks of the URLs it is given:
// the download URLs that the release feed names, and the places a server
// redirects a download to.
#pragma once
#include <string>

constexpr const char* kUpdateReleaseHost = "api.github.com";  // the release feed
constexpr const char* kUpdateDownloadHost = "github.com";     // where release assets are published
constexpr int kUpdateHttpsPort = 443;

struct UpdateUrl {
    std::string host;            // lower case
    int port = kUpdateHttpsPort;
    std::string path;            // from the first '/', query included, fragment dropped
};

// Any "https://" URL with a host name (letters, digits, '-' and '.'), an
// optional port, no user name or password, made of visible ASCII characters
// other than '"' and '\'. Returns false for anything else, plain HTTP first
// of all.
bool update_parse_https_url(const std::string& url, UpdateUrl& out);

// An HTTPS URL on the release host or the download host, port 443 only.
bool update_parse_download_url(const std::string& url, UpdateUrl& out);
