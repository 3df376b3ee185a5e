#include <gtest/gtest.h>

#include <string>

#include "base/version.h"
#include "frontend/frontend_fixture.h"
#include "update/update_release.h"
#include "update/update_url.h"

namespace {

const std::string kBase = "https://github.com/owner/game/releases/download/v1.0.1/";

std::string asset(const std::string& url, const std::string& size = "100") {
    return R"({"name": "x", "size": )" + size + R"(, "browser_download_url": ")" + url + R"("})";
}

std::string feed(const std::string& tag_member, const std::string& assets) {
    return "{" + tag_member + R"(, "author": {"login": "o"}, "assets": [)" + assets + "]}";
}

TEST(UpdateRelease, PackageSignatureAndTagFromTheFeed) {
    struct Case {
        const char* what;
        std::string body;
        std::string tag, package, signature;
        int64_t package_size;
    };
    const std::string pkg = kBase + "game-1.0.1-portable.zip";
    auto pkg_of_length = [](size_t length) { return kBase + std::string(length - kBase.size() - 13, 'a') + "-portable.zip"; };
    const std::string long_pkg = pkg_of_length(1024), longest_pkg = pkg_of_length(1023);
    const Case cases[] = {
        {"package and signature", feed(R"("tag_name": "v1.0.1")", asset(pkg, "1234") + "," + asset(pkg + ".sig")),
         "v1.0.1", pkg, pkg + ".sig", 1234},
        {"a signature listed first is not the package",
         feed(R"("tag_name": "v1.0.1")", asset(pkg + ".sig") + "," + asset(pkg)), "v1.0.1", pkg, pkg + ".sig", 100},
        {"the name must end the file name", feed(R"("tag_name": "v1.0.1")", asset(kBase + "x-portable.zip.bak")),
         "v1.0.1", "", "", -1},
        {"a query after the file name", feed(R"("tag_name": "1.0.1")", asset(pkg + "?raw=1")), "1.0.1",
         pkg + "?raw=1", "", 100},
        {"no signature asset", feed(R"("tag_name": "1.0.1")", asset(pkg)), "1.0.1", pkg, "", 100},
        {"a signature of another file", feed(R"("tag_name": "1.0.1")", asset(pkg) + "," + asset(kBase + "a.zip.sig")),
         "1.0.1", pkg, "", 100},
        {"a URL of 1024 bytes is passed over for a later one",
         feed(R"("tag_name": "1.0.1")", asset(long_pkg) + "," + asset(pkg)), "1.0.1", pkg, "", 100},
        {"a URL of 1023 bytes is taken", feed(R"("tag_name": "1.0.1")", asset(longest_pkg)), "1.0.1", longest_pkg, "",
         100},
        {"no declared size", feed(R"("tag_name": "1.0.1")", asset(pkg, "null")), "1.0.1", pkg, "", -1},
        {"a size that is not a count", feed(R"("tag_name": "1.0.1")", asset(pkg, "-5")), "1.0.1", pkg, "", -1},
        {"an oversized size", feed(R"("tag_name": "1.0.1")", asset(pkg, "1234567890123456")), "1.0.1", pkg, "", -1},
        {"a URL that is not a string", feed(R"("tag_name": "1.0.1")", R"({"browser_download_url": 7})"), "1.0.1",
         "", "", -1},
        {"duplicated URL members", feed(R"("tag_name": "1.0.1")",
                                        R"({"browser_download_url": ")" + pkg +
                                            R"(", "browser_download_url": "https://github.com/e/v-portable.zip"})"),
         "1.0.1", "", "", -1},
        {"assets outside the assets list are not looked at",
         R"({"tag_name": "1.0.1", "other": [)" + asset(pkg) + R"(], "assets": []})", "1.0.1", "", "", -1},
        {"a tag of 63 bytes", feed(R"("tag_name": ")" + std::string(63, '9') + "\"", ""), std::string(63, '9'), "",
         "", -1},
        {"a tag of 64 bytes counts as missing", feed(R"("tag_name": ")" + std::string(64, '9') + "\"", ""), "", "",
         "", -1},
        {"a null tag", feed(R"("tag_name": null)", asset(pkg)), "", pkg, "", 100},
        {"a duplicated tag", feed(R"("tag_name": "1.0.1", "tag_name": "9.0.0")", asset(pkg)), "", pkg, "", 100},
        {"not JSON", "<html>rate limited</html>", "", "", "", -1},
        {"cut off", feed(R"("tag_name": "1.0.1")", asset(pkg)).substr(0, 60), "", "", "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UpdateRelease release = update_read_release(c.body.c_str());
        EXPECT_EQ(release.tag, c.tag);
        EXPECT_EQ(release.package.url, c.package);
        EXPECT_EQ(release.signature.url, c.signature);
        EXPECT_EQ(release.package.size, c.package_size);
    }
}

