/*
 * Turns the release feed's JSON into an UpdateRelease and decides what to make of it.
 * update_read_release fills in the tag, the package and the signature as far as the body allows
 * and leaves the rest empty; update_judge_release then tests those fields in a fixed order, and
 * the first that fails sets the verdict. Neither reports an error: an unreadable body becomes an
 * empty release, which is judged Current.
 */
#include "update/update_release.h"

#include "base/log.h"
#include "base/version.h"
#include "update/update_json.h"
#include "update/update_version.h"

// The file name part of a URL: after the last '/', before any query.
static std::string url_file_name(const std::string& url) {
    std::string path = url.substr(0, url.find_first_of("?#"));
    // Without a '/', rfind gives npos, and adding 1 wraps it to 0, so the whole text is the name.
    return path.substr(path.rfind('/') + 1);
}

static bool ends_with(const std::string& text, const std::string& suffix) {
    // The length test comes first because the subtraction would wrap for a text shorter than the
    // suffix.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A declared size: a plain non-negative integer of at most 15 digits.
static int64_t declared_size(const JsonValue* value) {
    // Fifteen digits cannot overflow an int64_t. Valid JSON numbers such as 1e3 or 2.0 pass this
    // line but give -1 in the loop.
    if (!value || value->kind != JsonValue::Kind::Number || value->text.empty() || value->text.size() > 15) return -1;
    int64_t size = 0;
    for (char c : value->text) {
        if (c < '0' || c > '9') return -1;
        size = size * 10 + (c - '0');
    }
    return size;
}

static UpdateAsset asset_of(const JsonValue& item) {
    UpdateAsset asset;
    const JsonValue* url = update_json_member(item, "browser_download_url");
    // The empty URL tells the callers to skip the item. An item that is not an object ends here
    // too, since the member lookup gives null.
    if (!url || url->kind != JsonValue::Kind::String || url->text.size() >= kUpdateMaxUrl) return asset;
    asset.url = url->text;
    asset.size = declared_size(update_json_member(item, "size"));
    return asset;
}

UpdateRelease update_read_release(const char* body) {
    UpdateRelease release;
    JsonValue root;
    if (!update_json_parse(body, root)) return release;
    char tag[kUpdateTagSize];
    if (update_json_string_value(root, "tag_name", tag, sizeof tag) == 0) release.tag = tag;

    const JsonValue* assets = update_json_member(root, "assets");
    if (!assets || assets->kind != JsonValue::Kind::Array) return release;
    for (const JsonValue& item : assets->items) {
        UpdateAsset asset = asset_of(item);
        if (!asset.url.empty() && ends_with(url_file_name(asset.url), kUpdatePackageSuffix)) {
            release.package = asset;
            break;
        }
    }
    if (release.package.url.empty()) return release;
    // Needs the chosen package first, hence a second pass over the list: the signature may stand
    // before the package. The whole URL is compared, so another package's signature does not
    // match.
    const std::string signature_url = release.package.url + kUpdateSignatureSuffix;
    for (const JsonValue& item : assets->items) {
        UpdateAsset asset = asset_of(item);
        if (asset.url == signature_url) {
            release.signature = asset;
            break;
        }
    }
    return release;
}

std::string update_printable(const std::string& text) {
    std::string result = text;
    // Bytes from 0x80 up become '?' whether char is signed (below ' ') or unsigned (above '~').
    for (char& c : result)
        if (c < ' ' || c > '~') c = '?';
    return result;
}

UpdateVerdict update_judge_release(const UpdateRelease& release, bool have_release_key) {
    const std::string tag = update_printable(release.tag);
    if (release.tag.empty()) {
        log_message(1, "update check: %s is current (latest release %s)", kProgramVersion, "?");
        return UpdateVerdict::Current;
    }
    // The raw tag is compared, the printable copy only logged. An unreadable tag counts as -1,
    // below every real version, and ends here.
    if (update_version_to_number(release.tag.c_str()) <= update_version_to_number(kProgramVersion)) {
        log_message(1, "update check: %s is current (latest release %s)", kProgramVersion, tag.c_str());
        return UpdateVerdict::Current;
    }
    if (release.package.url.empty()) {
        log_message(1, "update check: release %s has no *-portable.zip asset", tag.c_str());
        return UpdateVerdict::NoPackage;
    }
    if (!have_release_key) {
        log_message(1,
                    "update check: release %s is available, but this program was built without a release key "
                    "and cannot verify it",
                    tag.c_str());
        return UpdateVerdict::Unverifiable;
    }
    return UpdateVerdict::Offer;
}
