// The latest release as the feed describes it, and what the check makes of
// it: current, without a package, not verifiable by this build, or offered.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

constexpr size_t kUpdateTagSize = 64;    // a tag of this length or longer counts as missing
constexpr size_t kUpdateMaxUrl = 1024;   // asset URLs of this length or longer are passed over
constexpr const char* kUpdatePackageSuffix = "-portable.zip";
constexpr const char* kUpdateSignatureSuffix = ".sig";

struct UpdateAsset {
    std::string url;    // "" when there is no such asset
    int64_t size = -1;  // the size the feed declares, -1 when it gives none
};

struct UpdateRelease {
    std::string tag;        // tag_name; "" when missing, not a string or too long
    UpdateAsset package;    // the first asset whose file name ends in "-portable.zip"
    UpdateAsset signature;  // the asset named as the package with ".sig" added
};

// Reads the feed's answer for the latest release: a JSON object with
// tag_name and an assets array whose objects carry browser_download_url and
// size. A body that is not such JSON gives an empty release.
UpdateRelease update_read_release(const char* body);

enum class UpdateVerdict {
    Current,       // the tag is missing, not a version, or not newer
    NoPackage,     // newer, but without a portable package
    Unverifiable,  // newer, but this build has no key to verify a package with
    Offer,         // newer, with a package: ask and install
};

// Feed text for a log line: anything but visible ASCII shows as '?'.
std::string update_printable(const std::string& text);

// Decides on the release and writes the matching log line (none for Offer).
UpdateVerdict update_judge_release(const UpdateRelease& release, bool have_release_key);