TEST(UpdateUrl, HttpsUrlsAndTheReleaseHosts) {
    struct Case {
        const char* url;
        bool https, download;  // accepted as an HTTPS URL, as a download URL
        const char* host;
        int port;
        const char* path;
    };
    const Case cases[] = {
        {"https://github.com/o/g/releases/download/v1/g-portable.zip", true, true, "github.com", 443,
         "/o/g/releases/download/v1/g-portable.zip"},
        {"HTTPS://GitHub.com/o/g-portable.zip", true, true, "github.com", 443, "/o/g-portable.zip"},
        {"https://api.github.com/repos/o/g/releases/assets/1?x=1#frag", true, true, "api.github.com", 443,
         "/repos/o/g/releases/assets/1?x=1"},
        {"https://github.com:443/o/g-portable.zip", true, true, "github.com", 443, "/o/g-portable.zip"},
        {"https://objects.example-cdn.com/a/b?sig=x%2B", true, false, "objects.example-cdn.com", 443,
         "/a/b?sig=x%2B"},
        {"https://localhost:8443/feed", true, false, "localhost", 8443, "/feed"},
        {"https://github.com:8443/o/g-portable.zip", true, false, "github.com", 8443, "/o/g-portable.zip"},
        {"https://evil.example/o/g-portable.zip", true, false, "evil.example", 443, "/o/g-portable.zip"},
        {"https://github.com.evil.example/o/g-portable.zip", true, false, "github.com.evil.example", 443,
         "/o/g-portable.zip"},
        {"https://evilgithub.com/o/g-portable.zip", true, false, "evilgithub.com", 443, "/o/g-portable.zip"},
        {"http://github.com/o/g-portable.zip", false, false, "", 0, ""},
        {"ftp://github.com/o/g-portable.zip", false, false, "", 0, ""},
        {"//github.com/o/g-portable.zip", false, false, "", 0, ""},
        {"/o/g-portable.zip", false, false, "", 0, ""},
        {"https://github.com@evil.example/o/g-portable.zip", false, false, "", 0, ""},
        {"https://user:pass@github.com/o/g-portable.zip", false, false, "", 0, ""},
        {"https://github.com:0/x", false, false, "", 0, ""},
        {"https://github.com:65536/x", false, false, "", 0, ""},
        {"https://github.com:/x", false, false, "", 0, ""},
        {"https://[::1]/x", false, false, "", 0, ""},
        {"https:///x", false, false, "", 0, ""},
        {"https://github.com?x/g-portable.zip", false, false, "", 0, ""},
        {"https://github.com", false, false, "", 0, ""},
        {"https://github.com/o/g portable.zip", false, false, "", 0, ""},
        {"https://github.com/o/g\\..\\x-portable.zip", false, false, "", 0, ""},
        {"https://github.com/o/\xc3\xa9-portable.zip", false, false, "", 0, ""},
        {"https://github.com/o/\"-portable.zip", false, false, "", 0, ""},
    };
    for (const Case& c : cases) {
        UpdateUrl url{"unchanged", 1, "unchanged"};
        EXPECT_EQ(update_parse_https_url(c.url, url), c.https) << c.url;
        if (c.https) {
            EXPECT_EQ(url.host, c.host) << c.url;
            EXPECT_EQ(url.port, c.port) << c.url;
            EXPECT_EQ(url.path, c.path) << c.url;
        } else {
            EXPECT_EQ(url.host, "unchanged") << c.url;
        }
        UpdateUrl download;
        EXPECT_EQ(update_parse_download_url(c.url, download), c.download) << c.url;
    }
}

class UpdateJudgeTest : public FrontendTest {
protected:
    std::string judged_log(const UpdateRelease& release, bool have_key, UpdateVerdict& verdict) {
        log_open((root / "log.txt").string());
        verdict = update_judge_release(release, have_key);
        log_close();
        return read_log(root / "log.txt");
    }
};

TEST_F(UpdateJudgeTest, VerdictsAndTheirLogLines) {
    struct Case {
        std::string tag;
        bool package, key;
        UpdateVerdict verdict;
        std::string log;
    };
    // Relative to the program's version, so that raising it changes nothing here.
    const std::string version = kProgramVersion;
    const std::string current = "update check: " + version + " is current (latest release ";
    const Case cases[] = {
        {"", true, true, UpdateVerdict::Current, current + "?)\n"},
        {version, true, true, UpdateVerdict::Current, current + version + ")\n"},
        {"v" + version, true, true, UpdateVerdict::Current, current + "v" + version + ")\n"},
        {"0.0.0", true, true, UpdateVerdict::Current, current + "0.0.0)\n"},
        {"nightly", true, true, UpdateVerdict::Current, current + "nightly)\n"},
        {"rel-2.0.0\n\x01", true, true, UpdateVerdict::Current, current + "rel-2.0.0?" "?)\n"},
        {"99.0.1", false, true, UpdateVerdict::NoPackage, "update check: release 99.0.1 has no *-portable.zip asset\n"},
        {"99.0.1", true, false, UpdateVerdict::Unverifiable,
         "update check: release 99.0.1 is available, but this program was built without a release key and cannot "
         "verify it\n"},
        {"99.0.1", true, true, UpdateVerdict::Offer, ""},
        {"v99.1.0", true, true, UpdateVerdict::Offer, ""},
    };
    for (const Case& c : cases) {
        UpdateRelease release;
        release.tag = c.tag;
        if (c.package) release.package.url = kBase + "g-portable.zip";
        UpdateVerdict verdict;
        EXPECT_EQ(judged_log(release, c.key, verdict), c.log) << c.tag;
        EXPECT_EQ(verdict, c.verdict) << c.tag;
    }
}

}  // namespace
